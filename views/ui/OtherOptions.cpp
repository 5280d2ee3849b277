// COtherOptions: the "Other" page of the main window's options sheet.
#include "views/ui/OtherOptions.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/SqlDialect.h"
#include "platform/ui/ComboBox.h"
#include "views/OptionsSheetState.h"
#include "views/ui/OptionsResources.h"

namespace {
// The decimal places the combo offers, from 2.
constexpr int kFewestPlaces = 2;
constexpr int kMostPlaces = 4;
}  // namespace

BEGIN_MESSAGE_MAP(COtherOptions, CPropertyPage)
ON_BN_CLICKED(IDC_OO_STOCK_ON_PAID, OnStockOnPaid)
ON_BN_CLICKED(IDC_OO_PARTIAL_SKUS, OnPartialSkus)
ON_EN_KILLFOCUS(IDC_OO_PARTIAL_SYMBOL, OnPartialSkus)
ON_BN_CLICKED(IDC_OO_LOG_SETTINGS, OnLogSettings)
ON_BN_CLICKED(IDC_OO_AMAZON_OPTIONS, OnAmazonOptions)
END_MESSAGE_MAP()

COtherOptions::COtherOptions() : CPropertyPage(IDD_OTHER_OPTIONS) {
    RegisterOptionsResources();
    try {
        CRegistryKey reg;
        m_bMySqlDatabase = reg.ReadBool(REG_PRODUCT_TVLO, "", "MySQLDatabase", false);
        m_bOtherUsePartialSKUs = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUs", false);
        m_strOtherUsePartialSKUsText = reg.ReadString(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUsText", "#");
        m_bOtherAutoRefund = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherAutoRefund", false);
        m_nDecimalPlaces = GetNumberOfDecimalPlaces() - kFewestPlaces;
    } catch (...) {
        ReportCurrentException();
    }
}

void COtherOptions::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_OO_SAME_ADDRESS, m_bOtherCustomersSameAddress);
    DDX_Check(dx, IDC_OO_UNIQUE_CUSTOMER, m_bOtherUniqueCustomer);
    DDX_Check(dx, IDC_OO_AUTO_PURGE_ORDERS, m_bOtherAutoPurgeOrders);
    DDX_Check(dx, IDC_OO_AUTO_PURGE_PRODUCTS, m_bOtherAutoPurgeProducts);
    DDX_Check(dx, IDC_OO_DELETE_STOCK_UPDATE, m_bDeleteOrdersStockUpdate);
    DDX_Check(dx, IDC_OO_PRODUCT_HOLDS_STOCK, m_nOtherProductHoldsStock);
    DDX_Check(dx, IDC_OO_STOCK_ON_PAID, m_bOtherOptionsUpdateStockOnPaid);
    DDX_Check(dx, IDC_OO_LOG_STOCK, m_bOtherOptionsLogStockInfo);
    DDX_Check(dx, IDC_OO_STOCK_IN_BATCHES, m_bOtherOptionsStockInBatchesOnReport);
    DDX_Check(dx, IDC_OO_CURRENT_STOCK, m_bOtherOptionsStockUseCurrentStock);
    DDX_Check(dx, IDC_OO_ONLY_UNSHIPPED, m_bOtherOptionsAdjustStockOnlyUnShipped);
    DDX_Check(dx, IDC_OO_WILDCARDS, m_bOtherUseWildCards);
    DDX_Check(dx, IDC_OO_STOCK_AMAZON, m_bProductRemoteWebsiteStockAmazon);
    DDX_Check(dx, IDC_OO_STOCK_EBAY, m_bProductRemoteWebsiteStockEbay);
    DDX_Check(dx, IDC_OO_STOCK_MAGENTO, m_bProductRemoteWebsiteStockMagento);
    DDX_Check(dx, IDC_OO_STOCK_SHOPIFY, m_bProductRemoteWebsiteStockShopify);
    DDX_Check(dx, IDC_OO_STOCK_MULTIPLE, m_bProductRemoteWebsiteStockMultSkus);
    DDX_Check(dx, IDC_OO_MYSQL, m_bMySqlDatabase);
    DDX_Check(dx, IDC_OO_PARTIAL_SKUS, m_bOtherUsePartialSKUs);
    DDX_Check(dx, IDC_OO_AUTO_REFUND, m_bOtherAutoRefund);
    DDX_CBIndex(dx, IDC_OO_DECIMAL_PLACES, m_nDecimalPlaces);
    DDX_Text(dx, IDC_OO_PARTIAL_SYMBOL, m_strOtherUsePartialSKUsText);
    DDV_MaxChars(dx, m_strOtherUsePartialSKUsText, 1);
}

BOOL COtherOptions::OnInitDialog() {
    try {
        const int ids[] = {IDC_OO_NOTE_PARTIAL, IDC_OO_NOTE_WILDCARDS, IDC_OO_NOTE_SAME_ADDRESS};
        for (int i = 0; i < 3; ++i) {
            m_notes[i].SubclassDlgItem(ids[i], this);
            m_notes[i].SetBackgroundColour(RGB(255, 255, 151), false);
        }
        if (auto* places = static_cast<CComboBox*>(GetDlgItem(IDC_OO_DECIMAL_PLACES))) {
            for (int n = kFewestPlaces; n <= kMostPlaces; ++n) {
                CString text;
                text.Format("%d", n);
                places->AddString(text);
            }
        }
        CPropertyPage::OnInitDialog();
        UpdatePartialSkuControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

BOOL COtherOptions::OnSetActive() {
    g_nOptionsLastActivePage = m_nPageNumber;
    return CPropertyPage::OnSetActive();
}

void COtherOptions::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        // A stored number of places the combo does not offer stays as it is.
        if (m_nDecimalPlaces >= 0) SetNumberOfDecimalPlaces(m_nDecimalPlaces + kFewestPlaces);
        SetMySqlSetting(m_bMySqlDatabase ? TRUE : FALSE);
        CRegistryKey reg;
        reg.WriteBool(REG_PRODUCT_TVLO, "", "MySQLDatabase", m_bMySqlDatabase != 0);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUs", m_bOtherUsePartialSKUs != 0);
        reg.WriteString(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUsText", m_strOtherUsePartialSKUsText);
        reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherAutoRefund", m_bOtherAutoRefund != 0);
    } catch (...) {
        ReportCurrentException();
    }
    CPropertyPage::OnOK();
}

void COtherOptions::OnStockOnPaid() {
    try {
        UpdateData(TRUE);
        if (m_bOtherOptionsUpdateStockOnPaid)
            ShowAssistantMessage(
                "You should untick the 'Only update stock when order is paid' option\nif you want to "
                "update stock levels for unpaid (pending) orders");
    } catch (...) {
        ReportCurrentException();
    }
}

void COtherOptions::OnPartialSkus() {
    try {
        UpdateData(TRUE);
        UpdatePartialSkuControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COtherOptions::UpdatePartialSkuControls() {
    const bool on = IsDlgButtonChecked(IDC_OO_PARTIAL_SKUS) == BST_CHECKED;
    for (int id : {IDC_OO_PARTIAL_SYMBOL, IDC_OO_PARTIAL_LABEL})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    SetDlgItemText(IDC_OO_PARTIAL_LABEL, "at end of Order Type SKU to ignore  all characters after " +
                                             m_strOtherUsePartialSKUsText + " in SKU");
}

namespace {
OtherOptionsDialog g_stockLogSettings = nullptr;
OtherOptionsDialog g_amazonProductOptions = nullptr;
const bool kDialogsResetRegistered = RegisterProgramStateReset([] { SetOtherOptionsDialogs(nullptr, nullptr); });
}  // namespace

void SetOtherOptionsDialogs(OtherOptionsDialog stockLogSettings, OtherOptionsDialog amazonProductOptions) {
    g_stockLogSettings = stockLogSettings;
    g_amazonProductOptions = amazonProductOptions;
}

void COtherOptions::OnLogSettings() {
    if (g_stockLogSettings) return g_stockLogSettings(this);
    theLog.ShowAndLog("The stock log settings are not available yet.", "Tarvello Order Processing",
                      MB_OK | MB_ICONINFORMATION);
}

void COtherOptions::OnAmazonOptions() {
    if (g_amazonProductOptions) return g_amazonProductOptions(this);
    theLog.ShowAndLog("The Amazon product options are not available yet.", "Tarvello Order Processing",
                      MB_OK | MB_ICONINFORMATION);
}
