// Import types of "QW_Types.ini" with their converter codes, the stored import
// settings, and files kept beside the site's data.
#pragma once

#include "platform/CString.h"

#define TVLO_TYPES_FILE "QW_Types.ini"

// Name at a position of the import-type list (position 0 = Type1). Positions 0
// and 6 follow the site's native order-file format when a site number or a
// native format is given (native format -1: read from the site's setting).
CString ReadImportTypes(int position, int siteNumber = -1, int nativeFormat = -1);
// Converter code of an import type's name; -1 for Type1 and unknown names.
int GetImportTypeCode(const CString& name);
// Position of a name in the list, or -1.
int GetImportTypeIndex(const CString& name);
int FindImportTypeIndex(const CString& name);
// Forgets the list and the remembered position (tests, a changed file).
void ClearImportTypes();

// A file in the current site's data location.
CString GetSiteFilePath(const char* fileName);
// The same, or the program folder's file while no site location is set (never the working folder).
CString GetSiteOrProgramFilePath(const char* fileName);
