// Order weights from their products (with component products) and the links
// of order lines to their products.
#include "database/ProductDataHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/OrderStatements.h"
#include "database/recordsets/SiteRecordset.h"
#include "platform/ClassicNumbers.h"

namespace {
// Components read from a product's lists.
constexpr int kMaxComponents = 10;

// Three sizes read together. IsZero tells "no sizes at all", so a single size other than 0 is
// enough to count as having them.
struct Sizes {
    double width = 0, height = 0, depth = 0;
    bool hasNull = false;  // a size read as empty (NULL)
    bool IsZero() const { return width == 0 && height == 0 && depth == 0; }
};

// Width, height and depth of the first row of a query bound to one id.
Sizes QuerySizes(CDatabaseConnection& db, const char* sql, long id) {
    Sizes sizes;
    CRecordset rs(&db.m_database);
    rs.m_params = {BoundLong(id)};
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::none);
    // An id without a row gives zeros with hasNull still false, the same as a row of stored zeros.
    if (rs.IsEOF()) return sizes;
    CString value;
    double* out[] = {&sizes.width, &sizes.height, &sizes.depth};
    // The statement must select width, height and depth in this order, because the position alone
    // decides which member is filled.
    for (short i = 0; i < 3; ++i) {
        rs.GetFieldValue(i, value);
        if (value.IsEmpty()) sizes.hasNull = true;
        *out[i] = AtofClassic(value);
    }
    return sizes;
}

// The columns of an order's lines that the weights and product links use (read
// as the full line recordset reads them), so each order reads 6 columns, not 24.
class COrderLineProducts : public CSiteRecordset {
public:
    explicit COrderLineProducts(CDatabase* database) : CSiteRecordset(database) {
        // Has to equal the number of RFX calls in DoFieldExchange; a column added there needs this
        // count raised too.
        m_nFields = 6;
        m_nDefaultType = snapshot;
    }
    CString GetDefaultSQL() override { return "[TOrderLine]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Text(fx, "[sItemTitle]", m_sItemTitle, 1024);
        RFX_Text(fx, "[sSKU]", m_sSKU);
        RFX_Long(fx, "[nQty]", m_nQty);
        RFX_Long(fx, "[nOrderLineSeq]", m_nOrderLineSeq);
        RFX_Long(fx, "[nProductSeq]", m_nProductSeq);
        RFX_Double(fx, "[dWeight]", m_dWeight);
    }
    CString m_sItemTitle, m_sSKU;
    long m_nQty = 0, m_nOrderLineSeq = 0, m_nProductSeq = 0;
    double m_dWeight = 0;
};

// The order's lines in their order.
void OpenOrderLines(COrderLineProducts& lines, long orderSeq) {
    lines.m_strFilter = "nOrderSeq = ?";
    lines.m_params = {BoundLong(orderSeq)};
    // The order matters to the weighing: the last line with a product is the one whose sizes the
    // order takes.
    lines.m_strSort = "nOrderLineSeq";
    lines.Open();
}

// Up to kMaxComponents bracketed items of a list.
CStringArray BracketedItems(const CString& list) {
    CStringArray items;
    // -2 starts the scan and -1 means that nothing more was found. The test stands before Add, so
    // the result of that last call is not kept as an item.
    int position = -2;
    while (items.GetSize() < kMaxComponents) {
        CString item = GetNextDelimited(list, position);
        if (position == -1) break;
        items.Add(item);
    }
    return items;
}
}  // namespace

// Adds a product's own weight and that of its components, calling itself for each component. With
// a weight of 2, components "[7][9]" weighing 0.5 and 1, and quantities "[3]", the result is 2 +
// 0.5 * 3 + 1 * 1 = 4.5.
double GetProductWeight(CDatabaseConnection& db, const CString& sku, const CString& title, long productId, int depth,
                        bool withComponents) {
    double weight = 0;
    try {
        g_nErrorCode = -12411;
        int next = depth + 1;
        // Ends the recursion, also when component lists lead back to the same product. A product
        // at the limit adds 0.
        if (next >= kMaxComponentDepth) return 0;
        // Only the four columns the weight needs, through one fixed statement per
        // look-up kind, so an import's many look-ups reuse one prepared statement.
        static constexpr char kSelect[] =
            "SELECT TProductMain.dWeight, TProductMain.bComponentsOnOrder, TProductMain.sComponentID, "
            "TProductMain.sComponentQty FROM TProductMain INNER JOIN TProductMinor ON [TProductMain].[nID] = "
            "[TProductMinor].[nID] WHERE ";
        CRecordset product(&db.m_database);
        CString sql = kSelect;
        // The id decides when it is not -1, then the SKU, and the title only when both are
        // missing. Each branch adds exactly one placeholder and its one parameter.
        if (productId != -1) {
            sql += "[TProductMain].[nID] = ? AND [TProductMain].[nState] = 0";
            product.m_params = {BoundLong(productId)};
        } else if (!sku.IsEmpty()) {
            sql += "TProductMain.sSKU = ? AND [TProductMain].[nState] = 0";
            product.m_params = {BoundText(sku)};
        } else {
            sql += "sTitle = ? AND [TProductMain].[nState] = 0";
            product.m_params = {BoundText(title)};
        }
        product.Open(CRecordset::forwardOnly, sql, CRecordset::none);
        if (product.IsEOF()) return 0;
        CString value, componentIds, componentQuantities;
        product.GetFieldValue(static_cast<short>(0), value);
        weight = AtofClassic(value);
        product.GetFieldValue(static_cast<short>(1), value);
        const long componentsOnOrder = atol(value);
        product.GetFieldValue(static_cast<short>(2), componentIds);
        product.GetFieldValue(static_cast<short>(3), componentQuantities);
        // Everything needed has been copied into locals by now. Closing here keeps this cursor
        // from staying open while the nested calls query the same connection.
        product.Close();
        // With bComponentsOnOrder set, the components are left out and only the product's own
        // weight counts, unless the caller asks for them with withComponents.
        if ((componentsOnOrder == 0 || withComponents) && !componentIds.IsEmpty()) {
            CStringArray ids = BracketedItems(componentIds);
            CStringArray quantities = BracketedItems(componentQuantities);
            for (int i = 0; i < ids.GetSize(); ++i) {
                long id = atol(ids[i]);
                // An item that is not a positive number is skipped. Its quantity is skipped with
                // it, since both lists are read by the same index.
                if (id <= 0) continue;
                // A component without its quantity counts once.
                double quantity = i < quantities.GetSize() ? AtofClassic(quantities[i]) : 1;
                // Components are looked up by id, so SKU and title stay empty. Passing next
                // instead of depth is what makes the limit work.
                weight += GetProductWeight(db, "", "", id, next, withComponents) * quantity;
            }
        }
    } catch (...) {
        // Each level reports its own failure and returns what it has added up so far, so a failing
        // component does not stop the sum of the product above it.
        ReportCurrentException();
    }
    return weight;
}

// Does not catch: a failing read goes to the caller, which for the weighing is the catch block of
// the Recalc functions.
CProductSizes ReadProductSizes(CDatabaseConnection& db, long productId) {
    const Sizes read = QuerySizes(db, "SELECT dWidth, dHeight, dDepth FROM TProductMain WHERE nID = ?", productId);
    CProductSizes sizes;
    sizes.width = read.width;
    sizes.height = read.height;
    sizes.depth = read.depth;
    return sizes;
}

namespace {
// The weights of the order's lines (written where they were 0, or all with
// force), its sizes from its last linked line's product when it has none, and
// its weight when there is one.
double WeighOrderLines(CDatabaseConnection& db, long orderSeq, bool force, const Sizes& orderSizes,
                       const std::vector<COrderLineFacts>& lines, const ProductWeightLookup& weightOf,
                       const ProductSizesLookup& sizesOf) {
    double total = 0;
    // An order without sizes takes those of its last line's product; each line would write over the one before.
    long sizesFrom = 0;
    for (const COrderLineFacts& line : lines) {
        g_nErrorCode = -12413;
        double lineWeight = line.weight;
        // A stored line weight is kept and only added to the total. It is worked out anew when it
        // is 0, or for every line with force.
        if (lineWeight == 0 || force) {
            const double each =
                weightOf ? weightOf(line.sku, line.title) : GetProductWeight(db, line.sku, line.title, -1, 0, false);
            // The looked-up weight is for one piece: 0.25 with a quantity of 4 makes a line weight
            // of 1.
            lineWeight = each * line.qty;
            // Without force the line weight was 0 already, so a result of 0 needs no write. With
            // force it must be written, or an outdated weight would stay in the table.
            if (lineWeight != 0 || force)
                ExecuteBound(db, "Update TOrderLine SET dWeight = ? WHERE nOrderLineSeq = ?",
                             {BoundDouble(RoundTo4Places(lineWeight)), BoundLong(line.lineSeq)});
        }
        // The total adds the unrounded weights. Rounding to 4 places happens only in the values
        // written, so the returned total can differ slightly from the stored one.
        total += lineWeight;
        if (orderSizes.IsZero() && line.productSeq > 0) sizesFrom = line.productSeq;
    }
    // Stays 0 when the order has sizes of its own or no line has a product, and then no sizes are
    // read or written.
    if (sizesFrom > 0) {
        const CProductSizes read = sizesOf ? sizesOf(sizesFrom) : ReadProductSizes(db, sizesFrom);
        Sizes product;
        product.width = RoundTo4Places(read.width);
        product.height = RoundTo4Places(read.height);
        product.depth = RoundTo4Places(read.depth);
        // Zero sizes over stored zeros change nothing.
        if (!product.IsZero() || orderSizes.hasNull)
            ExecuteBound(db, "Update TOrder SET dWidth = ?, dHeight = ?, dDepth = ? WHERE nOrderSeq = ?",
                         {BoundDouble(product.width), BoundDouble(product.height), BoundDouble(product.depth),
                          BoundLong(orderSeq)});
    }
    // Without force a total of 0 is not written, as both callers come here without force only when
    // the order's weight is 0.
    if (force || total != 0)
        ExecuteBound(db, "Update TOrder SET dWeight = ? WHERE nOrderSeq = ?",
                     {BoundDouble(RoundTo4Places(total)), BoundLong(orderSeq)});
    return total;
}
}  // namespace

double RecalcOrderWeight(CDatabaseConnection& db, long orderSeq, bool force, const ProductWeightLookup& weightOf) {
    double total = 0;
    try {
        g_nErrorCode = -12412;
        double weight = QueryScalarDouble(db, "Select dWeight from TOrder where nOrderSeq = ?", {BoundLong(orderSeq)});
        // An order that has a weight ends here without its lines being read; only force goes on.
        if (weight != 0 && !force) return weight;
        Sizes orderSizes = QuerySizes(db, "Select dWidth, dHeight, dDepth from TOrder where nOrderSeq = ?", orderSeq);
        std::vector<COrderLineFacts> facts;
        {
            // The lines are copied into facts and the recordset is closed at the end of this
            // block, before WeighOrderLines updates the same table.
            COrderLineProducts lines(&db.m_database);
            OpenOrderLines(lines, orderSeq);
            for (; !lines.IsEOF(); lines.MoveNext())
                facts.push_back({lines.m_sSKU, lines.m_sItemTitle, lines.m_nQty, lines.m_nOrderLineSeq,
                                 lines.m_nProductSeq, lines.m_dWeight});
        }
        // The empty last argument means no sizes callback, so the sizes come from
        // ReadProductSizes. The total is assigned only when the call returns, so a failure on the
        // way gives 0.
        total = WeighOrderLines(db, orderSeq, force, orderSizes, facts, weightOf, {});
    } catch (...) {
        ReportCurrentException();
    }
    return total;
}

// Does the work of RecalcOrderWeight for an order whose values the caller already holds, so
// neither the order nor its lines are read. The facts are not changed: new line weights go to the
// table only.
double RecalcWrittenOrderWeight(CDatabaseConnection& db, long orderSeq, double weight, double width, double height,
                                double depth, const std::vector<COrderLineFacts>& lines,
                                const ProductWeightLookup& weightOf, const ProductSizesLookup& sizesOf) {
    if (weight != 0) return weight;
    try {
        g_nErrorCode = -12412;
        // Its hasNull stays false, because the caller passes plain numbers. Product sizes that are
        // all zero are therefore not written for such an order.
        Sizes orderSizes;
        orderSizes.width = width;
        orderSizes.height = height;
        orderSizes.depth = depth;
        return WeighOrderLines(db, orderSeq, false, orderSizes, lines, weightOf, sizesOf);
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}

// Tries the SKU first and the title only for a line without one. A result of -1 counts as not
// found and sends a SKU on to TProductMap. Failures are left to the caller to catch.
long LineProductId(CDatabaseConnection& db, const CString& sku, const CString& title) {
    g_nErrorCode = -12415;
    long id;
    if (!sku.IsEmpty())
        id = QueryBoundLong(db, "Select nID from TProductMain where sSKU = ? AND nState = 0", {BoundText(sku)});
    else id = QueryBoundLong(db, "Select nID from TProductMinor where sTitle = ? AND nState = 0", {BoundText(title)});
    // Then the SKU maps of the order sources.
    if (id == -1 && !sku.IsEmpty())
        id = QueryBoundLong(db, "SELECT nProductID from TProductMap WHERE sSKU = ?", {BoundText(sku)});
    return id;
}

namespace {

// Each product id onto its lines, in writes of up to 100 lines; false when a write failed.
bool WriteLineLinks(CDatabaseConnection& db, const std::map<long, std::vector<long>>& linked) {
    constexpr size_t kLinesPerWrite = 100;
    bool ok = true;
    // Grouping by product lets one statement link many lines: 250 lines of one product take three
    // writes, of 100, 100 and 50.
    for (const auto& [id, lineSeqs] : linked) {
        for (size_t start = 0; start < lineSeqs.size(); start += kLinesPerWrite) {
            const size_t count = std::min(kLinesPerWrite, lineSeqs.size() - start);
            // The id goes in first because its placeholder, in SET, stands before those of the IN
            // list.
            CDBParams params = {BoundLong(id)};
            for (size_t i = start; i < start + count; ++i) params.push_back(BoundLong(lineSeqs[i]));
            // ExecuteBound stands to the left of &&, so later groups are still written after one
            // has failed, while ok stays false.
            ok = ExecuteBound(db,
                              WithPlaceholders("Update TOrderLine SET nProductSeq = ? WHERE nOrderLineSeq IN (%s)",
                                               static_cast<int>(count)),
                              params) &&
                 ok;
        }
    }
    return ok;
}

}  // namespace

// The result holds one id for each line read, each after a comma, such as ",12,-1,40". It starts
// with a comma and includes lines that have no product.
CString LinkOrderLinesToProducts(CDatabaseConnection& db, long orderSeq, bool force, const ProductIdLookup& idOf) {
    CString ids;
    try {
        g_nErrorCode = -12414;
        // The lines to link, by the product id each gets, written together once all are read.
        std::map<long, std::vector<long>> linked;
        {
            // This block closes the recordset before WriteLineLinks updates the table it reads
            // from.
            COrderLineProducts lines(&db.m_database);
            OpenOrderLines(lines, orderSeq);
            for (; !lines.IsEOF(); lines.MoveNext()) {
                long id = lines.m_nProductSeq;
                // A line with a product keeps its link and is not looked up again, unless force is
                // set.
                if (id < 1 || force) {
                    id = idOf ? idOf(lines.m_sSKU, lines.m_sItemTitle)
                              : LineProductId(db, lines.m_sSKU, lines.m_sItemTitle);
                    // An id of 0 is stored only with force, where it replaces an earlier link.
                    // LineProductId's -1 passes this test and is written to the line.
                    if (id != 0 || force) linked[id].push_back(lines.m_nOrderLineSeq);
                }
                ids.AppendFormat(",%ld", id);
            }
        }
        WriteLineLinks(db, linked);
    } catch (...) {
        // After a failure the ids gathered so far are still returned.
        ReportCurrentException();
    }
    return ids;
}

CString LinkWrittenOrderLines(CDatabaseConnection& db, std::vector<COrderLineFacts>& lines, const ProductIdLookup& idOf,
                              bool& written) {
    CString ids;
    // Set before anything can throw, so written is true only when WriteLineLinks has returned
    // true.
    written = false;
    try {
        g_nErrorCode = -12415;
        std::map<long, std::vector<long>> linked;
        for (COrderLineFacts& line : lines) {
            long id = line.productSeq;
            // A line marked linkSettled is not looked up even without a product; its id goes into
            // the result as it stands.
            if (id < 1 && !line.linkSettled) {
                id = idOf ? idOf(line.sku, line.title) : LineProductId(db, line.sku, line.title);
                if (id != 0) {
                    linked[id].push_back(line.lineSeq);
                    // The caller's line gets its id here, before the table does. After a failed
                    // write the two can differ, and written is how the caller learns of it.
                    line.productSeq = id;
                }
            }
            ids.AppendFormat(",%ld", id);
        }
        // With no line to link the map is empty and the result is true.
        written = WriteLineLinks(db, linked);
    } catch (...) {
        ReportCurrentException();
    }
    return ids;
}
