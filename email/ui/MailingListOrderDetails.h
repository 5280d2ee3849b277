// The "Order Details" page of the mailing-list sheet: the number and value of
// the orders a person placed, with its settings.
#pragma once

#include "email/MailingListRows.h"
#include "platform/ui/PropertyPage.h"

class COrderDetails : public CPropertyPage {
public:
    COrderDetails();

    void LoadSettings();
    // Writes the settings only when the page has been shown.
    void SaveSettings();
    bool IsActive() const { return m_nOrdersSetting != 0 || m_nValueSetting != 0; }
    // The filter of these settings for the collection of the list.
    MailingListOrderFilter GetFilter() const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    UINT m_nOrders = 1;
    BOOL m_bIncludeShipping = FALSE;
    BOOL m_bIncludeTax = FALSE;
    double m_dValue = 0;
    BOOL m_bShown = FALSE;
    int m_nOrdersSetting = 0;
    int m_nValueSetting = 0;

protected:
    void OnResetButton();
    DECLARE_MESSAGE_MAP()
};
