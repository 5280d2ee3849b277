// The "Product Search" page of the mailing-list sheet over its settings record.
#pragma once

#include "email/ProductSearchSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertyPage.h"

class CProductWildcard : public CPropertyPage, public CProductSearchSettings {
public:
    // Reads the settings.
    CProductWildcard();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The condition (see CProductSearchSettings), the shown page's controls read first.
    bool GetCondition(const CDatabase& db, CString& condition, bool& exclude);
    // Writes the settings when the page has been shown.
    void SaveSettings();
    void OnByName();
    void OnByReference();
    void OnReset();

    CComboBox m_cmbMatch;
    CString m_strLabel = "Ref:";
    bool m_bShown = false;
    bool m_bMaySave = false;

    DECLARE_MESSAGE_MAP()
};
