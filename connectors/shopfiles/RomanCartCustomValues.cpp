// Reading and renumbering the Roman Cart extra fields of a site.
#include "connectors/shopfiles/RomanCartCustomValues.h"

#include "core/ErrorReport.h"
#include "core/TypeSettings.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/Utf8.h"
#include "platform/odbc/Recordset.h"

// Keeps the table TRomanCartV, which ties field names to numbers, and hands a new name its number.
// Reading makes the table first, while writing and the lookup by name need it to be there already.
// The lookup also stores the tie it makes, so a later call with the same name gets the same
// number. Reading, writing and the lookup report an exception themselves and turn it into false or
// 0, so callers have to test the result.
void EnsureRomanCartCustomValuesTable(CDatabaseConnection& conn) {
    conn.CreateTable("TRomanCartV", "CREATE TABLE %s (sName char(255), nValue short, ID COUNTER)", FALSE, FALSE);
}

bool ReadRomanCartCustomValues(CDatabaseConnection& conn, std::vector<RomanCartCustomValue>& values) {
    values.clear();
    try {
        g_nErrorCode = -16171;
        EnsureRomanCartCustomValuesTable(conn);
        CRecordset rs(&conn.m_database);
        rs.Open(CRecordset::forwardOnly, "SELECT sName, nValue FROM TRomanCartV");
        for (; !rs.IsEOF(); rs.MoveNext()) {
            RomanCartCustomValue value;
            CString number;
            rs.GetFieldValue(static_cast<short>(0), value.name);
            rs.GetFieldValue(static_cast<short>(1), number);
            value.number = atol(number);
            values.push_back(value);
        }
        return true;
    } catch (...) {
        ReportCurrentException();
        values.clear();
        return false;
    }
}

bool WriteRomanCartCustomValues(CDatabaseConnection& conn, const std::vector<RomanCartCustomValue>& values) {
    bool began = false;
    try {
        g_nErrorCode = -16172;
        // Remembered outside the try block so that the handler rolls back only a transaction that
        // really began.
        began = conn.m_database.BeginTrans() != FALSE;
        if (!began) return false;
        for (const RomanCartCustomValue& v : values)
            conn.m_database.ExecuteSQL("UPDATE TRomanCartV SET nValue = ? WHERE sName = ?",
                                       {CDBValue::FromLong(v.number), CDBValue::FromText(v.name.str())});
        if (conn.m_database.CommitTrans()) return true;
        conn.m_database.Rollback();
        return false;
    } catch (...) {
        if (began) conn.m_database.Rollback();
        ReportCurrentException();
        return false;
    }
}

int ReadRomanCartStartNumber(long id) {
    const int number = CTypeSettings(id).Int("RomanCartCustomNum", 1);
    // A stored number outside the range becomes 1 rather than the nearest limit: 60 reads as 1,
    // not 50.
    return number < 1 || number > 50 ? 1 : number;
}

long RomanCartNumberForName(CDatabaseConnection& conn, const CString& name, int startNumber) {
    try {
        // The search and the insert use the same cut text. With the full name in one of them, a
        // long name would miss its own row on the next call. The cut also keeps the text within
        // the 255 characters of sName.
        const CString cut(Utf8Left(name.str(), 250));
        long number = QueryBoundLong(conn, "SELECT nValue FROM TRomanCartV WHERE sName = ?", {BoundText(cut)});
        if (number >= 1 && number <= 50) return number;
        const long highest = QueryBoundLong(conn, SqlLimitOne("SELECT nValue FROM TRomanCartV ORDER BY nValue DESC"), {});
        // Counts on from the highest number, not from the first gap: ties 3 and 7 give 8. At 50
        // the next would be 51, which becomes 1, so from then on two names can share a number.
        number = highest < 1 ? (startNumber < 1 || startNumber > 50 ? 1 : startNumber) : highest + 1;
        if (number > 50) number = 1;
        if (!ExecuteBound(conn, "INSERT INTO TRomanCartV (sName, nValue) VALUES (?, ?)",
                          {BoundText(cut), BoundLong(number)}))
            return 0;
        return number;
    } catch (...) {
        ReportCurrentException();
        return 0;
    }
}
