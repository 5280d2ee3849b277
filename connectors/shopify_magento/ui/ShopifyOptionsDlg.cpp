// CShopifyOptions: the settings of a Shopify import type, its shop's
// location list and the couriers' tracking links; written on OK only.
#include "connectors/shopify_magento/ui/ShopifyOptionsDlg.h"

#include "connectors/shopify_magento/ShopDefinitions.h"
#include "connectors/shopify_magento/ui/CourierTrackingLinksDlg.h"
#include "connectors/shopify_magento/ui/ShopifyOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/ui/DialogItems.h"
#include "core/ui/FlagExchange.h"
#include "core/ui/TaxSplitControls.h"

namespace {
constexpr int kRows = CShopifyOptionsSettings::kTrackingRows;

CShopifySite SiteOf(const CString& definition) {
    CShopifyDefinition d;
    d.Read(definition);
    return CShopifySite(d.m_strShopName, d.m_strApiKey, d.m_strPassword);
}
}  // namespace

BEGIN_MESSAGE_MAP(CShopifyOptions, CDialog)
ON_BN_CLICKED(IDC_SFO_EDIT_LINK, OnEditTrackLink)
ON_BN_CLICKED(IDC_SFO_DELETE_LINK, OnDeleteTrackLink)
ON_BN_CLICKED(IDC_SFO_ADD_LINK, OnAddTrackLink)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_SFO_TRACKING_LIST, OnTrackLinkChanged)
ON_BN_CLICKED(IDC_SFO_TAGS_IN_NOTES, UpdateControls)
ON_BN_CLICKED(IDC_SFO_TAGS_IN_FIELD, UpdateControls)
ON_BN_CLICKED(IDC_SFO_UNSHIPPED_ONLY, UpdateControls)
ON_BN_CLICKED(IDC_TAX_SPLIT, UpdateControls)
ON_BN_CLICKED(IDC_TAX_DONT_SPLIT, UpdateControls)
END_MESSAGE_MAP()

CShopifyOptions::CShopifyOptions(const CString& definition, long importTypeId, bool taxSplit, CWnd* parent)
    : CDialog(IDD_SHOPIFY_OPTIONS, parent), m_site(SiteOf(definition)), m_nTypeId(importTypeId), m_bTaxSplit(taxSplit) {
    RegisterShopifyOptionsResources();
    try {
        g_nErrorCode = 152081;
        m_settings.Load(importTypeId);
    } catch (...) {
        ReportCurrentException();
    }
}

void CShopifyOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SFO_FULFIL_TYPE, m_cmbFulfilType);
    DDX_Control(dx, IDC_SFO_TRACKING_LIST, m_lstTracking);
    DDX_Control(dx, IDC_SFO_LOCATION, m_cmbLocation);
    CShopifyOptionsSettings& s = m_settings;
    ExchangeTaxSplit(dx, s);
    DDX_Flag(dx, IDC_SFO_FIXUP_TOTALS, s.bFixupTotals);
    DDX_Flag(dx, IDC_SFO_UNSHIPPED_ONLY, s.bUnshippedOnly);
    DDX_Flag(dx, IDC_SFO_USE_CALCULATED_TOTAL, s.bUseActualGrandTotal);
    DDX_Flag(dx, IDC_SFO_SHIPPING_INCLUDES_TAX, s.bShippingIncludesTax);
    DDX_Text(dx, IDC_SFO_TAGS_FIELD, s.nCustomValue);
    DDV_MinMaxInt(dx, s.nCustomValue, 1, 50);
    DDX_Radio(dx, IDC_SFO_TAGS_IN_NOTES, s.nTagType);
    // The order status list is filled after the first exchange; until then its text is the loaded one.
    if (m_cmbFulfilType.GetCount() > 0) DDX_CBString(dx, IDC_SFO_FULFIL_TYPE, s.strFulfilType);
}

BOOL CShopifyOptions::OnInitDialog() {
    const CString fulfilType = m_settings.strFulfilType;
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 152082;
        const CString saved = ReadShopifyProductLocation(m_site.m_strShopName);
        if (ReadShopifyLocations(m_site, m_locations) == 0) {
            int chosen = 0;
            for (size_t i = 0; i < m_locations.size(); ++i) {
                m_cmbLocation.AddString(m_locations[i].name);
                if (m_locations[i].id == saved) chosen = static_cast<int>(i);
            }
            if (!m_locations.empty()) m_cmbLocation.SetCurSel(chosen);
        } else {
            m_locations.clear();
        }
        CRegistryKey reg;
        m_lstTracking.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        m_lstTracking.InsertColumn(0, "Courier", LVCFMT_LEFT,
                                   reg.ReadInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "SFColWidth1", 71));
        m_lstTracking.InsertColumn(1, "Tracking Link", LVCFMT_LEFT,
                                   reg.ReadInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "SFColWidth2", 486));
        for (int n = 0; n < kRows; ++n) {
            if (m_settings.strCourierName[n].IsEmpty()) continue;
            const int row = m_lstTracking.InsertItem(m_lstTracking.GetItemCount(), m_settings.strCourierName[n]);
            m_lstTracking.SetItemText(row, 1, m_settings.strTrackLink[n]);
        }
        if (m_lstTracking.GetItemCount() > 0) SelectRow(0);
        for (const char* type : {"open", "closed", "cancelled", "any"}) m_cmbFulfilType.AddString(type);
        m_cmbFulfilType.SetCurSel(m_cmbFulfilType.FindStringExact(-1, fulfilType));
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CShopifyOptions::SelectRow(int row) { m_lstTracking.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED); }

void CShopifyOptions::UpdateControls() {
    try {
        g_nErrorCode = 152083;
        UpdateData(TRUE);
        EnableTaxSplitControls(*this, m_bTaxSplit);
        const bool selected = m_lstTracking.GetNextItem(-1, LVNI_SELECTED) >= 0;
        EnableDlgItem(*this, IDC_SFO_ADD_LINK, m_lstTracking.GetItemCount() < kRows);
        EnableDlgItem(*this, IDC_SFO_EDIT_LINK, selected);
        EnableDlgItem(*this, IDC_SFO_DELETE_LINK, selected);
        EnableDlgItem(*this, IDC_SFO_TAGS_FIELD, IsDlgItemTicked(*this, IDC_SFO_TAGS_IN_FIELD));
        const bool unshipped = IsDlgItemTicked(*this, IDC_SFO_UNSHIPPED_ONLY);
        EnableDlgItem(*this, IDC_SFO_FULFIL_TYPE, unshipped);
        EnableDlgItem(*this, IDC_SFO_ORDERS_LABEL, unshipped);
    } catch (...) {
        ReportCurrentException();
    }
}

void CShopifyOptions::OnTrackLinkChanged(NMHDR*, LRESULT* result) {
    UpdateControls();
    *result = 0;
}

void CShopifyOptions::OnAddTrackLink() {
    try {
        g_nErrorCode = 152084;
        if (m_lstTracking.GetItemCount() >= kRows) return;
        CCourierTrackingLinksDlg dlg(this);
        if (dlg.DoModal() != IDOK) return;
        const int row = m_lstTracking.InsertItem(m_lstTracking.GetItemCount(), dlg.m_strCourierName);
        m_lstTracking.SetItemText(row, 1, dlg.m_strTrackLink);
        SelectRow(row);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CShopifyOptions::OnEditTrackLink() {
    try {
        g_nErrorCode = 152085;
        const int row = m_lstTracking.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) return;
        CCourierTrackingLinksDlg dlg(this);
        dlg.m_strCourierName = m_lstTracking.GetItemText(row, 0);
        dlg.m_strTrackLink = m_lstTracking.GetItemText(row, 1);
        if (dlg.DoModal() != IDOK) return;
        m_lstTracking.SetItemText(row, 0, dlg.m_strCourierName);
        m_lstTracking.SetItemText(row, 1, dlg.m_strTrackLink);
        SelectRow(row);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CShopifyOptions::OnDeleteTrackLink() {
    try {
        g_nErrorCode = 152086;
        const int row = m_lstTracking.GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) return;
        m_lstTracking.DeleteItem(row);
        if (row < m_lstTracking.GetItemCount()) SelectRow(row);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CShopifyOptions::OnOK() {
    try {
        g_nErrorCode = 152087;
        // A custom field number outside 1 to 50 has been said; nothing is stored and the dialog stays.
        if (!UpdateData(TRUE)) return;
        const int location = m_cmbLocation.GetCurSel();
        if (location >= 0 && location < static_cast<int>(m_locations.size()))
            WriteShopifyProductLocation(m_site.m_strShopName, m_locations[location].id);
        // The tax and total values are the dialog's whether or not the shop could list its locations.
        m_settings.SaveTypeValues(m_nTypeId);
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "SFColWidth1", m_lstTracking.GetColumnWidth(0));
        reg.WriteInt(REG_PRODUCT_TVLO, TVLO_SHOPIFY_SETTINGS_SECTION, "SFColWidth2", m_lstTracking.GetColumnWidth(1));
        for (int n = 0; n < kRows; ++n) {
            const bool listed = n < m_lstTracking.GetItemCount();
            m_settings.strCourierName[n] = listed ? m_lstTracking.GetItemText(n, 0) : CString();
            m_settings.strTrackLink[n] = listed ? m_lstTracking.GetItemText(n, 1) : CString();
        }
        m_settings.SaveCommonValues(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
    }
    EndDialog(IDOK);
}
