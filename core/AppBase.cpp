// The application base: context help from the HTML help pages in the program
// folder's "Help" folder, the daily help check, and the support addresses.
#include "core/AppBase.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RemoteTransfer.h"
#include "core/Scrambler.h"
#include "core/SystemInfo.h"
#include "core/TextHelpers.h"
#include "core/ZipArchive.h"
#include "platform/AppHelp.h"
#include "platform/File.h"
#include "platform/Time.h"
#include "platform/WaitCursor.h"

// Opens the HTML help page that belongs to a dialog and offers newer help pages for download.
// While a CTVLOAppBase object lives, help requests reach its WinHelp, which first runs the daily
// version check, then turns the dialog id into a context number and that number into a page to
// open. LoadSupportLinks works apart from this and fills the three support addresses, which are
// empty until it has run. Both the help files and the support addresses come from the site that
// DownloadAddress chooses.
HWND g_hMainWindow = nullptr;
CString g_strSupportKnowledgeBase;
CString g_strSupportNewTicket;
CString g_strSupportNewTicket2;

namespace {
long g_nHelpCheckDay = 0;

const char* kDownloadSite = "https://www.tarvelloorders.co.uk/download/";
const char* kDefaultKnowledgeBase = "https://support.tarvelloorders.co.uk/kb";
const char* kDefaultNewTicket = "https://support.tarvelloorders.co.uk/tickets/new";

// Address of a file of the download site: the "HelpDownloadSite" setting (or
// the built-in site) followed by the file name.
CString DownloadAddress(const char* fileName) {
    CRegistryKey reg;
    CString site = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "HelpDownloadSite", kDownloadSite);
    // This covers a setting that reads as empty. The file name is appended as it stands, so a
    // configured site has to end with a slash.
    if (site.IsEmpty()) site = kDownloadSite;
    return site + fileName;
}

// Dialogs with a help page, and the page of each.
struct HelpRow {
    UINT first, last;
    long context;
};
// Both ends of a range count, and no ranges overlap, so the order of the rows does not affect the
// lookup. Dialogs may share a page: 207 to 209, 212, and 217 to 218 lead to 1038.
const HelpRow kHelpRows[] = {
    {102, 102, 1000},   {116, 119, 1001}, {130, 130, 1002}, {133, 134, 1003}, {136, 141, 1004},   {144, 144, 1005},
    {147, 147, 1006},   {149, 149, 1007}, {151, 151, 1008}, {156, 156, 1009}, {159, 159, 1020},   {160, 160, 1010},
    {164, 164, 1011},   {166, 169, 1012}, {172, 172, 1020}, {174, 174, 1013}, {177, 177, 1014},   {179, 179, 1015},
    {181, 181, 1016},   {184, 187, 1017}, {189, 193, 1018}, {195, 197, 1019}, {200, 200, 1021},   {202, 206, 1022},
    {207, 209, 1038},   {210, 211, 1023}, {212, 212, 1038}, {214, 216, 1024}, {217, 218, 1038},   {219, 219, 1025},
    {222, 229, 1026},   {232, 232, 1027}, {234, 235, 1028}, {237, 241, 1030}, {244, 244, 1031},   {248, 248, 1032},
    {252, 259, 1033},   {261, 263, 1034}, {267, 268, 1035}, {272, 272, 1036}, {276, 277, 1037},   {280, 281, 1039},
    {284, 284, 1040},   {288, 288, 1041}, {290, 290, 1042}, {293, 295, 1043}, {298, 298, 1044},   {301, 304, 1045},
    {306, 306, 1046},   {308, 308, 1047}, {313, 313, 1048}, {325, 326, 1049}, {336, 336, 1050},   {500, 500, 1051},
    {502, 502, 1051},   {553, 554, 1052}, {563, 564, 1053}, {566, 566, 1053}, {602, 602, 1054},   {630, 630, 1055},
    {637, 637, 1055},   {667, 667, 1056}, {700, 700, 1051}, {702, 702, 1057}, {2281, 2281, 1029}, {6281, 6284, 1058},
    {6290, 6290, 1058},
};

long LeadingNumber(const CString& text) { return std::atol(text.GetString()); }

CString HelpStartPage() { return GetProgramFilePath(TVLO_HELP_FOLDER "index.html"); }

// Downloads the help archive of a version and unpacks it into "Help".
bool DownloadHelp(const CString& version) {
    CString archive = GetProgramFilePath("_dwdHelp.zip");
    // The download can change its first argument, so it gets a copy; the archive path is still
    // needed for unpacking and deleting.
    CString target = archive;
    const int result = DownloadUrlToFile(target, DownloadAddress("QW_TVLOHelp.zip") + version, true, g_hMainWindow, 0);
    bool good = false;
    if (result == 0) {
        CStringArray lines;
        // Unpacking counts as done only when the start page exists afterwards. The archive is
        // deleted whatever the outcome.
        good = UnzipFile(archive, GetProgramFilePath(TVLO_HELP_FOLDER), &lines, false, true, "", "") == 0 &&
               PathFileExists(HelpStartPage());
    }
    DeleteFile(archive);
    return good;
}
}  // namespace

// F1 in any dialog reaches this object's WinHelp for as long as it lives.
CTVLOAppBase::CTVLOAppBase() {
    // The handler holds a bare pointer to this object, which is why the destructor has to clear
    // it.
    SetApplicationHelpHandler(this, [this](DWORD data, UINT command) { WinHelp(data, command); });
}
CTVLOAppBase::~CTVLOAppBase() { ClearApplicationHelpHandler(this); }

long GetHelpContext(UINT dialogId) {
    for (const HelpRow& row : kHelpRows)
        if (dialogId >= row.first && dialogId <= row.last) return row.context;
    return 0;
}

// Context 1001 gives "Help\1001.html" in the program folder; when that file does not exist, the
// start page stands in.
CString GetHelpPagePath(long context) {
    if (context > 0) {
        CString name;
        name.Format(TVLO_HELP_FOLDER "%ld.html", context);
        CString page = GetProgramFilePath(name);
        if (PathFileExists(page)) return page;
    }
    return HelpStartPage();
}

void ResetHelpCheck() { g_nHelpCheckDay = 0; }

void CheckHelpVersion() {
    const long today = static_cast<long>(static_cast<double>(COleDateTime::GetCurrentTime()));
    if (today == g_nHelpCheckDay) return;
    // The day is noted before the download, so a failed check or a declined question does not come
    // back until the date changes or ResetHelpCheck runs. It lives in memory only, so a restarted
    // program checks again.
    g_nHelpCheckDay = today;
    CString published;
    DownloadUrlToFile(published, DownloadAddress(TVLO_HELP_VERSION_FILE) + "29", false, nullptr, 0);
    published.Trim();
    const CString versionFile = GetProgramFilePath(TVLO_HELP_VERSION_FILE);
    const long local = LeadingNumber(ReadFileText(versionFile));
    const bool present = WaitForFile(HelpStartPage(), 1, 0);
    // A published text without a leading number counts as 0, which normally asks nothing while the
    // start page is present. A missing start page leads to the question whatever the versions are.
    if (LeadingNumber(published) <= local && present) return;
    const char* question = present ? "A newer help file is available. Would you like to download this version?"
                                   : "The help file needs to be downloaded. Would you like to do this now?";
    if (AfxMessageBox(question, MB_YESNO) != IDYES) return;
    bool downloaded = false;
    {
        CWaitCursor wait;
        downloaded = DownloadHelp(published);
    }
    // The version is recorded only when its pages arrived.
    if (downloaded) WriteFileText(versionFile, published);
    else theLog.AppendLogLine("The help file could not be downloaded", false, true);
}

void CTVLOAppBase::WinHelp(DWORD data, UINT command) {
    (void)command;
    if (!g_hMainWindow) return;
    try {
        g_nErrorCode = 110401;
        CheckHelpVersion();
        // For data 0x20066 the mask leaves 0x66, dialog 102, which has context 1000.
        const CString page = GetHelpPagePath(GetHelpContext(data & 0xFFFF));
        ShellOpenFile(page, nullptr);
    } catch (...) {
        ReportCurrentException();
    }
}

bool IsWindows8OrLater() {
    long major = 0, minor = 0;
    if (!GetWindowsVersion(major, minor)) return false;
    // Version 6.2 passes by the first half and 10.0 by the second, which it needs because its
    // minor number is 0; 6.1 fails both.
    return (major > 5 && minor > 1) || major > 9;
}

void LoadSupportLinks() {
    // The built-in addresses go in first, so a failed download, an empty file or an empty first
    // field leaves all three in force.
    g_strSupportKnowledgeBase = kDefaultKnowledgeBase;
    g_strSupportNewTicket = kDefaultNewTicket;
    g_strSupportNewTicket2 = kDefaultNewTicket;
    CString text;
    if (DownloadUrlToFile(text, DownloadAddress("QW_SPT.txt"), false, nullptr, 0) != 0 || text.IsEmpty()) return;
    CString once, twice;
    UnscrambleText(text, once);
    UnscrambleText(once, twice);
    int position = -2;
    CString fields[3];
    for (CString& field : fields) field = GetNextDelimited(twice, position);
    if (fields[0].IsEmpty()) return;
    g_strSupportKnowledgeBase = fields[0];
    g_strSupportNewTicket = fields[1];
    g_strSupportNewTicket2 = fields[2];
}
