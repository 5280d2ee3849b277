// The main window's "&Order\tCtrl+N" (32778) and "Generate &Repeat Order" (35002): the add-order wizard, blank
// or on a copy of an order, the order written as an imported order would be, its follow-up steps, the messages
// waiting from the message service, and the new order selected in the list.
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/MessageCheck.h"
#include "core/NumberFormat.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/TextHelpers.h"
#include "core/ui/ResultsDlg.h"
#include "couriers/framework/CourierRules.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "import/AfterImportProcessing.h"
#include "import/NativeOrderImport.h"
#include "import/StockFollowUp.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/ui/AddOrderWizard.h"
#include "products/ProductWindows.h"

namespace {
// Writes the order quietly, its messages captured in the main window's log list; -1 shows them.
long WriteWizardOrder(const CWizardOrder& order, CNativeOrderImport& importer, CWnd* logList, CWnd* parent) {
    // -1 stands for "no order written"; AddNewOrder stops on it before any follow-up step.
    long orderSeq = -1;
    CStringArray lines;
    {
        // The inner block ends the capture before the results dialog opens. The captured lines are
        // copied out while the scope still exists.
        CLogListBoxScope capture(theLog, logList ? logList->GetSafeHwnd() : nullptr);
        // The earlier state is remembered and put back, so a log that was already quiet stays
        // quiet.
        const bool wasQuiet = theLog.SetQuiet(true);
        orderSeq = importer.AddOrderFromWizard(order);
        if (CStringArray* captured = theLog.GetCapturedLines()) lines.Copy(*captured);
        theLog.SetQuiet(wasQuiet);
    }
    // A batch run gets no dialog, only the -1.
    if (orderSeq == -1 && !RunOptions.bBatch) {
        // "SupportEmailAddress": where the user is asked to send the lines.
        const CString support =
            CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "SupportEmailAddress", "support@tarvello.example");
        lines.InsertAt(0, "The order was not added. Please send these lines to " + support + ":");
        CResultsDlg results(&lines, "Add order", parent);
        results.DoModal();
    }
    return orderSeq;
}
}  // namespace

// The order is written first, because the courier rules need its number and the stock steps need
// the products the importer noted while writing. Any failure on the way is reported and skips the
// steps after it.
void CPellorisDlg::AddNewOrder(long sourceOrder) {
    CBusyScope busy;
    try {
        g_nErrorCode = -1340;
        CMessageQueueFile messageQueue("LPMBK", 30, 20);
        CAddOrderWizard wizard(&messageQueue, true, m_bCentralisedIDs, sourceOrder);
        // Any other way out of the wizard leaves before something is written.
        if (wizard.DoModal() != ID_WIZFINISH) return;
        CImportSettingsRecord settings;
        settings.bPaidOnlyStock = m_bOtherOptionsUpdateStockOnPaid;
        settings.strCurrency = GetDefaultImportCurrency();
        CNativeOrderImport importer("", settings, false);
        const long orderSeq = WriteWizardOrder(wizard.GetOrder(), importer, GetDlgItem(IDC_WINDOW_LOG), this);
        if (orderSeq == -1) return;
        CString order;
        order.Format("%ld", orderSeq);
        if (CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", "AutoRunCRulesOnImport", false) && m_pDataView) {
            long courier = 0, service = 0;
            ApplyCourierRules(order, false, courier, service, *m_pDataView);
        }
        // The stock the order moved: kits made of those products, reorder levels, the websites.
        CString changed = importer.GetChangedProducts();
        // Runs before the website update, so that the levels sent there are worked out after the
        // recalculation.
        const CString belowLevels = RecalculateChangedStock(changed, false);
        CRegistryKey reg;
        // Needs a changed product and both settings; each is off unless the registry turns it on.
        if (!changed.IsEmpty() && reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStockRemote", false) &&
            reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductUpdateStock", false)) {
            CDatabaseConnection db;
            CRemoteProcess remote(true);
            remote.UpdateWebsiteStockLevels(db, changed, nullptr, false, false, -1);
        }
        // The question comes up if either list has a product, and the window then shows both lists
        // joined.
        if ((!importer.GetOutOfStockProducts().IsEmpty() || !belowLevels.IsEmpty()) &&
            AfxMessageBox("Some of the products are now out stock.\n\nDo you want to see the out of stock products?",
                          MB_YESNO) == IDYES)
            ShowProductList(this, AppendToCommaList(belowLevels, importer.GetOutOfStockProducts()), nullptr);
        // The list must be queried before the selection, which searches only the rows now loaded
        // and would otherwise miss the new order.
        ShowWaitingMessages();
        QueryOrderList();
        SelectOrderInList(orderSeq);
    } catch (...) {
        ReportCurrentException();
    }
}

// Copies the order of the current row. With no valid row, or a row without data, -1 is passed on
// as "no order to copy".
void CPellorisDlg::OnRepeatOrder() {
    const int row = m_nCurrentRow;
    const COrderRowData* data = nullptr;
    if (row >= 0 && row < m_lstOrders.GetItemCount())
        data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(row));
    AddNewOrder(data ? data->m_nOrderSeq : -1);
}

void CPellorisDlg::ShowWaitingMessages() {
    // Returns before the check itself, so a batch run does not fetch messages that nobody would
    // see.
    if (RunOptions.bBatch) return;
    const CString text = CheckForMessages();
    CStringArray lines;
    int start = 0;
    // Each "not" sign ends a line; a last line without one counts too.
    for (int mark = text.Find("\xC2\xAC"); start < text.GetLength(); mark = text.Find("\xC2\xAC", start)) {
        const int end = mark < 0 ? text.GetLength() : mark;
        lines.Add(text.Mid(start, end - start));
        // The sign takes two bytes in UTF-8, hence the 2. "A¬B" is four bytes: the mark at 1 gives
        // "A", the start moves to 3, and the rest gives "B". "A¬" ends at its own length and adds
        // no empty line.
        start = mark < 0 ? text.GetLength() : mark + 2;
    }
    if (lines.IsEmpty()) return;
    CResultsDlg results(&lines, "Tarvello Order Processing Message", this);
    results.DoModal();
}

// Returns false when the order is not among the listed rows. The old selection is cleared even
// then, but m_nCurrentRow keeps its value.
bool CPellorisDlg::SelectOrderInList(long orderSeq) {
    bool found = false;
    for (int row = 0; row < m_lstOrders.GetItemCount(); ++row) {
        const auto* data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(row));
        // Only the first row of the order matches. The loop still visits the later rows, because
        // it also has to clear their selection.
        const bool match = !found && data && data->m_nOrderSeq == orderSeq;
        m_lstOrders.SetItemState(row, match ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        if (!match) continue;
        found = true;
        m_nCurrentRow = row;
        m_lstOrders.EnsureVisible(row, FALSE);
    }
    UpdateButtonTexts();
    return found;
}
