// CMainWindowSettings: the main window's working settings under the product
// key, loaded once per window object and written back when it closes.
#pragma once

#include "platform/CString.h"

class COrderViews;

// Sections of the settings.
#define TVLO_SECTION_ORDER_VIEWS "\\OrderViews"
#define TVLO_SECTION_ID_WIDTHS "\\IDWidths"

constexpr int kShippingCommentCount = 10;

class CMainWindowSettings {
public:
    CMainWindowSettings();
    virtual ~CMainWindowSettings();
    CMainWindowSettings(const CMainWindowSettings&) = delete;
    CMainWindowSettings& operator=(const CMainWindowSettings&) = delete;

    // Publishes window as g_pMainWindow (until it ends), keeps the batch
    // selection count and reads every value; missing values read as defaults.
    void LoadSettings(CMainWindowSettings* window, int batchSelectionCount);
    // Writes the values back (nothing with m_bDoNotSave) and saves the views;
    // freeViews then drops the loaded views.
    void SaveSettings(BOOL freeViews);
    // The feedback comment for the next order sent to eBay (its first 79 characters), the index then moved on to
    // the next comment that is not empty; empty when feedback is off.
    CString NextFeedbackComment();
    // The auto-archive settings of the current site.
    void ReadArchiveSettings();
    // Every value back to its default.
    void ApplyDefaults();
    // Loads the views files into m_pViews; the number of fields loaded.
    int LoadViews();
    // The view part of SaveSettings: sort column, widths and the user views file.
    void SaveViews();
    // Drops the loaded views.
    void FreeViews();

    // The window's views (column sets), owned; null until LoadViews.
    COrderViews* m_pViews = nullptr;
    bool m_bDoNotSave = false;
    int m_nBatchSelectionCount = 0;
    bool m_bOtherUniqueCustomer = true;

    // Sites and feature choice.
    CString m_strRemoteDriveName;
    CString m_strRemotePath;
    int m_nFeaturesAvailable;
    int m_nFeatureUpgrade1;
    int m_nFeatureUpgrade2;
    int m_nFeaturesAvailable2;
    bool m_bFeaturesSelect;
    int m_nFeatureUpgrade6;

    // Shipping and website updates.
    bool m_bShippingRemoteEnabled;
    bool m_bShippingRemoteEnabled2;
    bool m_bShippingRemoteEnabled2Wait;
    bool m_bShippingRemoteEnabled3;
    bool m_bShippingRemoteEnabled4;
    int m_nShippingNextRemoteComment;
    bool m_bShippingRemoteCommentEnabled;
    bool m_bConfirmShipping;
    bool m_bOutsideShipping;
    CString m_strShippingComments[kShippingCommentCount];
    bool m_bProductRemoteWebsiteStockAmazon;
    bool m_bProductRemoteWebsiteStockEbay;
    bool m_bProductRemoteWebsiteStockMagento;
    bool m_bProductRemoteWebsiteStockShopify;
    bool m_bProductRemoteWebsiteStockMultSkus;

    // Order list, stock and display.
    bool m_bAutoRefresh;
    bool m_bAutoRefresh2;
    int m_nDisplayDeletedOptions;
    bool m_bDisplayOrderRefunds;
    bool m_bDeleteOrdersStockUpdate;
    bool m_bOtherOptionsUpdateStockOnPaid;
    bool m_bOtherOptionsLogStockInfo;
    bool m_bCentralisedIDs;
    bool m_bOtherOptionsStockInBatchesOnReport;
    bool m_bOtherOptionsStockUseCurrentStock;
    bool m_bOtherOptionsAdjustStockOnlyUnShipped;
    bool m_bUntickOnSearch;
    bool m_bSetCheckWhenSelect;
    bool m_bAutoEditWhenOpeningOrder;
    bool m_bDisplayOnlyIncludeSelectedLines;
    bool m_bDisplayInlineEditAllowed;
    bool m_bDisplayZeroShippedItems;
    CString m_strSalesGroupingName;
    CString m_strSalesGroupingSQL;
    int m_nBackUpDatabaseOption;
    bool m_bMoveAllOrdersSelection;
    bool m_bMoveOverwriteOrders;
    CString m_strMoveAllOrdersTo;
    CString m_strDatabaseToRestoreFrom;
    int m_nDateCriteria;
    int m_nShopTypeCriteria;
    int m_nMasterDateCriteria;
    int m_nDateFormatToUse;
    bool m_bShowGrid;
    int m_nLastPageShown;
    bool m_bAutomationIntegration;

    // Customer export.
    CString m_strExportedCustomersFile;
    CString m_strExportCustomerPasswordType;
    CString m_strExportCustomerGroup;
    int m_nExportCustomerType;
    int m_nExportCustomerPaymentType;
    int m_nExportCustomerOrders;
    int m_nExportCustomerColour;
    bool m_bExportCustomerNoDupes;
    bool m_bExportCustomerAddMemo;

    // Filters, dates and timers.
    int m_nUseStoredFilters;
    int m_nStoredFilter;
    int m_nUseSelectedPaidDate;
    bool m_bSettingsShowOnStartup;
    int m_nUseSelectedShipDate;
    int m_nShopToFilterOn;
    CString m_strShopNameCriteria;
    bool m_bGetSelectedItemsTotal;

    // Backup.
    CString m_strDBBPath;
    bool m_bDBBackupOrders;
    bool m_bDBBackupSettings;
    int m_nDBMainDays;
    bool m_bDBMainChanged;
    int m_nDBMainMode;
    bool m_bDBMainZip;
    CString m_strSettingsFileName;

    // Report options.
    bool m_bPickingIncludeTime;
    bool m_bPickingListIncludeImages;
    bool m_bPickingListSelectSupplier;
    bool m_bPickingListGroupBySKU;
    bool m_bPickingCompact;
    bool m_bPickingIncludeOrders;
    bool m_bSalesIncludeTime;
    bool m_bProfitIncludePandP;
    bool m_bSalesIncludeOrders;
    bool m_bProfitIncludeOrders;
    bool m_bSalesIncludeProducts;

    // Other options.
    bool m_bOtherCustomersSameAddress;
    bool m_bOtherAutoPurgeOrders;
    bool m_bOtherUseWildCards;
    int m_nOtherProductHoldsStock;
    bool m_bOtherAutoPurgeProducts;
    bool m_bOtherPricesIncludeVAT;
    bool m_bPrintInvoiceAndPackList;

    // Display and clean-up.
    int m_nDisplayOptionsShowTopOrders;
    bool m_bDisplayOptionsShowTopOrdersOn;

    // Auto archive of the current site.
    CString m_strAutoArchiveTo;
    int m_nAutoArchiveDate;
    bool m_bAutoArchiveOn;
    bool m_bAutoArchiveOverWrite;
    bool m_bAutoArchiveNoAsk;
    int m_nAutoArchiveDaysCheck;

    // Views and look.
    int m_nViewSortColumn;
    int m_nCurrentView;
    int m_nTheme;

    // The order-list font (section "\OrderViews").
    CString m_strLFont;
    CString m_strLSize;
    CString m_strLWeight;

private:
    void Publish();
    void Unpublish();
    bool m_bPublished = false;
};

// The main window whose settings were loaded last; null when none lives.
// A window object that ends gives the place back to the one before it.
extern CMainWindowSettings* g_pMainWindow;
