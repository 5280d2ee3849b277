// The main window's Options command: the options sheet with the order display, other,
// address, print field, company, reports, tracking, courier and shipping pages over the
// window's settings, saved after OK.
#include "connectors/amazon/ui/AmazonProductOptionsDlg.h"
#include "core/ErrorReport.h"
#include "core/MainWindowGlobals.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ClassicNumbers.h"
#include "platform/ui/PropertySheet.h"
#include "printing/PrintFieldStore.h"
#include "printing/ui/FormatAddressPage.h"
#include "printing/ui/MacroOptionsPage.h"
#include "printing/ui/ReportOptions.h"
#include "printing/ui/ReportOptionsPage.h"
#include "products/ui/StockLogSettingsDlg.h"
#include "views/OptionsSheetState.h"
#include "views/ui/DisplayOptions.h"
#include "views/ui/OtherOptions.h"

namespace {

void CopyIn(const CMainWindowSettings& s, CDisplayOptions& page) {
    page.m_nDisplayDeletedOptions = s.m_nDisplayDeletedOptions;
    page.m_bSettingsShowOnStartup = s.m_bSettingsShowOnStartup;
    page.m_bAutoRefresh = s.m_bAutoRefresh;
    page.m_bDisplayOrderRefunds = s.m_bDisplayOrderRefunds;
    page.m_bDisplayOptionsShowTopOrdersOn = s.m_bDisplayOptionsShowTopOrdersOn;
    page.m_nDisplayOptionsShowTopOrders = s.m_nDisplayOptionsShowTopOrders;
    page.m_strLFont = s.m_strLFont;
    page.m_strLSize = s.m_strLSize;
    page.m_bSetCheckWhenSelect = s.m_bSetCheckWhenSelect;
    page.m_bDisplayInlineEditAllowed = s.m_bDisplayInlineEditAllowed;
    page.m_bAutoEditWhenOpeningOrder = s.m_bAutoEditWhenOpeningOrder;
    page.m_bDisplayZeroShippedItems = s.m_bDisplayZeroShippedItems;
    page.m_bDisplayOnlyIncludeSelectedLines = s.m_bDisplayOnlyIncludeSelectedLines;
    page.m_nItemSelectionColour = g_nItemSelectionColour;
    page.m_bDisplaySortingCaseInsensitive = g_bDisplaySortingCaseInsensitive;
    page.m_bUntickOnSearch = s.m_bUntickOnSearch;
    page.m_fieldListUse.RemoveAll();
    if (!s.m_pViews) return;
    for (int i = 0; i < s.m_pViews->m_arrFields.GetSize(); ++i) {
        const CViewField* field = s.m_pViews->m_arrFields[i];
        if (field && field->m_nListID > 0)
            page.m_fieldListUse.SetAt(field->m_sName, FormatClassic("%d", static_cast<int>(field->m_nListID)));
    }
}

void CopyOut(const CDisplayOptions& page, CMainWindowSettings& s) {
    s.m_nDisplayDeletedOptions = page.m_nDisplayDeletedOptions;
    s.m_bSettingsShowOnStartup = page.m_bSettingsShowOnStartup != 0;
    s.m_bAutoRefresh = page.m_bAutoRefresh != 0;
    s.m_bDisplayOrderRefunds = page.m_bDisplayOrderRefunds != 0;
    s.m_bDisplayOptionsShowTopOrdersOn = page.m_bDisplayOptionsShowTopOrdersOn != 0;
    s.m_nDisplayOptionsShowTopOrders = page.m_nDisplayOptionsShowTopOrders;
    s.m_strLFont = page.m_strLFont;
    s.m_strLSize = page.m_strLSize;
    s.m_bSetCheckWhenSelect = page.m_bSetCheckWhenSelect != 0;
    s.m_bDisplayInlineEditAllowed = page.m_bDisplayInlineEditAllowed != 0;
    s.m_bAutoEditWhenOpeningOrder = page.m_bAutoEditWhenOpeningOrder != 0;
    s.m_bDisplayZeroShippedItems = page.m_bDisplayZeroShippedItems != 0;
    s.m_bDisplayOnlyIncludeSelectedLines = page.m_bDisplayOnlyIncludeSelectedLines != 0;
    g_nItemSelectionColour = page.m_nItemSelectionColour;
    g_bDisplaySortingCaseInsensitive = page.m_bDisplaySortingCaseInsensitive != 0;
    s.m_bUntickOnSearch = page.m_bUntickOnSearch != 0;
}

void CopyIn(const CMainWindowSettings& s, COtherOptions& page) {
    page.m_bOtherCustomersSameAddress = s.m_bOtherCustomersSameAddress;
    page.m_bOtherUniqueCustomer = s.m_bOtherUniqueCustomer;
    page.m_bOtherAutoPurgeOrders = s.m_bOtherAutoPurgeOrders;
    page.m_bOtherAutoPurgeProducts = s.m_bOtherAutoPurgeProducts;
    page.m_bDeleteOrdersStockUpdate = s.m_bDeleteOrdersStockUpdate;
    page.m_nOtherProductHoldsStock = s.m_nOtherProductHoldsStock != 0;
    page.m_bOtherOptionsUpdateStockOnPaid = s.m_bOtherOptionsUpdateStockOnPaid;
    page.m_bOtherOptionsLogStockInfo = s.m_bOtherOptionsLogStockInfo;
    page.m_bOtherOptionsStockInBatchesOnReport = s.m_bOtherOptionsStockInBatchesOnReport;
    page.m_bOtherOptionsStockUseCurrentStock = s.m_bOtherOptionsStockUseCurrentStock;
    page.m_bOtherOptionsAdjustStockOnlyUnShipped = s.m_bOtherOptionsAdjustStockOnlyUnShipped;
    page.m_bOtherUseWildCards = s.m_bOtherUseWildCards;
    page.m_bProductRemoteWebsiteStockAmazon = s.m_bProductRemoteWebsiteStockAmazon;
    page.m_bProductRemoteWebsiteStockEbay = s.m_bProductRemoteWebsiteStockEbay;
    page.m_bProductRemoteWebsiteStockMagento = s.m_bProductRemoteWebsiteStockMagento;
    page.m_bProductRemoteWebsiteStockShopify = s.m_bProductRemoteWebsiteStockShopify;
    page.m_bProductRemoteWebsiteStockMultSkus = s.m_bProductRemoteWebsiteStockMultSkus;
}

void CopyOut(const COtherOptions& page, CMainWindowSettings& s) {
    s.m_bOtherCustomersSameAddress = page.m_bOtherCustomersSameAddress != 0;
    s.m_bOtherUniqueCustomer = page.m_bOtherUniqueCustomer != 0;
    s.m_bOtherAutoPurgeOrders = page.m_bOtherAutoPurgeOrders != 0;
    s.m_bOtherAutoPurgeProducts = page.m_bOtherAutoPurgeProducts != 0;
    s.m_bDeleteOrdersStockUpdate = page.m_bDeleteOrdersStockUpdate != 0;
    s.m_nOtherProductHoldsStock = page.m_nOtherProductHoldsStock != 0 ? 1 : 0;
    s.m_bOtherOptionsUpdateStockOnPaid = page.m_bOtherOptionsUpdateStockOnPaid != 0;
    s.m_bOtherOptionsLogStockInfo = page.m_bOtherOptionsLogStockInfo != 0;
    s.m_bOtherOptionsStockInBatchesOnReport = page.m_bOtherOptionsStockInBatchesOnReport != 0;
    s.m_bOtherOptionsStockUseCurrentStock = page.m_bOtherOptionsStockUseCurrentStock != 0;
    s.m_bOtherOptionsAdjustStockOnlyUnShipped = page.m_bOtherOptionsAdjustStockOnlyUnShipped != 0;
    s.m_bOtherUseWildCards = page.m_bOtherUseWildCards != 0;
    s.m_bProductRemoteWebsiteStockAmazon = page.m_bProductRemoteWebsiteStockAmazon != 0;
    s.m_bProductRemoteWebsiteStockEbay = page.m_bProductRemoteWebsiteStockEbay != 0;
    s.m_bProductRemoteWebsiteStockMagento = page.m_bProductRemoteWebsiteStockMagento != 0;
    s.m_bProductRemoteWebsiteStockShopify = page.m_bProductRemoteWebsiteStockShopify != 0;
    s.m_bProductRemoteWebsiteStockMultSkus = page.m_bProductRemoteWebsiteStockMultSkus != 0;
}

void CopyIn(const CMainWindowSettings& s, CReportOptions& page) {
    page.m_bPickingIncludeOrders = s.m_bPickingIncludeOrders;
    page.m_bPickingIncludeTime = s.m_bPickingIncludeTime;
    page.m_bPickingListIncludeImages = s.m_bPickingListIncludeImages;
    page.m_bPickingListSelectSupplier = s.m_bPickingListSelectSupplier;
    page.m_bPickingListGroupBySKU = s.m_bPickingListGroupBySKU;
    page.m_bPickingCompact = s.m_bPickingCompact;
    page.m_bSalesIncludeOrders = s.m_bSalesIncludeOrders;
    page.m_bSalesIncludeTime = s.m_bSalesIncludeTime;
    page.m_bProfitIncludeOrders = s.m_bProfitIncludeOrders;
    page.m_bProfitIncludePandP = s.m_bProfitIncludePandP;
    page.m_strSalesGroupingName = s.m_strSalesGroupingName;
    page.m_strSalesGroupingSQL = s.m_strSalesGroupingSQL;
}

void CopyOut(const CReportOptions& page, CMainWindowSettings& s) {
    s.m_bPickingIncludeOrders = page.m_bPickingIncludeOrders != 0;
    s.m_bPickingIncludeTime = page.m_bPickingIncludeTime != 0;
    s.m_bPickingListIncludeImages = page.m_bPickingListIncludeImages != 0;
    s.m_bPickingListSelectSupplier = page.m_bPickingListSelectSupplier != 0;
    s.m_bPickingListGroupBySKU = page.m_bPickingListGroupBySKU != 0;
    s.m_bPickingCompact = page.m_bPickingCompact != 0;
    s.m_bSalesIncludeOrders = page.m_bSalesIncludeOrders != 0;
    s.m_bSalesIncludeTime = page.m_bSalesIncludeTime != 0;
    s.m_bProfitIncludeOrders = page.m_bProfitIncludeOrders != 0;
    s.m_bProfitIncludePandP = page.m_bProfitIncludePandP != 0;
    s.m_strSalesGroupingName = page.m_strSalesGroupingName;
    s.m_strSalesGroupingSQL = page.m_strSalesGroupingSQL;
}

}  // namespace

void CPellorisDlg::OnOptions() {
    try {
        SetOtherOptionsDialogs([](CWnd* parent) { CStockLogSettingsDlg(parent).DoModal(); },
                               [](CWnd* parent) { CAmazonProductOptionsDlg(parent).DoModal(); });
        // Fresh pages each time: a cancelled sheet leaves nothing behind, not even in the pages.
        CDisplayOptions display;
        COtherOptions other;
        CMacroOptionsPage printFields;
        CopyIn(*this, display);
        CopyIn(*this, other);
        printFields.m_nIncludeCountry = g_nIncludeCountryPrintName;
        printFields.m_nAddressWidth = g_nAddressBlockWidth;
        printFields.m_bEUFormat = g_bEUFormatForAddresses;
        // The documents' print options, loaded now so per-site values follow the current site.
        CReportOptionsPage invoice(CReportPrintOptions::Invoice());
        CReportOptionsPage packingList(CReportPrintOptions::PackingList());
        CReportOptionsPage purchaseOrder(CReportPrintOptions::PurchaseOrder());
        struct {
            CReportOptionsPage* page;
            int feature;
        } documents[] = {{&invoice, 0x200000}, {&packingList, 0x400000}, {&purchaseOrder, 0x20}};
        CPropertySheet sheet("Options", this);
        sheet.AddPage(&display);
        sheet.AddPage(&other);
        for (auto& d : documents) {
            if (!(m_nFeaturesAvailable & d.feature)) continue;
            d.page->m_bRetailValues = m_bOtherPricesIncludeVAT;
            d.page->m_bInvoiceAndPackingList = m_bPrintInvoiceAndPackList;
            sheet.AddPage(d.page);
            d.page->m_nPageNumber = sheet.GetPageIndex(d.page);
        }
        // The address page is the window's own, so Format Addresses uses what the page shows.
        CFormatAddressPage* address = (m_nFeaturesAvailable & 4) ? &FormatAddressPage() : nullptr;
        if (address) sheet.AddPage(address);
        sheet.AddPage(&printFields);
        // The company page is the window's own, reloaded whenever the site changes.
        CCompanyDetails* company = (m_nFeaturesAvailable2 & 8) ? &CompanyDetailsPage() : nullptr;
        if (company) {
            sheet.AddPage(company);
            company->m_nPageNumber = sheet.GetPageIndex(company);
        }
        CReportOptions& reports = ReportOptionsPage();
        CopyIn(*this, reports);
        const CReportsSettings confirmed = reports.m_settings;
        sheet.AddPage(&reports);
        // The tracking page is the window's own, as "&Track Orders Online" uses it.
        CTrackOptions& track = TrackOptionsPage();
        sheet.AddPage(&track);
        track.m_nPageNumber = sheet.GetPageIndex(&track);
        CShippingOptions shipping;
        CCourierOptions couriers;
        CopyShippingIn(shipping);
        sheet.AddPage(&couriers);
        sheet.AddPage(&shipping);
        couriers.m_nPageNumber = sheet.GetPageIndex(&couriers);
        shipping.m_nPageNumber = sheet.GetPageIndex(&shipping);
        display.m_nPageNumber = sheet.GetPageIndex(&display);
        other.m_nPageNumber = sheet.GetPageIndex(&other);
        if (address) address->m_nPageNumber = sheet.GetPageIndex(address);
        printFields.m_nPageNumber = sheet.GetPageIndex(&printFields);
        reports.m_nPageNumber = sheet.GetPageIndex(&reports);
        if (g_nOptionsLastActivePage >= 0 && g_nOptionsLastActivePage < sheet.GetPageCount())
            sheet.SetActivePage(g_nOptionsLastActivePage);
        if (sheet.DoModal() != IDOK) {
            // Between sheets the page keeps the values last confirmed.
            reports.m_settings = confirmed;
            return;
        }
        CopyOut(reports, *this);
        CopyShippingOut(shipping);
        CopyOut(display, *this);
        CopyOut(other, *this);
        // The two boxes every document page shows: a page where one was changed gives its value.
        const bool retail = m_bOtherPricesIncludeVAT, together = m_bPrintInvoiceAndPackList;
        for (auto& d : documents) {
            if ((d.page->m_bRetailValues != 0) != retail) m_bOtherPricesIncludeVAT = !retail;
            if ((d.page->m_bInvoiceAndPackingList != 0) != together) m_bPrintInvoiceAndPackList = !together;
        }
        g_nIncludeCountryPrintName = printFields.m_nIncludeCountry;
        g_nAddressBlockWidth = printFields.m_nAddressWidth;
        g_bEUFormatForAddresses = printFields.m_bEUFormat != 0;
        SaveSettings(FALSE);
        ApplyListFont();
        if (g_nItemSelectionColour) m_lstOrders.SetSelectionColor(static_cast<COLORREF>(g_nItemSelectionColour));
        QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
}

CFormatAddressPage& CPellorisDlg::FormatAddressPage() {
    if (!m_pFormatAddressPage) m_pFormatAddressPage = std::make_shared<CFormatAddressPage>();
    return *m_pFormatAddressPage;
}

CCompanyDetails& CPellorisDlg::CompanyDetailsPage() {
    if (!m_pCompanyDetails) m_pCompanyDetails = std::make_shared<CCompanyDetails>();
    return *m_pCompanyDetails;
}

CReportOptions& CPellorisDlg::ReportOptionsPage() {
    if (!m_pReportOptions) m_pReportOptions = std::make_shared<CReportOptions>();
    return *m_pReportOptions;
}

void CPellorisDlg::SetOptionPagesSite(CDatabaseConnection* connection) {
    try {
        // None: the current site's own connection.
        if (!connection || connection->IsOpen()) CPrintFieldStore().Load(connection);
        if (!connection || connection->IsOpen())
            CompanyDetailsPage().LoadFromDatabase(connection ? &connection->m_database : nullptr);
    } catch (...) {
        ReportCurrentException();
    }
}
