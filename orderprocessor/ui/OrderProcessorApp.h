// COrderProcessorApp: the order processor QW_OrderProcessor from its command line to its end.
#pragma once

#include "platform/Collections.h"

class COrderProcessorApp {
public:
    // Reads the switches (only with B), sets up the log and runs the main window; FALSE on every path, as the
    // program has no message loop of its own.
    BOOL InitInstance(const CStringArray& args);
};

// F1 and the help command in the order processor's windows open the help's contents page, for as long as the
// object lives.
class COrderProcessorHelp {
public:
    COrderProcessorHelp();
    ~COrderProcessorHelp();
    COrderProcessorHelp(const COrderProcessorHelp&) = delete;
    COrderProcessorHelp& operator=(const COrderProcessorHelp&) = delete;
};
