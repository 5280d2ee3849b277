// The customer export file: a header row and one line of 19 quoted values per
// customer or supplier, written whole under a temporary name.
#pragma once

#include <functional>

#include "platform/CString.h"

class CTVLOAddress;

#define CUSTOMER_EXPORT_HEADER                                                                                  \
    "Name,ID,Company,Address1,Address2,Address3,Address4,County,PostCode,Country,VATNumber,Fax,Tel,Email,Type," \
    "Code,Notes,Wholesale,IncMailing"
enum { kCustomerExportColumns = 19 };

// One line of the file (without its CR LF): each value in double quotes, a
// quote inside doubled.
CString FormatCustomerExportLine(const CTVLOAddress& row);

// Walks the open recordset from its first row and writes the rows whose
// "{nCustSeq}" occurs in checkedIds, in recordset order, after the header.
// The old file is replaced only once the new one is whole. Rows written, or
// -1 (error names the path) when the file could not be written.
// progress (when given) hears the count after each row written.
long ExportCustomers(CTVLOAddress& rows, const CString& checkedIds, const char* path, CString& error,
                     const std::function<void(long)>& progress = nullptr);
