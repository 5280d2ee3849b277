// CFormatAddressPage: the "Format Address" options page (dialog 137), editing
// the address formatting rules of "\Format Address" and running them.
#pragma once

#include "platform/ui/PropertyPage.h"
#include "printing/AddressFormatting.h"

class CFormatAddressPage : public CPropertyPage {
public:
    // Builds the page and loads the settings.
    CFormatAddressPage();

    void LoadSettings() { m_rules.LoadSettings(); }
    void SaveSettings() const { m_rules.SaveSettings(); }
    // Formats the listed orders' customers with the page's current choices.
    bool FormatAddresses(const CString& orderList) { return m_rules.FormatAddresses(orderList); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    // Records the page's place in the options sheet as the sheet's last active page.
    BOOL OnSetActive() override;

    CFormatAddressRules m_rules;
    int m_nPageNumber = 0;

protected:
    void OnFlagClicked(UINT id);
    void OnExceptions();
    DECLARE_MESSAGE_MAP()
};
