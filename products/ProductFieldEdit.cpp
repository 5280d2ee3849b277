// The product-list column edit.
#include "products/ProductFieldEdit.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "products/ProductRecord.h"
#include "products/ProductWrite.h"
#include "products/SkuPatterns.h"
#include "views/ListFieldUpdate.h"

namespace {

// Changes one product-list column in many rows at once. GetProductFieldColumn checks the column
// against the site schema, ProductFieldValue turns the typed text into a value of that column's
// kind or a refusal, and WriteProductFieldEdits stores the value. All rows share one transaction,
// and each runs inside its own savepoint, so a row that fails with a database error is undone
// alone while the others are committed.
const char kSavepoint[] = "SAVEPOINT tvlo_field";
const char kRelease[] = "RELEASE SAVEPOINT tvlo_field";
const char kRollbackTo[] = "ROLLBACK TO SAVEPOINT tvlo_field";

// Type names not listed here fall to Text, where the typed entry is stored without a number check.
ProductFieldColumn::Kind KindOfType(CString type) {
    type.MakeLower();
    if (type == "long" || type == "int" || type == "short" || type == "autoincrement" || type == "counter")
        return ProductFieldColumn::WholeNumber;
    if (type == "double") return ProductFieldColumn::Number;
    return ProductFieldColumn::Text;
}

// The whole text as a number in "." form, blanks and a leading currency
// symbol around it allowed.
bool ParseNumber(CString text, bool whole, double& number) {
    text.Trim();
    int start = 0;
    // Bytes from 0x80 up cover currency signs such as the pound or euro in single-byte and
    // multi-byte encodings alike. The sign has to come first: "$-5" gives -5, but "-$5" is
    // refused.
    while (start < text.GetLength() && (static_cast<unsigned char>(text[start]) >= 0x80 || text[start] == '$'))
        ++start;
    const std::string digits = text.Mid(start).Trim().str();
    if (digits.empty()) return false;
    // from_chars takes a minus but no plus, so a leading plus is stepped over.
    const char* first = digits.data() + (digits[0] == '+' ? 1 : 0);
    const char* last = digits.data() + digits.size();
    if (whole) {
        long long n = 0;
        const auto [end, error] = std::from_chars(first, last, n);
        // The end check refuses trailing characters, so "12.0" or "12 pcs" is no whole number. The
        // limits are those of a 32-bit integer.
        if (error != std::errc() || end != last || n < -2147483648LL || n > 2147483647LL) return false;
        number = static_cast<double>(n);
        return true;
    }
    // The fixed format stops at an exponent, so "1e3" fails the end check. from_chars does accept
    // "inf" and "nan", which is why isfinite is tested.
    const auto [end, error] = std::from_chars(first, last, number, std::chars_format::fixed);
    return error == std::errc() && end == last && std::isfinite(number);
}

// Swallows the exception so that the clean-up steps after it still run. A caught MFC exception is
// freed with Delete.
void RunQuietly(CDatabaseConnection& db, const char* sql) {
    try {
        db.m_database.ExecuteSQL(sql);
    } catch (CException* e) {
        e->Delete();
    }
}

}  // namespace

bool GetProductFieldColumn(const CString& fieldSql, ProductFieldColumn& column) {
    column = ProductFieldColumn();
    const int dot = fieldSql.Find('.');
    // Refuses a field without a dot (-1) and one with nothing before it (0).
    if (dot <= 0) return false;
    const CString table = fieldSql.Left(dot);
    const CString name = fieldSql.Mid(dot + 1);
    if (table != "TProductMain" && table != "TProductMinor" && table != "TProductMap") return false;
    // The ID is what the updates find their rows by, so it cannot be edited.
    if (name.CompareNoCase("nID") == 0) return false;
    for (const SiteTable& t : GetSiteTables()) {
        if (table != t.name) continue;
        for (const SiteColumn& c : t.columns) {
            if (name.CompareNoCase(c.name) != 0) continue;
            // The names are taken in the schema's spelling and not the caller's. The column match
            // ignores case, while the later test for nCurrentStock is exact and relies on this.
            column.strTable = t.name;
            column.strColumn = c.name;
            column.kind = KindOfType(GetColumnTypeAt(c, 10000));
            return true;
        }
    }
    return false;
}

bool ProductFieldValue(const ProductFieldColumn& column, long filterType, const CString& text,
                       const CString& numberText, const CString& dateText, long choiceId, CDBValue& value,
                       CString& refusal) {
    refusal.Empty();
    value = ListFieldValue(filterType, text, numberText, dateText, choiceId);
    if (filterType == 2) value = BoundText(dateText);  // dates are kept as their text
    if (column.kind == ProductFieldColumn::Text) {
        // A choice or number meant for a text column is replaced by the text as typed; Null passes
        // through.
        if (value.kind != CDBValue::Text && value.kind != CDBValue::Null) value = BoundText(text);
        return true;
    }
    // Number columns: what was typed must be a number, never stored as text.
    double number = 0;
    if (value.kind == CDBValue::Long) {
        number = static_cast<double>(value.n);
    } else {
        const bool whole = column.kind == ProductFieldColumn::WholeNumber;
        // The text itself has to parse in any case, so an empty entry is refused for a number
        // column. When numberText is given, its value wins and the text may have decimals; when it
        // is empty, "2.5" already fails here for a whole-number column.
        if (!ParseNumber(text, whole && numberText.IsEmpty(), number) ||
            (!numberText.IsEmpty() && !ParseNumber(numberText, false, number))) {
            refusal.Format("\"%s\" is not %s", text.GetString(), whole ? "a whole number" : "a number");
            return false;
        }
        // Catches fractions that came in through numberText, such as 2.5 for a whole-number
        // column.
        if (whole && number != std::floor(number)) {
            refusal.Format("\"%s\" is not a whole number", text.GetString());
            return false;
        }
    }
    value = column.kind == ProductFieldColumn::WholeNumber ? BoundLong(static_cast<long>(number)) : BoundDouble(number);
    return true;
}

bool WriteProductFieldEdits(CDatabaseConnection& db, const ProductFieldColumn& column, const CDBValue& value,
                            const std::vector<ProductFieldRow>& rows, const CString& stamp,
                            ProductFieldEditResult& result) {
    result = ProductFieldEditResult();
    // One flag per row, at the same index as in rows; a skipped or failed row keeps false.
    result.written.assign(rows.size(), false);
    if (rows.empty()) return true;
    ProductFieldColumn checked;
    // Looked up again because the names are put into the SQL text, where they cannot be bound as
    // parameters. The value and the IDs are bound.
    if (!GetProductFieldColumn(column.strTable + "." + column.strColumn, checked) || !db.IsOpen()) return false;
    const bool minor = checked.strTable == "TProductMinor";
    const bool map = checked.strTable == "TProductMap";
    const bool stock = checked.strTable == "TProductMain" && checked.strColumn == "nCurrentStock";
    CString update;
    // For the stock column this gives UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?. A
    // TProductMinor row needs the selling platform as well as the product ID to be found.
    update.Format("UPDATE %s SET %s = ? WHERE nID = ?%s", checked.strTable.GetString(), checked.strColumn.GetString(),
                  minor ? " AND nSellingPlatform = ?" : "");
    try {
        g_nErrorCode = -22807;
        if (!db.m_database.BeginTrans()) return false;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ProductFieldRow& row = rows[i];
            if (map && row.nMapID <= 0) continue;  // a row without a SKU map has no cell to write
            RunQuietly(db, kSavepoint);
            try {
                // The order has to follow the question marks: value, ID, then platform. For a SKU
                // map the ID is the map row's own and not the product's.
                CDBParams params{value, BoundLong(map ? row.nMapID : row.nProductID)};
                if (minor) params.push_back(BoundLong(row.nSellingPlatform));
                ProductExec(db, update, params);
                // The main product row is stamped even when the edited column belongs to another
                // table.
                ProductExec(db, "UPDATE TProductMain SET sUpdateDate = ? WHERE nID = ?",
                            {BoundText(stamp), BoundLong(row.nProductID)});
                // A changed stock level also needs its log row and the kits updated. Both run
                // inside the savepoint, so if either fails the new stock level is undone too. The
                // value has to be of kind Long here, as its n is read.
                if (stock) {
                    CProductRecord record(nullptr, &db, FALSE, FALSE);
                    if (!CProductRecord::LogStockLevel(&db, FALSE, "", row.nProductID, 1,
                                                       "Products View - " + GetUserAndComputerName(false),
                                                       static_cast<long>(value.n)))
                        throw new CDBException(-1, "The stock log row could not be written");
                    if (!record.CheckComponentStock(ProductNumberText(row.nProductID), "", FALSE).IsEmpty())
                        result.refill = true;
                    if (record.StockWriteFailed()) throw new CDBException(-1, "The kits could not be updated");
                }
                // Not run quietly: if the release fails, the row goes to the handler below and is
                // not marked as written.
                db.m_database.ExecuteSQL(kRelease);
                result.written[i] = true;
            } catch (CDBException* e) {
                RunQuietly(db, kRollbackTo);
                // Rolling back to a savepoint leaves it open, so it is released as well before the
                // next row sets one of the same name. Exceptions other than CDBException pass this
                // handler and end the whole edit.
                RunQuietly(db, kRelease);
                db.ShowDatabaseError("Unable to update the product", e);
                e->Delete();
            }
        }
        db.m_database.CommitTrans();
        if (map) FreeSkuPatternCache();  // SKU look-ups read the maps
        // True even when single rows failed; the caller has to look at result.written.
        return true;
    } catch (...) {
        try {
            // Has its own try so that a failing rollback does not escape. That handler has ended
            // by the time ReportCurrentException runs, so the report is about the first error.
            db.m_database.Rollback();
        } catch (CException* e) {
            e->Delete();
        }
        // The rollback takes back the rows already released, so their flags are cleared too.
        result.written.assign(rows.size(), false);
        result.refill = false;
        ReportCurrentException();
    }
    return false;
}
