// CShopifyOptions: the options dialog (6308) of a Shopify import type: the
// location orders ship from, tax split, order totals and filter, where order
// tags go, and the couriers' tracking links.
#pragma once

#include <vector>

#include "connectors/shopify_magento/ShopifyLocations.h"
#include "connectors/shopify_magento/ShopifyOptionsSettings.h"
#include "connectors/shopify_magento/ShopifySite.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class CShopifyOptions : public CDialog {
public:
    // definition: the type's "#[shop][api key][password]..." text; taxSplit: the Import Orders dialog's
    // "Split TAX out at &:" (it only enables controls).
    CShopifyOptions(const CString& definition, long importTypeId, bool taxSplit, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // With a location chosen, the location; always the type's tax and total values, the column widths, the
    // tracking rows, the tag settings and the fulfil type. A custom field number outside 1 to 50 stops it.
    void OnOK() override;
    void UpdateControls();
    void OnAddTrackLink();
    void OnEditTrackLink();
    void OnDeleteTrackLink();
    void OnTrackLinkChanged(NMHDR* header, LRESULT* result);

    CComboBox m_cmbFulfilType;
    CListCtrl m_lstTracking;
    CComboBox m_cmbLocation;
    CShopifyOptionsSettings m_settings;
    CShopifySite m_site;
    std::vector<ShopifyLocation> m_locations;
    long m_nTypeId;
    bool m_bTaxSplit;
    DECLARE_MESSAGE_MAP()

private:
    void SelectRow(int row);
};
