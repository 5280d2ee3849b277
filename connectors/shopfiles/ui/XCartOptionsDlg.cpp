// CXCartOptions: the X-Cart prefixes and options of an import type; in select
// mode a row's "Use" picks its prefix.
#include "connectors/shopfiles/ui/XCartOptionsDlg.h"

#include "connectors/shopfiles/ui/ShopFileOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/ui/FlagExchange.h"
#include "core/ui/TypeOptionsDialog.h"
#include "platform/ui/Edit.h"

namespace {
// Edits the file-prefix to order-prefix rows and gift options of an import type, and doubles as a
// picker of one row. Both modes share m_settings, loaded in the constructor and exchanged with the
// controls by DoDataExchange. OnOptionClicked shapes the controls for the mode and the ticked
// boxes. In select mode OnUse records the row and ends through OnOK, after which GetOrderPrefix
// answers from that row.
constexpr int kRows = CXCartOptionsSettings::kRows;
}  // namespace

BEGIN_MESSAGE_MAP(CXCartOptions, CDialog)
ON_BN_CLICKED(IDC_XCO_USE_MAPPING, OnOptionClicked)
ON_BN_CLICKED(IDC_XCO_USE_GIFTS, OnOptionClicked)
ON_COMMAND_RANGE(IDC_XCO_USE_0, IDC_XCO_USE_0 + CXCartOptionsSettings::kRows - 1, OnUse)
END_MESSAGE_MAP()

CXCartOptions::CXCartOptions(bool selectMode, long importTypeId, CWnd* parent)
    : CDialog(IDD_XCART_OPTIONS, parent), m_bSelectMode(selectMode), m_nTypeId(importTypeId) {
    RegisterShopFileOptionsResources();
    m_settings.Load(importTypeId);
}

void CXCartOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_XCO_NOTE, m_note);
    CXCartOptionsSettings& s = m_settings;
    DDX_Flag(dx, IDC_XCO_USE_MAPPING, s.bUseMapping);
    DDX_Flag(dx, IDC_XCO_NOTES_AS_SHIPPING, s.bNotesAsShipping);
    DDX_Flag(dx, IDC_XCO_USE_GIFTS, s.bUseGifts);
    DDX_Text(dx, IDC_XCO_GIFTS_CUSTOM, s.nGiftsCustom);
    // Has to follow the exchange of the same field, since it judges the value just read: 1 and 40
    // pass, 0 and 41 do not. It applies whether or not the gifts box is ticked.
    DDV_MinMaxInt(dx, s.nGiftsCustom, 1, 40);
    // Row r is found by adding r to the first id, so the ids of each column must be consecutive in
    // the template.
    for (int r = 0; r < kRows; ++r) DDX_Text(dx, IDC_XCO_FILE_PREFIX_0 + r, s.strFilePrefix[r]);
    for (int r = 0; r < kRows; ++r) DDX_Text(dx, IDC_XCO_ORDER_PREFIX_0 + r, s.strOrderPrefix[r]);
}

BOOL CXCartOptions::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 161191;
        if (m_bSelectMode) m_note.SetWindowText("Select the order prefix to use");
        m_note.SetBackgroundColour(RGB(255, 255, 151), true);
        // Called directly because no click has happened yet; the base call above has already set
        // the check boxes it reads.
        OnOptionClicked();
        SetImportTypeOptionsCaption(*this, 13);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CXCartOptions::OnOptionClicked() {
    try {
        g_nErrorCode = 161192;
        auto item = [this](int id) { return GetDlgItem(id); };
        // Read from the control, not from m_settings, which a click alone does not update.
        const bool mapping = IsDlgButtonChecked(IDC_XCO_USE_MAPPING) == BST_CHECKED;
        if (m_bSelectMode) {
            for (int id : {IDOK, IDCANCEL, IDC_XCO_USE_MAPPING})
                if (CWnd* w = item(id)) w->ShowWindow(SW_HIDE);
        }
        for (int r = 0; r < kRows; ++r) {
            for (int id : {IDC_XCO_FILE_PREFIX_0 + r, IDC_XCO_ORDER_PREFIX_0 + r}) {
                CWnd* edit = item(id);
                if (!edit) continue;
                // Read-only edits still show their prefixes plainly for choosing, whatever the
                // mapping box says; outside select mode they follow that box.
                if (m_bSelectMode) static_cast<CEdit*>(edit)->SetReadOnly(TRUE);
                else edit->EnableWindow(mapping ? TRUE : FALSE);
            }
            if (CWnd* use = item(IDC_XCO_USE_0 + r)) use->ShowWindow(m_bSelectMode ? SW_SHOW : SW_HIDE);
        }
        if (CWnd* w = item(IDC_XCO_GIFTS_CUSTOM))
            w->EnableWindow(IsDlgButtonChecked(IDC_XCO_USE_GIFTS) == BST_CHECKED ? TRUE : FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CXCartOptions::OnUse(UINT id) {
    // The message map passes only ids of the kRows buttons, so the result is a valid row:
    // IDC_XCO_USE_0 + 2 gives 2. It is set before OnOK, which may close the dialog.
    m_nSelectedRow = static_cast<int>(id) - IDC_XCO_USE_0;
    OnOK();
}

void CXCartOptions::OnOK() {
    // A gift number outside 1 to 40 has been said; the dialog stays and nothing is written.
    SaveOptionsOnOK(*this, 161193, [this] { m_settings.Save(m_nTypeId); });
}

CString CXCartOptions::GetOrderPrefix(const CString& fileName) const {
    // Tested before the mode, so a chosen row counts only while mapping is on. Outside select mode
    // the loaded settings are enough and the dialog need not have been shown.
    if (!m_settings.bUseMapping) return "|";
    if (m_bSelectMode) return m_settings.strOrderPrefix[m_nSelectedRow];
    return m_settings.OrderPrefixForFile(fileName);
}
