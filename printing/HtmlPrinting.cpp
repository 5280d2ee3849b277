// Printing HTML files: HTML to PDF, then CUPS; temporary print file names.
#include "printing/HtmlPrinting.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "core/AssistantMessage.h"
#include "core/BrowserPageSetup.h"
#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/OpenFilePrompt.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "platform/ClassicNumbers.h"
#include "platform/File.h"
#include "platform/Printers.h"
#include "platform/Process.h"

namespace {
int g_nBatchPrintCounter = 0;
bool g_bBatchPrintWrapped = false;
const bool kStateResetRegistered = RegisterProgramStateReset([] { ResetBatchPrintCounter(); });

const char* kDefaultPdfWriter = DEFAULT_PDF_WRITER;
const char kPaginateScriptName[] = "tarvellopages.js";
const char kNoScriptsPolicy[] =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; frame-src 'none'; child-src 'none'; "
    "object-src 'none'\">";

// A browser header or footer ("&b" parts left, centre, right; "&p" page, "&P"
// pages, "&w" title, "&u" address, "&d" "&D" date, "&t" "&T" time) as the
// converter's three texts. The address is the document's own name: the
// converter sees only its copy.
void AddHeaderOptions(CStringArray& options, const CString& text, const char* kind, const char* address) {
    CString parts[3];
    int part = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c != '&' || i + 1 == text.GetLength()) {
            parts[part] += c;
            continue;
        }
        switch (text[++i]) {
        case 'b': part = part < 2 ? part + 1 : 2; break;
        case 'p': parts[part] += "[page]"; break;
        case 'P': parts[part] += "[topage]"; break;
        case 'w': parts[part] += "[title]"; break;
        case 'u': parts[part] += address; break;
        case 'd':
        case 'D': parts[part] += "[date]"; break;
        case 't':
        case 'T': parts[part] += "[time]"; break;
        case '&': parts[part] += '&'; break;
        default: parts[part] += CString('&') + text[i]; break;
        }
    }
    static const char* const kSides[] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
        if (parts[i].IsEmpty()) continue;
        options.Add(CString("--") + kind + "-" + kSides[i]);
        options.Add(parts[i]);
    }
}

// The current user's browser page setup as the converter's own options.
CStringArray PageSetupOptions(const char* htmlFile) {
    const CPageSetupValues setup = ReadBrowserPageSetup();
    const CString* values = setup.m_strUser;
    CStringArray options;
    static const struct {
        int index;
        const char* option;
    } kMargins[] = {{PAGE_SETUP_MARGIN_TOP, "--margin-top"},
                    {PAGE_SETUP_MARGIN_BOTTOM, "--margin-bottom"},
                    {PAGE_SETUP_MARGIN_LEFT, "--margin-left"},
                    {PAGE_SETUP_MARGIN_RIGHT, "--margin-right"}};
    for (const auto& m : kMargins) {
        CString inches = values[m.index];
        if (inches.Trim().IsEmpty()) continue;
        const double millimetres = AtofClassic(inches) * 25.4;
        options.Add(m.option);
        options.Add(FormatClassic("%.2fmm", millimetres > 0 ? millimetres : 0.0));
    }
    AddHeaderOptions(options, values[PAGE_SETUP_HEADER], "header", htmlFile);
    AddHeaderOptions(options, values[PAGE_SETUP_FOOTER], "footer", htmlFile);
    const CString background = values[PAGE_SETUP_PRINT_BACKGROUND];
    if (background.CompareNoCase("yes") == 0) options.Add("--background");
    else if (background.CompareNoCase("no") == 0) options.Add("--no-background");
    const CString shrink = values[PAGE_SETUP_SHRINK_TO_FIT];
    if (shrink.CompareNoCase("yes") == 0) options.Add("--enable-smart-shrinking");
    else if (shrink.CompareNoCase("no") == 0) options.Add("--disable-smart-shrinking");
    return options;
}

// The page-by-page script of the program folder's tarvellopages.js, then its
// call with the printable part of the converter's A4 page in millimetres: long
// lines tables repeat their headings on every page. The converter takes the
// margins only when top and bottom are both given (a missing side then is
// 10 mm); else it keeps 10 mm at the sides and 25 mm in all at top and bottom.
// Empty (no pagination) without the script or room on the page.
CString PaginateScript() {
    const CPageSetupValues setup = ReadBrowserPageSetup();
    auto margin = [&setup](int index, double& millimetres) {
        CString inches = setup.m_strUser[index];
        if (inches.Trim().IsEmpty()) return false;
        millimetres = AtofClassic(inches) * 25.4;
        if (millimetres < 0) millimetres = 0;
        return true;
    };
    double width = 190, height = 272, top = 0, bottom = 0, left = 10, right = 10;
    if (margin(PAGE_SETUP_MARGIN_TOP, top) && margin(PAGE_SETUP_MARGIN_BOTTOM, bottom)) {
        margin(PAGE_SETUP_MARGIN_LEFT, left);
        margin(PAGE_SETUP_MARGIN_RIGHT, right);
        width = 210 - left - right;
        height = 297 - top - bottom;
    }
    if (width < 1 || height < 1) return "";
    const CString file = GetProgramFilePath(kPaginateScriptName);
    const CString script = ReadFileText(file);
    if (script.IsEmpty()) {
        theLog.AppendLogLine("No " + file + ": long documents print without their headings on every page", false,
                             false);
        return "";
    }
    return script + FormatClassic("\nif (window.tvloPaginate) tvloPaginate(%.2f, %.2f);", width, height);
}

// The document with every http-equiv="refresh" made inert: a refresh would
// have the converter load another page in its place.
CString WithoutRefresh(const CString& html) {
    CString lower = html;
    lower.MakeLower();
    CString out;
    int from = 0;
    for (int p = lower.Find("http-equiv"); p >= 0; p = lower.Find("http-equiv", p + 10)) {
        int v = p + 10;
        while (v < lower.GetLength() && strchr(" \t\r\n", lower[v]) != nullptr) ++v;
        if (v >= lower.GetLength() || lower[v] != '=') continue;
        ++v;
        while (v < lower.GetLength() && strchr(" \t\r\n", lower[v]) != nullptr) ++v;
        if (v < lower.GetLength() && (lower[v] == '"' || lower[v] == '\'')) ++v;
        if (lower.Mid(v, 7) != "refresh") continue;
        out += html.Mid(from, v - from) + "no-refresh";
        from = v + 7;
    }
    return out + html.Mid(from);
}

// The document with a policy at its start that lets none of its scripts run
// (inline, loaded or in attributes); the converter's own --run-script still
// runs. It goes after a UTF-8 byte-order mark and after a leading doctype, so
// the document keeps its layout mode.
CString WithScriptsBlocked(const CString& html) {
    int at = html.Left(3) == "\xEF\xBB\xBF" ? 3 : 0;
    int p = at;
    while (p < html.GetLength() && html[p] != '\0' && strchr(" \t\r\n\f", html[p]) != nullptr) ++p;
    if (html.Mid(p, 9).CompareNoCase("<!doctype") == 0) {
        const int close = html.Find('>', p);
        if (close >= 0) at = close + 1;
    }
    return html.Left(at) + kNoScriptsPolicy + WithoutRefresh(html.Mid(at));
}

// The folders of the local files a document loads (src and href values that
// are "file:" addresses or absolute paths), each once.
void AddLocalFolders(const CString& text, CStringArray& folders) {
    for (const char* attribute : {"src=", "href=", "SRC=", "HREF="}) {
        for (int p = text.Find(attribute); p >= 0 && folders.GetSize() < 64; p = text.Find(attribute, p + 1)) {
            int start = p + static_cast<int>(strlen(attribute));
            char quote = start < text.GetLength() ? text[start] : 0;
            if (quote == '"' || quote == '\'') ++start;
            else quote = 0;
            int end = start;
            while (end < text.GetLength() && text[end] != (quote ? quote : ' ') && text[end] != '>') ++end;
            CString value = text.Mid(start, end - start);
            if (value.Left(7).CompareNoCase("file://") == 0) value = value.Mid(7);
            value.Replace('\\', '/');
            if (value.Left(1) != "/") continue;
            CString folder = value.Left(value.ReverseFind('/') + 1);
            bool known = false;
            for (int i = 0; i < folders.GetSize() && !known; ++i) known = folders[i] == folder;
            if (!known) folders.Add(folder);
        }
    }
}

// The converter reads local files only from the program folder, the
// document's own folder and the folders of the files it names, and runs the
// page-by-page script only: the document's own scripts are blocked in the copy
// it converts (order values may reach a document as HTML).
CStringArray DocumentAccessOptions(const char* htmlFile) {
    CStringArray folders, options;
    folders.Add(GetProgramFilePath(""));
    CString own(htmlFile);
    own.Replace('\\', '/');
    if (own.Find('/') >= 0) folders.Add(own.Left(own.ReverseFind('/') + 1));
    AddLocalFolders(ReadFileText(htmlFile), folders);
    const CString paginate = PaginateScript();
    if (!paginate.IsEmpty()) {
        options.Add("--run-script");
        options.Add(paginate);
    }
    for (int i = 0; i < folders.GetSize(); ++i) {
        options.Add("--allow");
        options.Add(folders[i]);
    }
    return options;
}

bool IsWkHtmlToPdf(CString program) {
    program.Replace('\\', '/');
    program = program.Mid(program.ReverseFind('/') + 1);
    return program.CompareNoCase("wkhtmltopdf") == 0 || program.CompareNoCase("wkhtmltopdf.exe") == 0;
}

// The stored command line split into arguments first, then each placeholder
// put into its own argument, so no file name can change the command. The
// converter reads copyFile, the copy of htmlFile.
CStringArray BuildPdfWriterArguments(const char* htmlFile, const char* copyFile, const char* pdfFile) {
    CRegistryKey reg;
    CString command = reg.ReadString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TEMPLATE_PDF_WRITER, kDefaultPdfWriter);
    if (command.Trim().IsEmpty()) command = kDefaultPdfWriter;
    CStringArray argv = SplitCommandLine(command);
    // A Windows path of the converter stands for the installed one.
    if (argv.GetSize() > 0 && argv[0].Right(15).CompareNoCase("wkhtmltopdf.exe") == 0 && !PathFileExists(argv[0]))
        argv[0] = "wkhtmltopdf";
    if (argv.GetSize() > 0 && IsWkHtmlToPdf(argv[0])) {
        CStringArray options = PageSetupOptions(htmlFile);
        options.Append(DocumentAccessOptions(copyFile));
        for (int i = 0; i < options.GetSize(); ++i) argv.InsertAt(1 + i, options[i]);
    }
    for (int i = 0; i < argv.GetSize(); ++i) {
        argv[i].Replace("<FileName>", copyFile);
        argv[i].Replace("<OutputFileName>", pdfFile);
    }
    return argv;
}
// Nobody may be there to answer a box: a quiet run (batch, quiet log) logs the text instead.
void TellUser(const char* text) {
    if (IsQuietRun()) theLog.AppendLogLine(text, false, false);
    else AfxMessageBox(text, MB_OK);
}
}  // namespace

CString ConvertHtmlToPdf(const char* htmlFile, const char* pdfFile, int waitSeconds) {
    // The converter gets a copy with the document's scripts blocked, beside
    // the file so that its relative addresses still hold; the file itself
    // stays as it is.
    CString folder(htmlFile);
    folder.Replace('\\', '/');
    folder = folder.Left(folder.ReverseFind('/') + 1);
    struct RemovedCopy {
        CString path;
        ~RemovedCopy() {
            if (!path.IsEmpty()) DeleteFile(path);
        }
    } copy{CreateUniqueFile(folder + ".tvloconvert-XXXXXX.html", 5)};
    if (copy.path.IsEmpty() || !WriteFileText(copy.path, WithScriptsBlocked(ReadFileText(htmlFile)))) {
        theLog.AppendLogLine(CString("Unable to write a copy of ") + htmlFile + " to convert", false, false);
        return htmlFile;
    }
    CStringArray argv = BuildPdfWriterArguments(htmlFile, copy.path, pdfFile);
    // The page-by-page script is logged by its name.
    CString shown;
    for (int i = 0; i < argv.GetSize(); ++i)
        shown += (i ? " " : "") + (i > 0 && argv[i - 1] == "--run-script" ? CString(kPaginateScriptName) : argv[i]);
    DeleteFile(pdfFile);
    const long code = RunProgramAndWait(argv, waitSeconds);
    if (code == -1) {
        theLog.AppendLogLine("Unable to run the program : " + shown, false, false);
        return htmlFile;
    }
    if (code != 0 || !PathFileExists(pdfFile)) {
        CString line;
        if (code == STILL_ACTIVE)
            line.Format("The program did not finish in %d seconds : %s", waitSeconds, (const char*)shown);
        else line.Format("The program failed (exit code %ld) : %s", code, (const char*)shown);
        theLog.AppendLogLine(line, false, false);
        return htmlFile;
    }
    return pdfFile;
}

bool GetPrinterNames(CStringArray& names) { return EnumPrinterNames(names) != 0; }

bool PrintHtmlFile(const char* file, const char* printer, bool confirm, HWND owner, int browserKind) {
    (void)confirm;
    (void)owner;
    bool printed = false;
    try {
        g_nErrorCode = 112602;
        CString message;
        if (browserKind < 0 || browserKind > 3) {
            TellUser("You need to install the latest version of Microsoft Internet Explorer");
            return false;
        }
        CString target(printer ? printer : "");
        CStringArray printers;
        if (!GetPrinterNames(printers) || printers.GetSize() == 0) {
            TellUser("There is no printer set up on this computer. Please add a printer and try again.");
            return false;
        }
        // The PDF goes into a folder of our own, never beside the HTML file,
        // where a file of that name may be the user's.
        const CString folder = CreatePrivateTempFolder("tvloprint");
        if (folder.IsEmpty()) {
            message.Format("Can't print to %s (from %s). Error = %ld", (const char*)target, file, 2L);
            TellUser(message);
            return false;
        }
        CString name(file);
        name.Replace('\\', '/');
        name = name.Mid(name.ReverseFind('/') + 1);
        const int dot = name.ReverseFind('.');
        const CString pdf = folder + (dot > 0 ? name.Left(dot) : name) + ".pdf";
        long code = 2;
        if (ConvertHtmlToPdf(file, pdf) == pdf) {
            CStringArray argv;
            argv.Add("lp");
            if (!target.IsEmpty()) {
                argv.Add("-d");
                argv.Add(target);
            }
            argv.Add("--");
            argv.Add(pdf);
            code = RunProgramAndWait(argv, 60);
        }
        DeleteFile(pdf);
        RemoveDirectory(folder);
        printed = code == 0;
        if (!printed) {
            message.Format("Can't print to %s (from %s). Error = %ld", (const char*)target, file, code);
            TellUser(message);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return printed;
}

void ResetBatchPrintCounter(int value) {
    g_nBatchPrintCounter = value;
    g_bBatchPrintWrapped = false;
}

CString GetBatchPrintFileName() {
    CString name;
    try {
        g_nErrorCode = 112604;
        const CString base = GetProgramFilePath("_dwdBatchPrint");
        for (;;) {
            while (g_nBatchPrintCounter < 32767) {
                name.Format("%s%ld.html", (const char*)base, (long)g_nBatchPrintCounter++);
                if (!PathFileExists(name)) return name;
            }
            if (g_bBatchPrintWrapped) break;
            g_bBatchPrintWrapped = true;
            g_nBatchPrintCounter = 0;
        }
        ShowAssistantMessage(
            "You have too many TVLO temporary files on your system, please close the program down and "
            "open it again to force temporary files to be removed");
        for (;;) {
            name.Format("%s%ld.html", (const char*)base, (long)time(nullptr));
            if (!PathFileExists(name)) break;
            Sleep(1000);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return name;
}
