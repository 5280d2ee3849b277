// CCustomerFileImport: a customer file read and stored as customers or
// suppliers of the current site through the converter's customer writer.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

class CCustomerFileImport {
public:
    // overwrite: rows whose ID exists are updated; update: only with overwrite.
    CCustomerFileImport(const CString& path, bool overwrite, bool update);

    // Stores every line with an ID; numbers receives the rows' nCustSeq
    // ("%ld" joined by ","). kind is "Customer" or "Supplier". The lines
    // stored (a line the site refuses is logged, left out and not counted),
    // or -1 when the file could not be read or the site not opened.
    long ImportFile(CString& numbers, const char* kind, CDatabaseConnection* connection = nullptr);

private:
    CString m_strPath;
    bool m_bOverwrite;
    bool m_bUpdate;
};
