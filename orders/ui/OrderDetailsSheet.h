// The order details sheet: the pages of one order over one shared state; OK
// saves every page in one transaction and stays open when a save is refused.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "orders/OrderDetailsShared.h"
#include "platform/ui/PropertySheet.h"

class CCustomValueNames;
class COrderCustomValuesPage;
class COrderCustomerPage;
class COrderDetailsPage;
class COrderLinesPage;
class COrderMemoPage;
class COrderShippingPage;

class COrderDetailsSheet : public CPropertySheet {
public:
    // unlocked: "AutoEditWhenOpeningOrder"; the sheet opens on startPage when it holds that page.
    // names: the custom value names of the current view (renamed in place); none: the default names.
    COrderDetailsSheet(long orderSeq, bool refund, bool unlocked, CMessageQueueFile* messageQueue = nullptr,
                       CWnd* parent = nullptr, int startPage = 0, CCustomValueNames* names = nullptr);
    ~COrderDetailsSheet() override;

    COrderDetailsShared& Shared() { return *m_pShared; }
    COrderCustomerPage* GetCustomerPage() const { return m_pCustomerPage; }
    COrderLinesPage* GetLinesPage() const { return m_pLinesPage; }
    COrderShippingPage* GetShippingPage() const { return m_pShippingPage; }
    COrderMemoPage* GetMemoPage() const { return m_pMemoPage; }
    COrderCustomValuesPage* GetCustomValuesPage() const { return m_pCustomValuesPage; }
    // The position (0 to 4) of the page shown last, for the next sheet.
    int GetStartPosition() const { return m_pShared->m_nStartPage; }

    BOOL OnInitDialog() override;
    // Every created page saves inside one transaction, then extra (when given);
    // true when committed. The OK button then closes the sheet.
    bool SaveAllPages(const std::function<bool(COrderSaveSession&)>& extra = {});
    // Every created page reads its data again (after a save that keeps the sheet open).
    void RefreshPages();

    DECLARE_MESSAGE_MAP()

private:
    void OnSaveAndClose();
    void AddOrderPage(COrderDetailsPage* page);

    std::unique_ptr<COrderDetailsShared> m_pShared;
    std::vector<std::unique_ptr<COrderDetailsPage>> m_ownedPages;
    std::unique_ptr<CCustomValueNames> m_pOwnNames;
    COrderCustomerPage* m_pCustomerPage = nullptr;
    COrderLinesPage* m_pLinesPage = nullptr;
    COrderShippingPage* m_pShippingPage = nullptr;
    COrderMemoPage* m_pMemoPage = nullptr;
    COrderCustomValuesPage* m_pCustomValuesPage = nullptr;
    bool m_bOpenUnlocked;
};
