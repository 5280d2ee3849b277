// Combining products.
#include "products/ProductCombine.h"

#include <set>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/ProductPurges.h"
#include "database/SqlQuoting.h"
#include "platform/Exceptions.h"
#include "products/ProductRecord.h"
#include "products/ProductSkuMapEntries.h"
#include "products/ProductWrite.h"
#include "products/SkuPatterns.h"

namespace {

const int kOwnSkuPlatform = 6;

// An empty vector gives an empty text, which would not make a valid IN list, so callers here make
// sure there is at least one id.
CString JoinIds(const std::vector<long>& ids) {
    CString list;
    for (long id : ids) list.AppendFormat(list.IsEmpty() ? "%ld" : ",%ld", id);
    return list;
}

// Turns a failed read into an exception, so that CombineProducts rolls back and does not take the
// failure for an empty result.
std::vector<CStringArray> Rows(CDatabaseConnection& db, const CString& sql, const CDBParams& params) {
    std::vector<CStringArray> rows;
    if (!QueryBoundRows(db, sql, params, rows)) throw new CDBException(-1, "The products could not be read");
    return rows;
}

// A step that reports its own failure (the SKU map writes) sets the error flag.
void ThrowOnReportedError(BYTE& before) {
    if (!g_bErrorFlag) return;
    before = 1;
    throw new CDBException(-1, "A SKU map could not be written");
}

}  // namespace

// Moves the SKU maps, kit references and, if chosen, the stock of the other products to nMainID in
// one transaction. Refused arguments return false without a message; a later failure is logged and
// reported. combinedIds is filled only on success and leaves out the main product.
bool CombineProducts(CDatabaseConnection& db, const std::vector<long>& ids, const ProductCombineChoices& choices,
                     CString& combinedIds) {
    combinedIds.Empty();
    // The set drops repeated ids, so a product is not merged twice.
    const std::set<long> unique(ids.begin(), ids.end());
    if (choices.nMainID <= 0 || !unique.count(choices.nMainID) || !db.IsOpen()) return false;
    std::vector<long> all(unique.begin(), unique.end());
    const CString allList = JoinIds(all);
    // The flag is cleared so that a set flag later on can only come from this combine; the earlier
    // value is put back on success.
    BYTE errorFlag = g_bErrorFlag;
    g_bErrorFlag = 0;
    std::vector<long> combined;
    try {
        g_nErrorCode = -22809;
        if (!db.m_database.BeginTrans()) throw new CDBException(-1, "The combine could not start");
        CProductRecord record(nullptr, &db, FALSE, FALSE);
        for (const CStringArray& product :
             Rows(db, WithIdList("SELECT nID, sSKU FROM TProductMain WHERE nID IN (%s) ORDER BY nID", allList), {})) {
            const long id = atol(product[0]);
            if (id == choices.nMainID) continue;
            const std::vector<CStringArray> maps =
                Rows(db,
                     "SELECT sSKU, nSellingPlatform, sItem, nConnectID, sName FROM TProductMap WHERE nProductID = ? "
                     "ORDER BY nID",
                     {BoundLong(id)});
            // A product without map entries would leave no trace of its SKU on the main product,
            // so its own SKU is added as an entry.
            if (maps.empty())
                record.SetSKUMap(FALSE, choices.nMainID, -1, product[1], kOwnSkuPlatform, "", -1, product[1], TRUE);
            for (const CStringArray& m : maps)
                record.SetSKUMap(FALSE, choices.nMainID, -1, m[0], atol(m[1]), m[2], atol(m[3]), m[4], TRUE);
            ThrowOnReportedError(errorFlag);
            if (choices.bSwitchOffStock)
                ProductExec(db, "UPDATE TProductMain SET bUseStockControl = 0 WHERE nID = ?", {BoundLong(id)});
            combined.push_back(id);
        }
        if (!combined.empty()) {
            CString main;
            main.Format("[%ld]", choices.nMainID);
            for (long id : combined) {
                CString old;
                // The brackets keep ids apart: "[12]" is not found inside "[112]".
                old.Format("[%ld]", id);
                // Read again for each merged id, so a kit holding both [12] and [15] has the first
                // replacement in its list when the second is made.
                for (const CStringArray& kit :
                     Rows(db,
                          "SELECT nID, sComponentID FROM TProductMain WHERE sComponentID LIKE ? ESCAPE '!' AND "
                          "nState = 0",
                          {BoundText(ContainsLikePattern(old).c_str())})) {
                    CString list = kit[1];
                    list.Replace(old, main);
                    ProductExec(db, "UPDATE TProductMain SET sComponentID = ? WHERE nID = ?",
                                {BoundText(list), BoundLong(atol(kit[0]))});
                }
            }
            // allList includes the main product, so stocks of 5 (main), 3 and 2 give it 10.
            if (choices.bCombineStock) {
                const std::vector<CStringArray> sum =
                    Rows(db, WithIdList("SELECT SUM(nCurrentStock) FROM TProductMain WHERE nID IN (%s)", allList), {});
                ProductExec(db, "UPDATE TProductMain SET nCurrentStock = ? WHERE nID = ?",
                            {BoundLong(sum.empty() ? 0 : atol(sum[0][0])), BoundLong(choices.nMainID)});
            }
            // With bSwitchOffStock the merged products stay in their state and only lose stock
            // control; otherwise they are marked with nState 1.
            if (!choices.bSwitchOffStock)
                ProductExec(db, WithIdList("UPDATE TProductMain SET nState = 1 WHERE nID IN (%s)", JoinIds(combined)),
                            {});
        }
        // Runs after the map entries have been moved and before the commit, so a failure here
        // undoes them too.
        if (!RebuildPlatformSkuColumns(db, choices.nMainID)) throw new CDBException(-1, "The SKU columns failed");
        ThrowOnReportedError(errorFlag);
        db.m_database.CommitTrans();
    } catch (...) {
        CString reason;
        try {
            // Rethrown to get at the type: a CException gives its text and must be deleted,
            // anything else leaves the reason empty.
            throw;
        } catch (CException* e) {
            reason = e->GetErrorText();
            e->Delete();
        } catch (...) {
        }
        try {
            // A failing rollback is swallowed so that the log line and the message still follow.
            if (db.m_database.IsInTransaction()) db.m_database.Rollback();
        } catch (CException* r) {
            r->Delete();
        }
        FreeSkuPatternCache();
        g_bErrorFlag = 1;
        theLog.AppendLogLine("Combining products failed: " + reason, false, true);
        ReportErrorText("The products could not be combined, so none of them were changed");
        return false;
    }
    g_bErrorFlag = errorFlag;
    FreeSkuPatternCache();
    combinedIds = JoinIds(combined);
    // Purges only after the commit, and only when products were marked above; the setting counts
    // as on when it is absent.
    if (!choices.bSwitchOffStock && !combined.empty() &&
        CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "OtherAutoPurgeProducts", 1) != 0)
        PurgeDeletedProducts(&db);
    return true;
}
