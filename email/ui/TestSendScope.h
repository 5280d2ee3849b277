// What the test-send dialogs share: the typed address checked, and the program
// log shown quietly in the dialog's list box for one send.
#pragma once

#include "core/Log.h"

// Trims the address; false, after saying what to type, when it is empty.
bool CheckTestSendAddress(CString& address);

// The log's lines go to the list box, without message boxes, until the scope ends (also on failure).
class CTestSendScope {
public:
    explicit CTestSendScope(HWND listBox) : m_list(theLog, listBox), m_bWasQuiet(theLog.SetQuiet(true)) {}
    ~CTestSendScope() { theLog.SetQuiet(m_bWasQuiet); }
    CTestSendScope(const CTestSendScope&) = delete;
    CTestSendScope& operator=(const CTestSendScope&) = delete;

private:
    CLogListBoxScope m_list;
    bool m_bWasQuiet;
};
