// The integrity checks and fixes of a repair run, each switched on by one of
// the repair options.
#include "database/DatabaseChecks.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/CustomerPurge.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseRepair.h"
#include "database/OrderStatements.h"
#include "database/SiteSchema.h"
#include "database/SqlDialect.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "database/recordsets/ProductRecordsets.h"
#include "database/recordsets/SubstDataRecordset.h"
#include "platform/File.h"
#include "platform/Window.h"

namespace {

// Finds broken or leftover data in the site's database and repairs it, asks the user about it or
// just reports it, with progress written through m_run. Run takes the switched-on options in a
// fixed order, so orders and products are removed before the later checks look at what those
// removals left behind. Removals of rows without dependent rows share RemoveRowsWithout, which
// counts again afterwards to learn the outcome. The two checks that change product links read
// their rows into memory and close the recordset before the first UPDATE.
const char kCountOrdersWithoutLines[] =
    "SELECT count(TOrder.nOrderSeq) FROM TOrder LEFT JOIN TOrderLine ON TOrder.nOrderSeq = TOrderLine.nOrderSeq "
    "WHERE TOrderLine.nOrderSeq IS NULL AND TOrder.nState <> 2";
// No subquery on the table deleted from (MariaDB refuses one).
const char kDeleteOrdersWithoutLines[] =
    "DELETE FROM TOrder WHERE TOrder.nState <> 2 AND NOT EXISTS (SELECT TOrderLine.nOrderSeq FROM TOrderLine WHERE "
    "TOrderLine.nOrderSeq = TOrder.nOrderSeq)";
// Has to select the same rows as the DELETE below: RemoveRowsWithout takes a count of 0 after the
// deletion as success, so a wider condition here would report a failure every time.
const char kCountProductsWithoutDetails[] =
    "SELECT count(TProductMain.nID) FROM TProductMain LEFT JOIN  TProductMinor ON TProductMinor.nID = "
    "TProductMain.nID WHERE TProductMinor.nID IS NULL";
const char kDeleteProductsWithoutDetails[] =
    "DELETE FROM TProductMain WHERE NOT EXISTS (SELECT TProductMinor.nID FROM TProductMinor WHERE TProductMinor.nID "
    "= TProductMain.nID)";
// A product number of -1 marks a line without a product. LinesOfRemovedProducts writes that value
// itself when it finds no match, so those lines are not counted again on the next run.
const char kCountLinesOfRemovedProducts[] =
    "SELECT Count(TOrderLine.nProductSeq) FROM TOrderLine LEFT JOIN TProductMain ON TOrderLine.nProductSeq = "
    "TProductMain.nID  WHERE TProductMain.nID is NULL AND  TOrderLine.nProductSeq <> -1";

// Names relative to the program folder; ClearClickAndDropFiles puts the folder in front.
const char* const kClickAndDropFiles[] = {"QW_CADTracking.blk", "QW_CADTrackingbk.bkk", "QW_CADOrders.blk",
                                          "QW_CADOrdersbk.bkk", "QW_CADErrors.blk",     "QW_CADErrorsbk.bkk"};

// True for Yes alone, so any other outcome of the box leaves the data as it is.
bool Ask(const char* text) { return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES; }

// The first product id that a look-up gives, its text bound as a parameter.
class CProductIdLookup : public CSiteRecordset {
public:
    // Keeps the two pointers without copying the texts, so they have to outlive the object; the
    // callers pass string literals.
    CProductIdLookup(CDatabase* database, const char* from, const char* column)
        : CSiteRecordset(database), m_from(from), m_column(column) {
        // Has to equal the number of RFX calls in DoFieldExchange.
        m_nFields = 1;
    }
    // A table name or a join, not a full SELECT: the recordset builds the statement from it, the
    // column and m_strFilter.
    CString GetDefaultSQL() override { return m_from; }
    void DoFieldExchange(CFieldExchange* fx) override {
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(fx, m_column, m_nID);
    }
    // The filter needs exactly one "?" marker, which takes the value. Without a sort order, the
    // row used among several matches is whichever the database gives first. The result is -1 when
    // nothing matches.
    long Find(const char* filter, const CString& value) {
        m_strFilter = filter;
        m_params = {CDBValue::FromText(value.str())};
        Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Taken before Close, while the recordset still stands on its row.
        long id = IsEOF() ? -1 : m_nID;
        Close();
        return id;
    }
    long m_nID = -1;

private:
    const char* m_from;
    const char* m_column;
};

// One order line to remap, read whole before anything changes.
struct LineToRemap {
    CString salesNum, sku, itemId;
    long lineSeq;
};

}  // namespace

// The format has to take a text, a long and a text in this order. A count of 1 gives "is 1 order",
// a count of 3 gives "are 3 orders".
CString FormatCountLine(const char* format, long count) {
    CString text;
    text.Format(format, count == 1 ? "is" : "are", count, count == 1 ? "" : "s");
    return text;
}

CDatabaseChecks::CDatabaseChecks(CDatabaseConnection& connection, const CRepairOptions& options, CDatabaseRepair& run)
    : m_connection(connection), m_options(options), m_run(run) {}

// Products without details go first, so order lines that pointed at them already count as lines of
// removed products. Customers come last, so a customer whose only orders were removed for having
// no lines is also seen as being without orders.
void CDatabaseChecks::Run() {
    const bool* on = m_options.on;
    if (on[CRepairOptions::CHECK_ORDERS]) OrdersWithoutLines();
    if (on[CRepairOptions::CHECK_PRODUCTS]) {
        ProductsWithoutDetails();
        DuplicateProductDetails();
    }
    if (on[CRepairOptions::CHECK_ORDER_PRODUCTS]) LinesOfRemovedProducts();
    if (on[CRepairOptions::CHECK_PRODUCT_LINKS]) ProductWebsiteLinks();
    if (on[CRepairOptions::CHECK_ORDERS]) OverlongMemos();
    if (on[CRepairOptions::COMPACT]) CreateIndexes();
    if (on[CRepairOptions::CLEAR_CLICK_AND_DROP]) ClearClickAndDropFiles();
    if (on[CRepairOptions::CHECK_CUSTOMERS]) CustomersWithoutOrders();
}

// The length function is adapted here because OverlongMemos counts with LEN; QueryLong then
// applies the general dialect rules.
long CDatabaseChecks::Count(const char* sql) { return m_connection.QueryLong(SqlLengthFunction(sql)); }

// Works from the texts and the two statements in check. The found text must suit FormatCountLine,
// and the what text is a singular noun, to which the plural "s" is added here.
void CDatabaseChecks::RemoveRowsWithout(const RowsWithout& check) {
    m_run.Line(check.heading);
    const long before = Count(check.countSql);
    if (before < 1) {
        m_run.Line(check.allOk);
        return;
    }
    m_run.Line(FormatCountLine(check.found, before));
    // The outcome is logged: what the count says afterwards.
    const bool ran = m_connection.ExecuteSQL(check.deleteSql, TRUE);
    // A refused DELETE changed nothing, so the first count still stands and the line reads "3 of 3
    // orders could not be removed". If the DELETE ran but one row is still counted, it reads "1 of
    // 3".
    const long after = ran ? Count(check.countSql) : before;
    CString text;
    if (ran && after == 0) {
        text.Format("...%ld %s%s removed", before, check.what, before == 1 ? "" : "s");
        m_run.Line(text);
    } else {
        text.Format("...%ld of %ld %ss could not be removed", after, before, check.what);
        m_run.ErrorLine(text);
    }
}

void CDatabaseChecks::OrdersWithoutLines() {
    // FormatDatabaseError prints this number in the error box, which is how a failure can be
    // traced to the check that was running.
    g_nErrorCode = -1687;
    RemoveRowsWithout({"Checking for Orders without any orderlines", kCountOrdersWithoutLines,
                       kDeleteOrdersWithoutLines, "...All of your orders are ok",
                       "...There %s %ld order%s without any order lines. These will be removed", "order"});
}

void CDatabaseChecks::ProductsWithoutDetails() {
    g_nErrorCode = -1688;
    RemoveRowsWithout({"Checking for Products without product details", kCountProductsWithoutDetails,
                       kDeleteProductsWithoutDetails, "...All of your product details are ok",
                       "...There %s %ld product%s without any product details. These will be removed", "product"});
}

// Reports only and changes nothing. Sorting by product id puts equal ids next to each other, so
// comparing each row with the one before is enough: ids 4, 7, 7, 9 give one line, and 7, 7, 7 give
// two.
void CDatabaseChecks::DuplicateProductDetails() {
    m_run.Line("Checking Product Duplicates...");
    Sleep(500);
    {
        CLogIndentScope indent(theLog);
        try {
            CDBProductDetails rs(&m_connection.m_database);
            rs.m_strSort = "[TProductMain].[nID]";
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            // Without this flag a first row with id 0 would match the starting value of previousId
            // and be reported as a duplicate.
            bool first = true;
            long previousId = 0;
            CString previousSku, previousTitle;
            for (; !rs.IsEOF(); rs.MoveNext()) {
                if (!first && rs.m_nID == previousId) {
                    CString text;
                    text.Format("Duplicate Found : SKU:%s (%s), ID=%ld is a duplicate with SKU %s (%s), ID=%ld)",
                                previousSku.GetString(), previousTitle.GetString(), previousId, rs.m_sSKU.GetString(),
                                rs.m_sTitle.GetString(), rs.m_nID);
                    m_run.Line(text);
                }
                first = false;
                previousId = rs.m_nID;
                previousSku = rs.m_sSKU;
                previousTitle = rs.m_sTitle;
            }
            rs.Close();
        } catch (CException* e) {
            // The scan ends quietly; the other checks go on.
            e->Delete();
        }
    }
    m_run.Line("Checking Product Duplicates Complete!");
}

// The user chooses between remapping the lines, listing their SKUs and doing neither. The second
// question is asked only after a No to the first.
void CDatabaseChecks::LinesOfRemovedProducts() {
    g_nErrorCode = -1689;
    long count = Count(kCountLinesOfRemovedProducts);
    if (count < 1) {
        m_run.Line("...All of your orders are linked to valid product details.");
        return;
    }
    CString text;
    text.Format(
        "...There %s %ld orders linked to product%s without any product details (where the product has been "
        "removed). These orders will need to be reampped to products using the SKUs.",
        count == 1 ? "is" : "are", count, count == 1 ? "" : "s");
    m_run.Line(text);
    const bool remap = Ask(
        "Some orders are linked to products that have been removed\n\nDo you want to remap these orders to existing "
        "products?");
    bool list = false;
    if (remap) {
        m_run.Line("Finding products to remap orders to");
    } else {
        list = Ask("Do you want to show the SKUs that need to remapped?");
        m_run.Line("List of SKUs that need to remapped");
    }
    CLogIndentScope indent(theLog);
    if (!remap && !list) return;
    try {
        std::vector<LineToRemap> lines;
        {
            CSubstData rs(&m_connection.m_database);
            rs.m_bProductColumns = true;
            rs.m_strFilter = "TProductMain.nID is NULL AND TOrderLine.nProductSeq <> -1";
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            // Lines with neither a SKU nor an item id are left out, as FindProductFor would have
            // nothing to search by. They are still part of the count given above.
            for (; !rs.IsEOF(); rs.MoveNext())
                if (!rs.m_sSKU.IsEmpty() || !rs.m_sItemID.IsEmpty())
                    lines.push_back({rs.m_sSalesNum, rs.m_sSKU, rs.m_sItemID, rs.m_nOrderLineSeq});
            rs.Close();
        }
        for (const LineToRemap& line : lines) {
            if (!remap) {
                m_run.Line(line.sku);
                continue;
            }
            // When no product is found, -1 is written to the line all the same. The line then
            // counts as one without a product, and its log text says "was not successfully
            // remapped".
            long id = FindProductFor(line.sku, line.itemId);
            CString sql;
            sql.Format("Update TOrderLine SET nProductSeq = %ld WHERE nOrderLineSeq = %ld", id, line.lineSeq);
            // ExecuteSQL has already shown the error, so the loop simply goes on to the next line.
            if (!m_connection.ExecuteSQL(sql)) continue;
            text.Format("Order %s with Product SKU %s was%s successfully remapped", line.salesNum.GetString(),
                        line.sku.GetString(), id == -1 ? " not" : "");
            m_run.Line(text);
        }
    } catch (CException* e) {
        // The scan ends quietly; the other checks go on.
        e->Delete();
    }
}

// Tries the product's own SKU, then the SKU map, then the item id against the EAN, and stops at
// the first hit. All three look-ups accept only products with nState 0, so a line is never linked
// to a product in another state.
long CDatabaseChecks::FindProductFor(const CString& sku, const CString& itemId) {
    CDatabase* db = &m_connection.m_database;
    long id = -1;
    if (!sku.IsEmpty()) {
        CProductIdLookup bySku(db, "TProductMain", "[nID]");
        id = bySku.Find("nState = 0 AND sSKU = ?", sku);
        // A product the SKU map links to that SKU.
        if (id == -1) {
            CProductIdLookup byMap(db,
                                   "TProductMap INNER JOIN TProductMain ON TProductMap.nProductID = TProductMain.nID",
                                   "[TProductMain].[nID]");
            id = byMap.Find("TProductMain.nState = 0 AND TProductMap.sSKU = ?", sku);
        }
    }
    if (id == -1 && !itemId.IsEmpty()) {
        CProductIdLookup byEan(db, "TProductMain", "[nID]");
        id = byEan.Find("nState = 0 AND sEAN = ?", itemId);
    }
    return id;
}

// Looks for SKU map rows that carry the same name but different connection ids, and offers to
// bring each such group onto one id.
void CDatabaseChecks::ProductWebsiteLinks() {
    g_nErrorCode = -1690;
    m_run.Line("Checking Product Order Type SKU website connections");
    // The rows are read whole before anything is changed.
    std::vector<std::pair<CString, long>> rows;
    {
        CDBProductMapping rs(&m_connection.m_database);
        rs.m_strSort = "sName,nConnectID";
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) rows.push_back({rs.m_sName, rs.m_nConnectID});
        rs.Close();
    }
    // Each pass takes one run of equal names. Rows (Shop, 2), (shop, 5), (Web, 1) give the group
    // {2, 5} and then {1}. The set drops repeated ids, and since a row always matches itself,
    // every pass moves on by at least one row.
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        std::set<long> ids;
        // Names compare as the engine sorted them: without case.
        while (end < rows.size() && rows[end].first.CompareNoCase(rows[i].first) == 0) ids.insert(rows[end++].second);
        // Rows without a name are not a group: their ids have nothing in common.
        if (!rows[i].first.IsEmpty()) FixConnectionGroup(rows[i].first, ids);
        i = end;
    }
    m_run.Line("Completed checking Product Order Type SKU connections");
}

// Changes ids, which the caller does not use afterwards. Ids already dealt with under an earlier
// name are taken out first, and with fewer than two left there is nothing to merge.
void CDatabaseChecks::FixConnectionGroup(const CString& name, std::set<long>& ids) {
    for (long handled : m_handledConnections) ids.erase(handled);
    if (ids.size() < 2) return;
    CString question;
    question.Format(
        "Some of your products are linked to different order imports with the same name (%s), would you like to fix "
        "this?",
        name.GetString());
    if (!Ask(question)) return;
    m_run.Line("Website Connections found for " + name);
    // The set is sorted, so its last element is the highest id. For {3, 7, 9} the target is 9 and
    // others becomes "3,7".
    const long highest = *ids.rbegin();
    CString others;
    {
        CLogIndentScope indent(theLog);
        for (long id : ids) {
            CString text;
            text.Format("ID %ld", id);
            m_run.Line(text);
            // Recorded only after a Yes, so ids from a group the user declined can come up again
            // under another name.
            m_handledConnections.insert(id);
            if (id == highest) continue;
            CString number;
            number.Format("%ld", id);
            others += (others.IsEmpty() ? "" : ",") + number;
        }
        CString text;
        text.Format("These will be updated to ID %ld", highest);
        m_run.Line(text);
    }
    // WithIdList puts the ids into the text, which holds only numbers formatted above. The target
    // id and the name are bound as parameters in the order of their markers, so a quote in a name
    // does no harm.
    CString sql = WithIdList("UPDATE TProductMap SET nConnectID = ? WHERE sName = ? AND nConnectID IN (%s)", others);
    bool updated = true;
    try {
        m_connection.m_database.ExecuteSQL(AdaptSqlDialect(sql),
                                           {CDBValue::FromLong(highest), CDBValue::FromText(name.str())});
    } catch (CDBException* e) {
        m_connection.ShowDatabaseError("The SKU links could not be updated", e);
        e->Delete();
        updated = false;
    }
    m_run.Line(updated ? "Your Products have been updated to use the latest connection"
                       : "Your Products could not be updated to use the latest connection");
}

void CDatabaseChecks::OverlongMemos() {
    long count = Count("SELECT count(nOrderSeq) from TOrder where LEN(mNotes) > 19999");
    if (count < 1) {
        m_run.Line("...All of your orders' memos are ok");
        return;
    }
    m_run.Line(
        FormatCountLine("...There %s %ld order%s that have memo fields that are too long. These will be fixed", count));
    // Memos are cut to 19990 characters, below the limit of the condition, so a repaired memo is
    // not found again: 20000 characters become 19990, while 19999 stay untouched.
    m_connection.ExecuteSQL(
        SqlLengthFunction("UPDATE TOrder SET mNotes = Mid(mNotes, 1, 19990) WHERE LEN(mNotes) > 19999"));
}

void CDatabaseChecks::CreateIndexes() {
    m_run.Line("Creating Indexes");
    for (const SiteIndex& index : GetSiteIndexes()) {
        CString sql;
        sql.Format("CREATE INDEX %s ON %s (%s)", index.name, index.table, index.column);
        // Run quietly with the result ignored: an index that already exists makes the statement
        // fail, and the loop has to go on to the remaining ones.
        m_connection.ExecuteSQL(sql, TRUE);
    }
    m_run.Line("Indexes Created");
}

void CDatabaseChecks::ClearClickAndDropFiles() {
    m_run.Line("Clearing down temporary Click and Drop files");
    for (const char* name : kClickAndDropFiles) {
        CString path = GetProgramFilePath(name);
        // Files that are not there are passed over without a log line.
        if (!PathFileExists(path)) continue;
        m_run.Line("Removing " + path);
        DeleteFile(path);
    }
}

void CDatabaseChecks::CustomersWithoutOrders() {
    if (!RemoveCustomersWithoutOrders(m_connection))
        m_run.ErrorLine("The customers without orders could not be removed");
}
