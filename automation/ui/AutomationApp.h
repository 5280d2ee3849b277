// CAutomationApp: the automation program QW_TVLA from its start to its end: one copy at a time, the user's skin,
// the main window.
#pragma once

class CAutomationApp {
public:
    // Runs the program; FALSE on every path, as the program has no message loop of its own.
    int InitInstance();
};
