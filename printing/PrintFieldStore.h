// CPrintFieldStore: the print fields of a site (table TText) as the print
// fields page edits them: loaded in ID order, the standard rows made for an
// empty table, and saved back whole in one transaction.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

struct CPrintFieldRow {
    CString sField;
    CString sValue;
    CString sDesc;
    long nType = 0;  // 0 text, 1 local image file, 2 internet image
    CString sCheckField;
    CString sCheckValue;
    long nCheckOp = 0;
};

class CPrintFieldStore {
public:
    // Rows the page keeps; a site with more is loaded to this many and never saved.
    static constexpr int kMaxRows = 512;

    // Reads TText of the connection (none: of the current site); an empty table first gets the standard rows.
    // False when the table could not be read.
    bool Load(CDatabaseConnection* connection = nullptr);
    // Rewrites TText with the rows in this order, in one transaction: on any failure the table keeps its rows
    // (the message is shown) and the result is false. A site loaded with more than kMaxRows rows is refused.
    bool Save(const std::vector<CPrintFieldRow>& rows) const;
    bool Save() const { return Save(m_rows); }

    // The seventeen standard rows, in the order they are made.
    static std::vector<CPrintFieldRow> StandardRows();

    std::vector<CPrintFieldRow> m_rows;
    // The table held more rows than kMaxRows when it was loaded.
    bool m_bTooManyRows = false;
};

#define TVLO_TOO_MANY_PRINT_FIELDS_TEXT \
    "This site has more than 512 printing fields: only the first 512 are shown and the fields are not saved"
