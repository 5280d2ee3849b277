// Writing a product-list column back for a set of rows: the column looked up
// in the catalogue of the product tables, the edited value checked and bound
// by the column's kind, each row written under its own savepoint in one
// transaction, a stock change logged and passed on to the kits.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;

struct ProductFieldColumn {
    enum Kind { Text, WholeNumber, Number };
    CString strTable;   // TProductMain, TProductMinor or TProductMap
    CString strColumn;  // as the schema names it
    Kind kind = Text;
};

// The column a list field ("Table.column") is stored in; false unless both are
// in the catalogue of the product tables (the key column nID is never edited).
bool GetProductFieldColumn(const CString& fieldSql, ProductFieldColumn& column);

// The editor's result as the column takes it: a coded field's chosen entry, a
// number field's number, a date field's date text, else the text; a number
// column takes only a number (a whole one for whole-number columns). False,
// with refusal set to a message naming the value, when it is no such number.
bool ProductFieldValue(const ProductFieldColumn& column, long filterType, const CString& text,
                       const CString& numberText, const CString& dateText, long choiceId, CDBValue& value,
                       CString& refusal);

struct ProductFieldRow {
    long nProductID = 0;
    int nSellingPlatform = 0;  // the row's details row, for TProductMinor columns
    long nMapID = 0;           // the row's SKU map, for TProductMap columns
};

struct ProductFieldEditResult {
    std::vector<bool> written;  // one for each row
    bool refill = false;        // kits were recomputed: the whole list changed
};

// Writes the value into each row's own row of the column's table and stamps
// the row's product with the update date (stamp, "%Y/%m/%d %H:%M"); a current
// stock edit also logs the level and recomputes the kits built from the
// product. All rows share one transaction with a savepoint each: a row that
// fails is reported and rolled back alone. False when nothing could be
// committed.
bool WriteProductFieldEdits(CDatabaseConnection& db, const ProductFieldColumn& column, const CDBValue& value,
                            const std::vector<ProductFieldRow>& rows, const CString& stamp,
                            ProductFieldEditResult& result);
