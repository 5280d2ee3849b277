// CSummaryReport: the picking list, sales and profit reports of a report run.
#include "commands/SummaryReport.h"

#include <cstdlib>
#include <cstring>

#include "connectors/shopfiles/ExportFieldGroups.h"
#include "core/BrowserPageSetup.h"
#include "core/DatePlaceholders.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/LabelImagePaths.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/TemplateTextShapers.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/EmbeddedExpressions.h"
#include "database/FieldValueFormat.h"
#include "database/PlaceholderText.h"
#include "database/recordsets/SubstDataRecordset.h"
#include "platform/odbc/JetSql.h"
#include "printing/HtmlPrinting.h"
#include "printing/OrderDocumentParts.h"

namespace {

// Turns the rows of an order query, handed over one at a time, into an HTML report of template
// sections appended to an output file. AddRow opens a new report line when the product, the group
// or the currency changes, and adds the row's amounts both to that line and to a slot for its
// currency. Finish closes the last line and writes a footer for each slot, after which Output
// opens or prints the file. The line's key, titles and sums live in members between the calls, so
// the rows must come in report order and Finish must follow the last one.
CString Number(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

// A value of the order data put into the report: escaped for HTML, never a block.
void Put(CString& text, const char* token, const CString& value) {
    // Escaping happens here, so callers pass plain text. Ready markup, such as an image tag or the
    // blank text, has to go to ReplaceTemplateToken directly, or its tags would show up as text.
    if (text.Find(token) >= 0) ReplaceTemplateToken(text, token, EscapeXml(value));
}

// The name with a text put before its extension ("%s<insert>.%s").
CString BeforeExtension(const CString& path, const char* insert) {
    // An empty path stays empty instead of turning into a bare "R", so the placeholder of an
    // absent label image is filled with nothing. Otherwise "label.png" with "R" becomes
    // "labelR.png".
    if (path.IsEmpty()) return path;
    int dot = path.ReverseFind('.');
    if (dot < 0) return path + insert;
    return path.Left(dot) + insert + path.Mid(dot);
}

// A kind that is neither the picking list nor sales falls through to the profit section.
const char* SectionName(long kind) {
    return kind == kReportPickingList ? "\\PickingList" : kind == kReportSales ? "\\Sales" : "\\Profit";
}

}  // namespace

void StripHtmlTail(CString& text) {
    // One pass over the tags is not enough, as they are tried in a fixed order. For
    // "</table></body></html>" the first pass cuts "</html>", the second "</body>" and "</table>",
    // and the third finds nothing and ends the loop. Trimming at the start of each pass also
    // removes line breaks between the tags.
    for (bool cut = true; cut;) {
        cut = false;
        text.TrimRight();
        for (const char* tag : {"</body>", "</html>", "</table>"}) {
            int length = static_cast<int>(strlen(tag));
            if (text.GetLength() >= length && text.Right(length).CompareNoCase(tag) == 0) {
                text = text.Left(text.GetLength() - length);
                cut = true;
            }
        }
    }
}

// Used for adding a row to its line and to its currency slot. A new amount in Sums has to be added
// here as well, or it would stay 0 in both totals.
void CSummaryReport::Sums::Add(const Sums& o) {
    sales += o.sales, tax += o.tax, shipping += o.shipping, shippingTax += o.shippingTax;
    cost += o.cost, shippingCost += o.shippingCost, profit += o.profit;
    quantity += o.quantity, ordered += o.ordered;
}

// Grouping is switched on only for a sales report that has both an expression and a name, and only
// when the expression passes IsGroupingExpression. In the other cases the report runs with one
// line per product.
CSummaryReport::CSummaryReport(long kind, const CSummaryReportSettings& settings, const CString& idCondition,
                               const CString& lineFilter, long sortBy, const CString& blankText)
    : m_nKind(kind),
      m_settings(settings),
      m_strIdCondition(idCondition),
      m_strLineFilter(lineFilter),
      m_strBlank(blankText),
      m_nSortBy(sortBy) {
    const CString& sql = settings.salesGroupingSql;
    // A copy, because Trim changes the string it is called on and the settings are const.
    CString name = settings.salesGroupingName;
    if (kind != kReportSales || sql.IsEmpty() || name.Trim().IsEmpty()) return;
    CString reason;
    // A refused expression does not stop the report; the reason is logged and m_bGrouping is not
    // switched on.
    if (!IsGroupingExpression(sql, reason)) {
        theLog.AppendLogLine("The sales grouping expression is not used: " + reason, false, true);
        return;
    }
    m_bGrouping = true;
    // The name decides the number of the field group, and GroupValue uses that number to choose
    // the tables the expression is run on.
    m_nGroup = ParseExportFieldGroup(settings.salesGroupingName);
}

bool CSummaryReport::IsGroupingExpression(const CString& sql, CString& reason) {
    // A ";" counts outside quoted literals only.
    for (int i = 0; i < sql.GetLength(); ++i) {
        // A quoted literal is skipped as a whole, so 'a;b' is accepted while a ";" outside quotes
        // is refused. A doubled quote inside a literal works too, since it reads as two literals
        // side by side. A quote that is never closed ends the scan and leaves the text to the
        // checks below.
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            int close = sql.Find(c, i + 1);
            if (close < 0) break;
            i = close;
        } else if (c == ';') {
            reason = "it holds \";\"";
            return false;
        }
    }
    // GroupValue supplies the SELECT, FROM and WHERE itself, so the expression may only be the
    // part between SELECT and FROM. A word inside a quoted literal does not count.
    for (const char* word : {"SELECT", "FROM", "WHERE", "UNION", "INTO", "INSERT", "UPDATE", "DELETE", "DROP", "ALTER",
                             "CREATE", "EXEC", "EXECUTE", "PRAGMA", "ATTACH", "GRANT", "SET", "CALL"})
        if (FindWordOutsideLiterals(sql, word) >= 0) {
            reason.Format("it holds the word %s", word);
            return false;
        }
    // The expression is tested inside a full statement of the same shape that GroupValue builds.
    // TOrder merely fills the place of the table here; the real one depends on the field group.
    return IsReadOnlySelect("SELECT " + sql + " FROM TOrder", reason);
}

// Called by AddRow for each row while grouping is on, so the expression has already been accepted.
// The WHERE part holds nothing but a number from the row. A field group without a case gives an
// empty value and runs no query.
CString CSummaryReport::GroupValue(CSubstData& rs, CDatabaseConnection& conn) const {
    CString table, condition;
    switch (m_nGroup) {
    case 1:
    case 4:
    case 13: table = "TOrder", condition.Format("nOrderSeq = %ld", rs.m_nOrderSeq); break;
    case 2:
        // The alias is part of what a user's expression can refer to: customer columns are reached
        // as Invoice here and as Delivery in the next case. Renaming either would break stored
        // expressions that use it.
        table = "TOrder INNER JOIN TCustomer AS Invoice ON TOrder.nInvoiceSeq = Invoice.nCustSeq";
        condition.Format("nOrderSeq = %ld", rs.m_nOrderSeq);
        break;
    case 3:
        table = "TOrder INNER JOIN TCustomer AS Delivery ON TOrder.nDeliverySeq = Delivery.nCustSeq";
        condition.Format("nOrderSeq = %ld", rs.m_nOrderSeq);
        break;
    case 10: table = "TOrderLine", condition.Format("nOrderLineSeq = %ld", rs.m_nOrderLineSeq); break;
    case 12: table = "TCustomValues", condition.Format("nOrderSeq = %ld", rs.m_nOrderSeq); break;
    case 15:
        table = "TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID";
        condition.Format("TProductMain.nID = %ld", rs.m_nProductSeq);
        break;
    default: return CString();
    }
    // The user's expression runs only on the read-only path.
    CString value;
    conn.QueryReadOnly("SELECT " + m_settings.salesGroupingSql + " FROM " + table + " WHERE " + condition, value);
    return value;
}

// The profit report never shows single orders, whatever the settings say.
bool CSummaryReport::OrdersShown() const {
    if (m_nKind == kReportPickingList) return m_settings.pickingOrders;
    return m_nKind == kReportSales && m_settings.salesOrders;
}

// Tells whether a report line shows the quantities of its own row instead of sums over all the
// chosen orders. Sort 0 never does, sorts 3, 4, 6 and 7 always do, and another sort does unless
// pickingGroupBySku is on. In a picking list it also makes each row a line of its own.
bool CSummaryReport::RowQuantities() const {
    return (m_nSortBy != 0 && !m_settings.pickingGroupBySku) || m_nSortBy == 3 || m_nSortBy == 4 || m_nSortBy == 6 ||
           m_nSortBy == 7;
}

CString CSummaryReport::Section(const char* name) const {
    bool compact = m_nKind == kReportPickingList && m_settings.pickingCompact;
    CString file = name;
    // The compact picking list has its own set of files: "PickingListHeader" is read from
    // "Templates/PickingListHeaderC.html".
    if (compact) file += "C";
    return ReadFileText(GetProgramFilePath("Templates/" + file + ".html"));
}

void CSummaryReport::Write(const CString& outputFile, CString text, bool expressions, long productId,
                           bool productValues, CDatabaseConnection& conn, const CString& currency) {
    // An empty section is skipped, so nothing is appended for it.
    if (text.IsEmpty()) return;
    ReplaceDatePlaceholders(text);
    // The expressions come last, so that they work on text whose placeholders are already filled
    // in. The file only ever grows, which makes the order of the Write calls the order of the
    // report.
    if (productValues) text = ReplaceProductCustomPlaceholders(&conn.m_database, text, productId, m_strBlank);
    if (expressions) text = ExpandEmbeddedExpressions(conn, text, currency);
    AppendTextToFile(outputFile, text, 1, "");
}

// Fills a product line when line is true and an order row below it when false. The quantities are
// parameters because AddRow passes either the row's own numbers or sums over the orders.
void CSummaryReport::FillRowValues(CString& text, CSubstData& rs, CDatabaseConnection& conn, bool line, long quantity,
                                   long ordered, long shipped) {
    bool withTime = m_nKind == kReportPickingList ? m_settings.pickingTime : m_settings.salesTime;
    const CSubstDataCustomer& d = rs.m_Delivery;
    // These values are all built on every call, whether the template shows them or not. The label
    // images and the product queries below have their own tests, so that their work is done only
    // when a placeholder asks for it.
    const struct {
        const char* token;
        CString value;
    } values[] = {
        {"[%ITEM_SKU%]", rs.m_sSKU},
        {"[%ITEM_ID%]", rs.m_sItemID},
        {"[%ITEM_TITLE%]", rs.m_sItemTitle},
        {"[%PRODUCT_TITLE%]", rs.m_sProductTitle},
        {"[%LINE_TYPE%]", Number(line ? rs.m_nLineType : m_nLineType)},
        {"[%PAYMENT_METHOD%]", rs.m_sPaymentMethod},
        {"[%POSTAL_SERVICE%]", rs.m_sPostalService},
        {"[%DELIVERY_INSTRUCTIONS%]", rs.m_sShippingInstructions},
        {"[%ORD_ITEM_ID%]", Number(rs.m_nOrderLineSeq)},
        {"[%ORD_ID%]", Number(rs.m_nOrderSeq)},
        {"[%COURIER%]", rs.m_sCourier},
        {"[%TRACKING_ID%]", rs.m_sTrackingID},
        {"[%TRACKING_INFO%]", rs.m_sTrackingInfo},
        {"[%COURIER_SENT_WITH%]", rs.m_sCourierAct},
        {"[%COURIER_LABEL_ID%]", rs.m_sTrackingIDAct},
        {"[%COURIER_SERVICE%]", rs.m_sTrackingInfoAct},
        {"[%TOTAL_ORDER_QTY%]", Number(rs.m_nTotalItems)},
        {"[%TOTAL_ORDER_LINES%]", Number(rs.m_nTotalLines)},
        {"[%NOTES%]", rs.m_mNotes},
        {"[%PO_NUMBER%]", rs.m_sPurchaseOrderNum},
        {"[%LISTED_ON%]", rs.m_sListedOn},
        {"[%ORD_DATE%]", FormatDateForDisplay(rs.m_sOrderDate, withTime ? 1 : 0)},
        {"[%ORD_NUM_FORMATTED%]", FormatInGroupsOfFour(rs.m_sSalesNum)},
        {"[%ORD_NUM%]", rs.m_sSalesNum},
        {"[%INVOICE_NUM_FORMATTED%]", FormatInGroupsOfFour(rs.m_sInvoiceNumber)},
        {"[%INVOICE_NUM%]", rs.m_sInvoiceNumber},
        {"[%ITEM_QTY%]", Number(quantity)},
        {"[%ITEM_ORIG_QTY%]", Number(ordered)},
        {"[%ITEM_SHIPPED_QTY%]", Number(shipped)},
        {"[%DEL_CUST_NAME%]", d.m_sName},
        {"[%DEL_COMPANY%]", d.m_sCompany},
        {"[%DEL_TEL_NUM%]", d.m_sTel},
        {"[%DEL_FAX_NUM%]", d.m_sFax},
        {"[%DEL_EMAIL%]", d.m_sEmail},
        {"[%DEL_ADD_LINE1%]", d.m_sAddress1},
        {"[%DEL_ADD_LINE2%]", d.m_sAddress2},
        {"[%DEL_ADD_LINE3%]", d.m_sAddress3},
        {"[%DEL_ADD_LINE4%]", d.m_sAddress4},
        {"[%DEL_COUNTY%]", d.m_sCounty},
        {"[%DEL_POSTCODE%]", d.m_sPostCode},
        {"[%DEL_COUNTRY%]", d.m_sCountry},
        {"[%DEL_BUYER_ID%]", d.m_sBuyerID},
        {"[%DEL_CODE%]", d.m_sCode},
    };
    for (const auto& v : values) Put(text, v.token, v.value);
    if (line) Put(text, "[%ITEM_ID]", rs.m_sItemID);
    if (text.Find("[%COURIER_LABEL") >= 0)
        for (int n = 1; n <= 15; ++n) {
            // The digit in the format is the variant of the image and the suffix is the number of
            // the label. Variant 2 of the first label is "[%COURIER_LABEL_IMAGE2%]", and that of
            // the second is "[%COURIER_LABEL_IMAGE2-2%]".
            CString suffix = n == 1 ? CString() : "-" + Number(n), token;
            CString path = GetLabelImagePath(rs.m_sTrackingImage, n);
            const CString images[] = {path, BeforeExtension(path, "R"), MakeLabelDocName(path),
                                      BeforeExtension(path, "DOCR")};
            const char* const formats[] = {"[%%COURIER_LABEL_IMAGE%s%%]", "[%%COURIER_LABEL_IMAGE2%s%%]",
                                           "[%%COURIER_LABEL_IMAGE3%s%%]", "[%%COURIER_LABEL_IMAGE4%s%%]"};
            for (int i = 0; i < 4; ++i) {
                token.Format(formats[i], suffix.GetString());
                Put(text, token, images[i]);
            }
        }
    // Order rows are finished at this point; the group, bin, supplier, custom and image values
    // belong to product lines only.
    if (!line) return;
    Put(text, "[%GROUP_BY%]", m_bGrouping ? m_settings.salesGroupingName : CString());
    Put(text, "[%GROUP_BY_VALUE%]", m_bGrouping ? m_strGroupValue : CString());
    if (text.Find("[%ITEM_BIN%]") >= 0 || text.Find("[%ITEM_STOCK_NEEDED%]") >= 0) {
        CString bin, stock;
        // A line known only by its item id is not looked up, and its bin and stock stay empty.
        // Otherwise the product's number is used when the row has one, and the key of the line
        // when it has not.
        if (m_strProductColumn != "[sEAN]") {
            if (rs.m_nProductSeq > 0) {
                CDBParams id = {CDBValue::FromLong(rs.m_nProductSeq)};
                QueryBound(conn, "SELECT sBinLocation FROM TProductMain WHERE nID = ? AND nState = 0", id, bin);
                QueryBound(conn, "SELECT nCurrentStock FROM TProductMain WHERE nID = ? AND nState = 0", id, stock);
            } else {
                CDBParams key = {CDBValue::FromText(m_strKey.GetString())};
                const CString from =
                    "FROM TProductMain INNER JOIN TProductMinor ON TProductMain.nID = "
                    "TProductMinor.nID WHERE " +
                    m_strProductColumn + " = ? AND TProductMain.nState = 0";
                QueryBound(conn, "SELECT sBinLocation " + from, key, bin);
                QueryBound(conn, "SELECT nCurrentStock " + from, key, stock);
            }
        }
        // An empty result counts as 0. Only a negative stock is shown, as a positive shortage: -4
        // gives "4", while 0 or more gives an empty text.
        long needed = atol(stock);
        Put(text, "[%ITEM_BIN%]", bin);
        Put(text, "[%ITEM_STOCK_NEEDED%]", needed < 0 ? Number(-needed) : CString());
    }
    const CString suppliers[] = {rs.m_sSupplier, rs.m_sSupplier2, rs.m_sSupplier3};
    const char* const supplierTokens[] = {"[%PRODUCT_STOCK_SUPPLIER%]", "[%PRODUCT_STOCK_SUPPLIER2%]",
                                          "[%PRODUCT_STOCK_SUPPLIER3%]"};
    // Put is not used here because the blank text may be markup such as "&nbsp;", whose ampersand
    // it would escape. The supplier's own name is escaped in the call instead.
    for (int i = 0; i < 3; ++i)
        ReplaceTemplateToken(text, supplierTokens[i], suppliers[i].IsEmpty() ? m_strBlank : EscapeXml(suppliers[i]));
    for (int i = 0; i < 15; ++i) {
        CString token;
        token.Format("[%%CUSTOM_ENTERED%d%%]", i + 1);
        ReplaceTemplateToken(text, token, rs.m_C[i].IsEmpty() ? m_strBlank : EscapeXml(rs.m_C[i]));
    }
    for (int i = 0; i < 5; ++i) {
        CString token, tag;
        token.Format("[%%PRODUCT_IMAGE%d%%]", i + 1);
        if (text.Find(token) < 0) continue;
        if (!rs.m_sImage[i].IsEmpty()) {
            tag = "<img src=\"" + EscapeXml(ImagePathToUrl(rs.m_sImage[i])) + "\"";
            // A scale of 0 leaves out the width, so the picture appears in its own size; another
            // scale becomes a width in percent.
            if (rs.m_dImageScale[i] != 0) tag += " width=\"" + FormatDecimalValue(rs.m_dImageScale[i], "") + "%\"";
            tag += " >";
        }
        // The tag is the engine's own markup around an escaped path.
        ReplaceTemplateToken(text, token, tag.IsEmpty() ? m_strBlank : tag);
    }
}

// Works from the members alone, because by the time it runs the caller's row may already belong to
// the next line. It therefore has to be called before AddRow stores the new line's key, titles and
// sums.
void CSummaryReport::WriteLineTotals(CDatabaseConnection& conn, const CString& outputFile) {
    // A slot below 0 means that no line has been opened yet, as on the first row. A line without a
    // key or group value gets no total either, though its amounts still count in the footer.
    if (m_nSlot < 0 || (m_bGrouping ? m_strGroupValue.IsEmpty() : m_strKey.IsEmpty())) return;
    CString text = Section(m_nKind == kReportSales ? "SalesProductTotal" : "ProfitProductTotal");
    if (text.IsEmpty()) return;
    const CString& currency = m_slots[static_cast<size_t>(m_nSlot)].currency;
    const Sums& s = m_line;
    // The totals are put together from the separate sums. With sales 100, shipping 5, tax 20 and
    // shipping tax 1, the total is 105, the total tax 21 and the grand total 126.
    const struct {
        const char* token;
        CString value;
    } values[] = {
        {"[%SALES_PRODUCT%]", FormatPrice(s.sales, currency)},
        {"[%SALES_PRODUCT_TAX%]", FormatPrice(s.tax, currency)},
        {"[%SALES_PRODUCT_SHIPPING%]", FormatPrice(s.shipping, currency)},
        {"[%SALES_PRODUCT_SHIPPING_TAX%]", FormatPrice(s.shippingTax, currency)},
        {"[%SALES_PRODUCT_TOTAL%]", FormatPrice(s.sales + s.shipping, currency)},
        {"[%SALES_PRODUCT_TOTAL_TAX%]", FormatPrice(s.tax + s.shippingTax, currency)},
        {"[%SALES_PRODUCT_GRAND_TOTAL%]", FormatPrice(s.sales + s.shipping + s.tax + s.shippingTax, currency)},
        {"[%COSTS_PRODUCT%]", FormatPrice(s.cost, currency)},
        {"[%PROFITS_PRODUCT%]", FormatPrice(s.profit, currency)},
        {"[%QTY_PRODUCTS%]", Number(s.quantity)},
        {"[%QTY_ORIG_PRODUCTS%]", Number(s.ordered)},
        {"[%ITEM_SKU%]", m_bGrouping ? m_strGroupValue : m_strKey},
        {"[%ITEM_TITLE%]", m_strItemTitle},
        {"[%PRODUCT_TITLE%]", m_strProductTitle},
        {"[%LINE_TYPE%]", Number(m_nLineType)},
    };
    for (const auto& v : values) Put(text, v.token, v.value);
    Write(outputFile, text, true, m_nProductId, true, conn, currency);
}

void CSummaryReport::AddRow(CSubstData& rs, CDatabaseConnection& conn, const CString& outputFile) {
    ++m_nRows;
    const bool orders = OrdersShown();
    // The header waits for the first row, so a run without rows writes nothing at all; Finish
    // tests the same flag.
    if (!m_bStarted) {
        m_bStarted = true;
        const CString prefix = m_nKind == kReportPickingList ? "PickingList"
                               : m_nKind == kReportSales     ? "Sales"
                                                             : "Profit";
        Write(outputFile, Section(prefix + "Header"), true, 0, false, conn, rs.m_sCurrency);
        if ((m_nKind == kReportPickingList && !orders) || (m_nKind == kReportProfit && m_settings.profitOrders))
            Write(outputFile, Section(prefix + "ProductHeader"), true, 0, false, conn, rs.m_sCurrency);
    }
    // The product key: SKU, else title, else item id.
    CString key = rs.m_sSKU, keyColumn = "[TOrderLine].[sSKU]", productColumn = "[sSKU]";
    // The commas make all three assignments depend on the if. The key and its two columns must
    // change together, as one column finds the key among the order lines and the other among the
    // products.
    if (key.IsEmpty()) key = rs.m_sItemTitle, keyColumn = "[TOrderLine].[sItemTitle]", productColumn = "[sTitle]";
    if (key.IsEmpty()) key = rs.m_sItemID, keyColumn = "[TOrderLine].[sItemID]", productColumn = "[sEAN]";
    bool keyChanged = key != m_strKey || m_nSlot < 0;
    if (keyChanged) {
        const CString from =
            " FROM TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID "
            "WHERE " +
            productColumn + " = ? AND TProductMain.nState = 0";
        CDBParams bound = {CDBValue::FromText(key.GetString())};
        m_dKeyCost = QueryScalarDouble(conn, "SELECT dCostPrice" + from, bound);
        m_dKeyShippingCost = QueryScalarDouble(conn, "SELECT dShipCostPrice" + from, bound);
    }
    // A sales or profit line holds one currency: the same product in another currency is a line of its own.
    bool otherCurrency = m_nKind != kReportPickingList && m_nSlot >= 0 &&
                         m_slots[static_cast<size_t>(m_nSlot)].currency != rs.m_sCurrency;
    // In a picking list that shows row quantities each row becomes a line, even when the product
    // stays the same.
    bool newLine = keyChanged || otherCurrency || (m_nKind == kReportPickingList && RowQuantities());
    CString group;
    if (m_bGrouping) {
        group = GroupValue(rs, conn);
        // With grouping on, this replaces the product test, so a change of product within a group
        // opens no new line. The slot test is needed for the first row, whose group may be empty
        // and so equal to the initial previous group.
        newLine = group != m_strPreviousGroup || otherCurrency || m_nSlot < 0;
        m_strPreviousGroup = group;
    }
    if (newLine) {
        // The finished line is written first, while the members still describe it.
        if (m_nKind != kReportPickingList) WriteLineTotals(conn, outputFile);
        int slot = -1;
        for (size_t i = 0; i < m_slots.size() && slot < 0; ++i)
            if (m_slots[i].currency == rs.m_sCurrency) slot = static_cast<int>(i);
        if (slot < 0) {
            // Every currency gets its own slot, however many there are.
            m_slots.push_back({rs.m_sCurrency, {}});
            slot = static_cast<int>(m_slots.size()) - 1;
        }
        // The slot is kept as an index, which stays valid when the vector grows; a pointer or
        // reference to the element could be left dangling.
        m_nSlot = slot;
        // The key, product column and group value must be stored before FillRowValues runs below,
        // because it reads them from the members.
        m_strKey = key, m_strKeyColumn = keyColumn, m_strProductColumn = productColumn;
        m_strGroupValue = group;
        m_strItemTitle = rs.m_sItemTitle, m_strProductTitle = rs.m_sProductTitle;
        m_nLineType = rs.m_nLineType, m_nProductId = rs.m_nProductSeq;
        long quantity = rs.m_nQty, ordered = rs.m_nOrigQty, shipped = rs.m_nShipped;
        // The line is printed at its first row, before the later rows are seen, so the full
        // quantities come from a query. Rows of one product must therefore arrive together: in the
        // order A, B, A, product A would be printed twice, each time with its whole sum.
        if (!RowQuantities()) {
            CDBParams bound = {CDBValue::FromText(key.GetString())};
            // The key is bound first and the parameters of the line filter after it, in the order
            // of the question marks in the text. The id condition stands in front of both and so
            // must have no question marks of its own.
            bound.insert(bound.end(), m_lineParams.begin(), m_lineParams.end());
            const CString where =
                " FROM TOrderLine WHERE " + m_strIdCondition + " AND " + keyColumn + " = ? " + m_strLineFilter;
            quantity = QueryBoundLong(conn, "SELECT SUM(nQty)" + where, bound);
            ordered = QueryBoundLong(conn, "SELECT SUM(nOrigQty)" + where, bound);
            shipped = QueryBoundLong(conn, "SELECT SUM(nShipped)" + where, bound);
        }
        CString lineName;
        // The name picks the template: with images and without orders or compact form it is
        // "PickingListProductDetailImg". A profit line gets no name and prints nothing here; its
        // only output is the section written by WriteLineTotals.
        if (m_nKind == kReportPickingList) {
            lineName = orders ? "PickingListProduct" : "PickingListProductDetail";
            if (m_settings.pickingImages && !m_settings.pickingCompact) lineName += "Img";
        } else if (m_nKind == kReportSales) {
            lineName = m_bGrouping ? "SalesOtherField" : "SalesProduct";
        }
        if (!lineName.IsEmpty()) {
            CString text = Section(lineName);
            FillRowValues(text, rs, conn, true, quantity, ordered, shipped);
            Write(outputFile, text, true, rs.m_nProductSeq, true, conn, rs.m_sCurrency);
        }
        if (orders) {
            CString header = Section(m_nKind == kReportPickingList ? "PickingListOrderHeader" : "SalesOrderHeader");
            Write(outputFile, header, false, 0, false, conn, rs.m_sCurrency);
        }
        // Cleared only after the previous line's totals are out, and before the current row is
        // added below, so that the row counts towards its own line.
        m_line = Sums();
    }
    Sums row;
    row.sales = rs.m_dTotal, row.tax = rs.m_dTax, row.shipping = rs.m_dPnP, row.shippingTax = rs.m_dPnPTax;
    // The row's own cost price wins, and the product's is used when that is 0. For a quantity of 3
    // at 4.00 the cost is 12.00, and with a total of 20.00 the profit is 8.00. Shipping is left
    // out of this profit; Finish brings it in.
    row.cost = rs.m_nQty * (rs.m_dPCostPrice != 0 ? rs.m_dPCostPrice : m_dKeyCost);
    row.shippingCost = rs.m_nQty * m_dKeyShippingCost;
    row.profit = rs.m_dTotal - row.cost;
    row.quantity = rs.m_nQty;
    // A row without an original quantity counts with its current one.
    row.ordered = rs.m_nOrigQty != 0 ? rs.m_nOrigQty : rs.m_nQty;
    m_line.Add(row);
    m_slots[static_cast<size_t>(m_nSlot)].sums.Add(row);
    if (orders) {
        CString text = Section(m_nKind == kReportPickingList ? "PickingListOrderDetail" : "SalesOrderDetail");
        // The order row always shows its own quantities, even where the line above it shows sums.
        FillRowValues(text, rs, conn, false, rs.m_nQty, rs.m_nOrigQty, rs.m_nShipped);
        Write(outputFile, text, true, 0, false, conn, rs.m_sCurrency);
    }
}

void CSummaryReport::Finish(CDatabaseConnection& conn, const CString& outputFile) {
    if (!m_bStarted) return;
    // The last line has no following row to close it, so its totals are written here, before the
    // footer.
    if (m_nKind != kReportPickingList) WriteLineTotals(conn, outputFile);
    const CString prefix = m_nKind == kReportPickingList ? "PickingList" : m_nKind == kReportSales ? "Sales" : "Profit";
    CString footer;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        // Each copy is filled with its own currency's sums before it is joined to the others, so
        // no placeholder of one currency can take the numbers of another.
        CString copy = Section(prefix + "Footer");
        const CString& c = m_slots[i].currency;
        const Sums& s = m_slots[i].sums;
        // Shipping enters the profit only here. With a product profit of 8, shipping of 5 and a
        // shipping cost of 3, the shipping profit is 2 and the total profit 10.
        const struct {
            const char* token;
            CString value;
        } values[] = {
            {"[%TOTAL_SALES_PRODUCT%]", FormatPrice(s.sales, c)},
            {"[%TOTAL_SALES_PRODUCT_TAX%]", FormatPrice(s.tax, c)},
            {"[%TOTAL_SALES_PRODUCT_SHIPPING%]", FormatPrice(s.shipping, c)},
            {"[%TOTAL_SALES_PRODUCT_SHIPPING_TAX%]", FormatPrice(s.shippingTax, c)},
            {"[%TOTAL_SALES_PRODUCT_TOTAL_TAX%]", FormatPrice(s.tax + s.shippingTax, c)},
            {"[%TOTAL_SALES_PRODUCT_TOTAL%]", FormatPrice(s.sales + s.shipping, c)},
            {"[%TOTAL_SALES_PRODUCT_GRAND_TOTAL%]", FormatPrice(s.sales + s.shipping + s.tax + s.shippingTax, c)},
            {"[%TOTAL_COSTS_PRODUCT%]", FormatPrice(s.cost, c)},
            {"[%TOTAL_COSTS_PRODUCT_SHIPPING%]", FormatPrice(s.shippingCost, c)},
            {"[%TOTAL_PROFITS_PRODUCT%]", FormatPrice(s.profit, c)},
            {"[%TOTAL_PROFITS_PRODUCT_SHIPPING%]", FormatPrice(s.shipping - s.shippingCost, c)},
            {"[%TOTAL_PROFITS%]", FormatPrice(s.profit + s.shipping - s.shippingCost, c)},
            {"[%TOTAL_QTY_PRODUCTS%]", Number(s.quantity)},
        };
        for (const auto& v : values) Put(copy, v.token, v.value);
        if (i > 0) StripHtmlTail(footer);
        footer += copy;
    }
    // Filled in after the joining, because the count covers the rows of all currencies together
    // and is the same in each copy.
    Put(footer, "[%TOTAL_LINE_ITEMS%]", Number(m_nRows));
    // The joined footers go out as one text, so expressions in any of them are expanded with the
    // first slot's currency.
    Write(outputFile, footer, true, 0, false, conn, m_slots.empty() ? CString() : m_slots[0].currency);
}

// To be called after Finish, when the file is complete. The printer, dialog and preview settings
// belong to the kind of report, while the print mode is shared and read from the invoice section.
bool CSummaryReport::Output(const CString& outputFile) const {
    CRegistryKey reg;
    const char* section = SectionName(m_nKind);
    CString printer = reg.ReadString(REG_PRODUCT_TVLO, section, "ReportPrinter", "");
    bool dismiss = reg.ReadInt(REG_PRODUCT_TVLO, section, "DisMissPrintDialog", 1) != 0;
    bool preview = reg.ReadInt(REG_PRODUCT_TVLO, section, "PrintPreview", 0) != 0;
    int mode = reg.ReadInt(REG_PRODUCT_TVLO, "\\Invoice", "ModePrintDialog", 0);
    // A preview opens the file and ignores the printer settings.
    if (preview) return ShellOpenFile(outputFile, nullptr);
    return PrintHtmlFile(outputFile, printer, dismiss, nullptr, mode);
}
