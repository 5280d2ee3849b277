// The main window's menu update handlers, run for each item as its popup opens:
// checks, greyed items and texts by the ticked orders, the current row, the
// feature masks and the backup dates.
#include "mainwindow/BackupStatusText.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MenuBar.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {
// The icon of a row as the hold, cancel and refund items read it.
constexpr int kOrdinaryIcon = 0, kNotRefundableIcon = 3, kHeldIcon = 4, kCancelledIcon = 5;
}  // namespace

int CPellorisDlg::CurrentRowIcon() {
    const int row = m_nCurrentRow;
    if (row < 0 || row >= m_lstOrders.GetItemCount()) return -1;
    LVITEM item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    return m_lstOrders.GetItem(&item) ? item.iImage : -1;
}

void CPellorisDlg::UpdateMenuItem(MenuItemUpdate& item) {
    switch (item.id) {
    case 32805:  // "&Show Grid"
        item.enabled = true;
        item.checked = m_bShowGrid;
        return;
    case 32780:  // "&Order\tCtrl+O"
    case 32903:  // "&Run Rules to Update Order Courier"
        item.enabled = item.enabled && GetTickedOrderIds(nullptr, false);
        return;
    case 32790: {  // "Delete\tDel", read like the button
        item.enabled = GetTickedOrderIds(nullptr, false);
        CString caption;
        if (CWnd* button = GetDlgItem(IDC_DELETE_ORDERS)) button->GetWindowText(caption);
        if (!caption.IsEmpty()) item.text = caption + "\tDel";
        return;
    }
    case 32866:
    case 32867:
    case 32868:
    case 32869:  // purchase orders
        item.enabled = GetTickedOrderIds(nullptr, false) && IsFeatureOn(0x20);
        return;
    case 1075:  // "&Logged On Users"
        item.enabled = IsFeatureOn(0x40);
        return;
    case 32:  // "&Setup Available Features"
        item.enabled = m_bFeaturesSelect;
        return;
    case 32884: {  // "H&old Order"
        const int icon = CurrentRowIcon();
        item.enabled = icon == kOrdinaryIcon || icon == kHeldIcon;
        item.text = icon == kHeldIcon ? "UnH&old Order" : "H&old Order";
        return;
    }
    case 32885: {  // "Can&cel Order"
        const int icon = CurrentRowIcon();
        item.enabled = icon == kOrdinaryIcon || icon == kCancelledIcon;
        item.text = icon == kCancelledIcon ? "UnCan&cel Order" : "Can&cel Order";
        return;
    }
    case 32832: {  // "&Issue Refund"
        const int icon = CurrentRowIcon();
        item.enabled = item.enabled && icon >= 0 && icon != kNotRefundableIcon;
        return;
    }
    case 32822:
        item.text = GetLastBackupText("&Backup Now (last backup : %s)", 1);
        return;
    case 32840:
        item.text = GetLastBackupText("&Save Settings (last saved : %s)", 2);
        return;
    default:
        return;
    }
}
