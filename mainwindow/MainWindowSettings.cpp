// CMainWindowSettings: load and save of the main window's settings.
#include "mainwindow/MainWindowSettings.h"

#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/AppBase.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/MainWindowGlobals.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/NumberedKey.h"
#include "mainwindow/OrderViews.h"

// Moves the main window's settings between the registry and memory, driven by tables of rows. A
// row ties a registry name to a member or a global, with its default and flags, so defaults,
// reading and writing walk the same tables and cannot drift apart. LoadSettings sets the site
// names first, because the archive rows are read under the current site's section, and then reads
// group by group. SaveSettings writes the groups back, saves the views and can drop them. A list
// of published windows decides where g_pMainWindow points.
CMainWindowSettings* g_pMainWindow = nullptr;

namespace {

using S = CMainWindowSettings;
using Target = std::variant<bool S::*, int S::*, CString S::*, bool*, int*, CString*>;

// Bits to be combined with |. A row without flags is read with its own default and written by
// WriteRows.
enum : unsigned {
    kSaved = 0,
    kNotSaved = 1,     // written where it changes
    // The write happens even when the value came from the default, so the registry holds an entry
    // after the first load.
    kWrittenBack = 2,  // written back at once when read
    // Only ReadRows looks at this bit. WriteRows uses the main product code for all its rows, so a
    // row with this flag needs kNotSaved as well.
    kPellorisKey = 4,  // under the product code 12 instead of 36
};

// One line of a settings table. The type held by target decides which of the two defaults counts.
struct Setting {
    const char* name;
    Target target;
    // Serves bool rows too, where any value but 0 means true.
    int intDefault;
    // For text rows a null pointer is not the same as "": null makes TextDefault work out a path
    // at run time. Rows of numbers and flags hold null here and never use it.
    const char* textDefault;
    unsigned flags;
};

Setting B(const char* name, bool S::*m, bool def, unsigned flags = kSaved) { return {name, m, def, nullptr, flags}; }
Setting I(const char* name, int S::*m, int def, unsigned flags = kSaved) { return {name, m, def, nullptr, flags}; }
Setting T(const char* name, CString S::*m, const char* def) { return {name, m, 0, def, kSaved}; }
Setting GB(const char* name, bool* g, bool def) { return {name, g, def, nullptr, kSaved}; }
Setting GI(const char* name, int* g, int def, unsigned flags = kSaved) { return {name, g, def, nullptr, flags}; }
Setting GT(const char* name, CString* g) { return {name, g, 0, "", kSaved}; }

// The position is the number in the registry name, so entry 0 belongs to "ShippingComments0". The
// table serves both ApplyDefaults and the read in LoadSettings; the last five comments start
// empty.
const char* const kCommentDefaults[kShippingCommentCount] = {
    "Great communication. A pleasure to do business with.",
    "Good buyer, prompt payment, valued customer, highly recommended.",
    "Thank you for an easy, pleasant transaction. Excellent buyer. A++++++.",
    "Quick response and fast payment. Perfect! THANKS!!",
    "Hope to deal with you again. Thank you.",
    "",
    "",
    "",
    "",
    "",
};

// The placeholder site name of switch C: seven characters with one that no
// folder name may hold, so no site of that name exists.
const char* const kChooseSitePlaceholder = "<NoSite";

// Each table is a function static, built on the first call, so a settings object constructed
// during static initialisation still finds it filled. The FeatureUpgrade rows are kNotSaved
// because SaveSettings writes those names itself, with 1 and not with the member's value.
const std::vector<Setting>& FeatureSettings() {
    static const std::vector<Setting> rows = {
        I("FeaturesAvailable", &S::m_nFeaturesAvailable, 7307262),
        I("FeatureUpgrade1", &S::m_nFeatureUpgrade1, 0, kNotSaved),
        I("FeatureUpgrade2", &S::m_nFeatureUpgrade2, 0, kNotSaved),
        I("FeaturesAvailable2", &S::m_nFeaturesAvailable2, 63),
        B("FeaturesSelect", &S::m_bFeaturesSelect, true, kNotSaved),
        I("FeatureUpgrade6", &S::m_nFeatureUpgrade6, 0, kNotSaved),
    };
    return rows;
}

// The ten shipping comments have no rows, since a row holds one slot and they form an array;
// ApplyDefaults, LoadSettings and SaveSettings loop over them instead. The courier rows point to
// globals, which ApplyDefaults leaves alone.
const std::vector<Setting>& ShippingSettings() {
    static const std::vector<Setting> rows = {
        B("ShippingRemoteEnabled", &S::m_bShippingRemoteEnabled, false),
        B("ShippingRemoteEnabled2", &S::m_bShippingRemoteEnabled2, false),
        B("ShippingRemoteEnabled2Wait", &S::m_bShippingRemoteEnabled2Wait, true),
        B("ShippingRemoteEnabled3", &S::m_bShippingRemoteEnabled3, false),
        B("ShippingRemoteEnabled4", &S::m_bShippingRemoteEnabled4, false),
        I("ShippingNextRemoteComment", &S::m_nShippingNextRemoteComment, 0),
        B("ShippingRemoteCommentEnabled", &S::m_bShippingRemoteCommentEnabled, false),
        GT("ShippingDefaultCourier", &g_strShippingDefaultCourier),
        GT("ShippingDefaultCourierInfo", &g_strShippingDefaultCourierInfo),
        GT("ShippingDefaultCourierNum", &g_strShippingDefaultCourierNum),
        B("ConfirmShipping", &S::m_bConfirmShipping, false),
        B("OutsideShipping", &S::m_bOutsideShipping, false),
    };
    return rows;
}

// From the website stock options to the timers of the filters group.
const std::vector<Setting>& ListSettings() {
    // Some values do not stay as read: LoadSettings sets UseStoredFilters to 0 and raises a
    // negative ShopToFilterOn to 0 after this table is through. The last two rows are written back
    // during the read and skipped on saving.
    static const std::vector<Setting> rows = {
        B("ProductRemoteWebsiteStockAmazon", &S::m_bProductRemoteWebsiteStockAmazon, false),
        B("ProductRemoteWebsiteStockEbay", &S::m_bProductRemoteWebsiteStockEbay, false),
        B("ProductRemoteWebsiteStockMagento", &S::m_bProductRemoteWebsiteStockMagento, false),
        B("ProductRemoteWebsiteStockShopify", &S::m_bProductRemoteWebsiteStockShopify, false),
        B("ProductRemoteWebsiteStockMultSkus", &S::m_bProductRemoteWebsiteStockMultSkus, true),
        B("AutoRefresh", &S::m_bAutoRefresh, false),
        B("AutoRefresh2", &S::m_bAutoRefresh2, false),
        I("DisplayDeletedOptions", &S::m_nDisplayDeletedOptions, 1),
        B("DisplayOrderRefunds", &S::m_bDisplayOrderRefunds, true),
        B("DeleteOrdersStockUpdate", &S::m_bDeleteOrdersStockUpdate, true),
        B("OtherOptionsUpdateStockOnPaid", &S::m_bOtherOptionsUpdateStockOnPaid, false),
        B("OtherOptionsLogStockInfo", &S::m_bOtherOptionsLogStockInfo, false),
        B("CentralisedIDs", &S::m_bCentralisedIDs, false),
        B("OtherOptionsStockInBatchesOnReport", &S::m_bOtherOptionsStockInBatchesOnReport, true),
        B("OtherOptionsStockUseCurrentStock", &S::m_bOtherOptionsStockUseCurrentStock, false),
        B("OtherOptionsAdjustStockOnlyUnShipped", &S::m_bOtherOptionsAdjustStockOnlyUnShipped, false),
        B("UntickOnSearch", &S::m_bUntickOnSearch, false),
        B("SetCheckWhenSelect", &S::m_bSetCheckWhenSelect, false),
        B("AutoEditWhenOpeningOrder", &S::m_bAutoEditWhenOpeningOrder, false),
        B("DisplayOnlyIncludeSelectedLines", &S::m_bDisplayOnlyIncludeSelectedLines, false),
        B("DisplayInlineEditAllowed", &S::m_bDisplayInlineEditAllowed, true),
        B("DisplayZeroShippedItems", &S::m_bDisplayZeroShippedItems, true),
        T("SalesGroupingName", &S::m_strSalesGroupingName, " Don't group orders"),
        T("SalesGroupingSQL", &S::m_strSalesGroupingSQL, ""),
        I("BackUpDatabaseOption", &S::m_nBackUpDatabaseOption, 0),
        B("MoveAllOrdersSelection", &S::m_bMoveAllOrdersSelection, false),
        B("MoveOverwriteOrders", &S::m_bMoveOverwriteOrders, false),
        T("MoveAllOrdersTo", &S::m_strMoveAllOrdersTo, ""),
        GI("IncludeCountryPrintName", &g_nIncludeCountryPrintName, 2),
        GI("AddressBlockWidth", &g_nAddressBlockWidth, 35),
        GB("EUFormatForAddresses", &g_bEUFormatForAddresses, false),
        T("DatabaseToRestoreFrom", &S::m_strDatabaseToRestoreFrom, ""),
        I("DateCriteria", &S::m_nDateCriteria, 4095),
        I("ShopTypeCriteria", &S::m_nShopTypeCriteria, 0),
        I("MasterDateCriteria", &S::m_nMasterDateCriteria, 121288),
        I("DateFormatToUse", &S::m_nDateFormatToUse, 0),
        B("ShowGrid", &S::m_bShowGrid, true),
        I("LastPageShown", &S::m_nLastPageShown, 0),
        B("AutomationIntegration", &S::m_bAutomationIntegration, true),
        T("ExportedCustomersFile", &S::m_strExportedCustomersFile, ""),
        T("ExportCustomerPasswordType", &S::m_strExportCustomerPasswordType, ""),
        T("ExportCustomerGroup", &S::m_strExportCustomerGroup, ""),
        I("ExportCustomerType", &S::m_nExportCustomerType, 0),
        I("ExportCustomerPaymentType", &S::m_nExportCustomerPaymentType, 0),
        I("ExportCustomerOrders", &S::m_nExportCustomerOrders, 0),
        I("ExportCustomerColour", &S::m_nExportCustomerColour, 0),
        B("ExportCustomerNoDupes", &S::m_bExportCustomerNoDupes, true),
        B("ExportCustomerAddMemo", &S::m_bExportCustomerAddMemo, false),
        I("UseStoredFilters", &S::m_nUseStoredFilters, 0),
        I("StoredFilter", &S::m_nStoredFilter, -1),
        I("UseSelectedPaidDate", &S::m_nUseSelectedPaidDate, 0),
        B("SettingsShowOnStartup", &S::m_bSettingsShowOnStartup, true),
        I("UseSelectedShipDate", &S::m_nUseSelectedShipDate, 0),
        I("ShopToFilterOn", &S::m_nShopToFilterOn, 0),
        T("ShopNameCriteria", &S::m_strShopNameCriteria, "All"),
        GI("MsgDelayWait", &g_nMsgDelayWait, 10, kNotSaved | kWrittenBack),
        B("GetSelectedItemsTotal", &S::m_bGetSelectedItemsTotal, true, kNotSaved | kWrittenBack | kPellorisKey),
    };
    return rows;
}

// From the backup options to the clean-up timer.
const std::vector<Setting>& OtherSettings() {
    // SettingsFileName has a null default, so TextDefault supplies its path.
    // DisplayOptionsShowTopOrders is raised to at least 1 after reading.
    static const std::vector<Setting> rows = {
        T("DBBPath", &S::m_strDBBPath, "."),
        B("DBBackupOrders", &S::m_bDBBackupOrders, true),
        B("DBBackupSettings", &S::m_bDBBackupSettings, true),
        I("DBMainDays", &S::m_nDBMainDays, 7),
        B("DBMainChanged", &S::m_bDBMainChanged, true),
        I("DBMainMode", &S::m_nDBMainMode, 0),
        B("DBMainZip", &S::m_bDBMainZip, false),
        T("SettingsFileName", &S::m_strSettingsFileName, nullptr),
        B("PickingIncludeTime", &S::m_bPickingIncludeTime, false),
        B("PickingListIncludeImages", &S::m_bPickingListIncludeImages, false),
        B("PickingListSelectSupplier", &S::m_bPickingListSelectSupplier, false),
        B("PickingListGroupBySKU", &S::m_bPickingListGroupBySKU, false),
        B("PickingCompact", &S::m_bPickingCompact, false),
        B("PickingIncludeOrders", &S::m_bPickingIncludeOrders, false),
        B("SalesIncludeTime", &S::m_bSalesIncludeTime, false),
        B("ProfitIncludePandP", &S::m_bProfitIncludePandP, false),
        B("SalesIncludeOrders", &S::m_bSalesIncludeOrders, false),
        B("ProfitIncludeOrders", &S::m_bProfitIncludeOrders, false),
        B("SalesIncludeProducts", &S::m_bSalesIncludeProducts, true),
        B("OtherCustomersSameAddress", &S::m_bOtherCustomersSameAddress, true),
        B("OtherAutoPurgeOrders", &S::m_bOtherAutoPurgeOrders, true),
        B("OtherUseWildCards", &S::m_bOtherUseWildCards, false),
        I("OtherProductHoldsStock", &S::m_nOtherProductHoldsStock, 0),
        B("OtherAutoPurgeProducts", &S::m_bOtherAutoPurgeProducts, true),
        B("OtherPricesIncludeVAT", &S::m_bOtherPricesIncludeVAT, false),
        B("PrintInvoiceAndPackList", &S::m_bPrintInvoiceAndPackList, false),
        I("DisplayOptionsShowTopOrders", &S::m_nDisplayOptionsShowTopOrders, 1000),
        B("DisplayOptionsShowTopOrdersOn", &S::m_bDisplayOptionsShowTopOrdersOn, false),
        GI("ItemSelectionColour", &g_nItemSelectionColour, 0),
        GB("DisplaySortingCaseInsensitive", &g_bDisplaySortingCaseInsensitive, false),
        GI("PIIInterval", &g_nPIIInterval, 300, kNotSaved | kWrittenBack),
    };
    return rows;
}

// Read under the site's section (step 9 of the load).
const std::vector<Setting>& ArchiveSettings() {
    // These rows are read twice, from two sections, but saved to one; see ReadArchiveSettings.
    static const std::vector<Setting> rows = {
        T("AutoArchiveTo", &S::m_strAutoArchiveTo, ""),
        I("AutoArchiveDate", &S::m_nAutoArchiveDate, 40),
        B("AutoArchiveOn", &S::m_bAutoArchiveOn, true),
        B("AutoArchiveOverWrite", &S::m_bAutoArchiveOverWrite, true),
        B("AutoArchiveNoAsk", &S::m_bAutoArchiveNoAsk, false),
        I("AutoArchiveDaysCheck", &S::m_nAutoArchiveDaysCheck, 7),
    };
    return rows;
}

// Tests the pointer and not the text, so a row with "" keeps its empty default. The path is built
// on each call rather than stored in the table.
CString TextDefault(const Setting& row) {
    if (row.textDefault) return row.textDefault;
    return GetProgramFilePath("Backup\\QW_TVLOSetings.vns");
}

// The resolved address of a row's value. SlotOf fills exactly one of the three pointers; callers
// test b, then i, and take t for granted after that.
struct Slot {
    bool* b = nullptr;
    int* i = nullptr;
    CString* t = nullptr;
};

// Turns a row into a plain address: a member pointer is bound to s, a global's address is passed
// on and s plays no part.
Slot SlotOf(const Setting& row, S& s) {
    Slot slot;
    std::visit(
        [&](auto p) {
            using P = decltype(p);
            // p is taken by value, so P is the bare pointer type. With auto& it would be a
            // reference type and none of these comparisons would match.
            if constexpr (std::is_same_v<P, bool S::*>) slot.b = &(s.*p);
            else if constexpr (std::is_same_v<P, int S::*>) slot.i = &(s.*p);
            else if constexpr (std::is_same_v<P, CString S::*>) slot.t = &(s.*p);
            else if constexpr (std::is_same_v<P, bool*>) slot.b = p;
            else if constexpr (std::is_same_v<P, int*>) slot.i = p;
            else slot.t = p;
        },
        row.target);
    return slot;
}

// Relies on the order of the alternatives in Target, where the three member pointers have the
// indexes 0 to 2. A new member type must go before bool*, and the 3 must grow with it.
bool IsMember(const Setting& row) { return row.target.index() < 3; }

void ApplyRowDefaults(const std::vector<Setting>& rows, S& s) {
    for (const Setting& row : rows) {
        // Globals are shared by all window objects, so constructing another one must not reset
        // them. They get their defaults only through ReadRows, when the registry has no value.
        if (!IsMember(row)) continue;
        Slot slot = SlotOf(row, s);
        if (slot.b) *slot.b = row.intDefault != 0;
        else if (slot.i) *slot.i = row.intDefault;
        else *slot.t = TextDefault(row);
    }
}

// Reads the rows; a row's default is its own, or (withCurrent) the value the
// slot holds already.
void ReadRows(CRegistryKey& reg, const std::vector<Setting>& rows, S& s, const CString& section,
              bool withCurrent = false) {
    // The default is taken from the slot before the slot is overwritten, so with withCurrent a
    // missing name leaves the value unchanged.
    for (const Setting& row : rows) {
        const int code = (row.flags & kPellorisKey) ? REG_PRODUCT_PELLORIS : REG_PRODUCT_TVLO;
        Slot slot = SlotOf(row, s);
        if (slot.b) {
            *slot.b = reg.ReadBool(code, section, row.name, withCurrent ? *slot.b : row.intDefault != 0);
            if (row.flags & kWrittenBack) reg.WriteBool(code, section, row.name, *slot.b);
        } else if (slot.i) {
            *slot.i = reg.ReadInt(code, section, row.name, withCurrent ? *slot.i : row.intDefault);
            if (row.flags & kWrittenBack) reg.WriteInt(code, section, row.name, *slot.i);
        } else {
            *slot.t = reg.ReadString(code, section, row.name, withCurrent ? *slot.t : TextDefault(row));
            if (row.flags & kWrittenBack) reg.WriteString(code, section, row.name, *slot.t);
        }
    }
}

void WriteRows(CRegistryKey& reg, const std::vector<Setting>& rows, S& s, const CString& section) {
    // Rows without kNotSaved are written whether or not they changed, so values that were only
    // defaults end up in the registry too.
    for (const Setting& row : rows) {
        if (row.flags & kNotSaved) continue;
        Slot slot = SlotOf(row, s);
        if (slot.b) reg.WriteBool(REG_PRODUCT_TVLO, section, row.name, *slot.b);
        else if (slot.i) reg.WriteInt(REG_PRODUCT_TVLO, section, row.name, *slot.i);
        else reg.WriteString(REG_PRODUCT_TVLO, section, row.name, *slot.t);
    }
}

CString CommentName(int n) { return NumberedKey("ShippingComments", n); }

// The main windows published, oldest first; g_pMainWindow is the last.
std::vector<CMainWindowSettings*>& PublishedWindows() {
    // Holds plain pointers and owns none of the windows. Publish keeps each window in it at most
    // once, and the destructor takes it out before the object is gone.
    static std::vector<CMainWindowSettings*> windows;
    return windows;
}

// Leaves m_bPublished of the listed windows set. Their later Unpublish finds nothing to erase and
// sets g_pMainWindow from whatever the list holds by then, null if it is empty.
void ResetMainWindowPointer() {
    PublishedWindows().clear();
    g_pMainWindow = nullptr;
}

// The constant exists for its initialiser, which registers the reset during static initialisation.
const bool kStateResetRegistered = RegisterProgramStateReset(ResetMainWindowPointer);

}  // namespace

// The members filled from the tables have no initialisers in the class, so they would be
// indeterminate without this call.
CMainWindowSettings::CMainWindowSettings() { ApplyDefaults(); }

// Unpublishing comes first, so g_pMainWindow no longer leads to this object when its views are
// deleted.
CMainWindowSettings::~CMainWindowSettings() {
    Unpublish();
    FreeViews();
}

// Erasing before appending moves a window that is already listed to the end instead of listing it
// twice: with A, B in the list, publishing A gives B, A.
void CMainWindowSettings::Publish() {
    auto& windows = PublishedWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    windows.push_back(this);
    m_bPublished = true;
    g_pMainWindow = this;
}

void CMainWindowSettings::Unpublish() {
    // An object that was never published, such as one loaded with a null window, must not disturb
    // the pointer.
    if (!m_bPublished) return;
    auto& windows = PublishedWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    m_bPublished = false;
    // With A, B, C listed, removing C hands the pointer to B, while removing A leaves it at C.
    g_pMainWindow = windows.empty() ? nullptr : windows.back();
}

// Covers the member rows, the shipping comments and the values that have no row. m_bDoNotSave, the
// batch selection count, the font texts and the loaded views keep what they hold.
void CMainWindowSettings::ApplyDefaults() {
    m_strRemoteDriveName.Empty();
    m_strRemotePath.Empty();
    ApplyRowDefaults(FeatureSettings(), *this);
    ApplyRowDefaults(ShippingSettings(), *this);
    for (int i = 0; i < kShippingCommentCount; ++i) m_strShippingComments[i] = kCommentDefaults[i];
    ApplyRowDefaults(ListSettings(), *this);
    ApplyRowDefaults(OtherSettings(), *this);
    ApplyRowDefaults(ArchiveSettings(), *this);
    m_nViewSortColumn = -99;
    m_nCurrentView = 0;
    m_nTheme = 0;
    m_bOtherUniqueCustomer = true;
}

// The values go into this object, while window is the one published; null publishes nothing.
// Publishing comes before the first read, so it holds even if reading fails.
void CMainWindowSettings::LoadSettings(CMainWindowSettings* window, int batchSelectionCount) {
    if (window) window->Publish();
    m_nBatchSelectionCount = batchSelectionCount;
    m_bOtherUniqueCustomer = true;
    try {
        // Each stage of the load sets the next code, so on an exception g_nErrorCode tells which
        // stage was running.
        g_nErrorCode = -113000;
        CRegistryKey reg;
        CString localSite = reg.ReadString(REG_PRODUCT_TVLO, "", "Last Site", "Website1");
        // The later choice wins: the saved site gives way to the batch site, and the placeholder
        // on the next line replaces both.
        if (RunOptions.bBatch && !RunOptions.strSite.IsEmpty()) localSite = RunOptions.strSite;
        if (RunOptions.bChooseSite) localSite = kChooseSitePlaceholder;
        SetLocalSiteName(localSite);
        m_strRemoteDriveName = reg.ReadString(REG_PRODUCT_TVLO, "", "Remote drive name", "");
        m_strRemotePath = reg.ReadString(REG_PRODUCT_TVLO, "", "Remote Path", "");
        SetRemoteSiteName(reg.ReadString(REG_PRODUCT_TVLO, "", "Last Remote Site", "Website1"));
        // In batch mode the saved choice is not read, and whatever is already set stays in force.
        if (!RunOptions.bBatch) SetUseLocalSites(reg.ReadBool(REG_PRODUCT_TVLO, "", "Use Local Sites", true));

        g_nErrorCode = -113001;
        ReadRows(reg, FeatureSettings(), *this, "");
        // A marker of 0, also the default for a missing one, means the upgrade has not been
        // recorded by a save yet, so its features are switched on once. A saved FeaturesAvailable
        // of 4 becomes 6 here and 38 after the next line. SaveSettings then stores 1 in the
        // markers, and a later choice to turn a feature off is respected.
        if (m_nFeatureUpgrade1 == 0) m_nFeaturesAvailable |= 2;
        if (m_nFeatureUpgrade2 == 0) m_nFeaturesAvailable |= 32;
        // One marker covers two bits here: a saved value of 1 becomes 21.
        if (m_nFeatureUpgrade6 == 0) m_nFeaturesAvailable2 |= 4 | 16;

        g_nErrorCode = -113002;
        ReadRows(reg, ShippingSettings(), *this, "");
        for (int i = 0; i < kShippingCommentCount; ++i)
            m_strShippingComments[i] = reg.ReadString(REG_PRODUCT_TVLO, "", CommentName(i), kCommentDefaults[i]);

        g_nErrorCode = -113003;
        ReadRows(reg, ListSettings(), *this, "");
        // The list always starts with the column-header filters in use; outside
        // batch mode the stored filter of switch F goes with them.
        m_nUseStoredFilters = 0;
        // Batch runs keep the condition, since there it comes from the command line.
        if (!RunOptions.bBatch) RunOptions.strStoredFilterCondition.Empty();

        g_nErrorCode = -113004;
        ReadRows(reg, OtherSettings(), *this, "");
        // A stored 0 or a negative number counts as 1.
        if (m_nDisplayOptionsShowTopOrders < 1) m_nDisplayOptionsShowTopOrders = 1;
        if (m_nShopToFilterOn < 0) m_nShopToFilterOn = 0;

        g_nErrorCode = -113005;
        // Needs the site names and the local or remote choice made at the start of the load,
        // because its section name is built from the current site.
        ReadArchiveSettings();

        g_nErrorCode = -113006;
        m_nViewSortColumn = reg.ReadInt(REG_PRODUCT_TVLO, "", "ViewSortColumn", -99);
        m_nCurrentView = std::max(0, reg.ReadInt(REG_PRODUCT_TVLO, "", "CurrentView", 0));
        // A view named in the run options takes precedence over the saved number, unless fast pick
        // is on. A name that is not found selects view 0, not the saved view.
        if (!RunOptions.bFastPick && !RunOptions.strView.IsEmpty()) {
            m_nCurrentView = 0;
            // The list is loaded into local objects just to find the position of the name;
            // m_pViews stays untouched and is filled by LoadViews.
            CIniCache user(TVLO_USER_FIELDS_FILE);
            CViewList list;
            list.Load(user);
            for (size_t v = 0; v < list.m_views.size(); ++v)
                if (list.m_views[v].strName == RunOptions.strView) {
                    m_nCurrentView = static_cast<int>(v);
                    // If two views share the name, the first one is taken.
                    break;
                }
        }
        // Before Windows 8 the saved theme is ignored and 0 is used.
        m_nTheme = IsWindows8OrLater() ? reg.ReadInt(REG_PRODUCT_TVLO, "", "Theme", 0) : 0;
    } catch (...) {
        // The exception ends here. Values read before it stay, and those not reached keep what
        // they held, which is the defaults for a new object.
        ReportCurrentException();
    }
}

// Six values, each settled on its own: the bare section is read first and the site's own section
// then overrides it.
void CMainWindowSettings::ReadArchiveSettings() {
    CRegistryKey reg;
    const CString site = GetCurrentSiteName();
    // The site's own section, falling back on the older one named by the bare site name.
    ReadRows(reg, ArchiveSettings(), *this, site);
    // Passing true makes the values just read the defaults. If the bare section holds 30 for
    // AutoArchiveDate and this one has no entry, the result is 30; an entry of 50 here gives 50;
    // with neither it is 40.
    ReadRows(reg, ArchiveSettings(), *this, "\\" + site, true);
}

// Writes in the same groups as the load. The first exception ends the writing, so values before it
// are stored and those after it, including the views, are not.
void CMainWindowSettings::SaveSettings(BOOL freeViews) {
    CBusyScope busy;
    g_bErrorFlag = FALSE;
    g_nErrorCode = -113010;
    // The flag suppresses only the writing; freeViews is still honoured below.
    if (!m_bDoNotSave) {
        try {
            CRegistryKey reg;
            // The placeholder of switch C names no site and is not kept.
            if (GetLocalSiteName() != kChooseSitePlaceholder)
                reg.WriteString(REG_PRODUCT_TVLO, "", "Last Site", GetLocalSiteName());
            reg.WriteString(REG_PRODUCT_TVLO, "", "Remote drive name", m_strRemoteDriveName);
            reg.WriteString(REG_PRODUCT_TVLO, "", "Remote Path", m_strRemotePath);
            reg.WriteString(REG_PRODUCT_TVLO, "", "Last Remote Site", GetRemoteSiteName());
            reg.WriteBool(REG_PRODUCT_TVLO, "", "Use Local Sites", GetUseLocalSites());
            WriteRows(reg, FeatureSettings(), *this, "");
            // Marks all six upgrades as done, so the next load does not force their feature bits
            // on again. Numbers 3 to 5 are written although no row reads them.
            for (int n = 1; n <= 6; ++n) {
                CString name;
                name.Format("%s%d", "FeatureUpgrade", n);
                reg.WriteInt(REG_PRODUCT_TVLO, "", name, 1);
            }
            g_nErrorCode = -113011;
            WriteRows(reg, ShippingSettings(), *this, "");
            // Empty comments are written as well, so a text the user has cleared does not come
            // back as its default.
            for (int i = 0; i < kShippingCommentCount; ++i)
                reg.WriteString(REG_PRODUCT_TVLO, "", CommentName(i), m_strShippingComments[i]);
            WriteRows(reg, ListSettings(), *this, "");
            WriteRows(reg, OtherSettings(), *this, "");
            reg.WriteBool(REG_PRODUCT_TVLO, "", "OtherUniqueCustomer", m_bOtherUniqueCustomer);
            reg.WriteString(REG_PRODUCT_TVLO, TVLO_SECTION_ORDER_VIEWS, "LFont", m_strLFont);
            reg.WriteString(REG_PRODUCT_TVLO, TVLO_SECTION_ORDER_VIEWS, "LSize", m_strLSize);
            reg.WriteString(REG_PRODUCT_TVLO, TVLO_SECTION_ORDER_VIEWS, "LWeight", m_strLWeight);
            g_nErrorCode = -113012;
            // Only the site's own section is written. Since it then holds all six values, the
            // older bare section no longer has a say for this site.
            WriteRows(reg, ArchiveSettings(), *this, "\\" + GetCurrentSiteName());
            reg.WriteInt(REG_PRODUCT_TVLO, "", "ViewSortColumn", m_nViewSortColumn);
            g_nErrorCode = -113013;
            // Comes last, after the settings themselves are stored.
            SaveViews();
        } catch (...) {
            ReportCurrentException();
        }
    }
    // Stands outside the try block, so the views are dropped after a failed or suppressed save
    // too.
    if (freeViews) FreeViews();
}

// Creates the views object on the first call and reuses it afterwards, so pointers to it stay
// valid across a reload until FreeViews.
int CMainWindowSettings::LoadViews() {
    if (!m_pViews) m_pViews = new COrderViews;
    return m_pViews->LoadViews(m_nCurrentView);
}

void CMainWindowSettings::SaveViews() {
    // If no views were ever loaded, or they have been freed, nothing is written.
    if (m_pViews) m_pViews->SaveViews();
}

void CMainWindowSettings::FreeViews() {
    delete m_pViews;
    // Clearing the pointer lets the destructor call this again after SaveSettings has freed the
    // views, and lets LoadViews start with a new object.
    m_pViews = nullptr;
}
