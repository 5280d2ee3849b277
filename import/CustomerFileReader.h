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

// "" inside quotes is one quote, line breaks inside quotes belong to the value,
// a header line is skipped. False (error says why) when the file cannot be
// read or a line has neither 18 nor 19 values.
bool ReadCustomerFile(const char* path, std::vector<CustomerFileRow>& rows, CString& error);

// Stores each row through AddOrUpdateCustomer: suppliers as type 2, customers
// with the file's type (1 delivery, else invoice). Rows stored, or -1 when one
// could not be stored; seqs (when given) receives each row's nCustSeq.
long StoreCustomerFileRows(COrderConverter& converter, const std::vector<CustomerFileRow>& rows, bool suppliers,
                           std::vector<long>* seqs = nullptr);
