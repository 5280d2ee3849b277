// CXCartOptions: the options dialog (240) of an X-Cart import type, also the
// chooser of an order-number prefix for a file (select mode).
#pragma once

#include "connectors/shopfiles/XCartOptionsSettings.h"
#include "core/ui/ColourLabel.h"
#include "platform/ui/Dialog.h"

class CXCartOptions : public CDialog {
public:
    CXCartOptions(bool selectMode, long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the settings once the gift number lies in 1 to 40.
    void OnOK() override;
    void OnOptionClicked();
    // A row's "Use" (select mode): that row is chosen, the settings saved as they stand.
    void OnUse(UINT id);

    // "|" without prefixes; in select mode the chosen row's order-number prefix; else the prefix of the file's name.
    CString GetOrderPrefix(const CString& fileName) const;

    bool m_bSelectMode;
    int m_nSelectedRow = 0;
    long m_nTypeId;
    CXCartOptionsSettings m_settings;
    CColourLabel m_note;
    DECLARE_MESSAGE_MAP()
};
