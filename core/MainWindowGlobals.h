// The main window's settings that other subsystems read as globals (default
// courier texts, address printing, list look, timer intervals).
#pragma once

#include "platform/CString.h"

// Given to orders by the import and the shipping pages.
extern CString g_strShippingDefaultCourier;
extern CString g_strShippingDefaultCourierInfo;
extern CString g_strShippingDefaultCourierNum;
// Address printing.
extern int g_nIncludeCountryPrintName;
extern int g_nAddressBlockWidth;
extern bool g_bEUFormatForAddresses;
// Lists of orders, customers and products.
extern int g_nItemSelectionColour;
extern bool g_bDisplaySortingCaseInsensitive;
// Main-timer ticks between notice checks and between personal-data clean-ups.
extern int g_nMsgDelayWait;
extern int g_nPIIInterval;
// The browser's major version, which chooses the print style sheets and the default report heights.
extern int g_nBrowserMajorVersion;

// The browser's major version as the machine key "Software\Microsoft\Internet Explorer" gives it: the number
// before the first "." of "Version"; 6 when it holds no "." or is missing.
int ReadBrowserMajorVersion();

// Back to the defaults of the settings.
void ResetMainWindowGlobals();
