// The main window's settings that other subsystems read as globals.
#include "core/MainWindowGlobals.h"

#include "core/ProgramState.h"

CString g_strShippingDefaultCourier;
CString g_strShippingDefaultCourierInfo;
CString g_strShippingDefaultCourierNum;
int g_nIncludeCountryPrintName = 2;
int g_nAddressBlockWidth = 35;
bool g_bEUFormatForAddresses = false;
int g_nItemSelectionColour = 0;
bool g_bDisplaySortingCaseInsensitive = false;
int g_nMsgDelayWait = 10;
int g_nPIIInterval = 300;

void ResetMainWindowGlobals() {
    g_strShippingDefaultCourier.Empty();
    g_strShippingDefaultCourierInfo.Empty();
    g_strShippingDefaultCourierNum.Empty();
    g_nIncludeCountryPrintName = 2;
    g_nAddressBlockWidth = 35;
    g_bEUFormatForAddresses = false;
    g_nItemSelectionColour = 0;
    g_bDisplaySortingCaseInsensitive = false;
    g_nMsgDelayWait = 10;
    g_nPIIInterval = 300;
}

namespace {
const bool kStateResetRegistered = RegisterProgramStateReset(ResetMainWindowGlobals);
}
