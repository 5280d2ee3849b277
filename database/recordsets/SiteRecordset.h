// CSiteRecordset: the base of the recordsets over the site database. Each
// subclass binds a fixed list of columns, whose order is the SELECT list of its
// statement, and opens on the current site's data source when it is given no
// open database.
#pragma once

#include "platform/odbc/Recordset.h"

class CSiteRecordset : public CRecordset {
public:
    explicit CSiteRecordset(CDatabase* database = nullptr) : CRecordset(database) {}
    CString GetDefaultConnect() override;
};
