// RunOptions: the main program's run options, set once from its command line
// and read by the main window, the batch run and the commands.
#pragma once

#include "platform/CString.h"

struct RunOptionsData {
    bool bRepairAtStart = false;
    bool bBatch = false;
    CString strStoredFilterCondition;
    bool bExport = false;
    bool bAppendExport = false;
    bool bExportPackingLists = false;
    bool bEmail = false;
    CString strEmailTemplate;
    bool bOneEmail = false;
    bool bOtherEmailSettings = false;
    CString strEmailSettings;
    bool bPrintInvoices = false;
    bool bPrintPackingLists = false;
    bool bShip = false;
    bool bQuit = false;
    CString strSite;
    bool bChooseSite = false;
    CString strView;
    bool bEmailIfNoOrders = false;
    bool bSendToCourier = false;
    bool bNoRefresh = false;
    bool bFastPick = false;
    bool bArchiveAllowed = true;
};

extern RunOptionsData RunOptions;

// Back to the values of a freshly loaded program.
void ResetRunOptions();
