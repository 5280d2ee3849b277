// The website product dialogs: the connection chooser, the details to take
// from a website with the eBay limits, and the websites a stock update goes to.
#include "products/ui/WebsiteProductDialogs.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "core/ui/OrderListFont.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "products/ui/ProductDialogResources.h"

namespace {
// Background shared by the labels of the import type and the product details dialogs.
const COLORREF kLabelColour = RGB(255, 255, 151);
}  // namespace

// A click and an item change share one handler, so selecting a row by keyboard updates the OK
// button as well.
BEGIN_MESSAGE_MAP(CSelectImportTypeDlg, CDialog)
ON_NOTIFY(NM_CLICK, IDC_SIT_LIST, OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SIT_LIST, OnListChanged)
ON_NOTIFY(NM_DBLCLK, IDC_SIT_LIST, OnListDoubleClick)
END_MESSAGE_MAP()

CSelectImportTypeDlg::CSelectImportTypeDlg(std::vector<WebsiteCandidate> candidates, const CString& connection,
                                           CWnd* parent)
    : CDialog(IDD_SELECT_IMPORT_TYPE, parent), m_strConnection(connection), m_candidates(std::move(candidates)) {
    RegisterProductDialogResources();
}

void CSelectImportTypeDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SIT_LIST, m_list);
    DDX_Control(dx, IDC_PD_LABEL, m_label);
}

BOOL CSelectImportTypeDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list and m_label; the calls on them
    // below depend on it.
    CDialog::OnInitDialog();
    m_label.SetBackgroundColour(kLabelColour, true);
    ApplyOrderListFont(m_list);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRegistryKey reg;
    m_list.InsertColumn(0, "Name", LVCFMT_LEFT, reg.ReadInt(REG_PRODUCT_TVLO, "\\CTNMgr", "OrderDetailsCol0", 102));
    m_list.InsertColumn(1, "Type", LVCFMT_LEFT, reg.ReadInt(REG_PRODUCT_TVLO, "\\CTNMgr", "OrderDetailsCol1", 105));
    int current = -1;
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        const WebsiteCandidate& c = m_candidates[i];
        // The item data holds the index into m_candidates, which OnOK uses to get from the
        // selected row back to its candidate.
        m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(), {c.name, ReadImportTypes(c.type)}, 0,
                                   0, 0, static_cast<LPARAM>(i));
        // The first match wins if several candidates share the connection.
        if (current < 0 && c.connection == m_strConnection) current = static_cast<int>(i);
    }
    if (current >= 0) {
        m_list.SetItemState(current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(current, FALSE);
    }
    // Without a match no row is selected, and OK stays disabled until OnListChanged finds a
    // selection.
    GetDlgItem(IDOK)->EnableWindow(current >= 0);
    return TRUE;
}

// Asks the list for its selection instead of reading the notification, so a click on the empty
// area that clears the selection disables OK again.
void CSelectImportTypeDlg::OnListChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    GetDlgItem(IDOK)->EnableWindow(m_list.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void CSelectImportTypeDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // A double click can also land below the last row; without a selection it must not close the
    // dialog.
    if (m_list.GetNextItem(-1, LVNI_SELECTED) >= 0) OnOK();
}

void CSelectImportTypeDlg::OnOK() {
    UpdateData(TRUE);
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    // Emptied first, so that the connection passed to the constructor does not come back as a
    // choice when no row is selected. The name and type are set only together with a row.
    m_strConnection.Empty();
    if (row >= 0) {
        const WebsiteCandidate& c = m_candidates[static_cast<size_t>(m_list.GetItemData(row))];
        m_strConnection = c.connection;
        m_strName = c.name;
        m_nType = c.type;
    }
    CRegistryKey reg;
    for (int col = 0; col < m_list.GetColumnCount(); ++col) {
        CString name;
        // Builds the value names OnInitDialog reads, such as "OrderDetailsCol1" for the Type
        // column. Widths are kept on OK only, not on Cancel.
        name.Format("%s%d", "OrderDetailsCol", col);
        reg.WriteInt(REG_PRODUCT_TVLO, "\\CTNMgr", name, m_list.GetColumnWidth(col));
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CWebsiteProductDetailsDlg, CDialog)
END_MESSAGE_MAP()

CWebsiteProductDetailsDlg::CWebsiteProductDetailsDlg(int detailsMask, int sizeWeightMask, const CString& scaling,
                                                     CWnd* parent)
    : CDialog(IDD_WEBSITE_PRODUCT_DETAILS, parent),
      m_strScaling(scaling),
      m_nDetailsMask(detailsMask),
      m_nSizeWeightMask(sizeWeightMask) {
    RegisterProductDialogResources();
    // One box per mask bit: a mask of 257 (256 + 1) ticks boxes 0 and 8 and clears the others.
    for (int bit = 0; bit < 16; ++bit) m_bDetail[bit] = (detailsMask >> bit) & 1;
    // Bit 0 is the size and bit 1 the weight, so 2 ticks the weight alone. OnOK packs them the
    // same way.
    m_bSize = sizeWeightMask & 1;
    m_bWeight = (sizeWeightMask >> 1) & 1;
    CRegistryKey reg;
    m_strItems.Format("%ld", static_cast<long>(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", 100)));
    m_strDays.Format("%ld", static_cast<long>(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayDaysToRetrieve", 31)));
    m_strTimeout.Format("%ld", static_cast<long>(reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", 60)));
}

void CWebsiteProductDetailsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WPD_HINT, m_hint);
    DDX_Control(dx, IDC_PD_LABEL, m_label);
    // The array index is both the mask bit and the offset of the control id, so the 16 check boxes
    // need consecutive ids in mask bit order.
    for (int bit = 0; bit < 16; ++bit) DDX_Check(dx, IDC_WPD_FIRST_DETAIL + bit, m_bDetail[bit]);
    DDX_Text(dx, IDC_WPD_SCALING, m_strScaling);
    DDX_Check(dx, IDC_WPD_SIZE, m_bSize);
    DDX_Check(dx, IDC_WPD_WEIGHT, m_bWeight);
    // This choice goes into neither mask nor the registry; after OK it is found only in
    // m_bEbayOnly.
    DDX_Check(dx, IDC_WPD_EBAY_ONLY, m_bEbayOnly);
    DDX_Text(dx, IDC_WPD_ITEMS, m_strItems);
    DDX_Text(dx, IDC_WPD_DAYS, m_strDays);
    DDX_Text(dx, IDC_WPD_TIMEOUT, m_strTimeout);
}

BOOL CWebsiteProductDetailsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_hint.SetBackgroundColour(kLabelColour, true);
    m_label.SetBackgroundColour(kLabelColour, true);
    m_hint.ShowWindow(SW_HIDE);
    // Sets the starting state from the mask; OnCommand follows later clicks on the box.
    GetDlgItem(IDC_WPD_SCALING)->EnableWindow(m_bDetail[8]);
    return TRUE;
}

BOOL CWebsiteProductDetailsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the control id and the high word its notification code.
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // "Images" (bit 8) enables the scaling; the hint shows while the scaling has the focus.
    if (id == static_cast<UINT>(IDC_WPD_FIRST_DETAIL + 8) && code == BN_CLICKED)
        GetDlgItem(IDC_WPD_SCALING)->EnableWindow(IsDlgButtonChecked(id) == BST_CHECKED);
    if (id == IDC_WPD_SCALING && code == EN_SETFOCUS) m_hint.ShowWindow(SW_SHOW);
    if (id == IDC_WPD_SCALING && code == EN_KILLFOCUS) m_hint.ShowWindow(SW_HIDE);
    // Everything is still passed on, as the base class handles the OK and Cancel buttons.
    return CDialog::OnCommand(wParam, lParam);
}

void CWebsiteProductDetailsDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The fields are exchanged as text, so a blank or non-numeric entry reaches this point and
    // atol turns it into 0. That is below all three lower limits and is refused by the messages
    // below.
    const long days = std::atol(m_strDays), items = std::atol(m_strItems), timeout = std::atol(m_strTimeout);
    // The first number out of range is reported and the dialog stays open. Masks and registry are
    // touched only after all three checks pass.
    if (days < 1 || days > 120) {
        AfxMessageBox("You must select from 1 to 120 days for number of days of listings to retrieve", MB_OK);
        return;
    }
    if (items < 2 || items > 100) {
        AfxMessageBox("You must select from 2 to 100 items to retrieve from Ebay", MB_OK);
        return;
    }
    if (timeout < 2 || timeout > 1000) {
        AfxMessageBox("You must select from 2 to 1000 seconds for the Ebay website calls", MB_OK);
        return;
    }
    // Rebuilt from zero, so cleared boxes lose their bits, and bits above 15 in the mask passed in
    // are dropped. Boxes 0, 2 and 8 give 1 + 4 + 256 = 261.
    m_nDetailsMask = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (m_bDetail[bit]) m_nDetailsMask |= 1 << bit;
    m_nSizeWeightMask = (m_bSize ? 1 : 0) | (m_bWeight ? 2 : 0);
    CRegistryKey reg;
    // Only the eBay numbers are stored for the next time; the masks and the scaling stay in the
    // members for the caller to read.
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", static_cast<int>(items));
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayDaysToRetrieve", static_cast<int>(days));
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayTimeouts", static_cast<int>(timeout));
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CUpdateWebsiteStockDlg, CDialogBase)
ON_BN_CLICKED(IDC_UWS_ALL, OnChoice)
ON_BN_CLICKED(IDC_UWS_SELECTED, OnChoice)
END_MESSAGE_MAP()

CUpdateWebsiteStockDlg::CUpdateWebsiteStockDlg(CWnd* parent) : CDialogBase(IDD_UPDATE_WEBSITE_STOCK, parent) {
    RegisterProductDialogResources();
    CRegistryKey reg;
    // Any stored value other than 1 counts as all websites, so DDX_Radio gets an index that has a
    // button.
    m_nWhich = reg.ReadInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "WebsiteToUpdate", 0) == 1 ? 1 : 0;
    m_nSite = reg.ReadInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "SiteToUpdate", 0);
}

void CUpdateWebsiteStockDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_UWS_WEBSITES, m_websites);
    // Named by the first button of the group: 0 is IDC_UWS_ALL and 1 is IDC_UWS_SELECTED, which
    // relies on their order in the dialog.
    DDX_Radio(dx, IDC_UWS_ALL, m_nWhich);
}

BOOL CUpdateWebsiteStockDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -33201;
        const UINT anchors[][2] = {
            {IDC_UWS_ALL, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
            {IDC_UWS_SELECTED, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
            {IDC_UWS_WEBSITES, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
            {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
            {IDC_UWS_GROUP, ANCHOR_STRETCH_DOWN | ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
        };
        InitLayout(anchors, static_cast<UINT>(std::size(anchors)));
        CDatabaseConnection conn;
        // The first row is preselected when no website has the stored id, for example after its
        // connection was removed.
        int chosen = 0;
        for (const WebsiteCandidate& c : AutomaticImportSources()) {
            const int at = m_websites.AddString(c.name);
            const long id = GetConnectionId(&conn, c.connection);
            // The connection id travels with the row, so OnOK can read it without another database
            // lookup.
            m_websites.SetItemData(at, static_cast<DWORD_PTR>(id));
            if (id == m_nSite) chosen = at;
        }
        if (m_websites.GetCount() > 0) m_websites.SetCurSel(chosen);
        // Puts the list into the state that fits the stored choice, as no click has happened yet.
        OnChoice();
    } catch (...) {
        // A failure is reported and the dialog still opens, with the websites added up to then.
        ReportCurrentException();
    }
    return TRUE;
}

void CUpdateWebsiteStockDlg::OnChoice() {
    // The clicked radio button has to be read into m_nWhich before the list is enabled or disabled
    // by it.
    UpdateData(TRUE);
    m_websites.EnableWindow(m_nWhich == 1);
}

void CUpdateWebsiteStockDlg::OnOK() {
    UpdateData(TRUE);
    const int selected = m_websites.GetCurSel();
    // The website is kept even when all websites are chosen, so it is preselected next time. With
    // an empty list GetCurSel is negative, and the id read in the constructor is written back
    // unchanged.
    if (selected >= 0) m_nSite = static_cast<long>(m_websites.GetItemData(selected));
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "WebsiteToUpdate", m_nWhich);
    reg.WriteInt(REG_PRODUCT_TVLO, "\\ProductStockUpdate", "SiteToUpdate", static_cast<int>(m_nSite));
    EndDialog(IDOK);
}
