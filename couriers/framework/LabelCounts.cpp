// The label counter file: per-courier label counts, the day of their last
// reset and the change counter. A line the file does not understand is logged
// and left in place; a count that is no number is never written over.
#include "couriers/framework/LabelCounts.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierClock.h"
#include "platform/Time.h"

namespace {
// Lines already logged, so a bad line is reported once per program run.
std::set<std::string> g_loggedLines;
void ResetLoggedLines() { g_loggedLines.clear(); }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetLoggedLines);

CString CounterFilePath() { return GetSiteOrProgramFilePath(TVLO_LABEL_COUNTER_FILE); }

CString CountSection(int courierId) { return AppendNumber("Shipments", courierId); }

bool IsWholeNumber(const CString& text) {
    CString t = text;
    t.Trim();
    if (t.Left(1) == "-") t = t.Mid(1);
    return !t.IsEmpty() && IsNumericText(t) && t.Find('.') < 0;
}

void LogBadLine(int number, const CString& line) {
    if (!g_loggedLines.insert(line.GetString()).second) return;
    CString text;
    text.Format("%s line %d is not understood and is left as it is: %s", TVLO_LABEL_COUNTER_FILE, number,
                line.GetString());
    theLog.AppendLogLine(text, false, true);
}

// Logs the lines of the file that are neither sections, blank, comments nor
// "key=value", and the numbers of the file's own keys that are no numbers.
void CheckCounterFile(const CString& path) {
    CString text = ReadFileText(path);
    int number = 0;
    for (int start = 0; start < text.GetLength();) {
        int end = text.Find('\n', start);
        if (end < 0) end = text.GetLength();
        CString line = text.Mid(start, end - start);
        start = end + 1;
        ++number;
        line.TrimRight("\r");
        CString trimmed = line;
        trimmed.Trim();
        if (trimmed.IsEmpty() || trimmed[0] == ';' || (trimmed[0] == '[' && trimmed.Right(1) == "]")) continue;
        int equals = trimmed.Find('=');
        if (equals <= 0) {
            LogBadLine(number, line);
            continue;
        }
        CString key = trimmed.Left(equals);
        key.Trim();
        CString value = trimmed.Mid(equals + 1);
        bool numberKey = key.CompareNoCase("ParcelCount") == 0 || key.CompareNoCase("TotalLabelsCreated") == 0 ||
                         key.CompareNoCase("Date") == 0;
        if (numberKey && !value.IsEmpty() && !IsWholeNumber(value)) LogBadLine(number, line);
    }
}

// A count read as a number: false (and the count 0) when it is present but no number.
bool ReadCount(CIniCache& file, const CString& section, const CString& key, long& count) {
    CString text;
    count = 0;
    if (!file.GetString(section, key, text) || text.IsEmpty()) return true;
    if (!IsWholeNumber(text)) return false;
    count = std::atol(text);
    return true;
}

long Today() { return static_cast<long>(static_cast<double>(COleDateTime(CTime(GetCourierTime())))); }
}  // namespace

void IncrementTotalLabelsCreated() {
    try {
        g_nErrorCode = -7110;
        CIniCache file(CounterFilePath(), false);
        long total = 0;
        if (!ReadCount(file, "Main", "TotalLabelsCreated", total)) return;
        file.WriteInt("Main", "TotalLabelsCreated", static_cast<int>(total + 1));
    } catch (...) {
        ReportCurrentException();
    }
}

long ReadTotalLabelsCreated() {
    CIniCache file(CounterFilePath(), false);
    long total = 0;
    ReadCount(file, "Main", "TotalLabelsCreated", total);
    return total;
}

void ResetCourierLabelCounts() {
    try {
        g_nErrorCode = -7111;
        {
            CIniCache file(CounterFilePath(), false, true, true);
            for (int id = 0; id < kLabelCountCouriers; ++id) file.WriteInt(CountSection(id), "ParcelCount", 0);
        }
        IncrementTotalLabelsCreated();
    } catch (...) {
        ReportCurrentException();
    }
}

long ReadCourierLabelCount(int courierId) {
    CIniCache file(CounterFilePath(), false);
    long count = 0;
    ReadCount(file, CountSection(courierId), "ParcelCount", count);
    return count;
}

void WriteCourierLabelCount(int courierId, long count) {
    try {
        g_nErrorCode = -7113;
        CIniCache file(CounterFilePath(), false);
        file.WriteInt(CountSection(courierId), "ParcelCount", static_cast<int>(count));
    } catch (...) {
        ReportCurrentException();
    }
}

long AdjustCourierLabelCount(int courierId, int delta) {
    long count = 0;
    try {
        g_nErrorCode = -7112;
        const CString path = CounterFilePath();
        CheckCounterFile(path);
        CString savedText;
        long savedDay = 0;
        {
            CIniCache file(path, false);
            if (file.GetString("Main", "Date", savedText)) savedDay = std::atol(savedText);
        }
        // A day that is no number is kept: the counts go on without the day's reset.
        const bool dayReadable = savedText.IsEmpty() || IsWholeNumber(savedText);
        const long today = Today();
        CRegistryKey reg;
        bool resetAtMidnight = reg.ReadBool(REG_PRODUCT_TVLO, "\\CourierLabel", "ResetLabelTotalAtMidnight", true);
        const CString section = CountSection(courierId);
        if (resetAtMidnight && dayReadable && savedDay != today) {
            CIniCache file(path, false);
            file.WriteInt("Main", "Date", static_cast<int>(today));
            ResetCourierLabelCounts();
        } else {
            CIniCache file(path, false);
            if (!ReadCount(file, section, "ParcelCount", count)) return 0;
        }
        count = std::max(0L, count + delta);
        {
            CIniCache file(path, false);
            file.WriteInt(section, "ParcelCount", static_cast<int>(count));
        }
        IncrementTotalLabelsCreated();
    } catch (...) {
        ReportCurrentException();
    }
    return count;
}
