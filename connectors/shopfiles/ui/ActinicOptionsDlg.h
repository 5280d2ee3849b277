// CActinicOptions: the SellerDeck options dialog (219) of an import type: the
// ticked SellerDeck sites to import from and the import's line options.
#pragma once

#include "connectors/shopfiles/ActinicOptionsSettings.h"
#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/ComboBox.h"

class CActinicOptions : public CDialogBase {
public:
    CActinicOptions(long importTypeId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void UpdateControls();
    void OnSiteTicked(UINT id);
    void OnVersionChanged(UINT id);
    void OnBrowse(UINT id);
    // A folder typed by hand: its sites are listed again.
    void OnFolderChanged(UINT id);
    // The row's site list: the databases of its SQL Server ("Enterprise"), else the folders of its sites
    // folder; its site chosen, else the first.
    void RefreshSiteList(int row);

    long m_nTypeId;
    CActinicOptionsSettings m_settings;
    CComboBox m_cmbVersion[CActinicOptionsSettings::kRows];
    CComboBox m_cmbSite[CActinicOptionsSettings::kRows];
    CComboBox m_cmbOrdersToImport;
    CColourLabel m_note;
    DECLARE_MESSAGE_MAP()

private:
    // "%s - %s %s": server, authorisation and, for SQL Server authorisation, "(user)".
    CString ConnectionDescription(int row) const;
    bool m_bFilled = false;
};
