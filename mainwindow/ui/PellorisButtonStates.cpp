// The main window's control states: the processing buttons by the ticked rows, the current row and the feature
// masks, the filter controls by the filter mode, and the toolbar and menu commands by the feature masks.
#include "core/AutomationProgram.h"
#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "database/OrderRowData.h"
#include "database/SqlDialect.h"
#include "mainwindow/BackupStatusText.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/StoredFilters.h"
#include "mainwindow/ui/HideableControls.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/MenuBar.h"

namespace {

// Bits of "FeaturesAvailable" and "FeaturesAvailable2".
constexpr int kFeatureFormatAddresses = 4;
constexpr int kFeatureMarkPaid = 8;
constexpr int kFeatureDeleteOrders = 0x10;
constexpr int kFeatureLoggedOnUsers = 0x40;
constexpr int kFeatureEmail = 0x80;
constexpr int kFeatureShip = 0x100;
constexpr int kFeatureColourSetup = 0x4000;
constexpr int kFeatureInvoicesAndCouriers = 0x200000;
constexpr int kFeaturePackingLists = 0x400000;

// The toolbar's commands that a feature mask offers (the others are always on).
struct CommandFeature {
    UINT command;
    bool secondMask;  // "FeaturesAvailable2", else "FeaturesAvailable"
    int bit;
};
const CommandFeature kCommandFeatures[] = {
    {32842, false, 2},     {32783, false, 0x40000}, {32782, true, 16},
    {32794, false, 0x400}, {32793, false, 0x80000}, {32879, false, 0x200},
};

// Menu commands of a feature bit of "FeaturesAvailable", some only while an order is ticked (ids 0-ended).
struct MenuCommandFeature {
    int bit;
    bool ticked;
    UINT commands[8];
};
const MenuCommandFeature kMenuCommandFeatures[] = {
    {0x80000, false, {32871}},         // OnUpdateCustomizeCurrentView
    {0x40000, false, {32784, 35000}},  // OnUpdateExportError, OnUpdateChangeExportOptions
    {0x200, false, {32779}},           // OnUpdateSite
    {kFeatureInvoicesAndCouriers, true, {32785, 32801, 32902, 32905, 32906, 32922, 32923}},  // OnUpdateInvoice
    {kFeaturePackingLists, true, {32786, 32802}},                                            // OnUpdatePackingList
    {0x20000, true, {32787, 32836, 32837, 32838, 32839}},                                    // OnUpdatePrintPickingList
};

// The standard filters, shown and enabled while the stored filters are not in use.
const int kStandardFilterControls[] = {IDC_STATUS_LABEL,      IDC_STATUS_COMBO,    IDC_HIGHLIGHT_LABEL,
                                       IDC_HIGHLIGHT_COMBO,   IDC_HIGHLIGHT_SETUP, IDC_DATE_LABEL,
                                       IDC_DATE_CHOICE_COMBO, IDC_DATE_SETUP,      IDC_SHOP_LABEL,
                                       IDC_SHOP_SETUP,        IDC_SHOP_COMBO};

// Controls of the template that no feature of this window uses.
const int kUnusedControls[] = {1528, 1529, 1530, 1531, 1532, 1533, 1534, 1537, 1087, 1088, 1504, 1023};

}  // namespace

bool CPellorisDlg::IsFeatureOn(int bit, bool secondMask) const {
    return ((secondMask ? m_nFeaturesAvailable2 : m_nFeaturesAvailable) & bit) != 0;
}

bool CPellorisDlg::IsCommandEnabled(UINT commandId) {
    if (commandId == 32882) return !IsAutomationProgramRunning();
    // The profit report: a ticked order and "Print& Orders".
    if (commandId == 32855 || commandId == 32856)
        return IsFeatureOn(0x20000, false) && GetTickedOrderIds(nullptr, false);
    // Click & Drop: retrieving for the exported orders while some wait, for the ticked orders while one is ticked.
    if (commandId == 32974) return !ReadFileText(GetProgramFilePath("QW_CADOrders.blk")).IsEmpty();
    if (commandId == 32975) return GetTickedOrderIds(nullptr, false);
    // Menu items whose text tells when the thing was last done.
    if (commandId == 32840)
        SetMenuBarItemText(this, commandId, GetLastBackupText("&Save Settings (last saved : %s)", 2));
    // Print setup: while one of its pages' features is chosen.
    if (commandId == 32788)
        return IsFeatureOn(0x200000) || IsFeatureOn(0x400000) || IsFeatureOn(0x20) || IsFeatureOn(1, true);
    for (const CommandFeature& f : kCommandFeatures)
        if (f.command == commandId) return IsFeatureOn(f.bit, f.secondMask);
    for (const MenuCommandFeature& f : kMenuCommandFeatures)
        for (UINT id : f.commands)
            if (id != 0 && id == commandId)
                return IsFeatureOn(f.bit) && (!f.ticked || GetTickedOrderIds(nullptr, false));
    if (commandId == 32991) return IsMySqlMode() != FALSE;
    // A new order: "Ch&ange Customer Details" and "Change O&rder Details" both.
    if (commandId == 32778) return IsFeatureOn(0x800) && IsFeatureOn(0x1000);
    // Products from order lines and files: "Manag&e Products", the lines of a ticked order.
    if (commandId == 32857) return IsFeatureOn(2) && GetTickedOrderIds(nullptr, false);
    if (commandId == 32859) return IsFeatureOn(2);
    return true;
}

void CPellorisDlg::EnableToolbarFeatures() {
    if (!m_toolBar.GetSafeHwnd()) return;
    for (const CommandFeature& f : kCommandFeatures)
        m_toolBar.EnableButton(f.command, IsFeatureOn(f.bit, f.secondMask) ? TRUE : FALSE);
}

void CPellorisDlg::OnSearchTextChange() { UpdateButtonTexts(); }

void CPellorisDlg::UpdateButtonTexts() {
    if (m_bQuerying) return;
    CBusyScope busy;
    auto show = [this](int id, bool shown) {
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    auto enable = [this](int id, bool enabled) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enabled ? TRUE : FALSE);
    };
    for (int id : {IDC_EMAIL_TEMPLATE_COMBO, IDC_SEND_EMAIL, IDC_STATUS_TEXT2, IDC_STATUS_MORE}) show(id, true);
    // The dialog text file read once for every control it may hide.
    CIniCache dialogTexts(TVLO_DIALOG_TEXT_FILE);
    for (int id : kHideableControls) show(id, !IsControlHidden(static_cast<UINT>(id), dialogTexts));
    const bool stored = m_nUseStoredFilters != 0;
    enable(IDC_ORDER_LIST, true);

    const bool active = GetTickedOrderIds(nullptr, false);
    const int row = m_nCurrentRow;
    int image = -1;
    const COrderRowData* data = nullptr;
    if (row >= 0 && row < m_lstOrders.GetItemCount()) {
        LVITEM item;
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        if (m_lstOrders.GetItem(&item)) image = item.iImage;
        data = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(row));
    }
    enable(IDC_ADVANCED, active);
    enable(IDC_PRINT_PICKING_LIST, active);
    enable(IDC_FORMAT_ADDRESSES, active && IsFeatureOn(kFeatureFormatAddresses));
    enable(IDC_DELETE_ORDERS, active && IsFeatureOn(kFeatureDeleteOrders));
    enable(IDC_SEND_EMAIL, active && IsFeatureOn(kFeatureEmail));
    enable(IDC_EMAIL_TEMPLATE_COMBO, active && IsFeatureOn(kFeatureEmail));
    for (int id : {IDC_PRINT_INVOICE, IDC_SEND_TO_COURIER, IDC_PRINT_LABELS})
        enable(id, active && IsFeatureOn(kFeatureInvoicesAndCouriers));
    enable(IDC_PRINT_PACKING_LIST, active && IsFeatureOn(kFeaturePackingLists));
    enable(IDC_ADVANCED_SETUP, true);
    SetDlgItemText(IDC_DELETE_ORDERS, image == 2 ? "Un&Delete Orders" : "&Delete Orders");

    // Paid and shipped: the caption by the current row, the date of its own only where the row is not yet so.
    const bool paying = active && IsFeatureOn(kFeatureMarkPaid);
    const bool paid = data && data->m_nPaymentStatus == 10;
    enable(IDC_MARK_PAID, paying);
    SetDlgItemText(IDC_MARK_PAID, paid ? "&Mark as UnPaid" : "&Mark as Paid");
    show(IDC_USE_PAID_DATE, !paid && paying && !IsControlHidden(IDC_USE_PAID_DATE, dialogTexts));
    show(IDC_PAID_DATE, !paid && paying && !IsControlHidden(IDC_PAID_DATE, dialogTexts));
    enable(IDC_PAID_DATE, IsDlgButtonChecked(IDC_USE_PAID_DATE) != 0);
    enable(IDC_USE_PAID_DATE, active);
    const bool shipping = active && IsFeatureOn(kFeatureShip);
    const bool shipped = image == 1;
    enable(IDC_SHIP_ORDERS, shipping);
    SetDlgItemText(IDC_SHIP_ORDERS, shipped ? "Unshi&p Orders" : "&Ship Orders");
    show(IDC_USE_SHIP_DATE, !shipped && shipping);
    show(IDC_SHIP_DATE, !shipped && shipping && !IsControlHidden(IDC_SHIP_DATE, dialogTexts));
    enable(IDC_SHIP_DATE, IsDlgButtonChecked(IDC_USE_SHIP_DATE) != 0);
    enable(IDC_USE_SHIP_DATE, active);

    // The filters: the stored ones or the standard ones, never both.
    show(IDC_VIEW_SETUP, true);
    const int filters = m_storedFilters.m_nCount;
    for (int id : {IDC_FILTER_LABEL, IDC_STORED_FILTER_COMBO, IDC_NEW_FILTER, IDC_EDIT_FILTER, IDC_DELETE_FILTER})
        show(id, stored);
    enable(IDC_STORED_FILTER_COMBO, filters > 0);
    enable(IDC_EDIT_FILTER, filters > 0);
    enable(IDC_NEW_FILTER, filters < kMaxStoredFilters);
    enable(IDC_DELETE_FILTER, filters > 0);
    for (int id : kStandardFilterControls) {
        show(id, !stored);
        enable(id, !stored);
    }
    show(IDC_HIGHLIGHT_SETUP, !stored && IsFeatureOn(kFeatureColourSetup));
    enable(IDC_LOGGED_ON_USERS, IsFeatureOn(kFeatureLoggedOnUsers));
    UpdateFilterRow();
    for (int id : {IDC_HEADER_HINT, IDC_USE_STANDARD_FILTERS, IDC_USE_STORED_FILTERS}) show(id, true);
    for (int id : kUnusedControls) show(id, false);
    SetOrderCountText("");
}
