// The program's version texts and what the log header tells of the computer: its addresses and system version.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

#define TVLO_VERSION_TEXT "2.0.0.53"
#define TVLO_BUILD_TEXT "2334 Beta"

// "Local IP: [a.b.c.d]  " and, when it could be had, "ISP IP: [...]". With
// "PublicAddressName" and "PublicAddressServer" set it waits up to two seconds
// for the look-up; without them it never waits.
CString GetIpAddresses(const CString& computerName);
// Starts the look-up of the internet-side address in the background (once; the
// program start calls it), so that the log header can carry it.
void StartPublicAddressLookup();
BOOL GetWindowsVersion(long& major, long& minor);
// Name of a system version as the log header shows it ("Windows 10 " ...).
CString WindowsVersionName(long major, long minor);
