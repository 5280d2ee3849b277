// CAddOrderWizard: the add-order wizard over the three order pages in new-order mode.
#include "orders/ui/AddOrderWizard.h"

#include "core/MainWindowGlobals.h"
#include "orders/OrderDetailsShared.h"
#include "orders/OrderWeight.h"
#include "orders/ui/OrderCustomerPage.h"
#include "orders/ui/OrderLinesPage.h"
#include "orders/ui/OrderShippingPage.h"

namespace {
// For each customer field of the order writer, the customer page's field that fills it.
const int kPageFieldOfCustomerField[CWizardOrder::CUSTOMER_FIELDS] = {1, 10, 13, 3, 4, 5, 6, 7, 8, 9, 12, 0, 2, 11};
}  // namespace

// Builds the pages in the order the wizard shows them, all on the one shared object. The order of
// construction matters: the shipping page's options point into the lines page, so that page must
// exist first.
CAddOrderWizard::CAddOrderWizard(CMessageQueueFile* messageQueue, bool productOption, bool centralisedIds,
                                 long orderSeq, const char* caption, CWnd* parent, UINT startPage)
    : CPropertySheetEx(caption, parent, startPage),
      m_pShared(std::make_unique<COrderDetailsShared>(orderSeq, false, false, messageQueue)) {
    // A condition no row can meet, so a query using this filter finds nothing for a blank order.
    // It is set before any page is built on the shared object.
    if (orderSeq == -1) m_pShared->m_strOrderFilter = "1 = 2";
    m_pCustomerPage = std::make_unique<COrderCustomerPage>(m_pShared.get(), true);
    AddPage(m_pCustomerPage.get());
    m_pLinesPage = std::make_unique<COrderLinesPage>(m_pShared.get(), productOption, true);
    m_pLinesPage->m_bCentralisedIds = centralisedIds;
    AddPage(m_pLinesPage.get());
    COrderShippingOptions options;
    options.m_bNewOrder = true;
    options.m_bMayChange = true;
    options.m_strDefaultCourier = g_strShippingDefaultCourier;
    options.m_strDefaultCourierInfo = g_strShippingDefaultCourierInfo;
    options.m_strDefaultCourierNum = g_strShippingDefaultCourierNum;
    // A pointer, not a copy: it reaches the number the lines page holds at that moment. It stays
    // valid because m_pLinesPage is declared before m_pShippingPage and is therefore destroyed
    // after it.
    options.m_pNewInvoiceNumber = &m_pLinesPage->m_lines.m_strInvoiceNumber;
    options.m_bCentralisedIds = centralisedIds;
    m_pShippingPage = std::make_unique<COrderShippingPage>(m_pShared.get(), options);
    AddPage(m_pShippingPage.get());
    m_psh.dwFlags |= PSH_WIZARD;
}

// Defined here because the header only forward-declares the page classes, and unique_ptr needs the
// complete types to delete them.
CAddOrderWizard::~CAddOrderWizard() = default;

CWizardOrder CAddOrderWizard::GetOrder() const {
    CWizardOrder order;
    // The table is indexed by the writer's field and gives the page's: writer field 0 comes from
    // page field 1, writer field 11 from page field 0.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < CWizardOrder::CUSTOMER_FIELDS; ++i)
            order.m_strCustomer[c][i] = m_pCustomerPage->m_strField[c][kPageFieldOfCustomerField[i]];
    const COrderLinesPage& lines = *m_pLinesPage;
    order.m_lines = lines.m_lines;
    order.m_strTotalText = lines.m_format.FormatOrderAmountDefault(lines.m_lines.m_totals.m_dGrandTotal, true, false);
    order.m_shipping = m_pShippingPage->m_details;
    // Must follow the copy of the details, which would overwrite it. AddToOrderWeight changes only
    // the shared text, so the page's own weight may lag behind.
    order.m_shipping.Value(SHIP_WEIGHT) = SharedOrderWeight();
    return order;
}
