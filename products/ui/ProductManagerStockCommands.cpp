// The product manager's website stock commands: the ticked products' stock
// (and their kits') sent to the websites, their stock read back from one
// website, and the notice of the pending Amazon stock feeds with its timer.
#include <cstdlib>
#include <memory>
#include <set>

#include "connectors/shopify_magento/AmazonStockFeeds.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ResultsRunScope.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "database/ConnectionIds.h"
#include "products/ProductRecord.h"
#include "products/WebsiteProductFile.h"
#include "products/WebsiteProductLists.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/WebsiteProductDialogs.h"
#include "resources/tvlo/ProductManagerResource.h"

namespace {

// The manager's notice as the stock update shows it.
class CManagerNotice : public IStockProductWindow {
public:
    explicit CManagerNotice(CProductManagerDlg& manager) : m_manager(manager) {}
    // The stock update calls this through IStockProductWindow, which keeps that code free of the
    // dialog class; the plain text becomes a CString on the way into ShowWebsiteNotice.
    void ShowBanner(bool showBitmap, bool showText, const char* text) override {
        m_manager.ShowWebsiteNotice(showBitmap, showText, text);
    }

private:
    // Held by reference and not owned, so the notice must not outlive the manager.
    // SendStockToWebsites keeps it on the stack for a single call.
    CProductManagerDlg& m_manager;
};

// The ids of both comma lists, each once, in their order.
CString JoinIdLists(const CString& first, const CString& second) {
    // Ids already taken. With "7,3" and "3,9" the second 3 is refused by the insert, and the
    // result holds 7, 3 and 9 in that order.
    std::set<long> seen;
    CString joined;
    for (const CString& list : {first, second}) {
        const char* at = list.GetString();
        while (*at) {
            char* end = nullptr;
            const long id = std::strtol(at, &end, 10);
            // strtol leaves end at the start when it finds no number there. Stepping over one
            // character gets past commas and stray text, and guarantees that the loop moves on.
            if (end == at) {
                ++at;
                continue;
            }
            at = end;
            // Zero and negative numbers are read but dropped, so "0,-4,6" leaves 6.
            if (id > 0 && seen.insert(id).second) {
                CString text;
                text.Format("%ld", id);
                joined = AppendToCommaList(joined, text);
            }
        }
    }
    return joined;
}

}  // namespace

// Icon and text are switched separately. The text is set even when it stays hidden, so hiding with
// "" also clears the previous message.
void CProductManagerDlg::ShowWebsiteNotice(bool showIcon, bool showText, const CString& text) {
    if (CWnd* icon = GetDlgItem(IDC_PM_WEBSITE_STATUS)) icon->ShowWindow(showIcon ? SW_SHOW : SW_HIDE);
    if (CWnd* notice = GetDlgItem(IDC_PM_WEBSITE_NOTICE)) {
        notice->SetWindowText(text);
        notice->ShowWindow(showText ? SW_SHOW : SW_HIDE);
    }
}

// Needs the dialog's controls to exist already, because subclassing attaches the two members to
// their windows. The notice starts hidden.
void CProductManagerDlg::InitWebsiteNotice() {
    m_noticeIcon.SubclassDlgItem(IDC_PM_WEBSITE_STATUS, this);
    m_noticeText.SubclassDlgItem(IDC_PM_WEBSITE_NOTICE, this);
    m_noticeIcon.SetWindowText("(!)");
    ShowWebsiteNotice(false, false, "");
}

// Shared by the send command and by the question after a stock import. A connectId of -1 is what
// both pass when no single website was chosen.
void CProductManagerDlg::SendStockToWebsites(const CString& ids, long connectId) {
    CString list = ids;
    CManagerNotice notice(*this);
    CRemoteProcess remote(false);
    remote.UpdateWebsiteStockLevels(m_conn, list, &notice, true, true, static_cast<int>(connectId));
}

void CProductManagerDlg::OnSendWebsiteStock() {
    try {
        g_nErrorCode = -22832;
        long count = 0;
        // count is filled by the call, and the test below relies on it rather than on the text of
        // the list.
        CString ids = GetTickedProductIdList(count);
        if (count == 0) {
            AfxMessageBox("Tick the products to update stock levels for on the websites", MB_OK);
            return;
        }
        CUpdateWebsiteStockDlg dialog(this);
        if (dialog.DoModal() != IDOK) return;
        // Covers the component check and the sending. If either throws, the scope is unwound
        // before the handler below reports the error.
        CResultsRunScope run(theLog, theLog.GetListBox());
        CProductRecord record(nullptr, &m_conn, FALSE, FALSE);
        // The products found by the component check are added to the ticked ones, each id once:
        // ticked 12,15 and found 15,40 give 12,15,40.
        ids = JoinIdLists(ids, record.CheckComponentStock(ids, "", TRUE));
        // The dialog's site counts when its choice is 1; any other choice sends -1.
        SendStockToWebsites(ids, dialog.m_nWhich == 1 ? dialog.m_nSite : -1);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnFetchWebsiteStock() {
    // Declared outside the try so that the handler can close the window before it shows the error.
    std::unique_ptr<CWaitWindow> wait;
    try {
        g_nErrorCode = -22833;
        long count = 0;
        const CString ids = GetTickedProductIdList(count);
        if (count == 0) {
            AfxMessageBox("Tick the products to update stock levels for from the websites", MB_OK);
            return;
        }
        WebsiteCandidate website;
        if (!ChooseWebsite(true, "Automatic imports have not been setup for this order type", website)) return;
        wait = std::make_unique<CWaitWindow>(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS,
                                             "Please wait while the stock levels are retrieved", FALSE,
                                             "Tarvello Order Processing");
        const long connectId = GetConnectionId(&m_conn, website.connection);
        CString skuList, productIds;
        // Besides the SKUs to ask the website for, this fills productIds, which the component
        // check after the import works on.
        if (CollectWebsiteSkus(m_conn, ids, connectId, skuList, &productIds) && !skuList.IsEmpty()) {
            // The wait window is passed by reference and closed in there, so it is gone before the
            // import summary is shown.
            const CString path = DownloadWebsiteProducts(website, skuList, true, wait);
            // An empty path means that the download failed and that its results dialog has already
            // been shown.
            if (!path.IsEmpty()) {
                WebsiteProductFile file;
                file.path = path;
                file.stockOnly = true;
                file.connectId = connectId;
                file.websiteName = website.name;
                file.platform = website.type;
                file.skuList = skuList;
                CString summary;
                const int read = ImportWebsiteProductFile(file, summary);
                theLog.ShowAndLog(summary, "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
                // With nothing read no stock has changed, so neither the related products nor the
                // refill is needed.
                if (read > 0) {
                    CProductRecord record(nullptr, &m_conn, FALSE, FALSE);
                    const CString kits = record.CheckComponentStock(productIds, "", FALSE);
                    RefillAfterChange();
                    // Asked when related products were found; No and Cancel both leave the
                    // websites as they are.
                    if (!kits.IsEmpty() &&
                        AfxMessageBox("The imported product(s) are components of other products\nDo you want to "
                                      "update the websites with the new stock levels for the related products?",
                                      MB_YESNOCANCEL) == IDYES)
                        SendStockToWebsites(JoinIdLists(kits, ""), -1);
                }
            }
        }
    } catch (...) {
        wait.reset();
        ReportCurrentException();
    }
    // Reached after an error as well as after success, but not after the early returns for no
    // ticked products or no chosen website.
    OnRefresh();
    // Closes the window where no SKUs were collected and the download did not run; resetting an
    // empty pointer does nothing.
    wait.reset();
}

void CProductManagerDlg::OnAmazonNoticeTimer() {
    // A message box or other message loop opened during the work below can let the next timer tick
    // in. That tick returns here instead of starting a second poll.
    if (m_bTimerBusy) return;
    m_bTimerBusy = true;
    try {
        g_nErrorCode = -22834;
        if (IsAmazonStockFeedPending()) {
            const bool warnings = PollAmazonStockFeeds();
            if (warnings) ShowWebsiteNotice(true, true, "Click to see Amazon stock update warnings");
            // Asked again because the poll may have finished the last feed. The product list is
            // refreshed at that change, not on each tick.
            if (!IsAmazonStockFeedPending()) {
                OnRefresh();
                // After a last poll with warnings the notice stays up for the user to click.
                if (!warnings) ShowWebsiteNotice(false, false, "");
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    // The handler above falls through to here, so a failed poll does not block later ticks.
    m_bTimerBusy = false;
}

void CProductManagerDlg::OnWebsiteNoticeClick() {
    try {
        ShowStockMessages(true);
    } catch (...) {
        ReportCurrentException();
    }
    // Outside the try, so the notice is also taken down when showing the messages failed.
    ShowWebsiteNotice(false, false, "");
}
