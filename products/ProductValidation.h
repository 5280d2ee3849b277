// The check of products and their components: pack sizes, reorder settings
// without days, components that are missing or that contain their own kit.
// Its lines go to the log and are kept for the results window.
#pragma once

#include "platform/Collections.h"
#include "platform/CString.h"

class CDatabaseConnection;

class CProductValidation {
public:
    explicit CProductValidation(CDatabaseConnection& db) : m_db(db) {}

    // Checks the listed products (ids joined with ","); false when an error was found.
    bool ValidateProducts(const CString& idList);
    // The product and, down its component lists, every component; false when
    // one is missing or is found again below itself. path: "[id]" of the
    // products above (empty at the top).
    bool ValidateProductComponents(long productId, long quantity, CString path);

    CStringArray m_lines;

private:
    void Line(const CString& text, bool force = false);
    CDatabaseConnection& m_db;
    int m_nIndent = 0;
};
