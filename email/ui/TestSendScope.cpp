// What the test-send dialogs share: the typed address checked, and the program
// log shown quietly in the dialog's list box for one send.
#include "email/ui/TestSendScope.h"

#include "platform/Window.h"

bool CheckTestSendAddress(CString& address) {
    address.Trim();
    if (!address.IsEmpty()) return true;
    AfxMessageBox("You must enter an email address to send to. For example, orders@example.com", MB_OK);
    return false;
}
