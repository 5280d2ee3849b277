// A static control that tells its dialog when it is clicked (STN_CLICKED).
#include "database/ui/NotifyStatic.h"

BEGIN_MESSAGE_MAP(CNotifyStatic, CStatic)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CNotifyStatic::OnLButtonDown(UINT, POINT) {
    CWnd* parent = GetParent();
    if (!parent) return;
    parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(GetDlgCtrlID(), STN_CLICKED))),
                        reinterpret_cast<LPARAM>(m_hWnd));
}
