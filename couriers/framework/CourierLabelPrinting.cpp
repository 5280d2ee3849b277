// The label run and the courier documents: label images to the label printers
// through the image operations' label page, dispatch notes and mini packing
// lists through the browser printing.
#include "couriers/framework/CourierLabelPrinting.h"

#include <memory>

#include "core/BrowserPageSetup.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImageOperations.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/PrinterSettings.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/NetDespatchLogs.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/ViewFieldLookup.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "printing/HtmlPrinting.h"
#include "printing/OrderDocument.h"
#include "printing/OrderFieldValues.h"
#include "resources/tvlo/ViewsResource.h"

namespace {

constexpr int kLastSlotOfAll = 29;  // 15 labels, each with its document page
const char kCaption[] = "Tarvello Order Processing";
const char kInvoiceOptions[] = "\\Invoice Options";
const char kPackingListOptions[] = "\\Packing List Options";
const char kDefaultMargin[] = "0.748030";

void LogLine(const CString& text) { theLog.AppendLogLine(text, false, false); }

// The order number of a list item; 0 when the item is not one whole number.
long OrderNumberOf(const CString& item) {
    if (item.IsEmpty() || item.GetLength() > 10) return 0;
    for (char c : item.str())
        if (c < '0' || c > '9') return 0;
    return atol(item);
}

CString Plural(long count, const char* one, const char* more) { return count == 1 ? one : more; }

struct LabelRunSettings {
    bool intoNotes = true;
    bool skipPrinted = false;
    bool miniPackingList = false;
    int stationery = 0;
    bool reColour = true;
};

LabelRunSettings ReadLabelRunSettings() {
    CRegistryKey reg;
    LabelRunSettings s;
    s.intoNotes = reg.ReadBool(REG_PRODUCT_TVLO, "", "LogCourierDetailsIntoOrder", true);
    s.skipPrinted = reg.ReadBool(REG_PRODUCT_TVLO, "", "DontPrintLabelIfPrinted", false);
    s.miniPackingList = reg.ReadBool(REG_PRODUCT_TVLO, "", "PrintMiniPackingList", false);
    s.stationery = reg.ReadInt(REG_PRODUCT_TVLO, "", "CourierStationeryToUse", 0);
    s.reColour = reg.ReadBool(REG_PRODUCT_TVLO, "", "CourierLabelReColour", true);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "CourierLabelReColour", s.reColour);
    return s;
}

struct LabelRunCounts {
    long printed = 0, notPrinted = 0, errors = 0;
    bool stamped = false;
};

// One order of the run: its result line (the last message set) and error text.
class CLabelOrder {
public:
    CLabelOrder(CDatabaseConnection& connection, const LabelRunSettings& settings, LabelRunCounts& counts,
                long orderSeq)
        : m_connection(connection), m_settings(settings), m_counts(counts), m_nOrderSeq(orderSeq) {}

    void Print(int labelChoice) {
        m_pCourier.reset(CreateCourier(&m_connection, WholeClassic(m_nOrderSeq)));
        if (!m_pCourier) return Refuse("Couriers::Not printed as no label to print");
        if (m_settings.skipPrinted && m_pCourier->IsLabelPrinted())
            return Refuse("Couriers::Not printed as already printed");
        if (m_settings.stationery != 0) return PrintDispatchNote();
        int first = 0, last = 0;
        GetLabelSlotRange(labelChoice, m_pCourier->CountLabelFiles(), first, last);
        for (int slot = first; slot <= last; ++slot) PrintSlot(slot, slot == first);
        if (m_settings.miniPackingList && m_bPrinted)
            PrintCourierDocument(m_nOrderSeq, m_pCourier->GetLabelPrinter(), "PackingListMini.html",
                                 kPackingListOptions);
    }

    // The order's line into the log (and its notes).
    void Finish() {
        if (!m_strError.IsEmpty()) {
            ++m_counts.errors;
            m_strResult.Format("Couriers::(%s) : %s", m_pCourier ? m_pCourier->GetCourierName().GetString() : "",
                               m_strError.GetString());
        }
        if (m_strResult.IsEmpty()) return;
        if (m_settings.intoNotes) AppendOrderNote(m_nOrderSeq, m_strResult, &m_connection);
        CString salesNumber;
        if (m_pCourier) salesNumber = m_pCourier->GetSalesNumber();
        else
            QueryBound(m_connection, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(m_nOrderSeq)},
                       salesNumber, nullptr, TRUE);
        LogLine(salesNumber + "::" + m_strResult);
    }

private:
    void Refuse(const char* message) {
        m_strResult = message;
        ++m_counts.notPrinted;
    }

    void PrintDispatchNote() {
        const CString label = m_pCourier->GetLabelFilePath(0, false);
        if (label.IsEmpty() || !WaitForFile(label, 1, 0)) return Refuse("Couriers::No label to print");
        const CString printer = CRegistryKey().ReadString(REG_PRODUCT_TVLO, kInvoiceOptions, "ReportPrinter", "");
        PrintCourierDocument(m_nOrderSeq, printer, "DispatchNoteCL.html", kInvoiceOptions);
    }

    void PrintSlot(int slot, bool firstSlot) {
        LabelPageJob job;
        job.imagePath = m_pCourier->GetLabelFilePath(slot, slot % 2 == 1);
        job.printer = m_pCourier->GetLabelPrinter();
        job.reColour = m_settings.reColour;
        if (job.imagePath.IsEmpty() || job.printer.IsEmpty()) {
            // Past the first slot a missing label or document page is passed over.
            if (firstSlot) Refuse("Couriers::No label to print");
            return;
        }
        if (job.printer == TVLO_NO_LABEL_PRINTER) return Refuse("Couriers::Not printed as no printer setup");
        if (!m_pCourier->CanPrintLabelsNow()) return;
        DEVNAMES names{};
        if (!GetPrinterDevice(job.printer, &names, &job.devMode))
            return Refuse("Couriers::Not printed as no printer setup");
        switch (PrintLabelPage(job)) {
        case LabelPageResult::Printed:
            ++m_counts.printed;
            m_strResult.Format("Couriers::%s Label Printed)", m_pCourier->GetCourierName().GetString());
            m_bPrinted = true;
            break;
        case LabelPageResult::NoDevice:
            m_strError.Format("Couriers::Can't create image on printer (%s)", job.printer.GetString());
            break;
        case LabelPageResult::NoImage:
            m_strError.Format("Couriers::Can't open label to print (%s)", job.imagePath.GetString());
            break;
        case LabelPageResult::NotPrinted: break;
        }
        if (m_bPrinted) Stamp();
    }

    void Stamp() {
        const CString now = CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M");
        if (ExecuteBound(m_connection, "UPDATE TOrder SET sLabelPrintDate = ?, nLabelStatus = 1 WHERE nOrderSeq = ?",
                         {BoundText(now), BoundLong(m_nOrderSeq)}, TRUE)) {
            m_counts.stamped = true;
            return;
        }
        CString statement, line;
        statement.Format("UPDATE TOrder SET sLabelPrintDate = '%s', nLabelStatus = 1 WHERE nOrderSeq = %ld",
                         now.GetString(), m_nOrderSeq);
        line.Format("Couriers::Problems updating label print status (%s)", statement.GetString());
        LogLine(line);
    }

    CDatabaseConnection& m_connection;
    const LabelRunSettings& m_settings;
    LabelRunCounts& m_counts;
    long m_nOrderSeq;
    std::unique_ptr<CCourierBase> m_pCourier;
    CString m_strResult, m_strError;
    bool m_bPrinted = false;
};

void LogTotals(const LabelRunCounts& c) {
    if (c.printed == 0 && c.notPrinted == 0 && c.errors == 0) return;
    for (const char* line : {"  ", "  *******************************", "  "}) LogLine(line);
    CString line;
    if (c.printed) {
        line.Format("   %ld order%s printed", c.printed, Plural(c.printed, " was", "s were").GetString());
        LogLine(line);
    }
    if (c.notPrinted) {
        line.Format("   %ld order%s not printed", c.notPrinted, Plural(c.notPrinted, " was", "s were").GetString());
        LogLine(line);
    }
    if (c.errors) {
        line.Format("   %ld order%s had %s printing", c.errors, Plural(c.errors, "", "s").GetString(),
                    Plural(c.errors, "an error", "errors").GetString());
        LogLine(line);
    }
}

// The report settings of a courier document.
struct CourierDocumentSettings {
    long pageWidth, messageHeight, headerHeight;
    bool inkSaver, highlightQuantities, reprint, useHeader, dismissPrintDialog;
    CString highlightCode;
    int printDialogMode;
    bool euAddresses, pricesIncludeVat;
    long countryLines, addressWidth;
};

CourierDocumentSettings ReadDocumentSettings(const CString& section) {
    CRegistryKey reg;
    CourierDocumentSettings s;
    s.pageWidth = reg.ReadInt(REG_PRODUCT_TVLO, section, "ReportPageWidth", 1000);
    s.messageHeight = reg.ReadInt(REG_PRODUCT_TVLO, section, "ReportMessageHeight", 10);
    s.headerHeight = reg.ReadInt(REG_PRODUCT_TVLO, section, "ReportHeaderHeight", 10);
    s.inkSaver = reg.ReadBool(REG_PRODUCT_TVLO, section, "ReportInkSaveMode", false);
    s.highlightQuantities = reg.ReadBool(REG_PRODUCT_TVLO, section, "ReportHilightQty", false);
    s.highlightCode = reg.ReadString(REG_PRODUCT_TVLO, section, "ReportHilightCode",
                                     "<font color=\"#FF0000\" size=\"+2\"><b>[%%]</b></font>");
    s.reprint = reg.ReadBool(REG_PRODUCT_TVLO, section, "ReportsUseReprint", false);
    s.useHeader = reg.ReadBool(REG_PRODUCT_TVLO, section, "ReportsUseHeader", false);
    s.dismissPrintDialog = reg.ReadBool(REG_PRODUCT_TVLO, section, "DisMissPrintDialog", true);
    s.printDialogMode = reg.ReadInt(REG_PRODUCT_TVLO, section, "ModePrintDialog", 0);
    s.euAddresses = reg.ReadBool(REG_PRODUCT_TVLO, "", "EUFormatForAddresses", false);
    s.pricesIncludeVat = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherPricesIncludeVAT", false);
    s.countryLines = reg.ReadInt(REG_PRODUCT_TVLO, "", "IncludeCountryPrintName", 2);
    s.addressWidth = reg.ReadInt(REG_PRODUCT_TVLO, "", "AddressBlockWidth", 35);
    return s;
}

// The browser's page setup as it stands, a margin that it lacks at the default.
CPageSetupValues CurrentPageSetup() {
    CPageSetupValues setup = ReadBrowserPageSetup();
    for (int margin : {PAGE_SETUP_MARGIN_BOTTOM, PAGE_SETUP_MARGIN_LEFT, PAGE_SETUP_MARGIN_RIGHT, PAGE_SETUP_MARGIN_TOP}) {
        if (setup.m_strUser[margin].IsEmpty()) setup.m_strUser[margin] = kDefaultMargin;
        if (setup.m_strMachine[margin].IsEmpty()) setup.m_strMachine[margin] = kDefaultMargin;
    }
    return setup;
}

}  // namespace

void GetLabelSlotRange(int labelChoice, int labelCount, int& first, int& last) {
    if (labelChoice == -2 && labelCount > 0) {
        first = 2 * (labelCount - 1);
        last = first + 1;
    } else if (labelChoice < 0) {
        first = 0;
        last = kLastSlotOfAll;
    } else {
        first = 2 * labelChoice;
        last = first + 1;
    }
}

bool PrintCourierLabelsRun(const CString& orderList, CDatabaseConnection* connection, int labelChoice) {
    LabelRunCounts counts;
    try {
        g_nErrorCode = 112001;
        CWaitWindow wait(GetActiveWindow(), IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the Labels are printed",
                         FALSE, kCaption);
        wait.SetProgressRange(CountCommaItems(orderList), IDC_MESSAGE_WINDOW_PROGRESS);
        DeleteNetDespatchLogs();
        std::unique_ptr<CDatabaseConnection> own;
        if (!connection) {
            own = std::make_unique<CDatabaseConnection>();
            connection = own.get();
        }
        if (orderList.IsEmpty()) return false;
        CString list = orderList;
        if (list.Right(1) != ",") list += ",";
        const LabelRunSettings settings = ReadLabelRunSettings();
        int position = 0;
        for (int start = 0; start < list.GetLength();) {
            const int comma = list.Find(',', start);
            const CString item = list.Mid(start, comma - start);
            start = comma + 1;
            if (const long orderSeq = OrderNumberOf(item)) {
                CLabelOrder order(*connection, settings, counts, orderSeq);
                try {
                    order.Print(labelChoice);
                } catch (...) {
                    ReportCurrentException();
                }
                order.Finish();
            }
            wait.SetProgressPos(++position, IDC_MESSAGE_WINDOW_PROGRESS);
        }
        LogTotals(counts);
    } catch (...) {
        ReportCurrentException();
    }
    return counts.stamped;
}

bool PrintCourierDocument(long orderSeq, const CString& printer, const CString& templateFile,
                          const CString& optionsSection) {
    try {
        g_nErrorCode = 112002;
        const CourierDocumentSettings s = ReadDocumentSettings(optionsSection);
        const CString templatePath = GetSiteFilePath("Templates\\" + templateFile);
        COrderRecord record;
        CViewFieldList noViewFields;
        LoadOrderFieldValues(orderSeq, record, s.countryLines, "", noViewFields, s.pricesIncludeVat, s.euAddresses, 0,
                             templatePath, false);
        CString text = ReadFileText(templatePath);
        if (text.IsEmpty()) return false;
        text.Replace("#NAP#", "");
        const long reprint = s.reprint ? (optionsSection == kPackingListOptions ? 2 : 1) : 0;
        CString document = BuildOrderDocument(text, &record, true, 0, s.pageWidth, s.headerHeight, s.messageHeight,
                                              s.inkSaver, s.highlightQuantities, s.highlightCode, 0, reprint,
                                              s.countryLines, s.addressWidth, s.euAddresses);
        if (document.IsEmpty()) return false;
        CPageSetupValues setup = CurrentPageSetup();
        TakeMarginMarker(document, setup);
        setup.m_bWithHeaderAndFooter = s.useHeader;
        SwapBrowserPageSetup(setup);
        const CString file = GetBatchPrintFileName();
        if (file.IsEmpty() || !WriteFileText(file, document)) return false;
        if (document.Find("#NOPRINT#") >= 0) return false;
        PrintHtmlFile(file, printer, s.dismissPrintDialog, GetActiveWindow(), s.printDialogMode);
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
