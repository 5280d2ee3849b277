// The Click & Drop diagnose report.
#include "commands/ClickAndDropDiagnose.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/webservices/ClickAndDropFiles.h"
#include "platform/File.h"

namespace {

// Writes a plain-text report on the Click & Drop set-up to the log, section by section: settings,
// list files, then the contents of the watch folder and its sub-folders. While the folders are
// walked, a Report gathers error lines and two flags, and the end of the run turns these into a
// summary and advice. The advice therefore has to come after all the folder checks. Sections raise
// the log indent by one and lower it again, so every added section must keep that balance.
constexpr int kListedFilesLimit = 26;

void Line(const CString& text) { theLog.AppendLogLine(text, false, false); }

// The arguments go to a printf-style Format, which cannot take class objects. Callers pass
// GetString() for text and cast integers to long to match %ld.
template <typename... Args>
void LineF(const char* format, Args... args) {
    CString text;
    text.Format(format, args...);
    Line(text);
}

// Carries findings from the folder checks to the closing advice. The stuck flag is set only
// together with issues and picks which advice is printed; summary lines can exist without either
// flag.
struct Report {
    CStringArray summary;
    bool issues = false;
    bool stuck = false;
    CString watch;
};

// Compares calendar dates in local time, not elapsed hours: 23:59 and 00:01 are two minutes apart
// yet count as different days. Each time needs its own struct, which is why localtime_r is used
// and not localtime with its shared buffer.
bool SameDay(time_t a, time_t b) {
    struct tm x {
    }, y{};
    localtime_r(&a, &x);
    localtime_r(&b, &y);
    return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
}

// Today's files of a sub-folder; whether it holds any file at all.
bool ListTodaysFiles(Report& report, const char* sub) {
    CStringArray names;
    const bool any = ListFolder(report.watch + sub, names, false, false, false);
    // By name, so that the report reads the same on every file system.
    std::vector<CString> sorted(names.GetData(), names.GetData() + names.GetSize());
    std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    // Puts the sorted names back in place; both lists have the same length, so the index fits.
    for (int i = 0; i < names.GetSize(); ++i) names[i] = sorted[static_cast<size_t>(i)];
    int listed = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        if (!IsWatchFileFromToday(CString(sub) + "/" + names[i])) continue;
        LineF("File is :%s", names[i].GetString());
        // The limit is tested after the line is written. With 25 files from today all are listed
        // and no note follows; the 26th is listed too, then the note appears and the loop stops.
        if (++listed >= kListedFilesLimit) {
            for (const char* text : {".", "More than 25 files found", ".", "."}) Line(text);
            break;
        }
    }
    // Counts files of any date. A folder with three files from yesterday lists nothing yet returns
    // true, so callers learn whether the folder was ever used, not whether it was used today.
    return any && names.GetSize() > 0;
}

void Heading(Report& report, const char* sub) {
    Line(".");
    LineF("Files in %s%s", report.watch.GetString(), sub);
}

// With values false the exported orders are read, which have numbers only, and fileName is not
// used. With values true the named file gives pairs, and each value is written one indent deeper
// under its order.
void ListEntries(const char* fileName, bool values) {
    bool any = false;
    if (!values) {
        for (const CString& number : ReadCADExportedOrders()) {
            LineF("Order : %s", number.GetString());
            any = true;
        }
    } else {
        for (const auto& [number, value] : ReadCADListEntries(fileName)) {
            // Entries under TVLO_CAD_NO_ORDER belong to no order, so a description is shown in
            // place of the marker.
            LineF("Order : %s", number == TVLO_CAD_NO_ORDER ? "Order file format error" : number.GetString());
            theLog.Indent(1);
            Line(value);
            theLog.Indent(-1);
            any = true;
        }
    }
    if (!any) Line("None found");
}

CString YesNo(bool value) { return value ? "Yes" : "No"; }

}  // namespace

// A missing entry or a folder gives false. Today is taken from the clock at each call, so a report
// running over midnight can judge files by two dates.
bool IsWatchFileFromToday(const CString& relativePath) {
    FileEntryStatus status;
    if (!GetFileEntryStatus(GetClickAndDropWatchFolder() + "/" + relativePath, status) || !status.regular) return false;
    return SameDay(status.created, time(nullptr));
}

// Any exception ends the report early and is reported; lines already logged stay.
void WriteClickAndDropDiagnosis() {
    try {
        g_nErrorCode = -17135;
        CRegistryKey reg;
        const CString section = TVLO_CLICKANDDROP_SECTION;
        // The weight settings live under the courier's own key, unlike the other settings below,
        // which are read from the Click & Drop section.
        const CString courier = "\\CourierLabel16";
        // Returns a CString by value. The pointers taken from it with GetString() below last until
        // the end of the full statement, which covers the LineF call but would not cover keeping
        // the pointer in a variable.
        auto text = [&](const char* sec, const char* name, const char* def) {
            return reg.ReadString(REG_PRODUCT_TVLO, sec, name, def);
        };
        Report report;
        report.watch = GetClickAndDropWatchFolder();

        for (const char* t :
             {"Royal Mail Click and Drop Information", ".", ".", "Order profile format to send to Click and Drop"})
            Line(t);
        theLog.Indent(1);
        const CString viewFile = text(section, "ClickAndDropUserView", "RoyalMailClickAndDropExport.vnv");
        CString name, fields;
        // If the layout file is missing, name and fields stay empty and their lines are still
        // written, so the gap shows in the report.
        if (PathFileExists(GetProgramFilePath(viewFile))) {
            CIniCache view(viewFile, true, false);
            view.GetString("ViewDetails", "Name", name);
            view.GetString("ViewDetails", "IncludeColumnValue", fields);
        }
        LineF("File : %s", viewFile.GetString());
        LineF("Name : %s", name.GetString());
        LineF("Fields : %s", fields.GetString());
        theLog.Indent(-1);

        Line(".");
        Line("Location for Click and Drop Desktop to pickup files");
        theLog.Indent(1);
        LineF("Location : %s", report.watch.GetString());
        theLog.Indent(-1);

        Line(".");
        Line("Courier Settings");
        theLog.Indent(1);
        LineF("Notes : %s", text(section, "ClickAndDropCustomeNotes", "").GetString());
        LineF("Delivery Instructions : %s", text(section, "ClickAndDropDeliveryInstructions", "").GetString());
        LineF("Description of Goods : %s", text(section, "ClickAndDropDescription", "").GetString());
        LineF("Weight Option : %ld", static_cast<long>(reg.ReadInt(REG_PRODUCT_TVLO, courier, "WeightOption", 1)));
        LineF("Packaging Allowance (for 'Use product weights') : %s",
              text(courier, "ClickAndDropWeight1", "0.1000").GetString());
        LineF("Use default weight : %s", text(courier, "ClickAndDropWeight2", "1.0000").GetString());
        LineF("Customs Code : %s", text(section, "ClickAndDropEXportType", "").GetString());
        LineF("Wait for Click and Drop to Process each order : %s",
              YesNo(reg.ReadBool(REG_PRODUCT_TVLO, section, "ClickAndDropRunMode", true)).GetString());
        LineF("Number of failed orders being imported before failing : %s",
              text(section, "ClickAndDropFailure", "10").GetString());
        LineF("Check for tracking details and labels every %s seconds",
              text(section, "ClickAndDropMaxWaitBK", "60").GetString());
        LineF("Redisplay option for tracking details and labels : %ld",
              static_cast<long>(reg.ReadInt(REG_PRODUCT_TVLO, section, "ClickAndDropUIUpdate", 0)));
        LineF("Interval for screen update for tracking details and labels : %s",
              text(section, "ClickAndDropUpdateWait", "60").GetString());
        // The stored setting has the opposite sense, hence the negation: with nothing stored the
        // default true is turned round and the line reads "No".
        LineF("Print Pending labels : %s",
              YesNo(!reg.ReadBool(REG_PRODUCT_TVLO, section, "ClickAndDropNoPrintPending", true)).GetString());
        LineF("Display Errors when found : %s",
              YesNo(reg.ReadBool(REG_PRODUCT_TVLO, section, "ClickAndDropShowErrors", false)).GetString());
        LineF("Add Errors to Order Memo : %s",
              YesNo(reg.ReadBool(REG_PRODUCT_TVLO, section, "ClickAndDropAddToMemo", true)).GetString());
        LineF("Tracking details to send to couriers : %s",
              text(section, "TrackingIDForWebsites", "[%TRACKING_ID%]").GetString());
        theLog.Indent(-1);

        Line(".");
        Line("Orders that currently need their tracking numbers found");
        theLog.Indent(1);
        ListEntries(TVLO_CAD_ORDERS_FILE, false);
        theLog.Indent(-1);
        Line(".");
        Line("Orders that currently have errors");
        theLog.Indent(1);
        ListEntries(TVLO_CAD_ERRORS_FILE, true);
        theLog.Indent(-1);
        Line(".");
        Line("Orders that currently have tracking");
        theLog.Indent(1);
        ListEntries(TVLO_CAD_TRACKING_FILE, true);
        theLog.Indent(-1);

        Heading(report, "");
        theLog.Indent(1);
        CStringArray top;
        // A file lying directly in the watch folder is read as an order not picked up yet; a
        // single one is enough.
        if (ListFolder(report.watch, top, false, false, false) && top.GetSize() > 0) {
            const char* error = "ERROR : Orders not processed. Is Click and Drop Desktop Running?";
            Line(error);
            report.summary.Add(error);
            // The only place that sets stuck, so the advice about restarting depends on this check
            // alone.
            report.issues = report.stuck = true;
        } else {
            Line("All orders processed!");
        }
        theLog.Indent(-1);

        // The folders are judged in opposite ways. Files left in /Results are an error, since they
        // are results nobody has taken in, while for /Done and /Processed it is emptiness that
        // draws a remark.
        for (const char* sub : {"/Done", "/Results", "/Processed"}) {
            Heading(report, sub);
            theLog.Indent(1);
            const bool any = ListTodaysFiles(report, sub);
            if (CString(sub) == "/Results") {
                if (any) {
                    const char* error =
                        "ERROR : Orders not processed. Is Tarvello Order Processing looking in the correct folder?";
                    Line(error);
                    // Goes into the summary but leaves issues unset, because the message points to
                    // this program's folder setting and not to Click and Drop Desktop.
                    report.summary.Add(error);
                } else {
                    Line("All orders processed!");
                }
            } else if (!any) {
                Line("No orders processed. Is Click and Drop Desktop Running?");
            }
            theLog.Indent(-1);
        }

        Heading(report, "/Labels");
        theLog.Indent(1);
        // Label files from earlier days are enough to pass, as the function returns true for files
        // of any date.
        if (!ListTodaysFiles(report, "/Labels")) {
            Line("ERROR : No labels found. Is Click and Drop Desktop Running?.");
            Line(
                "ERROR : Have you ticked 'Save a copy of labels to watch folder' in Click and Drop Desktop Settings, "
                "in Click and Drop Online?");
            report.summary.Add("ERROR : No labels found. Is Click and Drop Desktop Running?.");
            report.summary.Add(
                "ERROR : Have you ticked 'Save Labels to My Computer' in Click and Drop Desktop Settings, in Click and "
                "Drop Online?");
            // Sets issues without stuck, so if the watch folder itself was empty the closing
            // advice is the milder one about the task bar icon.
            report.issues = true;
        }
        theLog.Indent(-1);

        Line(".");
        CStringArray archive;
        // Any file in /Archive is taken as a sign of the legacy drop box mode. Both lines go to
        // the summary, but neither flag is set.
        if (ListFolder(report.watch + "/Archive", archive, false, false, false) && archive.GetSize() > 0) {
            for (const char* error : {"ERROR : Drop Box Integration should be disabled!",
                                      "ERROR : In Click And Drop Desktop untick 'Use Drop Box Legacy Mode' in "
                                      "Advanced preferences"}) {
                Line(error);
                report.summary.Add(error);
            }
        }

        Line(".");
        // Repeats the errors found above in the order they were met; with none, the heading is
        // left out as well.
        if (report.summary.GetSize() > 0) {
            Line("Error Summary");
            theLog.Indent(1);
            for (int i = 0; i < report.summary.GetSize(); ++i) Line(report.summary[i]);
            theLog.Indent(-1);
            Line(".");
        }
        if (report.issues) {
            Line("Issues with Royal Mail Click and Drop Desktop");
            theLog.Indent(1);
            // Stuck wins when both problems were found: with files waiting and labels missing,
            // only the restart advice is printed.
            if (report.stuck) {
                Line("Files are not being processed by RoyalMail Click and Drop Desktop");
                Line(
                    "If Click and Drop Desktop is running you should \"try closing the app down and then restarting\"");
                Line("Sometimes you may have to restart your PC for Click and Drop Desktop to import files correctly");
                Line(
                    "If orders are still not being processed contact Royal Mail Click and Drop to see if their "
                    "service is running");
            } else {
                Line(
                    "If the Click and Drop Icon is shown in your Windows Task bar make sure that it is running "
                    "correctly");
            }
            theLog.Indent(-1);
            Line(".");
        }
    } catch (...) {
        ReportCurrentException();
    }
}
