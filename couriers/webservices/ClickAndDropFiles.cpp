// The Click & Drop list files, the result files of Click & Drop Desktop and the label step.
#include "couriers/webservices/ClickAndDropFiles.h"

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "database/BoundQuery.h"
#include "platform/File.h"
#include "platform/LockedFile.h"

namespace {

CString Section() { return TVLO_CLICKANDDROP_SECTION; }

// "|A||B|" into A, B; parsing stops at the first broken entry.
CStringArray ParseOrders(const CString& text) {
    CStringArray out;
    for (int p = 0; p < text.GetLength() && text[p] == '|';) {
        const int end = text.Find('|', p + 1);
        if (end < 0) break;
        out.Add(text.Mid(p + 1, end - p - 1));
        p = end + 1;
    }
    return out;
}

std::vector<std::pair<CString, CString>> ParseEntries(const CString& text) {
    std::vector<std::pair<CString, CString>> out;
    for (int p = 0; p < text.GetLength() && text[p] == '|';) {
        const int middle = text.Find('|', p + 1);
        const int end = middle < 0 ? -1 : text.Find('|', middle + 1);
        if (end < 0) break;
        out.emplace_back(text.Mid(p + 1, middle - p - 1), text.Mid(middle + 1, end - middle - 1));
        p = end + 1;
    }
    return out;
}

// A value never carries the separator or a line break into the file.
CString Clean(CString value) {
    value.Replace("|", "/");
    value.Replace("\r", " ");
    value.Replace("\n", " ");
    return value;
}

CString BackupPathOf(const CString& path) {
    CString stem = path;
    if (stem.Right(4).CompareNoCase(".blk") == 0) stem = stem.Left(stem.GetLength() - 4);
    return stem + "bk.bkk";
}

// The new text under a temporary name, renamed over the file; the previous file kept as its backup.
bool Rewrite(const CString& path, const CString& text) {
    if (PathFileExists(path)) CopyFile(path, BackupPathOf(path), FALSE);
    // Owner-only under a temporary name, renamed over the file.
    const CString part = path + ".new";
    if (!WriteOwnerOnlyFile(part, text.GetString(), static_cast<size_t>(text.GetLength())) ||
        !MoveFileEx(part, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(part);
        theLog.AppendLogLine("Unable to write " + path + "; it is left as it was", false, true);
        return false;
    }
    return true;
}

CString OrdersPath() { return GetProgramFilePath(TVLO_CAD_ORDERS_FILE); }

bool RemoveEntry(const char* fileName, const CString& number) {
    CClickAndDropLock lock;
    if (!lock.IsHeld()) return false;
    const CString path = GetCADListFilePath(fileName);
    auto entries = ParseEntries(ReadFileText(path));
    CString text;
    bool found = false;
    for (const auto& [n, v] : entries) {
        if (!found && n == number) {
            found = true;
            continue;
        }
        text += "|" + n + "|" + v + "|";
    }
    return !found || Rewrite(path, text);
}

// The number's value, removed from the list; found says whether it had one.
CString TakeEntry(const char* fileName, const CString& number, CClickAndDropLock* given, bool& found) {
    found = false;
    std::unique_ptr<CClickAndDropLock> own;
    if (!given) own = std::make_unique<CClickAndDropLock>();
    CClickAndDropLock& lock = given ? *given : *own;
    if (!lock.IsHeld()) return CString();
    const CString path = GetCADListFilePath(fileName);
    CString value, text;
    for (const auto& [n, v] : ParseEntries(ReadFileText(path))) {
        if (!found && n == number) {
            found = true;
            value = v;
            continue;
        }
        text += "|" + n + "|" + v + "|";
    }
    if (found && !Rewrite(path, text)) {
        found = false;
        return CString();
    }
    return value;
}

// One CSV line into its fields ("" quotes doubled inside quoted fields).
CStringArray SplitCsvLine(const CString& line, bool& ok) {
    CStringArray fields;
    CString field;
    bool quoted = false;
    ok = true;
    for (int i = 0; i < line.GetLength(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.GetLength() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.IsEmpty()) {
            quoted = true;
        } else if (c == ',') {
            fields.Add(field);
            field.Empty();
        } else {
            field += c;
        }
    }
    if (quoted) ok = false;
    fields.Add(field);
    return fields;
}

// The rows of one result file; false when it is empty, cut or malformed.
bool ReadResultFile(const CString& path, std::vector<std::pair<CString, CString>>& tracking,
                    std::vector<std::pair<CString, CString>>& errors, CString& why) {
    const CString text = ReadFileText(path);
    if (text.IsEmpty()) return why = "it is empty", false;
    if (text[text.GetLength() - 1] != '\n') return why = "its last line is cut", false;
    int start = 0, number = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\n', start);
        CString line = text.Mid(start, end - start);
        start = end + 1;
        line.TrimRight("\r");
        ++number;
        if (number == 1) {
            // A file saved as UTF-8 by a spreadsheet starts with a byte order mark.
            CString header = line.Left(3) == "\xEF\xBB\xBF" ? line.Mid(3) : line;
            header.Trim();
            if (header.CompareNoCase("Order ID,Tracking ID,Error") != 0) return why = "its header is not known", false;
            continue;
        }
        if (line.IsEmpty()) continue;
        bool ok = false;
        CStringArray fields = SplitCsvLine(line, ok);
        if (!ok || fields.GetSize() != 3 || fields[0].Trim().IsEmpty()) {
            why.Format("line %d is not understood", number);
            return false;
        }
        if (!fields[2].Trim().IsEmpty()) errors.emplace_back(fields[0], fields[2]);
        else if (!fields[1].Trim().IsEmpty()) tracking.emplace_back(fields[0], fields[1]);
    }
    return true;
}

}  // namespace

CClickAndDropLock::CClickAndDropLock(DWORD timeout) : CMutexLock("TVLOCANDD", 0) { Lock(timeout); }

CString GetCADListFilePath(const char* fileName) {
    CRegistryKey reg;
    if (reg.ReadBool(REG_PRODUCT_TVLO, Section(), "CAndDCentralTrack", false)) {
        CString folder = reg.ReadString(REG_PRODUCT_TVLO, Section(), "ClickAndDropUserID", "");
        folder.Replace('\\', '/');
        if (!folder.IsEmpty()) {
            if (folder.Right(1) != "/") folder += "/";
            folder += "Track/";
            CreateFolderPath(folder, false);
            return folder + fileName;
        }
    }
    return GetProgramFilePath(fileName);
}

bool IsClickAndDropEbayTrack() {
    return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, Section(), "ClickAndDropEbayTrack", false);
}

CString ReadClickAndDropPendingText() {
    CRegistryKey reg;
    const CString pending = reg.ReadString(REG_PRODUCT_TVLO, Section(), "ClickAndDropPendingText", "Pending");
    reg.WriteString(REG_PRODUCT_TVLO, Section(), "ClickAndDropPendingText", pending);
    return pending;
}

CStringArray ReadCADExportedOrders() { return ParseOrders(ReadFileText(OrdersPath())); }

bool AddCADExportedOrder(const CString& number) {
    CClickAndDropLock lock;
    if (!lock.IsHeld() || number.IsEmpty()) return false;
    CString text = ReadFileText(OrdersPath());
    for (const CString& n : ParseOrders(text))
        if (n == number) return true;
    return Rewrite(OrdersPath(), text + "|" + Clean(number) + "|");
}

std::vector<std::pair<CString, CString>> ReadCADListEntries(const char* fileName) {
    return ParseEntries(ReadFileText(GetCADListFilePath(fileName)));
}

bool SetCADListEntry(const char* fileName, const CString& number, const CString& value) {
    CClickAndDropLock lock;
    if (!lock.IsHeld()) return false;
    const CString path = GetCADListFilePath(fileName);
    CString text;
    for (const auto& [n, v] : ParseEntries(ReadFileText(path)))
        if (n != number) text += "|" + n + "|" + v + "|";
    text += "|" + Clean(number) + "|" + Clean(value) + "|";
    return Rewrite(path, text);
}

bool RemoveCADExportedOrder(const CString& number) {
    CClickAndDropLock lock;
    if (!lock.IsHeld()) return false;
    CString text;
    bool found = false;
    for (const CString& n : ParseOrders(ReadFileText(OrdersPath()))) {
        if (!found && n == number) {
            found = true;
            continue;
        }
        text += "|" + n + "|";
    }
    return !found || Rewrite(OrdersPath(), text);
}

bool RemoveCADTrackingEntry(const CString& number) { return RemoveEntry(TVLO_CAD_TRACKING_FILE, number); }
bool RemoveCADErrorEntry(const CString& number) { return RemoveEntry(TVLO_CAD_ERRORS_FILE, number); }

CString TakeCADErrorEntry(const CString& number, CClickAndDropLock* lock) {
    bool found = false;
    return TakeEntry(TVLO_CAD_ERRORS_FILE, number, lock, found);
}

CString TakeCADTrackingEntry(const CString& number, CClickAndDropLock* lock) {
    bool found = false;
    const CString value = TakeEntry(TVLO_CAD_TRACKING_FILE, number, lock, found);
    return found ? value : ReadClickAndDropPendingText();
}

int ProcessClickAndDropResults(CClickAndDropLock* given) {
    try {
        g_nErrorCode = -12170;
        std::unique_ptr<CClickAndDropLock> own;
        if (!given) own = std::make_unique<CClickAndDropLock>();
        CClickAndDropLock& lock = given ? *given : *own;
        if (!lock.IsHeld()) {
            theLog.AppendLogLine("The Click and Drop files are in use elsewhere; the results are read next time", false,
                                 true);
            return -1;
        }
        const CString watch = GetClickAndDropWatchFolder();
        const CString results = watch + "/Results";
        CStringArray listed;
        ListFolder(results, listed, false, true, false);
        // In the order they came, so that a later result for an order is read after an earlier one.
        std::vector<std::pair<time_t, CString>> arrived;
        for (int i = 0; i < listed.GetSize(); ++i) {
            FileEntryStatus status;
            GetFileEntryStatus(listed[i], status);
            arrived.emplace_back(status.created, listed[i]);
        }
        std::sort(arrived.begin(), arrived.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.Compare(b.second) < 0;
        });
        CStringArray files;
        for (const auto& entry : arrived) files.Add(entry.second);
        int recorded = 0;
        for (int i = 0; i < files.GetSize(); ++i) {
            std::vector<std::pair<CString, CString>> tracking, errors;
            CString why;
            if (!ReadResultFile(files[i], tracking, errors, why)) {
                theLog.AppendLogLine("The Click and Drop result file " + files[i] + " was not read: " + why, false,
                                     true);
                continue;
            }
            for (const auto& [n, t] : tracking)
                if (SetCADListEntry(TVLO_CAD_TRACKING_FILE, n, t)) ++recorded;
            for (const auto& [n, e] : errors)
                if (SetCADListEntry(TVLO_CAD_ERRORS_FILE, n, e)) ++recorded;
            CreateFolderPath(watch + "/Processed/", false);
            const CString moved = watch + "/Processed/" + GetFileNameFromPath(files[i]);
            DeleteFile(moved);
            if (!MoveFile(files[i], moved)) DeleteFile(files[i]);
        }
        return recorded;
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

CString ClickAndDropLabelName(const CString& number) {
    CString name = number;
    for (const char* bad : {"#", "*", "@", "/", "\\", ".."}) name.Replace(bad, "_");
    return name;
}

bool ExportClickAndDropOrders(CDatabaseConnection& connection, const CString& number, const CString&, int,
                              const CString& purchaseOrderNumber) {
    try {
        g_nErrorCode = -12171;
        CString key = number;
        if (IsClickAndDropEbayTrack() && !purchaseOrderNumber.IsEmpty()) key = purchaseOrderNumber;
        if (key.IsEmpty()) return false;
        const CString label = GetClickAndDropWatchFolder() + "/Labels/" + ClickAndDropLabelName(key) + ".pdf";
        if (!PathFileExists(label)) return false;
        return ExecuteBound(connection, "UPDATE TOrder SET sTrackingImage = ?, nLabelStatus = 1 WHERE sSalesNum = ?",
                            {BoundText(label), BoundText(number)}) != FALSE;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
