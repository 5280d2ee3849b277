// CFastPickEdit: the scan edit of FastPick.
#include "views/ui/FastPickEdit.h"

#include "core/ErrorReport.h"

BEGIN_MESSAGE_MAP(CFastPickEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CFastPickEdit::OnChar(UINT ch, UINT, UINT) {
    if (ch != '\r') {
        Default();
        return;
    }
    try {
        CString code;
        GetWindowText(code);
        code.Trim();
        SetWindowText("");
        if (!code.IsEmpty() && m_pOwner) m_pOwner->ProcessScannedCode(code);
    } catch (...) {
        ReportCurrentException();
    }
}
