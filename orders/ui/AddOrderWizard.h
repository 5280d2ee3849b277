// CAddOrderWizard: the add-order wizard, the customer, lines and shipping pages
// of the order details in new-order mode run as a wizard for one new order.
#pragma once

#include <memory>

#include "import/WizardOrder.h"
#include "platform/ui/PropertySheet.h"

class CMessageQueueFile;
class COrderCustomerPage;
class COrderDetailsShared;
class COrderLinesPage;
class COrderShippingPage;

// The wizard's caption, the system's string 3.
#define TVLO_ADD_ORDER_WIZARD_CAPTION "Tarvello Order Processing Quick Setup Wizard"

class CAddOrderWizard : public CPropertySheetEx {
public:
    // orderSeq: -1 for a blank order, else the order whose customers and lines the new one starts
    // with. productOption: the order line dialog offers to add or amend the product
    // ("Manag&e Products"); centralisedIds: "CentralisedIDs".
    CAddOrderWizard(CMessageQueueFile* messageQueue, bool productOption, bool centralisedIds, long orderSeq = -1,
                    const char* caption = TVLO_ADD_ORDER_WIZARD_CAPTION, CWnd* parent = nullptr, UINT startPage = 0);
    ~CAddOrderWizard() override;

    COrderDetailsShared& Shared() { return *m_pShared; }
    COrderCustomerPage* GetCustomerPage() const { return m_pCustomerPage.get(); }
    COrderLinesPage* GetLinesPage() const { return m_pLinesPage.get(); }
    COrderShippingPage* GetShippingPage() const { return m_pShippingPage.get(); }

    // After DoModal gave ID_WIZFINISH: the new order as the pages hold it.
    CWizardOrder GetOrder() const;

private:
    std::unique_ptr<COrderDetailsShared> m_pShared;
    std::unique_ptr<COrderCustomerPage> m_pCustomerPage;
    std::unique_ptr<COrderLinesPage> m_pLinesPage;
    std::unique_ptr<COrderShippingPage> m_pShippingPage;
};
