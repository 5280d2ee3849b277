// CScanBarcodes: "Scan Barcodes to Process Orders".
#include "views/ui/ScanBarcodes.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "platform/ui/KeyPreTranslation.h"
#include "views/ui/OrderListDialogResources.h"

// Feeds scanned characters to the edit and shows the program log in its own list box while the
// window is open. OnInitDialog binds the edit to the owner, redirects theLog to m_log and installs
// a key filter. That filter turns Enter, and Tab when a delimiter uses it, into WM_CHAR messages
// posted to the edit. The redirection must be undone when the window goes, so OnCancel, OnClose
// and the destructor call RestoreLogWindow, which acts once per redirection.
BEGIN_MESSAGE_MAP(CScanBarcodes, CDialogBase)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CScanBarcodes::CScanBarcodes(CFastPickOwner* owner, CWnd* parent)
    : CDialogBase(IDD_SCAN_BARCODES, parent), m_pOwner(owner) {
    RegisterOrderListDialogResources();
}

CScanBarcodes::~CScanBarcodes() { RestoreLogWindow(); }

void CScanBarcodes::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_SB_CODE, m_edit);
    DDX_Control(dx, IDC_SB_LOG, m_log);
}

BOOL CScanBarcodes::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_SB_CODE, ANCHOR_STRETCH_RIGHT},
                                          {IDC_SB_LOG, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN}};
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        m_edit.SetOwner(m_pOwner);
        m_edit.Setup();
        m_hPreviousLog = theLog.GetListBox();
        theLog.SetListBox(m_log.m_hWnd);
        m_bLogTaken = true;
        // Enter is the dialog's OK, as the dialog manager of the system makes it, whether or not a button is default.
        SetKeyPreTranslator(this, [this](const KeyDownMessage& key) {
            // A scanner's Tab is a delimiter here, not a move to the next control.
            if (key.key == VK_TAB && !key.control && UsesTab()) {
                m_edit.PostMessage(WM_CHAR, 9, 0);
                return true;
            }
            if (key.key != VK_RETURN || key.control || key.shift) return false;
            OnOK();
            return true;
        });
        m_edit.SetFocus();
    } catch (...) {
        ReportCurrentException();
    }
    // FALSE keeps the focus on the edit; TRUE would let the dialog manager move it to the first
    // control.
    return FALSE;
}

bool CScanBarcodes::UsesTab() const {
    for (const FastPickDelimiter* d : {&m_edit.m_commentStart, &m_edit.m_commentEnd, &m_edit.m_orderStart, &m_edit.m_orderEnd})
        if (d->tab) return true;
    return false;
}

void CScanBarcodes::OnOK() {
    if (m_edit.m_hWnd) m_edit.PostMessage(WM_CHAR, '\r', 0);
}

void CScanBarcodes::RestoreLogWindow() {
    if (!m_bLogTaken) return;
    // Cleared first, so a second call, such as the destructor's after OnCancel, does not put the
    // previous list box back again.
    m_bLogTaken = false;
    theLog.SetListBox(m_hPreviousLog);
}

void CScanBarcodes::OnCancel() {
    RestoreLogWindow();
    CDialogBase::OnCancel();
}

void CScanBarcodes::OnClose() {
    RestoreLogWindow();
    Default();
}
