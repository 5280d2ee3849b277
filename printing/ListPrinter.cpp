// CListPrinter: the base of the program's list printers. It runs one print job
// on the printer chosen in the print dialog and has its subclass draw each page.
#include "printing/ListPrinter.h"

#include <algorithm>

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "platform/PrintDlg.h"
#include "platform/Window.h"

namespace {
// Both hooks start empty. Without a maker, MakeListPrintDevice returns null and PrintListControl
// reports that printing is not available.
ListPrintDeviceMaker g_maker;
ListPrintFileChooser g_fileChooser;
// Initialising this constant is what registers the reset. After a program state reset both hooks
// are empty, so they must be installed again before the next job.
const bool g_registered = RegisterProgramStateReset([] {
    g_maker = nullptr;
    g_fileChooser = nullptr;
});
}  // namespace

void SetListPrintDeviceMaker(ListPrintDeviceMaker maker) { g_maker = std::move(maker); }
void SetListPrintFileChooser(ListPrintFileChooser chooser) { g_fileChooser = std::move(chooser); }
std::unique_ptr<CListPrintDevice> MakeListPrintDevice(const CListPrintInfo& info) {
    return g_maker ? g_maker(info) : nullptr;
}

void CListPrinter::OnPrint(CListPrintDevice*, CListPrintInfo*) {}
void CListPrinter::OnEndPrinting(CListPrintDevice*, CListPrintInfo*) {}
void CListPrinter::OnBeginPrinting(CListPrintDevice*, CListPrintInfo*) {}

// Fills the job record from the print dialog before a device exists. A preview returns at once and
// leaves the record as it was.
bool CListPrinter::OnPreparePrinting(CListPrintInfo* info, bool preview) {
    if (preview) return true;
    if (info->m_nMaxPage < info->m_nMinPage) info->m_nMaxPage = info->m_nMinPage;
    info->m_nFromPage = info->m_nMinPage;
    info->m_nToPage = info->m_nMaxPage;
    PRINTDLG record;
    record.lStructSize = sizeof(record);
    // The dialog's page fields are 16 bits wide, so larger numbers are capped: 70000 becomes 65535
    // instead of wrapping to 4464.
    record.nMinPage = static_cast<WORD>(std::min<UINT>(info->m_nMinPage, 65535));
    record.nMaxPage = static_cast<WORD>(std::min<UINT>(info->m_nMaxPage, 65535));
    record.nFromPage = record.nMinPage;
    record.nToPage = record.nMaxPage;
    if (!PrintDlg(&record)) return false;
    // The pages the user chose; the page loop keeps them within the range the list works out.
    if (record.Flags & PD_PAGENUMS) {
        info->m_nFromPage = record.nFromPage;
        info->m_nToPage = record.nToPage;
    }
    info->m_strPrinter = record.devNames.deviceName;
    info->m_bPrintToFile = (record.Flags & PD_PRINTTOFILE) != 0;
    // Without a device mode the record keeps its defaults, paper 0 and portrait.
    if (const DEVMODE* mode = GetDevMode(record.devMode)) {
        info->m_nPaperSize = mode->dmPaperSize;
        info->m_bLandscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
    }
    return true;
}

void CListPrinter::OnPrepareDC(CListPrintDevice*, CListPrintInfo* info) {
    // 65535 means the last page is unknown, and then only page 1 prints. A list with more pages
    // must set m_nMaxPage, at the latest in OnBeginPrinting.
    info->m_bContinuePrinting = info->m_nMaxPage != 65535 || info->m_nCurPage == 1;
}

void CListPrinter::ComputeMargins(CListPrintDevice* dc) {
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    const int offsetX = dc->GetDeviceCaps(PHYSICALOFFSETX), offsetY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    // The last term centres the printable width between two equal offsets. With 600 dpi, offset
    // 100, physical width 4960 and printable width 4700, the margin is 100 + 300 + 60 / 2 = 430.
    m_nLeftMargin =
        offsetX + dpiX / 2 + (dc->GetDeviceCaps(PHYSICALWIDTH) - 2 * offsetX - dc->GetDeviceCaps(HORZRES)) / 2;
    m_nTopMargin =
        offsetY + dpiY / 2 + (dc->GetDeviceCaps(PHYSICALHEIGHT) - 2 * offsetY - dc->GetDeviceCaps(VERTRES)) / 2;
    m_nLeftMargin2 = m_nLeftMargin;
    m_nTopMargin2 = m_nTopMargin;
    // Whole-number division: 300 dpi gives 9 device units, not 9.375.
    m_nUnitX = dpiX / 32;
    m_nUnitY = dpiY / 32;
}

void CListPrinter::PrintListControl() {
    try {
        CListPrintInfo info;
        if (!OnPreparePrinting(&info, false)) return;
        if (info.m_bPrintToFile && (!g_fileChooser || !g_fileChooser(info.m_strOutputFile))) return;
        std::unique_ptr<CListPrintDevice> dc = MakeListPrintDevice(info);
        if (!dc) {
            AfxMessageBox("Printing is not available: the document could not be started.", MB_OK);
            return;
        }
        // The drawing area and margins are set before OnBeginPrinting, so a subclass can work out
        // its page count from them there.
        info.m_rectDraw[2] = dc->GetDeviceCaps(HORZRES);
        info.m_rectDraw[3] = dc->GetDeviceCaps(VERTRES);
        ComputeMargins(dc.get());
        OnBeginPrinting(dc.get(), &info);
        // A maximum below the minimum means nothing to print, so no document is started.
        // OnEndPrinting still runs to match OnBeginPrinting.
        if (info.m_nMaxPage < info.m_nMinPage) {
            OnEndPrinting(dc.get(), &info);
            return;
        }
        if (!dc->StartDoc(m_strTitle)) {
            OnEndPrinting(dc.get(), &info);
            AfxMessageBox("Failed to start print job.", MB_OK);
            return;
        }
        // Limits the chosen pages to the final range: pages 3 to 9 of a five-page list become 3 to
        // 5.
        const UINT from = std::min(std::max(info.m_nFromPage, info.m_nMinPage), info.m_nMaxPage);
        const UINT to = std::min(std::max(info.m_nToPage, info.m_nMinPage), info.m_nMaxPage);
        // A reversed choice such as 5 to 2 prints in descending order.
        const int step = to >= from ? 1 : -1;
        bool failed = false;
        for (info.m_nCurPage = from; step > 0 ? info.m_nCurPage <= to : info.m_nCurPage >= to;
             info.m_nCurPage += step) {
            // Decides before StartPage, so that stopping here leaves no blank page.
            OnPrepareDC(dc.get(), &info);
            if (!info.m_bContinuePrinting) break;
            if (!dc->StartPage()) {
                failed = true;
                break;
            }
            OnPrepareDC(dc.get(), &info);
            const int saved = dc->SaveDC();
            OnPrint(dc.get(), &info);
            if (!dc->EndPage()) {
                failed = true;
                break;
            }
            dc->RestoreDC(saved);
            // Page numbers are unsigned: stepping down from 0 would wrap to a huge number and the
            // loop would go on.
            if (step < 0 && info.m_nCurPage == 0) break;
        }
        if (failed) dc->AbortDoc();
        else if (!dc->EndDoc()) AfxMessageBox("The document could not be printed.", MB_OK);
        OnEndPrinting(dc.get(), &info);
    } catch (...) {
        ReportCurrentException();
    }
}
