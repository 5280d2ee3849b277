// CAmazonShippedReportDlg: the Amazon unshipped orders report dialog (290) and its resizing layout.
#include "connectors/amazon/ui/AmazonShippedReportDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/AmazonShippedReportResource.h"

namespace {
#include "resources/tvlo/AmazonShippedReportDialogs.inc"
}  // namespace

// Asks one yes/no question and leaves the answer in m_bUnshippedList for the caller to read after
// the dialog closes. DoDataExchange links that member to the tick box, and OnInitDialog sets up
// the resizing once the base class has run.
CAmazonShippedReportDlg::CAmazonShippedReportDlg(CWnd* parent) : CDialogBase(IDD_AMAZON_SHIPPED_REPORT, parent) {
    RegisterResourceTables(kAmazonShippedReportDialogs, std::size(kAmazonShippedReportDialogs));
}

void CAmazonShippedReportDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    // One line serves both directions: the member fills the box, or the box fills the member,
    // depending on dx.
    DDX_Check(dx, IDC_ASR_UNSHIPPED_LIST, m_bUnshippedList);
}

BOOL CAmazonShippedReportDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = 113901;
        const UINT layout[][2] = {{IDC_ASR_NOTE, ANCHOR_STRETCH_RIGHT},
                                  {IDC_ASR_UNSHIPPED_LIST, ANCHOR_STRETCH_RIGHT},
                                  {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
                                  {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN}};
        InitLayout(layout, static_cast<UINT>(std::size(layout)));
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}
