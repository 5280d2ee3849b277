// The main window's Options command: the options sheet with the order display, other,
// GDPR, address, print field, company, reports, tracking, courier and shipping pages over the
// window's settings, saved after OK.
#include "commands/ui/GdprOptionsPage.h"
#include "connectors/amazon/ui/AmazonProductOptionsDlg.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/MainWindowGlobals.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "couriers/framework/ui/TrackOptions.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "database/DatabaseConnection.h"
#include "database/ViewField.h"
#include "email/ui/EmailCustomersPage.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/CompanyDetailsPage.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "mainwindow/ui/SetupWizardPages.h"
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

// The CopyIn and CopyOut overloads carry values between the window's settings and one options
// page, and the page type picks the overload. CopyIn fills the page before its sheet is shown, and
// CopyOut runs after an OK and in no other case, so a value has to stand in both halves of its
// pair to be editable.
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
    // The selection colour and the case rule for sorting are globals and not members of the
    // settings. This copy therefore also depends on process-wide state, and CopyOut writes both
    // back there.
    page.m_nItemSelectionColour = g_nItemSelectionColour;
    page.m_bDisplaySortingCaseInsensitive = g_bDisplaySortingCaseInsensitive;
    page.m_bUntickOnSearch = s.m_bUntickOnSearch;
    // The map is emptied first, so a page that is filled twice holds no names from the earlier set
    // of views.
    page.m_fieldListUse.RemoveAll();
    // Without views the page keeps an empty map; everything above is already filled in by then.
    if (!s.m_pViews) return;
    for (int i = 0; i < s.m_pViews->m_arrFields.GetSize(); ++i) {
        const CViewField* field = s.m_pViews->m_arrFields[i];
        // The map goes from field name to list id as text, so a field with id 12 is stored as
        // "12". Null fields and ids of 0 or below are left out, and when two fields share a name
        // the later one wins.
        if (field && field->m_nListID > 0)
            page.m_fieldListUse.SetAt(field->m_sName, FormatClassic("%d", static_cast<int>(field->m_nListID)));
    }
}

// The page keeps its tick boxes as integers and the settings keep bool, hence the comparisons with
// 0. The field map is input for the page and has no way back here.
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
    // These two take effect for every user of the globals as soon as they are assigned. OnOptions
    // must therefore have taken its "before" snapshot by now.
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
    // The setting is a number but the page shows a tick box, so any value other than 0 appears
    // ticked. CopyOut gives back just 0 or 1: a stored 2 is shown as ticked and returns as 1 after
    // an OK.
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

// The page filled here is the window's lasting object, so these assignments also replace whatever
// an earlier sheet left in the same members.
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

namespace {

// The pages of the sheet in their order: the feature bit that lets a page in (0 always; second: of
// "FeaturesAvailable2") and the page, made by the command (none: the page is left out).
struct OptionsPageEntry {
    int order;
    // A mask tested with a bitwise and: one shared bit is enough to let the page in, and 0 skips
    // the test.
    int feature;
    bool second;
    // Not owned. The page is either a local of OnOptions or an object held by the window, and it
    // must outlive the sheet it is added to.
    CPropertyPage* page;
};

// The settings whose change makes the list be read again.
struct ListShape {
    // The number, the flags and the strings are compared as plain values. A setting added to this
    // struct joins the comparison by itself through the defaulted operator, but ShapeOf must be
    // extended to fill it.
    int deleted;
    bool lines, refunds, caseInsensitive, topOn;
    int top;
    CString font, size;
    bool operator==(const ListShape&) const = default;
};

// The values are matched to the members of ListShape by position. Swapping two neighbouring flags
// here or there would still compile and would put each value under the other's name. One value
// comes from a global, so the result describes the moment of the call and not just the object
// passed in.
ListShape ShapeOf(const CMainWindowSettings& s) {
    return {s.m_nDisplayDeletedOptions,
            s.m_bDisplayOnlyIncludeSelectedLines,
            s.m_bDisplayOrderRefunds,
            g_bDisplaySortingCaseInsensitive,
            s.m_bDisplayOptionsShowTopOrdersOn,
            s.m_nDisplayOptionsShowTopOrders,
            s.m_strLFont,
            s.m_strLSize};
}

// Used by both the Options sheet and the separate Backup Options sheet, which show the same page
// object. Filling it before each showing wipes out edits that a cancelled sheet left in it.
void CopyIn(const CMainWindowSettings& s, CBackupOptions& page) {
    page.m_bBackupOrders = s.m_bDBBackupOrders;
    page.m_bBackupSettings = s.m_bDBBackupSettings;
    page.m_nDays = s.m_nDBMainDays;
    page.m_bOnlyChanged = s.m_bDBMainChanged;
    page.m_nMode = s.m_nDBMainMode;
    page.m_bZip = s.m_bDBMainZip;
    page.m_strBackupFolder = s.m_strDBBPath;
    page.m_strSettingsFile = s.m_strSettingsFileName;
}

// Days and mode are passed on as the page holds them, with no range check at this point.
void CopyOut(const CBackupOptions& page, CMainWindowSettings& s) {
    s.m_bDBBackupOrders = page.m_bBackupOrders != 0;
    s.m_bDBBackupSettings = page.m_bBackupSettings != 0;
    s.m_nDBMainDays = page.m_nDays;
    s.m_bDBMainChanged = page.m_bOnlyChanged != 0;
    s.m_nDBMainMode = page.m_nMode;
    s.m_bDBMainZip = page.m_bZip != 0;
    s.m_strDBBPath = page.m_strBackupFolder;
    s.m_strSettingsFileName = page.m_strSettingsFile;
}

// The settings an OK writes at once; the others are written with the window's settings.
void WriteAtOnce(const CMainWindowSettings& s) {
    // The values are read from the settings and not from the pages, so the CopyOut calls have to
    // come first; otherwise the old values would be written again.
    CRegistryKey reg;
    const struct {
        const char* name;
        bool value;
    } flags[] = {{"SetCheckWhenSelect", s.m_bSetCheckWhenSelect},
                 {"AutoEditWhenOpeningOrder", s.m_bAutoEditWhenOpeningOrder},
                 {"OtherOptionsLogStockInfo", s.m_bOtherOptionsLogStockInfo},
                 {"OtherCustomersSameAddress", s.m_bOtherCustomersSameAddress},
                 {"OtherUniqueCustomer", s.m_bOtherUniqueCustomer},
                 {"ProductRemoteWebsiteStockAmazon", s.m_bProductRemoteWebsiteStockAmazon},
                 {"ProductRemoteWebsiteStockEbay", s.m_bProductRemoteWebsiteStockEbay},
                 {"ProductRemoteWebsiteStockMagento", s.m_bProductRemoteWebsiteStockMagento},
                 {"ProductRemoteWebsiteStockShopify", s.m_bProductRemoteWebsiteStockShopify},
                 {"ProductRemoteWebsiteStockMultSkus", s.m_bProductRemoteWebsiteStockMultSkus},
                 {"OtherAutoPurgeOrders", s.m_bOtherAutoPurgeOrders},
                 {"OtherAutoPurgeProducts", s.m_bOtherAutoPurgeProducts},
                 {"OtherUseWildCards", s.m_bOtherUseWildCards},
                 {"OtherOptionsStockInBatchesOnReport", s.m_bOtherOptionsStockInBatchesOnReport},
                 {"OtherOptionsStockUseCurrentStock", s.m_bOtherOptionsStockUseCurrentStock},
                 {"OtherOptionsAdjustStockOnlyUnShipped", s.m_bOtherOptionsAdjustStockOnlyUnShipped},
                 {"OutsideShipping", s.m_bOutsideShipping},
                 {"ShippingRemoteEnabled2Wait", s.m_bShippingRemoteEnabled2Wait}};
    // Each flag is stored as the number 1 or 0 under its own name, with no section given.
    for (const auto& f : flags) reg.WriteInt(REG_PRODUCT_TVLO, "", f.name, f.value ? 1 : 0);
    // Written apart from the table because it is an integer setting; after CopyOut it is 0 or 1 as
    // well.
    reg.WriteInt(REG_PRODUCT_TVLO, "", "OtherProductHoldsStock", s.m_nOtherProductHoldsStock);
}

}  // namespace

// Runs in three stages: fill the pages from the window's settings and globals, show the sheet, and
// after an OK copy everything back, store it and refresh the list if its shape changed. Cancel
// leaves before any CopyOut, which is what keeps the window's settings untouched.
void CPellorisDlg::OnOptions() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1140;
        // Moving the focus to the list makes the control that had it lose it, so that control's
        // focus handling has run before the date boxes are taken.
        m_lstOrders.SetFocus();
        TakeDateBoxes();
        // Both functions capture nothing and build their dialog on each call, so they stay valid
        // after this method has returned.
        SetOtherOptionsDialogs([](CWnd* parent) { CStockLogSettingsDlg(parent).DoModal(); },
                               [](CWnd* parent) { CAmazonProductOptionsDlg(parent).DoModal(); });
        // Fresh pages each time: a cancelled sheet leaves nothing behind, not even in the pages.
        CDisplayOptions display;
        COtherOptions other;
        CMacroOptionsPage printFields;
        CopyIn(*this, display);
        CopyIn(*this, other);
        // These three values are globals outside the settings class, so no CopyIn overload covers
        // them; they are taken back by hand after the OK.
        printFields.m_nIncludeCountry = g_nIncludeCountryPrintName;
        printFields.m_nAddressWidth = g_nAddressBlockWidth;
        printFields.m_bEUFormat = g_bEUFormatForAddresses;
        // The documents' print options, loaded now so per-site values follow the current site.
        CReportOptionsPage invoice(CReportPrintOptions::Invoice());
        CReportOptionsPage packingList(CReportPrintOptions::PackingList());
        CReportOptionsPage purchaseOrder(CReportPrintOptions::PurchaseOrder());
        // The same three pages are walked three times: to fill the shared boxes, to number the
        // pages and to take the boxes back. A further document page has to be added here as well
        // as to the table of pages.
        CReportOptionsPage* documents[] = {&invoice, &packingList, &purchaseOrder};
        for (CReportOptionsPage* page : documents) {
            // All three pages start with the same two values. That common start is what lets the
            // code after the OK recognise the page on which a box was changed.
            page->m_bRetailValues = m_bOtherPricesIncludeVAT;
            page->m_bInvoiceAndPackingList = m_bPrintInvoiceAndPackList;
        }
        CShippingOptions shipping;
        CCourierOptions couriers;
        CopyShippingIn(shipping);
        CEmailCustomersPage email;
        email.SetSiteName(GetCurrentSiteName());
        email.m_nCurrentTemplate = m_nEmailTemplate;
        // The database maintenance page is the window's own object, its eight values handed in and taken back.
        CBackupOptions& backup = BackupOptionsPage();
        // The object survives between sheets and may still hold the edits of a cancelled one, so
        // it is filled again each time.
        CopyIn(*this, backup);
        CReportOptions& reports = ReportOptionsPage();
        CopyIn(*this, reports);
        // A copy by value, taken after CopyIn and before the sheet can change anything. It is the
        // state put back on Cancel.
        const CReportsSettings confirmed = reports.m_settings;
        // The address, company and tracking pages are the window's own (Format Addresses and Track Orders
        // Online use what they show).
        const OptionsPageEntry pages[] = {
            {1, 0, false, &display},
            {2, 0, false, &other},
            {3, 0, false, &shipping},
            {4, 0, false, &GdprOptionsPage()},
            {5, 0, false, &couriers},
            {6, 0x200000, false, &invoice},
            {7, 0x400000, false, &packingList},
            {8, 0x20, false, &purchaseOrder},
            {9, 4, false, &FormatAddressPage()},
            {10, 0x80, false, &email},
            {11, 1, true, &printFields},
            {12, 2, true, nullptr},  // further options
            {13, 8, true, &CompanyDetailsPage()},
            {14, 0, false, &backup},
            {15, 0, false, &reports},
            {16, 0, false, &TrackOptionsPage()},
        };
        // Declared after the local pages and so destroyed before them, which means the sheet never
        // holds pointers to dead pages.
        CPropertySheet sheet("Options", this);
        // Pages are added in the order of the array, so a page's place in the sheet depends on
        // which of the earlier entries were let in.
        for (const OptionsPageEntry& entry : pages) {
            if (!entry.page) continue;
            // The second flag chooses the feature word, and the mask is then tested in it. The
            // invoice page needs bit 21 (0x200000) of the first word, while the print field page
            // needs bit 0 (1) of the second.
            if (entry.feature && !((entry.second ? m_nFeaturesAvailable2 : m_nFeaturesAvailable) & entry.feature))
                continue;
            sheet.AddPage(entry.page);
        }
        // Each page that shows its place among the pages is told it.
        display.m_nPageNumber = sheet.GetPageIndex(&display);
        other.m_nPageNumber = sheet.GetPageIndex(&other);
        shipping.m_nPageNumber = sheet.GetPageIndex(&shipping);
        couriers.m_nPageNumber = sheet.GetPageIndex(&couriers);
        GdprOptionsPage().m_nPageNumber = sheet.GetPageIndex(&GdprOptionsPage());
        for (CReportOptionsPage* page : documents) page->m_nPageNumber = sheet.GetPageIndex(page);
        FormatAddressPage().m_nPageNumber = sheet.GetPageIndex(&FormatAddressPage());
        printFields.m_nPageNumber = sheet.GetPageIndex(&printFields);
        CompanyDetailsPage().m_nPageNumber = sheet.GetPageIndex(&CompanyDetailsPage());
        reports.m_nPageNumber = sheet.GetPageIndex(&reports);
        TrackOptionsPage().m_nPageNumber = sheet.GetPageIndex(&TrackOptionsPage());
        // The number of pages varies with the features, from 8 to 15, so a remembered index may
        // not exist in this sheet. An index of 12 with 8 pages is ignored and the sheet opens on
        // its default page.
        if (g_nOptionsLastActivePage >= 0 && g_nOptionsLastActivePage < sheet.GetPageCount())
            sheet.SetActivePage(g_nOptionsLastActivePage);
        if (sheet.DoModal() != IDOK) {
            // Between sheets the page keeps the values last confirmed.
            reports.m_settings = confirmed;
            // The return below skips the call at the end of the method, so the button texts are
            // brought up to date here too.
            UpdateButtonTexts();
            return;
        }
        // An index below 0 means the email page was not let in. The templates are then neither
        // reloaded nor is the combo filled again, since nobody could have edited them in this
        // sheet.
        if (sheet.GetPageIndex(&email) >= 0) {
            const int chosen = email.GetSelectedTemplate();
            m_emailTemplates.LoadTemplates();
            // Any negative choice is passed on as plain -1.
            FillEmailTemplateCombo(chosen >= 0 ? chosen : -1);
        }
        // Must be taken before the CopyOut calls, which overwrite both the members and the global
        // that it reads. Taken later, it would equal the second snapshot and the list would not be
        // read again.
        const ListShape before = ShapeOf(*this);
        CopyOut(reports, *this);
        CopyShippingOut(shipping);
        CopyOut(display, *this);
        CopyOut(other, *this);
        CopyOut(backup, *this);
        // The two boxes every document page shows: a page where one was changed gives its value.
        const bool retail = m_bOtherPricesIncludeVAT, together = m_bPrintInvoiceAndPackList;
        // Each page is compared with the values from before the sheet and not with the members
        // being changed. If retail was false and only the packing list page was ticked, that page
        // sets the member to true; the purchase order page still holds false, equals the old value
        // and so does not undo it. Two pages changed alike give the same result.
        for (CReportOptionsPage* page : documents) {
            if ((page->m_bRetailValues != 0) != retail) m_bOtherPricesIncludeVAT = !retail;
            if ((page->m_bInvoiceAndPackingList != 0) != together) m_bPrintInvoiceAndPackList = !together;
        }
        g_nIncludeCountryPrintName = printFields.m_nIncludeCountry;
        g_nAddressBlockWidth = printFields.m_nAddressWidth;
        g_bEUFormatForAddresses = printFields.m_bEUFormat != 0;
        // Stands after all the copying so that the registry receives the new values.
        WriteAtOnce(*this);
        const ListShape after = ShapeOf(*this);
        // The font entries are written only when font or size differ. The weight is not compared,
        // but it is stored along with them so that the three entries belong together.
        if (before.font != after.font || before.size != after.size) {
            CRegistryKey reg;
            reg.WriteString(REG_PRODUCT_TVLO, TVLO_SECTION_ORDER_VIEWS, "LSize", m_strLSize);
            reg.WriteString(REG_PRODUCT_TVLO, TVLO_SECTION_ORDER_VIEWS, "LWeight", m_strLWeight);
            reg.WriteString(REG_PRODUCT_TVLO, TVLO_SECTION_ORDER_VIEWS, "LFont", m_strLFont);
            ApplyListFont();
        }
        // A colour of 0 makes no call and leaves the list with the colour it has.
        if (g_nItemSelectionColour) m_lstOrders.SetSelectionColor(static_cast<COLORREF>(g_nItemSelectionColour));
        // The list is queried at most once, after font and colour are in place. Raising the number
        // of top orders from 100 to 200 causes a query; changing only the automatic refresh does
        // not.
        if (!(before == after)) QueryOrderList();
    } catch (...) {
        ReportCurrentException();
    }
    // Reached after an OK and also after a reported exception, so the buttons match whatever
    // settings were copied before the failure.
    UpdateButtonTexts();
}

// Made on first use and then kept, as with the other page getters below. Callers get a reference
// to the object the window holds, so they must not delete it or keep it beyond the window.
CBackupOptions& CPellorisDlg::BackupOptionsPage() {
    if (!m_pBackupOptions) m_pBackupOptions = std::make_shared<CBackupOptions>();
    return *m_pBackupOptions;
}

// Shows the backup page alone, with the same object and the same copying as the Options sheet. On
// Cancel the edits stay in the page but not in the settings, and the next CopyIn replaces them.
void CPellorisDlg::OnBackupOptions() {
    CBusyScope busy;
    try {
        g_nErrorCode = -17137;
        CBackupOptions& page = BackupOptionsPage();
        CopyIn(*this, page);
        CPropertySheet sheet("Backup Options", this);
        sheet.AddPage(&page);
        if (sheet.DoModal() == IDOK) CopyOut(page, *this);
    } catch (...) {
        ReportCurrentException();
    }
}

CGRPROptions& CPellorisDlg::GdprOptionsPage() {
    if (!m_pGdprOptions) m_pGdprOptions = std::make_shared<CGRPROptions>();
    return *m_pGdprOptions;
}

CFormatAddressPage& CPellorisDlg::FormatAddressPage() {
    if (!m_pFormatAddressPage) m_pFormatAddressPage = std::make_shared<CFormatAddressPage>();
    return *m_pFormatAddressPage;
}

// SetOptionPagesSite also comes through here, so the page may be created and loaded before any
// sheet has been opened.
CCompanyDetails& CPellorisDlg::CompanyDetailsPage() {
    if (!m_pCompanyDetails) m_pCompanyDetails = std::make_shared<CCompanyDetails>();
    return *m_pCompanyDetails;
}

// Because this object lasts, OnOptions has to put its settings back by hand after a Cancel.
CReportOptions& CPellorisDlg::ReportOptionsPage() {
    if (!m_pReportOptions) m_pReportOptions = std::make_shared<CReportOptions>();
    return *m_pReportOptions;
}

// Loads the print fields and the company details for a site. A null connection stands for the
// current site, while one that is given but not open loads nothing and leaves the page with its
// earlier values.
void CPellorisDlg::SetOptionPagesSite(CDatabaseConnection* connection) {
    try {
        // None: the current site's own connection.
        if (!connection || connection->IsOpen()) CPrintFieldStore().Load(connection);
        // The null is passed on as a null database. An exception while the print fields load skips
        // this step, as both share one try block.
        if (!connection || connection->IsOpen())
            CompanyDetailsPage().LoadFromDatabase(connection ? &connection->m_database : nullptr);
    } catch (...) {
        // The failure is reported here and does not reach the caller, who gets no sign of it.
        ReportCurrentException();
    }
}
