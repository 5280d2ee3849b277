// The "Location Search" page of the mailing-list sheet: one address column
// compared with a term, over its settings record.
#pragma once

#include "platform/ui/PropertyPage.h"
#include "views/LocationWildcardSettings.h"

class CLocationWildcard : public CPropertyPage {
public:
    CLocationWildcard();
    static CPropertyPage* CreateObject() { return new CLocationWildcard; }

    void LoadSettings() { m_settings.LoadSettings(); }
    // Writes the settings only when the page has been shown.
    void SaveSettings();
    // The condition (empty for an empty term) and whether it excludes.
    bool BuildCondition(CString& condition, bool& exclude);

    BOOL OnInitDialog() override;
    // Reads the controls into the record when the page is left or the sheet closes.
    void DoDataExchange(CDataExchange* dx) override;

    CLocationWildcardSettings m_settings;
    BOOL m_bShown = FALSE;

protected:
    void ReadControls();
    void WriteControls();
    void OnSearchBy();
    void OnResetButton();
    DECLARE_MESSAGE_MAP()
};
