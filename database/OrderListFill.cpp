// The order-list fill: runs the view's SQL and makes each result row into list
// texts, sort keys, image, colour and tick, with link fields, date macros,
// references between cells, expressions and the template's embedded queries.
#include "database/OrderListFill.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/ErrorReport.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "database/DataView.h"
#include "database/FieldValueFormat.h"
#include "database/OrderRowData.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"
#include "database/ViewField.h"
#include "platform/ClassicNumbers.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "platform/odbc/Recordset.h"

namespace {

// Marks an embedded query. The Left(3) and "+ 3" steps below count on its length of three
// characters.
const char kQueryMark[] = "<!>";
// The m_nClass of a field without a result column; its text comes from the template alone.
constexpr long kLinkField = 11;
constexpr int kWaitAfterRows = 300;

// "%d %b %Y" with English month names, whatever the locale.
CString DayMonthYear(const COleDateTime& t) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A date that is not valid may give a month outside 1 to 12, which would read past the table;
    // the name is then left empty.
    int month = t.GetMonth();
    return FormatClassic("%02d %s %d", t.GetDay(), month >= 1 && month <= 12 ? kMonths[month - 1] : "", t.GetYear());
}

// Stored text that is not valid UTF-8 is read as Windows-1252.
void DecodeStoredText(CString& value) {
    std::string_view s(value.GetString(), static_cast<size_t>(value.GetLength()));
    if (!IsValidUtf8(s)) value = CString(Windows1252ToUtf8(s));
}

// The first character (code point) of a text.
CString FirstCharacter(const CString& text) {
    std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
    // A character may take several bytes, as the euro sign takes three, so cutting after one byte
    // would leave a broken text.
    return s.empty() ? CString() : CString(s.substr(0, Utf8SequenceLength(s, 0)));
}

// The order-list SQL with its leading columns bound as numbers (the field
// columns after them are read as texts). The exchange only binds, so a move
// fills the members from the bound list.
class LeadingColumnsSet : public CRecordset {
public:
    // The flags must agree with the columns the SQL really starts with, as they decide both what
    // is bound and where the field columns begin.
    LeadingColumnsSet(CDatabase* database, bool colour, bool currency, bool line)
        : CRecordset(database), m_bColour(colour), m_bCurrency(currency), m_bLine(line) {
        m_bPlainFieldExchange = true;
    }
    void DoFieldExchange(CFieldExchange* fx) override {
        // The calls follow the order of the leading columns in the SQL, and the first field column
        // comes right after the last one bound here.
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(fx, "nOrderSeq", m_nOrderSeq);
        if (m_bColour) RFX_Long(fx, "nColourSeq", m_nColour);
        if (m_bCurrency) RFX_Text(fx, "sCurrency", m_sCurrency, 255);
        RFX_Long(fx, "nState", m_nState);
        RFX_Long(fx, "nShippedStatus", m_nShipped);
        RFX_Long(fx, "nPaymentStatus", m_nPayment);
        RFX_Long(fx, "nOrderType", m_nOrderType);
        if (m_bLine) RFX_Long(fx, "nOrderLineSeq", m_nLineSeq);
    }
    // Five columns are bound in any case, and each flag adds one: with colour and currency but no
    // order line the first field column has index 7.
    short LeadingCount() const { return static_cast<short>(5 + m_bColour + m_bCurrency + m_bLine); }

    long m_nOrderSeq = 0, m_nColour = 0, m_nState = 0, m_nShipped = 0, m_nPayment = 0, m_nOrderType = 0;
    long m_nLineSeq = 0;
    CString m_sCurrency;

private:
    bool m_bColour, m_bCurrency, m_bLine;
};

// What the fill knows of one shown column.
struct Column {
    // Points into the view's field array, which must outlive the fill.
    CViewField* field = nullptr;
    int fieldIndex = 0;  // in the view's field array
    CString templateText;
    bool link = false;
    bool choice = false;
    // Chooses the sort value in MakeCell: 2 reads a date, 4 money, 3 and 5 a plain number; for
    // others it is 0.
    long sortType = 0;
    bool hasReferences = false;
    // What TokeniseExpression found in the template, 0 for no operator.
    int op = 0;
    bool templateQuery = false;  // the template holds "<!>": the only text whose queries run
};

// The cells of the row being made (their shown texts in FillRun::m_texts).
struct Cell {
    // The raw value with its macros replaced, until a reference, an expression or a query puts its
    // own result here.
    CString sortText;
    double sortValue = 0;
    bool fromTemplate = false;   // the text is the template's (its "<!>" may run)
    bool dataQueryMark = false;  // a value of the data put into it holds "<!>"
    bool madeText = false;       // a query, replacement or reference made its start: never run
    // The cell is settled for this row, so later reference passes leave it alone.
    bool evaluated = false;
};

// The work of one fill. PrepareColumns runs once; then each row goes through MakeCell for its
// cells from left to right, ResolveReferences and RunQueries. That order matters, since references
// read the texts of other cells and a query needs its values put in before it runs. The cells and
// texts are used again for the next row, so MakeCell must set all flags anew.
class FillRun {
public:
    FillRun(CDataView& view, const COrderListFill& fill, COrderRowSink& sink)
        : m_view(view), m_fill(fill), m_sink(sink) {}
    int Run();

private:
    void PrepareColumns();
    void ReplaceMacros(CString& text);
    void MakeCell(size_t c, CRecordset& rs, short& column);
    void ResolveReferences();
    CString Rebuild(size_t c, bool lastPass, bool& open, bool& undefined);
    void Evaluate(size_t c);
    void RunQueries();
    int ColumnOfId(long id) const;

    CDataView& m_view;
    const COrderListFill& m_fill;
    COrderRowSink& m_sink;
    std::vector<Column> m_columns;
    std::unordered_map<long, int> m_columnOfId;
    // The first column with a reference or operator, and the first with a query. While one is -1
    // its step is skipped for all rows; otherwise its loop starts there.
    int m_firstMarked = -1, m_firstQuery = -1;
    CString m_today, m_tomorrow, m_in30Days, m_time;
    // The row being made.
    long m_orderSeq = 0, m_lineSeq = 0;
    bool m_bIdTexts = false;  // m_orderText and m_lineText made for this row
    CString m_orderText, m_lineText, m_currency, m_symbol;
    // Filled at the first use within a row. An empty text in it means that the order's date could
    // not be read, and keeps the query from running again.
    std::optional<CString> m_in30DaysFromOrder;
    std::vector<Cell> m_cells;
    // Each cell's shown text, as the row goes to the sink.
    std::vector<CString> m_texts;
    CString m_raw;
};

void FillRun::PrepareColumns() {
    const auto& fields = *m_fill.fields;
    const auto& order = *m_fill.displayOrder;
    const int layout = m_fill.layout;
    for (int i = 0; i < order.GetSize(); ++i) {
        int index = static_cast<int>(order[i]);
        // The first entry without a field ends the shown columns; entries behind it are not looked
        // at.
        if (index < 0 || index >= fields.GetSize() || !fields[index]) break;
        CViewField* field = fields[index];
        // A field with order 0 in this layout ends the columns too. The layout is checked first
        // because it is used as an index.
        if (layout < 0 || layout >= kMaxFieldViews || field->m_nOrder[layout] == 0) break;
        Column col;
        col.field = field;
        col.fieldIndex = index;
        col.templateText = field->m_sTemplate[layout];
        col.link = field->m_nClass == kLinkField;
        col.choice = field->IsChoiceType() != FALSE;
        col.sortType = field->m_nSortType;
        col.hasReferences = col.templateText.Find("[%") >= 0;
        col.op = CDataView::TokeniseExpression(col.templateText);
        col.templateQuery = col.templateText.Find(kQueryMark) >= 0;
        field->m_bHasReferences = col.hasReferences ? 1 : 0;
        field->m_nOperator = col.op;
        const int c = static_cast<int>(m_columns.size());
        if (m_firstMarked < 0 && (col.hasReferences || col.op)) m_firstMarked = c;
        if (m_firstQuery < 0 && col.templateQuery) m_firstQuery = c;
        // When an id occurs twice, emplace keeps the first column, so references go to the
        // leftmost one.
        m_columnOfId.emplace(field->m_nID, c);
        m_columns.push_back(std::move(col));
    }
    // Index c means the same column in m_columns, m_cells and m_texts, and the sizes stay fixed
    // from here on.
    m_cells.resize(m_columns.size());
    m_texts.resize(m_columns.size());
}

int FillRun::ColumnOfId(long id) const {
    auto it = m_columnOfId.find(id);
    return it == m_columnOfId.end() ? -1 : it->second;
}

void FillRun::ReplaceMacros(CString& text) {
    // This runs for the texts of each cell, so a scan for a single brace comes first and spares a
    // text without macros the searches below.
    if (!memchr(text.GetString(), '{', static_cast<size_t>(text.GetLength())) || text.Find("{{") < 0) return;
    if (!m_bIdTexts) {
        m_orderText = CString(std::to_string(m_orderSeq));
        m_lineText = CString(std::to_string(m_lineSeq));
        m_bIdTexts = true;
    }
    text.Replace("{{ORD_ID}}", m_orderText);
    text.Replace("{{ORD_ITEM_ID}}", m_lineText);
    text.Replace("{{TODAY}}", m_today);
    text.Replace("{{TOMORROW}}", m_tomorrow);
    text.Replace("{{TIME}}", m_time);
    text.Replace("{{30DAYSFROMTODAY}}", m_in30Days);
    // The macros above need no database; this one costs a query, so it is looked for before
    // anything is read.
    if (text.Find("{{30DAYSFROMORDERDATE}}") < 0) return;
    if (!m_in30DaysFromOrder) {
        CString sql, stored;
        // m_orderText is set by now and was made from a long, so nothing but a number goes into
        // the SQL.
        sql.Format("SELECT sOrderDate from TOrder where nOrderSeq = %s", m_orderText.GetString());
        m_view.QueryString(sql, stored, TRUE);
        double date = ParseDisplayDate(stored);
        // The date counts in days, so adding 30 crosses month ends properly: 15 Jan 2024 becomes
        // 14 Feb 2024. A date of 0 counts as unreadable and the macro is replaced by nothing.
        m_in30DaysFromOrder = date != 0 ? DayMonthYear(COleDateTime(date + 30)) : CString();
    }
    text.Replace("{{30DAYSFROMORDERDATE}}", *m_in30DaysFromOrder);
}

// The column argument is the next unread result column, shared by all cells of a row. A link field
// does not move it on, so the SQL must not hold a column for one.
void FillRun::MakeCell(size_t c, CRecordset& rs, short& column) {
    const Column& col = m_columns[c];
    Cell& cell = m_cells[c];
    CString& shown = m_texts[c];
    cell.fromTemplate = false;
    cell.dataQueryMark = false;
    cell.madeText = false;
    cell.evaluated = false;
    if (col.link) {
        CString text = col.templateText;
        ReplaceMacros(text);
        // A text with open references is not formatted, as its final value is not known yet.
        shown = text.Find("[%") < 0 ? FormatFieldValue(text, *col.field, m_fill.moneyDecimals, m_currency) : text;
        cell.fromTemplate = true;
        CString number = text;
        // A currency sign must not stand before the number when it is read, so it is taken off a
        // copy: £12.50 sorts as 12.5, while the sort text keeps the sign.
        if (!m_symbol.IsEmpty() && number.Left(m_symbol.GetLength()) == m_symbol)
            number = number.Mid(m_symbol.GetLength());
        cell.sortValue = AtofClassic(number);
        cell.sortText = std::move(text);
        return;
    }
    // One buffer for every cell's raw value, read into in place.
    CString& raw = m_raw;
    raw.Empty();
    // Past the last result column the raw value stays empty, and the counter below still moves on.
    if (column < rs.GetODBCFieldCount()) rs.TakeFieldValue(column, raw);
    ++column;
    DecodeStoredText(raw);
    // An empty choice value is formatted and sorted like 0.
    if (raw.IsEmpty() && col.choice) raw = "0";
    FormatFieldValueInto(shown, raw, *col.field, m_fill.moneyDecimals, m_currency);
    // Only the reference passes read it.
    cell.dataQueryMark = m_firstMarked >= 0 && raw.Find(kQueryMark) >= 0;
    const CString& t = col.templateText;
    if (!t.IsEmpty()) {
        // A template that starts with "!!!" is added behind a value: "!!! pcs" turns 5 into 5 pcs.
        // Without the mark it is shown only in place of an empty value. The mark itself is never
        // shown from here.
        const bool bang = t.Left(3) == "!!!";
        // Sort types 4 and 5 look at the raw value as well, because the formatted text of an empty
        // value need not be empty.
        if (shown.IsEmpty() || ((col.sortType == 4 || col.sortType == 5) && raw.IsEmpty())) {
            shown = bang ? t.Mid(3) : t;
            cell.fromTemplate = true;
        } else if (t.GetLength() > 2 && bang) {
            shown += t.Mid(3);
        }
    }
    // Macros are replaced in the raw value too, before the sort value is taken from it, so sorting
    // goes by what the macro stands for. This also applies to macros that stand in the data.
    ReplaceMacros(raw);
    ReplaceMacros(shown);
    switch (col.sortType) {
    case 2: cell.sortValue = ParseDisplayDate(raw); break;
    case 4: cell.sortValue = ParseStoredMoney(raw, m_fill.moneyDecimals); break;
    case 3:
    case 5: cell.sortValue = AtofClassic(raw); break;
    default: cell.sortValue = 0; break;
    }
    // The buffers change places: the next cell reads into the one this cell had.
    cell.sortText.str().swap(raw.str());
}

// The cell's text with each "[%n%]" replaced by what column n shows. A value
// put into a template's query goes in as one literal or a plain number.
CString FillRun::Rebuild(size_t c, bool lastPass, bool& open, bool& undefined) {
    // A reference, not a copy: the cell's text must stay unchanged until the caller puts the
    // result in, since the positions below point into it.
    const CString& text = m_texts[c];
    const bool escape = m_columns[c].templateQuery;
    const auto& fields = *m_fill.fields;
    const auto& order = *m_fill.displayOrder;
    CString out;
    int pos = 0;
    for (int at = text.Find("[%"); at >= 0; at = text.Find("[%", pos)) {
        int end = text.Find("%]", at + 2);
        // An opening mark without its end stops the search, and the rest is copied as it stands.
        if (end < 0) break;
        CString idText = text.Mid(at + 2, end - at - 2);
        bool digits = !idText.IsEmpty();
        // Only digits can name a column; something like [%abc%] is copied unchanged and does not
        // count as open.
        for (int i = 0; digits && i < idText.GetLength(); ++i) digits = idText[i] >= '0' && idText[i] <= '9';
        out += text.Mid(pos, at - pos);
        pos = end + 2;
        if (!digits) {
            out += text.Mid(at, pos - at);
            continue;
        }
        const long id = atol(idText);
        const int other = ColumnOfId(id);
        // On the last pass a source that is still open is treated like an unknown column, which
        // breaks cycles. When two cells refer to each other, the first gets the not-defined text
        // and the second then takes over what the first shows.
        if (other >= 0 && !(lastPass && m_texts[static_cast<size_t>(other)].Find("[%") >= 0)) {
            Cell& source = m_cells[static_cast<size_t>(other)];
            const CString& sourceText = m_texts[static_cast<size_t>(other)];
            // The source waits for references of its own, so the mark is kept for the next pass. A
            // cell that refers to itself also ends up here.
            if (sourceText.Find("[%") >= 0) {
                out += text.Mid(at, pos - at);
                open = true;
                continue;
            }
            CString value = sourceText;
            // A query runs for the copied value only if the source's own template wrote it. A mark
            // that came from data, or a start made by a query or a reference, stays plain text.
            // The source cell keeps its own text.
            if (value.Left(3) == kQueryMark && source.fromTemplate &&
                m_columns[static_cast<size_t>(other)].templateQuery && !source.dataQueryMark && !source.madeText)
                value = CDataView::RunEmbeddedQuery(m_view, value);
            // The mark may now come from a value, so Evaluate must not run queries in this cell's
            // operands.
            if (value.Find(kQueryMark) >= 0) m_cells[c].dataQueryMark = true;
            // A value within the first three characters could form the mark itself, so the start
            // of this text no longer counts as the template's and RunQueries will pass it over.
            if (out.GetLength() < 3 && !value.IsEmpty()) m_cells[c].madeText = true;
            // In the SQL after the template's "<!>": one literal or a plain number.
            const int query = escape ? out.Find(kQueryMark) : -1;
            // SqlValueForPlace gets the SQL written so far without its mark and the character
            // after the reference, or a space where the text ends.
            out += query < 0 ? value
                             : SqlValueForPlace(out.Mid(query + 3), value, pos < text.GetLength() ? text[pos] : ' ');
            continue;
        }
        undefined = true;
        // Shown here but beyond the list's columns (or open after the last pass).
        int shownIndex = -1;
        for (int i = 0; i < order.GetSize() && shownIndex < 0; ++i) {
            int index = static_cast<int>(order[i]);
            if (index >= 0 && index < fields.GetSize() && fields[index] && fields[index]->m_nID == id)
                shownIndex = index;
        }
        // The number in brackets is the field's index in this message, but its id in the one
        // below.
        if (shownIndex >= 0) {
            out += FormatClassic(" %s[%ld] is not defined in this view ", fields[shownIndex]->m_sName.GetString(),
                                 static_cast<long>(shownIndex));
            continue;
        }
        // An id that no field has adds no text, though the cell still counts as undefined.
        for (int i = 0; i < fields.GetSize(); ++i) {
            if (!fields[i] || fields[i]->m_nID != id) continue;
            out += FormatClassic(" '%s' [%ld] is not defined in this view ", fields[i]->m_sName.GetString(), id);
            break;
        }
    }
    out += text.Mid(pos);
    return out;
}

void FillRun::Evaluate(size_t c) {
    Cell& cell = m_cells[c];
    CString& shown = m_texts[c];
    // Set before the operator is looked for, so a cell without one is settled too.
    cell.evaluated = true;
    // Looked for again in the text as it is now, since the values put in may have changed what
    // PrepareColumns saw in the template.
    int op = CDataView::TokeniseExpression(shown);
    if (!op) return;
    // Operands may run queries only in a text that is still the template's and that has taken no
    // query mark from data.
    const bool queries = m_columns[c].templateQuery && cell.fromTemplate && !cell.dataQueryMark;
    double value = cell.sortValue;
    bool own = false;
    shown = CDataView::EvaluateOperator(m_view, shown, op, m_currency, m_fill.moneyDecimals, value, queries, &own);
    // What it gives now decides: an operand the template's own text chose may run.
    cell.madeText = !own || cell.dataQueryMark;
    cell.sortText = shown;
    cell.sortValue = value;
}

// Reference passes: at most one per column, so a cycle ends; what is still
// open on the last pass gets the not-defined text.
void FillRun::ResolveReferences() {
    const size_t count = m_columns.size();
    // Kept over all passes: a cell with one unknown and one open reference must still count as
    // undefined once the open one is filled.
    std::vector<bool> undefinedRef(count, false);
    const int passes = std::max<int>(static_cast<int>(count), 1);
    for (int pass = 1; pass <= passes; ++pass) {
        bool open = false;
        // Cells are changed in place, so a cell sees what this pass made of those before it. If
        // column 1 refers to 2 and 2 to 3, the first pass settles 2 and the second settles 1; a
        // chain in the other direction needs one pass.
        for (size_t c = static_cast<size_t>(m_firstMarked); c < count; ++c) {
            const Column& col = m_columns[c];
            Cell& cell = m_cells[c];
            CString& shown = m_texts[c];
            if (cell.evaluated) continue;
            if (col.hasReferences && shown.Find("[%") >= 0) {
                bool cellOpen = false, undefined = false;
                CString rebuilt = Rebuild(c, pass == passes, cellOpen, undefined);
                if (undefined) undefinedRef[c] = true;
                shown = rebuilt;
                cell.sortText = rebuilt;
                cell.sortValue = AtofClassic(rebuilt);
                // An expression is not worked out while one of its operands is still a mark.
                if (cellOpen) {
                    open = true;
                    continue;
                }
            }
            // The cell keeps its not-defined text, which is not to be read as an expression.
            if (undefinedRef[c]) {
                cell.evaluated = true;
                continue;
            }
            // A cell with references is evaluated even if its template has no operator, as a value
            // put in may bring one.
            if (col.op || col.hasReferences) Evaluate(c);
        }
        if (!open) break;
    }
}

void FillRun::RunQueries() {
    for (size_t c = static_cast<size_t>(m_firstQuery); c < m_columns.size(); ++c) {
        Cell& cell = m_cells[c];
        CString& shown = m_texts[c];
        // Values put into it went in as literals, so the query runs whatever they hold.
        if (!m_columns[c].templateQuery || !cell.fromTemplate || cell.madeText) continue;
        // A query must stand at the very start; a mark further on leaves the text as it is.
        if (shown.Left(3) != kQueryMark) continue;
        shown = CDataView::RunEmbeddedQuery(m_view, shown);
        cell.sortText = shown;
        cell.sortValue = AtofClassic(shown);
    }
}

// Returns 2 when the loop stopped before the last result row while a positive row limit was set,
// otherwise 0, also after an exception. Rows handed to the sink before an exception stay there.
int FillRun::Run() {
    const COrderListFill& f = m_fill;
    if (!m_view.IsOpen() || !f.fields || !f.displayOrder) return 0;
    // The count is added to this value at the end, so it has to start from 0.
    if (f.fillAnew && f.distinctOrders) *f.distinctOrders = 0;
    int result = 0;
    std::optional<CWaitWindow> wait;
    try {
        g_nErrorCode = -4120;
        // Decides whether nOrderLineSeq is bound, and whether a refresh finds its rows by line or
        // by order.
        const bool lineView =
            f.sql.Find("[TOrderLine]") >= 0 || f.sql.Find("[OrderDetail]") >= 0 || f.sql.Find("TOrderLine") >= 0;
        // Old generations have no colour column, old shop versions no currency column.
        const bool colourColumn = GetProductGeneration() > 6;
        const bool currencyColumn = !IsSellerDeckBefore20();
        LeadingColumnsSet rs(&m_view.m_database, colourColumn, currencyColumn, lineView);
        // A row limit keeps the first rows of the result, so the sort column has to go into the
        // SQL then, or the wrong rows would be kept.
        if (!f.sortColumn.IsEmpty() && f.rowLimit != 0) rs.m_strSort = f.sortColumn + " " + f.sortDirection;
        else if (f.sql.Find("[OrderDetail]") >= 0) rs.m_strSort = "[OrderDetail].OrderDetailID";
        if (f.fillAnew) {
            int where = f.sql.Find("WHERE ");
            if (where < 0) where = f.sql.Find("where ");
            CString selection = where >= 0 ? f.sql.Mid(where + 6) : f.sql;
            // A read costs less than a write, and a refresh mostly keeps the same selection.
            CRegistryKey reg;
            // The default is a character that a selection does not consist of, so a missing entry
            // is written even when the selection is empty.
            if (reg.ReadString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOLastSQL", "\x01") != selection)
                reg.WriteString(REG_PRODUCT_TVLO, "\\TVLOFilter", "TVLOLastSQL", selection);
        }
        g_nErrorCode = -4121;
        rs.Open(CRecordset::forwardOnly, AdaptSqlDialect(f.sql), CRecordset::none);
        // Cleared here and set again by any row that gets a colour.
        m_view.m_bRowColoursPresent = 0;
        const int headerColumns = m_sink.ColumnCount();
        PrepareColumns();

        // The clock is read once, so all rows of a fill show the same day and time.
        COleDateTime now = COleDateTime::GetCurrentTime();
        m_today = DayMonthYear(now);
        m_tomorrow = DayMonthYear(COleDateTime(now.m_dt + 1));
        m_in30Days = DayMonthYear(COleDateTime(now.m_dt + 30));
        m_time = FormatClassic("%02d:%02d:%02d", now.GetHour(), now.GetMinute(), now.GetSecond());

        std::unordered_map<long, int> rowOfId;
        if (!f.fillAnew) {
            // "|id$row" entries; one without its closing "|" counts as absent.
            const CString& map = f.rowMap;
            // The bar that closes one entry opens the next: "|17$0|23$1|" puts id 17 in row 0 and
            // id 23 in row 1. Of two entries with one id the first counts.
            for (int bar = map.Find('|'); bar >= 0;) {
                int next = map.Find('|', bar + 1);
                if (next < 0) break;
                CString entry = map.Mid(bar + 1, next - bar - 1);
                int dollar = entry.Find('$');
                if (dollar > 0) rowOfId.emplace(atol(entry.Left(dollar)), atoi(entry.Mid(dollar + 1)));
                bar = next;
            }
        }
        // "{id}," entries of the rows to tick, looked up once per row.
        std::unordered_set<long> tickedIds;
        // From "{17},{23}," the ids 17 and 23 are taken; an entry without digits, closing brace or
        // comma is passed over.
        for (int open = f.tickIds.Find('{'); open >= 0; open = f.tickIds.Find('{', open + 1)) {
            const char* digits = f.tickIds.GetString() + open + 1;
            char* end = nullptr;
            const long id = strtol(digits, &end, 10);
            if (end != digits && end[0] == '}' && end[1] == ',') tickedIds.insert(id);
        }
        // The orders shown, counted once each when the rows are done.
        std::vector<long> orders;
        // The destructor does the counting, so orders put out before an exception are counted as
        // well. std::unique drops neighbouring repeats only, hence the sort: 5, 7, 5 becomes 5, 5,
        // 7 and counts as 2.
        struct CountOrders {
            std::vector<long>& orders;
            long* count;
            ~CountOrders() {
                if (!count) return;
                // Often listed in order already.
                if (!std::is_sorted(orders.begin(), orders.end())) std::sort(orders.begin(), orders.end());
                *count += static_cast<long>(std::unique(orders.begin(), orders.end()) - orders.begin());
            }
        } countOrders{orders, f.fillAnew ? f.distinctOrders : nullptr};
        int rowIndex = 0;
        long processed = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The limit holds for a new fill only: 0 means none, and a negative one ends the loop
            // before the first row.
            if (f.fillAnew && f.rowLimit != 0 && (f.rowLimit < 1 || rowIndex >= f.rowLimit)) break;
            // This maximum counts rows read, including those a refresh skips, while rowIndex
            // counts rows put out.
            if (f.rowMaximum > 0 && processed >= f.rowMaximum) break;
            ++processed;
            if (f.fillAnew && rowIndex > kWaitAfterRows && !wait)
                wait.emplace(m_sink.WaitWindowParent(), f.waitTemplateId, "Please wait while the orders are displayed",
                             FALSE, "Tarvello Order Processing");
            short column = rs.LeadingCount();
            const long orderSeq = rs.m_nOrderSeq;
            m_orderSeq = orderSeq;
            m_bIdTexts = false;
            long colour = 0xFFFFFF;
            const bool noColour = !colourColumn || rs.IsFieldNull(&rs.m_nColour);
            // Without a colour column the row stays white. With one, NULL becomes -1, which leaves
            // the colour in the row data untouched.
            if (colourColumn) colour = noColour ? -1 : rs.m_nColour;
            m_currency = rs.m_sCurrency;
            DecodeStoredText(m_currency);
            // The symbol of the fill steps in for an empty currency and for a result without that
            // column.
            if (m_currency.IsEmpty()) m_currency = f.currencySymbol;
            m_symbol = FirstCharacter(m_currency);
            const long state = rs.m_nState, shipped = rs.m_nShipped, payment = rs.m_nPayment,
                       orderType = rs.m_nOrderType, lineSeq = lineView ? rs.m_nLineSeq : 0;
            m_lineSeq = lineSeq;
            int image = 0;
            // The first match wins, so the state goes before shipping and shipping before the
            // order type. A shipped value of 12 has both bits set and gets image 4.
            if (state == 1) image = 2;
            else if (state == 2) image = 6;
            else if (shipped == 1) image = 1;
            else if (shipped & 4) image = 4;
            else if (shipped & 8) image = 5;
            else if (orderType != 0) image = 3;

            int row = rowIndex;
            COrderRowData* data = nullptr;
            if (f.fillAnew) {
                data = NewOrderRowData(orderSeq, headerColumns);
            } else {
                auto it = rowOfId.find(lineView ? lineSeq : orderSeq);
                // A row that is not in the map is not added by a refresh.
                if (it == rowOfId.end()) continue;
                row = it->second;
                // A row that has data keeps the same object, which is then brought up to date.
                data = m_sink.RowData(row);
                if (!data) data = NewOrderRowData(orderSeq, headerColumns);
            }
            if (colour != -1) {
                data->m_nRowColour = static_cast<COLORREF>(colour);
                m_view.m_bRowColoursPresent = 1;
            }
            data->m_nOrderLineSeq = lineSeq;
            data->m_nPaymentStatus = payment;
            data->m_nOrderType = orderType;

            // The date belongs to one order, so it must not be carried into the next row.
            m_in30DaysFromOrder.reset();
            for (size_t c = 0; c < m_columns.size(); ++c) MakeCell(c, rs, column);
            if (m_firstMarked >= 0 && f.allowExpressions) ResolveReferences();
            if (m_firstQuery >= 0) RunQueries();
            // The text keys are views into m_cells, which the next row overwrites, so they may not
            // be kept after this call.
            data->SetSortKeys(
                static_cast<int>(m_cells.size()), [this](int c) { return std::string_view(m_cells[c].sortText.str()); },
                [this](int c) { return m_cells[c].sortValue; });

            // Ticks go by line id only when asked for and when the row has one.
            const long checkId = f.checkByLineId && lineSeq != 0 ? lineSeq : orderSeq;
            COrderFillRow out;
            out.index = row;
            out.isNew = f.fillAnew != FALSE;
            // The sink gets the shared texts, not a copy; the next row writes over them.
            out.cells = &m_texts;
            out.image = image;
            out.extraMask = f.extraMask;
            out.colour = static_cast<COLORREF>(colour);
            out.data = data;
            // With no ids to tick, a new row comes unticked and a refreshed one ticked.
            out.tick = f.tickIds.IsEmpty() ? !f.fillAnew : tickedIds.count(checkId) > 0;
            m_sink.PutRow(out);
            if (countOrders.count) orders.push_back(orderSeq);
            if (f.colourCounts && !noColour) ++(*f.colourCounts)[rs.m_nColour];
            ++rowIndex;
        }
        if (!rs.IsEOF() && f.rowLimit > 0) result = 2;
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

}  // namespace

// A new FillRun for each call, so nothing passes from one fill to the next except what is stored
// in the view and its fields.
int CDataView::FillOrderRows(const COrderListFill& fill, COrderRowSink& sink) {
    FillRun run(*this, fill, sink);
    return run.Run();
}
