// The main window opens the order details sheet of a row (double-click, "&Order") or of an order the
// Selected Orders dialog names, and lists the orders again when the sheet changed one.
#include <optional>

#include "core/RecordFiles.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "database/ViewField.h"
#include "mainwindow/OrderDetailsInputs.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "orders/CustomValueNames.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/OrderDetailsSheet.h"
#include "orders/ui/OrderShippingPage.h"

// The caption arrays are indexed with numbers from EnteredCustomValue, while the default values
// are counted with the other constant. Both must agree or the indexes would not fit.
static_assert(kEnteredCustomValues == TVLO_CUSTOM_VALUE_COUNT);

namespace {
// The view's captions of the entered custom values; a field's catalogue name is its default caption.
void TakeViewNames(const COrderViews& views, int view, CCustomValueNames& names) {
    // A view outside the range leaves the names as they were constructed.
    if (view < 0 || view >= kMaxFieldViews) return;
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) {
        const CViewField& field = *views.m_arrFields[i];
        // The number counts from 1, and 0 means the field is not an entered custom value. Value 3
        // therefore lands at index 2.
        if (const int n = EnteredCustomValue(field)) {
            names.m_sCaption[n - 1] = field.m_sCaption[view];
            names.m_sDefaultCaption[n - 1] = field.m_sName;
        }
    }
}

// The renamed captions back into the view's fields; true when one was renamed.
bool PutViewNames(COrderViews& views, int view, const CCustomValueNames& names) {
    bool renamed = false;
    if (view < 0 || view >= kMaxFieldViews) return false;
    for (int i = 0; i < views.m_arrFields.GetSize(); ++i) {
        CViewField& field = *views.m_arrFields[i];
        const int n = EnteredCustomValue(field);
        // Captions not marked as changed are passed over, so their fields are not flagged as
        // changed.
        if (!n || !names.m_bCaptionChanged[n - 1]) continue;
        field.m_sCaption[view] = names.m_sCaption[n - 1];
        field.m_bChanged = 1;
        renamed = true;
    }
    return renamed;
}
}  // namespace

void CPellorisDlg::OpenOrderDetails(int row) {
    // A negative row asks for the first selected one; with no selection this gives -1 again and
    // the next check ends the call.
    if (row < 0) row = m_lstOrders.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= m_lstOrders.GetItemCount()) return;
    auto* data = reinterpret_cast<COrderRowData*>(m_lstOrders.GetItemData(row));
    if (!data || data->m_nOrderSeq <= 0) return;
    OpenOrderDetailsOf(data->m_nOrderSeq, IsRefundOrderType(data->m_nOrderType) ? 1 : 0, this);
}

// The refund argument is 1 or 0 when the caller knows the kind of order, and -1 to have it read
// from the database.
void CPellorisDlg::OpenOrderDetailsOf(long orderSeq, int refund, CWnd* parent) {
    std::optional<CDatabaseConnection> own;
    CDatabaseConnection* connection = m_pDataView;
    // The window's connection is used when it is open. Otherwise one is built inside the optional,
    // which keeps it alive until the method ends.
    if (!connection || !connection->IsOpen()) connection = &own.emplace();
    if (refund == -1) refund = ReadOrderIsRefund(*connection, orderSeq) ? 1 : 0;
    CMessageQueueFile messageQueue("LPMBK", 30, 20);
    CCustomValueNames names;
    if (m_pViews) {
        TakeViewNames(*m_pViews, m_nCurrentView, names);
        CStringArray defaults;
        ReadCustomValueDefaults(*connection, *m_pViews, m_nCurrentView, orderSeq, defaults);
        // Bounded by both counts, as fewer defaults than custom values may come back.
        for (int n = 0; n < TVLO_CUSTOM_VALUE_COUNT && n < defaults.GetSize(); ++n)
            names.m_sDefaultValue[n] = defaults[n];
    }
    CStringArray templates;
    for (int t = 0; t < m_emailTemplates.m_nTemplateCount; ++t)
        templates.Add(m_emailTemplates.m_Templates[static_cast<size_t>(t)].Name);
    // The sheet receives pointers to the queue, the names and the templates. All are declared
    // before it and so outlive it.
    COrderDetailsSheet sheet(orderSeq, refund == 1, m_bAutoEditWhenOpeningOrder, &messageQueue, parent,
                             m_nOrderDetailsStartPage, &names);
    sheet.Shared().m_bUpdateStockOnPaid = m_bOtherOptionsUpdateStockOnPaid;
    sheet.Shared().m_pEmailTemplateNames = &templates;
    sheet.Shared().m_pEmailTemplates = &m_emailTemplates;
    COrderShippingOptions& shipping = sheet.GetShippingPage()->Options();
    shipping.m_bRemoteShipping[0] = m_bShippingRemoteEnabled;
    shipping.m_bRemoteShipping[1] = m_bShippingRemoteEnabled2;
    shipping.m_bRemoteShipping[2] = m_bShippingRemoteEnabled3;
    shipping.m_bRemoteShipping[3] = m_bShippingRemoteEnabled4;
    shipping.m_bWaitForAmazon = m_bShippingRemoteEnabled2Wait;
    shipping.m_bConfirmShipping = m_bConfirmShipping;
    shipping.m_courierSetup = [this] { OnCourierSetup(); };
    if (sheet.DoModal() != IDOK) return;
    m_nOrderDetailsStartPage = sheet.GetStartPosition();
    // A renamed custom value: the views are saved and the list is made again under the new names.
    if (IsOrderDetailChanged(ORDER_CUSTOM_VALUE_NAMES_CHANGED) && m_pViews &&
        PutViewNames(*m_pViews, m_nCurrentView, names)) {
        // SaveViews is called with the flag set, after the captions are in the fields. Reopen then
        // takes the place of the query below, hence the return.
        m_pViews->m_bViewsChanged = true;
        m_pViews->SaveViews();
        Reopen(false);
        return;
    }
    bool changed = false;
    // One set flag is enough, and once it is found the remaining ones are not asked.
    for (int flag = 0; flag < ORDER_CHANGED_FLAG_COUNT; ++flag)
        changed = changed || IsOrderDetailChanged(static_cast<OrderChangedFlag>(flag));
    if (changed) QueryOrderList();
}

void CPellorisDlg::OnOrderListDoubleClick(NMHDR* header, LRESULT* result) {
    // A double-click beside the rows gives -1, which OpenOrderDetails turns into the first
    // selected row.
    OpenOrderDetails(reinterpret_cast<NMLISTVIEW*>(header)->iItem);
    *result = 0;
}
