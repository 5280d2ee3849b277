// The main window's settings that other subsystems read as globals.
#include "core/MainWindowGlobals.h"

#include "core/ProgramState.h"
#include "core/RegistryKey.h"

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
int g_nBrowserMajorVersion = 6;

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
    g_nBrowserMajorVersion = 6;
}

namespace {
const bool kStateResetRegistered = RegisterProgramStateReset(ResetMainWindowGlobals);
}

int ReadBrowserMajorVersion() {
    CRegistryKey machine("", "", HKEY_LOCAL_MACHINE);
    const CString version =
        machine.ReadString(REG_PRODUCT_WHOLE_PATH, "Software\\Microsoft\\Internet Explorer", "Version", "");
    const int dot = version.Find('.');
    return dot < 0 ? 6 : atoi(version.Left(dot));
}
