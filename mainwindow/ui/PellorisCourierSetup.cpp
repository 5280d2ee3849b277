// The main window's "Courier &Setup..." (32901): the "Options" sheet with the
// "Shipping" and "Couriers" pages over the window's shipping values; and the
// label count's "..." (the courier label count dialog, then the count again).
#include "core/ErrorReport.h"
#include "core/MainWindowGlobals.h"
#include "couriers/framework/ui/CourierLabelCountDlg.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "couriers/webservices/ui/CourierOptions.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/PropertySheet.h"
#include "resources/tvlo/MainWindowResource.h"
#include "views/OptionsSheetState.h"

void CPellorisDlg::InstallCourierSetupCommand() { m_commands.Install(32901, [this] { OnCourierSetup(); }); }

// The page works on its own copy of these values, so edits do not touch the window until
// CopyShippingOut brings them back. A new value has to be added to both methods, or it is lost in
// one direction.
void CPellorisDlg::CopyShippingIn(CShippingOptions& page) const {
    ShippingWindowValues& v = page.m_window;
    v.confirmShipping = m_bConfirmShipping;
    v.remoteEbay = m_bShippingRemoteEnabled;
    v.remoteAmazon = m_bShippingRemoteEnabled2;
    v.remoteAmazonWait = m_bShippingRemoteEnabled2Wait;
    v.remoteShopify = m_bShippingRemoteEnabled3;
    v.remoteMagento = m_bShippingRemoteEnabled4;
    v.outsideShipping = m_bOutsideShipping;
    v.defaultCourier = g_strShippingDefaultCourier;
    v.defaultCourierInfo = g_strShippingDefaultCourierInfo;
    v.defaultCourierNumber = g_strShippingDefaultCourierNum;
    v.feedbackEnabled = m_bShippingRemoteCommentEnabled;
    v.nextComment = m_nShippingNextRemoteComment;
    // Whole comments, all 80 characters of each.
    for (int i = 0; i < kShippingCommentSlots; ++i) v.comments[i] = m_strShippingComments[i];
}

// Called only after OK, which is why Cancel leaves the window's values as they were. The
// comparisons with 0 turn the page's flags into plain true or false.
void CPellorisDlg::CopyShippingOut(const CShippingOptions& page) {
    const ShippingWindowValues& v = page.m_window;
    m_bConfirmShipping = v.confirmShipping != 0;
    m_bShippingRemoteEnabled = v.remoteEbay != 0;
    m_bShippingRemoteEnabled2 = v.remoteAmazon != 0;
    m_bShippingRemoteEnabled2Wait = v.remoteAmazonWait != 0;
    m_bShippingRemoteEnabled3 = v.remoteShopify != 0;
    m_bShippingRemoteEnabled4 = v.remoteMagento != 0;
    m_bOutsideShipping = v.outsideShipping != 0;
    g_strShippingDefaultCourier = v.defaultCourier;
    g_strShippingDefaultCourierInfo = v.defaultCourierInfo;
    g_strShippingDefaultCourierNum = v.defaultCourierNumber;
    m_bShippingRemoteCommentEnabled = v.feedbackEnabled != 0;
    m_nShippingNextRemoteComment = v.nextComment;
    for (int i = 0; i < kShippingCommentSlots; ++i) m_strShippingComments[i] = v.comments[i];
}

void CPellorisDlg::OnCourierSetup() {
    try {
        g_nErrorCode = -17127;
        m_lstOrders.SetFocus();
        // Fresh pages each time, as the options sheet has them.
        CShippingOptions shipping;
        CCourierOptions couriers;
        CopyShippingIn(shipping);
        // Declared after the two pages, so it is destroyed before them and never holds a pointer
        // to a page that is gone.
        CPropertySheet sheet("Options", this);
        // Removes the Apply button, so OK is the one way for values to leave the sheet.
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.AddPage(&shipping);
        sheet.AddPage(&couriers);
        shipping.m_nPageNumber = g_nOptionsLastActivePage;
        couriers.m_nPageNumber = g_nOptionsLastActivePage;
        // Page indexes start at 0 in the order of the AddPage calls: 0 is Shipping and 1 is
        // Couriers. Any other remembered value leaves the sheet on its default page.
        if (g_nCourierSetupLastActivePage == 1) sheet.SetActivePage(1);
        // Remembered before the sheet runs and put back after it, on OK and Cancel alike.
        const int optionsPage = g_nOptionsLastActivePage;
        if (sheet.DoModal() == IDOK) {
            // The copy has to come before SaveSettings, so that the window already holds the new
            // values when it saves.
            CopyShippingOut(shipping);
            SaveSettings(FALSE);
        }
        // This sheet's pages are no pages of the options sheet.
        g_nOptionsLastActivePage = optionsPage;
        UpdateButtonTexts();
    } catch (...) {
        ReportCurrentException();
    }
}

// The dialog's result is not looked at, so the count is brought up to date however the dialog was
// closed. Failures only set g_bErrorFlag; they are not passed to ReportCurrentException.
void CPellorisDlg::OnStatusMore() {
    try {
        g_nErrorCode = -17128;
        CCourierLabelCountDlg dialog(this);
        dialog.DoModal();
        UpdateCourierLabelCount();
    } catch (CException* e) {
        // Exceptions caught by pointer belong to the handler, which has to release them with
        // Delete.
        e->Delete();
        g_bErrorFlag = 1;
    } catch (...) {
        g_bErrorFlag = 1;
    }
}
