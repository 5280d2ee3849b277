// CSiteRecordset: the current site's connect string.
#include "database/recordsets/SiteRecordset.h"

#include "database/DatabaseConnection.h"

CString CSiteRecordset::GetDefaultConnect() { return GetDefaultConnectString(); }
