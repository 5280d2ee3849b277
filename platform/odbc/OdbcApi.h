// The unixODBC headers, included beside the platform's Win32 types (only the
// .cpp files of this folder include this header).
#pragma once

#include "platform/Types.h"

#ifndef _WINDOWS_
#define _WINDOWS_
#define TVLO_UNDEF_WINDOWS
#endif
#define ULONG tvlo_odbc_ULONG
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>
#undef ULONG
#ifdef TVLO_UNDEF_WINDOWS
#undef _WINDOWS_
#undef TVLO_UNDEF_WINDOWS
#endif
#undef BOOL
