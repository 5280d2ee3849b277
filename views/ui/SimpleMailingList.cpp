// The mailing list's "Main" page: its controls over the settings record.
#include "views/ui/SimpleMailingList.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "views/ui/MailingListSearchResources.h"

namespace {
// Moves the mailing list choices between the page's controls and m_settings, and lets that record
// build the query and save itself. WriteControls fills the controls once, from OnInitDialog;
// ReadControls takes them back when the data exchange saves, a selection is built or the settings
// are saved. m_bShown says that the controls hold real values; until then the record is used as
// loaded. LoadSettings therefore has to run before the page is first shown if its values are to
// appear.
const int kStatusBoxes[] = {IDC_MLS_PAID,      IDC_MLS_NOT_PAID, IDC_MLS_SHIPPED, IDC_MLS_NOT_SHIPPED,
                            IDC_MLS_CANCELLED, IDC_MLS_ON_HOLD,  IDC_MLS_DELETED};
// The position in this array is the value of m_nDateColumn, 0 for the order date up to 4 for the
// invoice date, so the sequence must stay as it is.
const int kDateRadios[] = {IDC_MLS_DATE_ORDERED, IDC_MLS_DATE_CHECKOUT, IDC_MLS_DATE_DESPATCH, IDC_MLS_DATE_PAYMENT,
                           IDC_MLS_DATE_INVOICE};
// Likewise the position is the value of m_nReceiveEmails: 0 ignore, 1 ticked, 2 not ticked.
const int kMailingRadios[] = {IDC_MLS_MAILINGS_IGNORE, IDC_MLS_MAILINGS_TICKED, IDC_MLS_MAILINGS_NOT_TICKED};

// The date of one picker with the time of day of another; false when the
// date picker is cleared.
bool ReadDateTime(const CDateTimeCtrl& date, const CDateTimeCtrl& time, COleDateTime& out) {
    COleDateTime day, clock(2000, 1, 1, 0, 0, 0);
    // Returns before out is written, so the caller's former value survives a cleared date.
    if (date.GetTime(day) != GDT_VALID) return false;
    time.GetTime(clock);
    // 5 March in the date picker and 14:30:00 in the time picker give 5 March 14:30:00; the time
    // picker's own date is dropped.
    out = COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), clock.GetHour(), clock.GetMinute(),
                       clock.GetSecond());
    return true;
}

// The position of the first checked button, or 0 when none is checked, so the record gets an index
// that exists in the array.
int CheckedIndex(const CWnd* page, const int* ids, int count) {
    for (int i = 0; i < count; ++i)
        if (page->IsDlgButtonChecked(ids[i])) return i;
    return 0;
}
}  // namespace

BEGIN_MESSAGE_MAP(CSimpleMailingList, CPropertyPage)
ON_BN_CLICKED(IDC_MLS_ALL, OnUpdateControls)
ON_BN_CLICKED(IDC_MLS_INVOICE_ADDRESS, OnUpdateControls)
ON_BN_CLICKED(IDC_MLS_DELIVERY_ADDRESS, OnUpdateControls)
END_MESSAGE_MAP()

CSimpleMailingList::CSimpleMailingList() : CPropertyPage(IDD_ML_SIMPLE) { RegisterMailingListSearchResources(); }

BOOL CSimpleMailingList::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    try {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        const COleDateTime yesterday = now - COleDateTimeSpan(1, 0, 0, 0);
        // The pickers are attached by hand because DoDataExchange binds no controls; this has to
        // precede every use of them, ReadControls included.
        m_fromDate.SubclassDlgItem(IDC_MLS_FROM_DATE, this);
        m_fromTime.SubclassDlgItem(IDC_MLS_FROM_TIME, this);
        m_toDate.SubclassDlgItem(IDC_MLS_TO_DATE, this);
        m_toTime.SubclassDlgItem(IDC_MLS_TO_TIME, this);
        // The pickers show yesterday and today; the range applies once a date is ticked.
        m_fromDate.SetTime(yesterday);
        // Has to follow SetTime, which would tick the date again.
        m_fromDate.SetTimeNone();
        m_fromTime.SetTime(COleDateTime(yesterday.GetYear(), yesterday.GetMonth(), yesterday.GetDay(), 0, 0, 0));
        m_toDate.SetTime(now);
        m_toDate.SetTimeNone();
        // With the midnight start above, the range covers both picked days in full.
        m_toTime.SetTime(COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 23, 59, 59));
        CWnd* payment = GetDlgItem(IDC_MLS_PAYMENT_STATUS);
        // Added in index order, because WriteControls and ReadControls use the position in the box
        // as the payment status.
        for (int i = 0; i < CSimpleMailingListSettings::GetPaymentStatusCount(); ++i)
            payment->SendMessage(CB_ADDSTRING, 0,
                                 reinterpret_cast<LPARAM>(CSimpleMailingListSettings::GetPaymentStatusText(i)));
        WriteControls();
        // Set last, so an exchange during the setup cannot read half-filled controls over the
        // loaded record. If something above throws, it stays FALSE and SaveSettings writes
        // nothing.
        m_bShown = TRUE;
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CSimpleMailingList::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // Only the saving direction is handled here; record to controls is the work of WriteControls.
    if (dx->m_bSaveAndValidate && m_bShown) ReadControls();
}

void CSimpleMailingList::WriteControls() {
    const CSimpleMailingListSettings& s = m_settings;
    // A stored value outside 0 to 4 leaves all the date buttons unchecked, and the next
    // ReadControls turns it into 0.
    for (int i = 0; i < static_cast<int>(std::size(kDateRadios)); ++i)
        CheckDlgButton(kDateRadios[i], i == s.m_nDateColumn ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < static_cast<int>(std::size(kMailingRadios)); ++i)
        CheckDlgButton(kMailingRadios[i], i == s.m_nReceiveEmails ? BST_CHECKED : BST_UNCHECKED);
    const struct {
        int id;
        bool value;
    } boxes[] = {
        {IDC_MLS_ALL, s.m_bAll},
        {IDC_MLS_PAID, s.m_bPaid},
        {IDC_MLS_NOT_PAID, s.m_bNotPaid},
        {IDC_MLS_SHIPPED, s.m_bShipped},
        {IDC_MLS_NOT_SHIPPED, s.m_bNotShipped},
        {IDC_MLS_CANCELLED, s.m_bCancelled},
        {IDC_MLS_ON_HOLD, s.m_bOnHold},
        {IDC_MLS_DELETED, s.m_bDeleted},
        {IDC_MLS_INVOICE_ADDRESS, s.m_bInvoice},
        {IDC_MLS_DELIVERY_ADDRESS, s.m_bDelivery},
        {IDC_MLS_ONLY_DIFFERENT, s.m_bOnlyDifferent},
    };
    for (const auto& box : boxes) CheckDlgButton(box.id, box.value ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_MLS_PAYMENT_STATUS)->SendMessage(CB_SETCURSEL, s.m_nPaymentStatus);
    // Checking a button from code sends no click, so the enabled states are refreshed by hand.
    OnUpdateControls();
}

void CSimpleMailingList::ReadControls() {
    CSimpleMailingListSettings& s = m_settings;
    s.m_nDateColumn = CheckedIndex(this, kDateRadios, static_cast<int>(std::size(kDateRadios)));
    s.m_nReceiveEmails = CheckedIndex(this, kMailingRadios, static_cast<int>(std::size(kMailingRadios)));
    s.m_bAll = IsDlgButtonChecked(IDC_MLS_ALL) != 0;
    s.m_bPaid = IsDlgButtonChecked(IDC_MLS_PAID) != 0;
    s.m_bNotPaid = IsDlgButtonChecked(IDC_MLS_NOT_PAID) != 0;
    s.m_bShipped = IsDlgButtonChecked(IDC_MLS_SHIPPED) != 0;
    s.m_bNotShipped = IsDlgButtonChecked(IDC_MLS_NOT_SHIPPED) != 0;
    s.m_bCancelled = IsDlgButtonChecked(IDC_MLS_CANCELLED) != 0;
    s.m_bOnHold = IsDlgButtonChecked(IDC_MLS_ON_HOLD) != 0;
    s.m_bDeleted = IsDlgButtonChecked(IDC_MLS_DELETED) != 0;
    s.m_bInvoice = IsDlgButtonChecked(IDC_MLS_INVOICE_ADDRESS) != 0;
    s.m_bDelivery = IsDlgButtonChecked(IDC_MLS_DELIVERY_ADDRESS) != 0;
    s.m_bOnlyDifferent = IsDlgButtonChecked(IDC_MLS_ONLY_DIFFERENT) != 0;
    const int payment = static_cast<int>(GetDlgItem(IDC_MLS_PAYMENT_STATUS)->SendMessage(CB_GETCURSEL));
    // CB_GETCURSEL gives -1 when nothing is chosen, which becomes status 0.
    s.m_nPaymentStatus = payment < 0 ? 0 : payment;
    // With the date unticked only the flag changes: m_from keeps its old value and m_bFrom says
    // that it does not count.
    s.m_bFrom = ReadDateTime(m_fromDate, m_fromTime, s.m_from);
    s.m_bTo = ReadDateTime(m_toDate, m_toTime, s.m_to);
}

void CSimpleMailingList::OnUpdateControls() {
    // Disabled boxes keep their ticks, and ReadControls still reads them, so the choice is back
    // when "all" is cleared again.
    const BOOL statuses = !IsDlgButtonChecked(IDC_MLS_ALL);
    for (int id : kStatusBoxes) GetDlgItem(id)->EnableWindow(statuses);
    // Can be ticked only while the delivery address is chosen without the invoice address.
    GetDlgItem(IDC_MLS_ONLY_DIFFERENT)
        ->EnableWindow(IsDlgButtonChecked(IDC_MLS_DELIVERY_ADDRESS) && !IsDlgButtonChecked(IDC_MLS_INVOICE_ADDRESS));
}

bool CSimpleMailingList::BuildSelection(CString& where, CString& viewName) {
    try {
        // A page that was never opened has no controls to read, so the record is used as loaded;
        // the window test covers a page whose window has already gone.
        if (m_bShown && m_hWnd) ReadControls();
        return m_settings.BuildSelection(where, viewName);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

void CSimpleMailingList::SaveSettings() {
    if (!m_bShown) return;
    try {
        if (m_bShown && m_hWnd) ReadControls();
        m_settings.SaveSettings();
    } catch (...) {
        ReportCurrentException();
    }
}
