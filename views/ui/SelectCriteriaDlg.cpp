// The Select criteria dialog.
#include "views/ui/SelectCriteriaDlg.h"

#include "core/ErrorReport.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
// The tick of each criteria bit, bit 0 first.
const UINT kTicks[24] = {IDC_CRITERIA_BEFORE,
                         IDC_CRITERIA_AFTER,
                         IDC_CRITERIA_BETWEEN,
                         1317,
                         1335,
                         IDC_CRITERIA_EQUALS,
                         1318,
                         1319,
                         1320,
                         1336,
                         1337,
                         1338,
                         1321,
                         1323,
                         1325,
                         1324,
                         1322,
                         1326,
                         1332,
                         1331,
                         1333,
                         1334,
                         1339,
                         1340};
// OnInitDialog shows either this set or kSource and hides the other, depending on
// m_bShowDateSource.
const UINT kEntered[] = {IDC_CRITERIA_ENTERED_GROUP, IDC_CRITERIA_BEFORE, IDC_CRITERIA_AFTER, IDC_CRITERIA_BETWEEN,
                         IDC_CRITERIA_EQUALS};
const UINT kSource[] = {IDC_CRITERIA_SOURCE_GROUP, IDC_CRITERIA_CHECKOUT, IDC_CRITERIA_PAYMENT, IDC_CRITERIA_DISPATCH,
                        IDC_CRITERIA_IMPORT};
}  // namespace

BEGIN_MESSAGE_MAP(CSelectCriteriaDlg, CDialog)
END_MESSAGE_MAP()

CSelectCriteriaDlg::CSelectCriteriaDlg(long criteria, bool showDateSource, int dateSource, CWnd* parent)
    : CDialog(IDD_SELECT_CRITERIA, parent),
      m_nCriteria(criteria),
      m_nDateSource(dateSource),
      m_bShowDateSource(showDateSource) {
    RegisterViewsWindowsResources();
    // Spreads the mask into one int per tick, the form DDX_Check works on: criteria 5 (binary 101)
    // sets entries 0 and 2. Bits 24 and up are not kept, so they are missing from the result of
    // OnOK.
    for (int bit = 0; bit < 24; ++bit) m_arrTicks[bit] = (criteria >> bit) & 1;
}

void CSelectCriteriaDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_CRITERIA_HINT, m_hint);
    for (int bit = 0; bit < 24; ++bit) DDX_Check(dx, kTicks[bit], m_arrTicks[bit]);
    // Takes the first button of the group and a zero-based index within it.
    DDX_Radio(dx, IDC_CRITERIA_CHECKOUT, m_nDateSource);
}

BOOL CSelectCriteriaDlg::OnInitDialog() {
    try {
        g_nErrorCode = -61222;
        // Runs the data exchange that attaches m_hint, which the colour call below needs.
        CDialog::OnInitDialog();
        for (UINT id : kEntered) GetDlgItem(id)->ShowWindow(m_bShowDateSource ? SW_HIDE : SW_SHOW);
        for (UINT id : kSource) GetDlgItem(id)->ShowWindow(m_bShowDateSource ? SW_SHOW : SW_HIDE);
        m_hint.SetBackgroundColour(RGB(255, 255, 151), true);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CSelectCriteriaDlg::OnOK() {
    try {
        g_nErrorCode = -61223;
        // A failed exchange leaves the dialog open and m_nCriteria as it was.
        if (!UpdateData(TRUE)) return;
        m_nCriteria = 0;
        // The reverse of the constructor's loop: ticks 0 and 2 give 1 | 4 = 5. No tick at all
        // gives 0, which is accepted.
        for (int bit = 0; bit < 24; ++bit)
            if (m_arrTicks[bit]) m_nCriteria |= 1L << bit;
        // The exchange has already run above, so the dialog ends directly instead of through
        // CDialog::OnOK.
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
