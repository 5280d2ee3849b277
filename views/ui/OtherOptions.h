// COtherOptions: the "Other" page of the main window's options sheet; most
// values are the main window's, four settings and the decimal places its own.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/PropertyPage.h"

// The stock log settings and Amazon product options dialogs live in higher folders; the program installs them.
using OtherOptionsDialog = void (*)(CWnd* parent);
void SetOtherOptionsDialogs(OtherOptionsDialog stockLogSettings, OtherOptionsDialog amazonProductOptions);

class COtherOptions : public CPropertyPage {
public:
    // The main window's values zero; the page's own settings read.
    COtherOptions();

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Writes the page's own settings.
    void OnOK() override;
    void OnStockOnPaid();
    // "Use " or the symbol's edit losing the focus: the symbol's edit and text follow.
    void OnPartialSkus();
    void OnLogSettings();
    void OnAmazonOptions();

    // Copied in and out by the main window.
    int m_bOtherCustomersSameAddress = 0;
    int m_bOtherUniqueCustomer = 0;
    int m_bOtherAutoPurgeOrders = 0;
    int m_bOtherAutoPurgeProducts = 0;
    int m_bDeleteOrdersStockUpdate = 0;
    int m_nOtherProductHoldsStock = 0;
    int m_bOtherOptionsUpdateStockOnPaid = 0;
    int m_bOtherOptionsLogStockInfo = 0;
    int m_bOtherOptionsStockInBatchesOnReport = 0;
    int m_bOtherOptionsStockUseCurrentStock = 0;
    int m_bOtherOptionsAdjustStockOnlyUnShipped = 0;
    int m_bOtherUseWildCards = 0;
    int m_bProductRemoteWebsiteStockAmazon = 0;
    int m_bProductRemoteWebsiteStockEbay = 0;
    int m_bProductRemoteWebsiteStockMagento = 0;
    int m_bProductRemoteWebsiteStockShopify = 0;
    int m_bProductRemoteWebsiteStockMultSkus = 0;
    int m_nPageNumber = 0;

    // The page's own ("MySQLDatabase", "OtherUsePartialSKUs", "OtherUsePartialSKUsText", "OtherAutoRefund").
    int m_bMySqlDatabase = 0;
    int m_bOtherUsePartialSKUs = 0;
    CString m_strOtherUsePartialSKUsText;
    int m_bOtherAutoRefund = 0;
    // Index in the combo: places less 2.
    int m_nDecimalPlaces = 0;

    CColourLabel m_notes[3];

private:
    void UpdatePartialSkuControls();

    DECLARE_MESSAGE_MAP()
};
