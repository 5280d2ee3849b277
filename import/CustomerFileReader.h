// Customer files in the layout of the customer export: read into rows and
// stored as customers or suppliers through the converter's customer writer.
#pragma once

#include <vector>

#include "platform/CString.h"

class COrderConverter;

enum { kCustomerFileColumns = 19 };

// A line of the file: Name, ID, Company, Address1-4, County, PostCode, Country,
// VATNumber, Fax, Tel, Email, Type, Code, Notes, Wholesale, IncMailing. A file
// of 18 columns has no IncMailing (hasMailing false).
struct CustomerFileRow {
    CString values[kCustomerFileColumns];
    bool hasMailing = true;
};

// What a read found besides the rows.
struct CustomerFileInfo {
    long blankLines = 0;
    CString notRead;  // header names that are no column of the layout, joined by ","
};

// "" inside quotes is one quote, line breaks inside quotes belong to the value;
// a UTF-8 byte-order mark is dropped and text that is not UTF-8 reads as
// Windows-1252.
// A first line that names an "ID" column is a header: columns are taken by
// their names (without regard to case), missing ones are empty, others are
// not read (info->notRead), and without "IncMailing" rows have no mailing
// value. A file without a header has 18 or 19 values a line. False (error
// says why) when the file cannot be read or a headerless line has neither.
bool ReadCustomerFile(const char* path, std::vector<CustomerFileRow>& rows, CString& error,
                      CustomerFileInfo* info = nullptr);

// Stores each row through AddOrUpdateCustomer: suppliers as type 2, customers
// with the file's type (1 delivery, else invoice); a row without a mailing
// value is included in mailings. A row that cannot be stored is logged and
// left out, the others still stored: the rows stored, and seqs (when given)
// receives the nCustSeq of each of them.
long StoreCustomerFileRows(COrderConverter& converter, const std::vector<CustomerFileRow>& rows, bool suppliers,
                           std::vector<long>* seqs = nullptr);
