// The main window's look as it starts: the wait window while its settings
// load, the tool tips of its buttons and the order list's font.
#include <cstdlib>
#include <cstring>

#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/ui/MessageWindow.h"
#include "core/ui/OrderListFont.h"
#include "database/DatabaseInfo.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/Gdi.h"

namespace {

// Steps of the settings load that the wait window's progress bar counts.
constexpr int kSettingsSteps = 534;

// One tip for one control. AddButtonTips passes over an id that the dialog does not have, so a row
// may name a control that is not always there.
struct ButtonTip {
    int id;
    const char* text;
};
const ButtonTip kButtonTips[] = {
    {IDC_FORMAT_ADDRESSES, "Capitalise addresses and format postcodes"},
    {IDC_SHIP_ORDERS, "Mark orders as despatched (or not despatched), tick the date to set as a specific date"},
    {IDC_MARK_PAID, "Mark orders as paid for (or not paid for), tick the date to set as a specific date"},
    {IDC_PRINT_INVOICE, "Print invoice"},
    {IDC_PRINT_PACKING_LIST, "Print Packing Slip"},
    {IDC_SHARED_CC, "Remove payment details"},
    {IDC_SEND_TO_COURIER, "Send Order details to Couriers for ticked orders"},
    {IDC_PRINT_LABELS, "Print Courier labels for ticked orders"},
    {IDC_SEND_EMAIL, "Sent emails using the selected template"},
    {IDC_SEARCH, "Find orders containing the entered text"},
    {IDC_LOGGED_ON_USERS, "Show other users logged in"},
    {IDC_HIGHLIGHT_SETUP, "Setup Hilight colours"},
    {IDC_DATE_SETUP, "Setup which date ranges to select orders by"},
    {IDC_DELETE_ORDERS, "Delete orders (and purge if auto-purge is set)"},
    {IDC_NEW_FILTER, "Save current order filter"},
    {IDC_EDIT_FILTER, "Amend current stored filter"},
    {IDC_DELETE_FILTER, "Remove current stored filter"},
    {IDC_VIEW_SETUP, "Configure export settings"},
    {IDC_ADVANCED, "Run any Advanced Order Processing Rules on the ticked orders"},
    {IDC_ADVANCED_SETUP, "Setup the Advanced Order Processing Rules"},
    {IDC_PRINT_PICKING_LIST, "Print the Picking List Report"},
    {IDC_SHOP_SETUP, "Choose whether to select orders by shop type or channel name"},
    {ID_BACKUP_OPTIONS, "Click here to setup your automatic backup options"},
};

}  // namespace

// First of three calls: this one opens the wait window, SettingsWaitDone fills its bar and
// EndSettingsWait removes it.
void CPellorisDlg::BeginSettingsWait() {
    // A batch run shows no window.
    if (RunOptions.bBatch) return;
    // The dialog owns the returned object until EndSettingsWait deletes it.
    m_pSettingsWait =
        ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the current settings are loaded",
                          FALSE, "Tarvello Order Processing");
    // The range and the final position in SettingsWaitDone use the same constant, so the bar ends
    // full even if fewer steps were counted.
    SetProgressRange(m_pSettingsWait, kSettingsSteps, IDC_MESSAGE_WINDOW_PROGRESS);
}

void CPellorisDlg::SettingsWaitDone() { SetProgressPos(m_pSettingsWait, kSettingsSteps, IDC_MESSAGE_WINDOW_PROGRESS); }

// The window is destroyed before its object is deleted. Clearing the pointer makes a second call
// return at once.
void CPellorisDlg::EndSettingsWait() {
    if (!m_pSettingsWait) return;
    m_pSettingsWait->DestroyWindow();
    delete m_pSettingsWait;
    m_pSettingsWait = nullptr;
}

void CPellorisDlg::AddButtonTips() {
    // Destroys the tips of an earlier call, so calling this again leaves no doubles and renews the
    // compaction time.
    m_buttonTips.clear();
    auto add = [this](int id, const CString& text) {
        CWnd* button = GetDlgItem(id);
        if (!button) return;
        auto tip = std::make_unique<CToolTipCtrl>();
        // If either call fails, the unique pointer frees the tip and the button simply goes
        // without one.
        if (!tip->Create(this) || !tip->AddTool(button, text)) return;
        tip->Activate(TRUE);
        // The list keeps the tip control alive; otherwise it would be destroyed as the lambda
        // returns.
        m_buttonTips.push_back(std::move(tip));
    };
    for (const ButtonTip& t : kButtonTips) add(t.id, t.text);
    // This text is only known at run time, so it cannot stand in the table. The temporary string
    // behind GetString lasts until Format has returned.
    CString compacted;
    compacted.Format("Last compacted : %s", FormatCompactTime(GetLastCompactTime()).GetString());
    add(ID_DATABASE_INFO, compacted);
}

void CPellorisDlg::ApplyListFont() { ApplyOrderListFont(m_lstOrders, &m_strLSize, &m_strLWeight, &m_strLFont); }
