// CRomanCartOptions: the Roman Cart extra fields' custom value numbers and
// the first number handed out; written on OK only.
#include "connectors/shopfiles/ui/RomanCartOptionsDlg.h"

#include <set>

#include "connectors/shopfiles/ui/CustomValueNumberDlg.h"
#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/TypeSettings.h"
#include "core/ui/DialogItems.h"
#include "core/ui/TypeOptionsDialog.h"
#include "database/DatabaseConnection.h"

// Edits the numbering of Roman Cart extra fields for one import type, offering either a starting
// number or a list of numbered fields, depending on whether the database already holds such
// fields. OnInitDialog fills the list and settles which half is enabled through UpdateControls.
// From then on the list itself holds the working copy: OnEdit changes only a row's text, and OnOK
// reads the rows back, checks them and writes everything. Leaving by Cancel therefore drops all
// edits.
BEGIN_MESSAGE_MAP(CRomanCartOptions, CDialog)
ON_BN_CLICKED(IDC_RCO_EDIT, OnEdit)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_RCO_LIST, OnListItemChanged)
ON_NOTIFY(NM_DBLCLK, IDC_RCO_LIST, OnListDblClk)
END_MESSAGE_MAP()

CRomanCartOptions::CRomanCartOptions(long importTypeId, CWnd* parent)
    : CDialog(IDD_ROMANCART_OPTIONS, parent), m_nTypeId(importTypeId) {
    RegisterShopFileOptionsResources();
    // Loaded here because the base OnInitDialog runs the first data exchange, which copies this
    // value into the number box.
    m_nStartNumber = ReadRomanCartStartNumber(importTypeId);
}

void CRomanCartOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RCO_LIST, m_list);
    DDX_Text(dx, IDC_RCO_START_NUMBER, m_nStartNumber);
}

BOOL CRomanCartOptions::OnInitDialog() {
    // Must come first: its data exchange attaches m_list to the list control, and the column and
    // row calls below need that.
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 161174;
        CRegistryKey reg;
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, "Number", LVCFMT_LEFT, reg.ReadInt(REG_PRODUCT_TVLO, "", "RomanCartCol0", 55));
        m_list.InsertColumn(1, "Description", LVCFMT_LEFT, reg.ReadInt(REG_PRODUCT_TVLO, "", "RomanCartCol1", 333));
        CDatabaseConnection conn;
        std::vector<RomanCartCustomValue> values;
        if (conn.IsOpen() && ReadRomanCartCustomValues(conn, values)) {
            for (const RomanCartCustomValue& v : values) {
                CString number;
                number.Format("%ld", v.number);
                const int row = m_list.InsertItem(m_list.GetItemCount(), number);
                m_list.SetItemText(row, 1, v.name);
            }
        }
        m_bNoCustomValues = values.empty();
        // Inserting rows can already raise item-changed notices, which run UpdateControls while
        // m_bNoCustomValues still has its initial true. This call, made after the flag is set,
        // gives the controls their right state.
        UpdateControls();
        SetImportTypeOptionsCaption(*this, 5);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CRomanCartOptions::UpdateControls() {
    // With no rows, only the starting number can be edited; with one or more, only the list. Edit
    // also needs a selected row, hence the refresh on each item change.
    EnableDlgItem(*this, IDC_RCO_START_NUMBER, m_bNoCustomValues);
    EnableDlgItem(*this, IDC_RCO_START_LABEL, m_bNoCustomValues);
    EnableDlgItem(*this, IDC_RCO_LIST, !m_bNoCustomValues);
    EnableDlgItem(*this, IDC_RCO_EDIT, !m_bNoCustomValues && m_list.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CRomanCartOptions::OnListItemChanged(NMHDR*, LRESULT* result) {
    UpdateControls();
    *result = 0;
}

void CRomanCartOptions::OnListDblClk(NMHDR*, LRESULT* result) {
    OnEdit();
    *result = 0;
}

void CRomanCartOptions::OnEdit() {
    try {
        g_nErrorCode = 161175;
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        // A double click on the empty part of the list gets here with no row selected, whatever
        // the state of the Edit button.
        if (row < 0) return;
        CCustomValueNumberDlg dlg(this);
        dlg.m_nNumber = atoi(m_list.GetItemText(row, 0));
        dlg.m_strName = m_list.GetItemText(row, 1);
        if (dlg.DoModal() != IDOK) return;
        CString number;
        number.Format("%ld", static_cast<long>(dlg.m_nNumber));
        m_list.SetItemText(row, 0, number);
    } catch (...) {
        ReportCurrentException();
    }
}

void CRomanCartOptions::OnOK() {
    try {
        g_nErrorCode = 161176;
        if (!UpdateData(TRUE)) return;
        if (m_nStartNumber < 1 || m_nStartNumber > 50) {
            AfxMessageBox("The custom value must be between 1 and 50 (inclusive)", MB_OK);
            return;
        }
        std::vector<RomanCartCustomValue> values;
        std::set<long> used;
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            RomanCartCustomValue v;
            v.number = atol(m_list.GetItemText(row, 0));
            v.name = m_list.GetItemText(row, 1);
            // insert reports false in second when the number is already in the set. With rows 3,
            // 7, 3 the third row stops the save before anything is written.
            if (!used.insert(v.number).second) {
                AfxMessageBox("You have used the same custom value number more than 1", MB_OK);
                return;
            }
            values.push_back(v);
        }
        if (!values.empty()) {
            CDatabaseConnection conn;
            // A site that refused the numbers has said so; the dialog stays with the user's numbers.
            if (!conn.IsOpen() || !WriteRomanCartCustomValues(conn, values)) return;
        }
        // Comes after the database write, so refused field numbers leave the stored starting
        // number and column widths unchanged too.
        CTypeSettings(m_nTypeId).Put("RomanCartCustomNum", m_nStartNumber);
        CRegistryKey reg;
        for (int c = 0; c < 2; ++c)
            reg.WriteInt(REG_PRODUCT_TVLO, "", AppendNumberToKey("RomanCartCol", c), m_list.GetColumnWidth(c));
        reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", AppendNumberToKey("SettingsUpgraded", 5), true);
    } catch (...) {
        ReportCurrentException();
        // Skips EndDialog, so an error keeps the dialog open with the rows as edited.
        return;
    }
    EndDialog(IDOK);
}
