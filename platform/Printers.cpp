// Printers over CUPS: lpstat and lpoptions run by argument vector with a time limit,
// their output read into the printer list and device modes.
#include "platform/Printers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/ClassicNumbers.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {

const int kToolSeconds = 15;
// The private part's size is a 16-bit count.
const int kMaxPrivateBytes = 0xFFFF;

// Runs a CUPS tool; its output, or false when it did not start, failed or hung.
bool RunCupsTool(const CStringArray& argv, std::string& output) {
    output.clear();
    const CString folder = CreatePrivateTempFolder("tvlocups");
    if (folder.IsEmpty()) return false;
    const CString file = folder + "output.txt";
    PROCESS_INFORMATION info;
    bool ok = false;
    if (CreateProcessArgv(argv, CREATE_NO_WINDOW, nullptr, &info, file)) {
        if (WaitForSingleObject(info.hProcess, kToolSeconds * 1000) != WAIT_OBJECT_0) {
            TerminateProcess(info.hProcess, 1);
            WaitForSingleObject(info.hProcess, 5000);
        } else {
            DWORD code = 1;
            ok = GetExitCodeProcess(info.hProcess, &code) && code == 0;
        }
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        std::ifstream in(ToNativePath(file).GetString(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        output = text.str();
    }
    DeleteFile(file);
    RemoveDirectory(folder);
    return ok;
}

CStringArray Lines(const std::string& text) {
    CStringArray lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        CString l(line.c_str());
        l.Trim();
        if (!l.IsEmpty()) lines.Add(l);
    }
    return lines;
}

// Splits lpoptions output into name=value options: blanks separate options,
// quotes group and a backslash escapes the next character.
CStringArray SplitOptions(const std::string& text) {
    CStringArray options;
    std::string current;
    bool any = false;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            current += text[++i];
            any = true;
        } else if (quote) {
            if (c == quote) quote = 0;
            else current += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            any = true;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (any) options.Add(CString(current.c_str()));
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) options.Add(CString(current.c_str()));
    return options;
}

bool HasControlCharacter(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20) return true;
    return false;
}

// "ipp://user:secret@host/printers/x" without "user:secret@".
CString WithoutUserInfo(const CString& uri) {
    const int scheme = uri.Find("://");
    if (scheme < 0) return uri;
    const int hostStart = scheme + 3;
    int pathStart = uri.Find('/', hostStart);
    if (pathStart < 0) pathStart = uri.GetLength();
    const CString authority = uri.Mid(hostStart, pathStart - hostStart);
    const int at = authority.ReverseFind('@');
    if (at < 0) return uri;
    return uri.Left(hostStart) + authority.Mid(at + 1) + uri.Mid(pathStart);
}

// Options that describe the printer rather than a job, and those the public part holds.
bool IsPrivateOption(const CString& name) {
    static const char* const kNotPrivate[] = {"copies",     "media",      "orientation-requested", "collate",
                                              "media-type", "device-uri", "auth-info-required"};
    for (const char* n : kNotPrivate)
        if (name.CompareNoCase(n) == 0) return false;
    return name.Left(8).CompareNoCase("printer-") != 0 && name.Left(7).CompareNoCase("marker-") != 0;
}

int MediaTypeFromName(const CString& name) {
    if (name.Find("transparen") >= 0) return DMMEDIA_TRANSPARENCY;
    if (name.Find("glossy") >= 0) return DMMEDIA_GLOSSY;
    return DMMEDIA_STANDARD;
}

struct PaperName {
    int code;
    const char* shortName;
    const char* cupsName;
};
const PaperName kPapers[] = {
    {DMPAPER_A4, "A4", "iso_a4_210x297mm"},        {DMPAPER_LETTER, "Letter", "na_letter_8.5x11in"},
    {DMPAPER_LEGAL, "Legal", "na_legal_8.5x14in"}, {DMPAPER_EXECUTIVE, "Executive", "na_executive_7.25x10.5in"},
    {DMPAPER_A3, "A3", "iso_a3_297x420mm"},        {DMPAPER_A5, "A5", "iso_a5_148x210mm"},
    {DMPAPER_ENV_DL, "EnvDL", "iso_dl_110x220mm"},
};

}  // namespace

DEVMODE* GetDevMode(DevModeBlock& block) {
    return block.size() >= sizeof(DEVMODE) ? reinterpret_cast<DEVMODE*>(block.data()) : nullptr;
}

const DEVMODE* GetDevMode(const DevModeBlock& block) {
    return block.size() >= sizeof(DEVMODE) ? reinterpret_cast<const DEVMODE*>(block.data()) : nullptr;
}

DevModeBlock MakeDevModeBlock(const DEVMODE& devMode, const CStringArray& privateOptions) {
    CString text;
    for (const CString& option : privateOptions)
        if (text.GetLength() + option.GetLength() + 2 < kMaxPrivateBytes) text += option + "\n";
    DevModeBlock block(sizeof(DEVMODE) + text.GetLength() + 1, 0);
    DEVMODE* dm = GetDevMode(block);
    *dm = devMode;
    dm->dmSize = sizeof(DEVMODE);
    dm->dmDriverExtra = static_cast<WORD>(text.GetLength() + 1);
    std::memcpy(block.data() + sizeof(DEVMODE), text.GetString(), text.GetLength());
    return block;
}

CStringArray GetDevModePrivateOptions(const DevModeBlock& block) {
    CStringArray options;
    const DEVMODE* dm = GetDevMode(block);
    if (!dm) return options;
    const size_t extra = std::min<size_t>(dm->dmDriverExtra, block.size() - sizeof(DEVMODE));
    const char* start = reinterpret_cast<const char*>(block.data() + sizeof(DEVMODE));
    const std::string text(start, strnlen(start, extra));
    return Lines(text);
}

BOOL EnumPrinterNames(CStringArray& names) {
    names.RemoveAll();
    std::string output;
    CStringArray argv;
    argv.Add("lpstat");
    argv.Add("-e");
    if (!RunCupsTool(argv, output)) return FALSE;
    names = Lines(output);
    return TRUE;
}

CString GetDefaultPrinterName() {
    CStringArray names;
    if (!EnumPrinterNames(names) || names.GetSize() == 0) return "";
    std::string output;
    CStringArray argv;
    argv.Add("lpstat");
    argv.Add("-d");
    if (RunCupsTool(argv, output)) {
        // "system default destination: NAME"; "no system default destination" has no colon.
        CStringArray lines = Lines(output);
        for (const CString& line : lines) {
            const int colon = line.Find(':');
            if (colon < 0) continue;
            CString name = line.Mid(colon + 1);
            name.Trim();
            for (const CString& known : names)
                if (known == name) return name;
        }
    }
    return names[0];
}

BOOL IsPrinterInstalled(const char* printerName) {
    if (!printerName || !*printerName) return FALSE;
    CStringArray names;
    if (!EnumPrinterNames(names)) return FALSE;
    for (const CString& name : names)
        if (name == printerName) return TRUE;
    return FALSE;
}

BOOL GetPrinterDetails(const char* printerName, PrinterDetails& details) {
    details = PrinterDetails();
    if (!IsPrinterInstalled(printerName)) return FALSE;
    std::string output;
    CStringArray argv;
    argv.Add("lpoptions");
    argv.Add("-p");
    argv.Add(printerName);
    if (!RunCupsTool(argv, output)) return FALSE;
    DEVMODE dm{};
    std::strncpy(dm.dmDeviceName, printerName, sizeof dm.dmDeviceName - 1);
    dm.dmOrientation = DMORIENT_PORTRAIT;
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmCopies = 1;
    dm.dmCollate = DMCOLLATE_TRUE;
    dm.dmDefaultSource = 0;
    dm.dmMediaType = DMMEDIA_STANDARD;
    CStringArray privateOptions;
    details.printerName = printerName;
    details.driverName = "CUPS";
    for (const CString& option : SplitOptions(output)) {
        const int eq = option.Find('=');
        const CString name = eq < 0 ? option : option.Left(eq);
        const CString value = eq < 0 ? CString("true") : option.Mid(eq + 1);
        if (name.CompareNoCase("copies") == 0) {
            const int copies = std::atoi(value);
            if (copies > 0 && copies < 10000) dm.dmCopies = static_cast<short>(copies);
        } else if (name.CompareNoCase("media") == 0) {
            CString first = value;
            if (first.Find(',') >= 0) first = first.Left(first.Find(','));
            if (const int code = PaperSizeFromMedia(first)) dm.dmPaperSize = static_cast<short>(code);
        } else if (name.CompareNoCase("orientation-requested") == 0) {
            dm.dmOrientation = (value == "4" || value == "5") ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        } else if (name.CompareNoCase("collate") == 0) {
            dm.dmCollate = value.CompareNoCase("false") == 0 ? DMCOLLATE_FALSE : DMCOLLATE_TRUE;
        } else if (name.CompareNoCase("media-type") == 0) {
            dm.dmMediaType = MediaTypeFromName(value);
        } else if (name.CompareNoCase("printer-make-and-model") == 0) {
            if (!value.IsEmpty()) details.driverName = value;
        } else if (name.CompareNoCase("device-uri") == 0) {
            details.portName = WithoutUserInfo(value);
        } else if (IsPrivateOption(name) && !HasControlCharacter(option)) {
            privateOptions.Add(option);
        }
    }
    details.devMode = MakeDevModeBlock(dm, privateOptions);
    return TRUE;
}

bool GetMediaSizeMillimetres(const char* media, double& width, double& height) {
    CString name(media ? media : "");
    for (const PaperName& p : kPapers)
        if (name.CompareNoCase(p.shortName) == 0) name = p.cupsName;
    // A self-describing name ends in "_WIDTHxHEIGHTin" or "_WIDTHxHEIGHTmm".
    const CString size = name.Mid(name.ReverseFind('_') + 1);
    const int x = size.Find('x');
    if (x <= 0 || size.GetLength() < 4) return false;
    const CString unit = size.Right(2);
    const double scale = unit.CompareNoCase("in") == 0 ? 25.4 : unit.CompareNoCase("mm") == 0 ? 1.0 : 0.0;
    const CString w = size.Left(x), h = size.Mid(x + 1, size.GetLength() - x - 3);
    auto number = [](const CString& text) {
        for (char c : text.str())
            if (!((c >= '0' && c <= '9') || c == '.')) return 0.0;
        return AtofClassic(text);
    };
    const double wv = number(w), hv = number(h);
    if (scale == 0 || wv <= 0 || hv <= 0) return false;
    width = wv * scale;
    height = hv * scale;
    return true;
}

bool GetPrinterMediaSize(const char* printerName, double& width, double& height) {
    if (!IsPrinterInstalled(printerName)) return false;
    std::string output;
    CStringArray argv;
    argv.Add("lpoptions");
    argv.Add("-p");
    argv.Add(printerName);
    if (!RunCupsTool(argv, output)) return false;
    for (const CString& option : SplitOptions(output)) {
        const int eq = option.Find('=');
        if (eq < 0 || option.Left(eq).CompareNoCase("media") != 0) continue;
        CString first = option.Mid(eq + 1);
        if (first.Find(',') >= 0) first = first.Left(first.Find(','));
        return GetMediaSizeMillimetres(first, width, height);
    }
    return false;
}

int PaperSizeFromMedia(const char* media) {
    const CString name(media ? media : "");
    for (const PaperName& p : kPapers)
        if (name.CompareNoCase(p.shortName) == 0 || name.CompareNoCase(p.cupsName) == 0) return p.code;
    return 0;
}

CString MediaFromPaperSize(int paperSize) {
    for (const PaperName& p : kPapers)
        if (p.code == paperSize) return p.shortName;
    return "";
}

const std::vector<std::pair<int, const char*>>& GetPaperSizes() {
    static const std::vector<std::pair<int, const char*>> sizes = [] {
        std::vector<std::pair<int, const char*>> out;
        for (const PaperName& p : kPapers) out.emplace_back(p.code, p.shortName);
        return out;
    }();
    return sizes;
}
