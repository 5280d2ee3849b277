// The rule run: selection by test, custom-value rows, and one action statement per order.
#include "orderprocessor/RuleRun.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <utility>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/SiteLock.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"
#include "orderprocessor/OrdersSet.h"
#include "orderprocessor/RuleValue.h"
#include "platform/Time.h"

namespace {

void Log(const CString& line) { theLog.AppendLogLine(line, false, false); }

CString Formatted(const char* format, const CString& text) {
    CString line;
    line.Format(format, text.GetString());
    return line;
}

bool IsNumberList(const CString& text) {
    if (text.IsEmpty()) return false;
    bool digit = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c == ',' && digit) digit = false;
        else if (c != ' ') return false;
    }
    return digit;
}

CString FileAsList(const CString& path) {
    CString text = ReadFileText(path);
    text.Replace("\r\n", ",");
    text.Replace("\r", ",");
    text.Replace("\n", ",");
    // The last line's end closes the list; it adds no empty item.
    text.TrimRight(',');
    return text;
}

// Every "#=#file#=#" replaced by the file's text.
CString IncludeFiles(CString text) {
    int start = 0;
    for (;;) {
        int first = text.Find("#=#", start);
        if (first < 0) break;
        int second = text.Find("#=#", first + 3);
        if (second < 0) break;
        CString inserted = ReadFileText(text.Mid(first + 3, second - first - 3));
        text = text.Left(first) + inserted + text.Mid(second + 3);
        start = std::max(first, first + inserted.GetLength() - 2);
    }
    return text;
}

// Adds the missing custom-value rows of the orders. Two programs doing so for the same orders at once (on any
// computer or cluster node of a server site) take turns on the site's lock row, so no order gets two rows; the one
// a cluster turns back runs its transaction again. An embedded site's single INSERT is whole by itself.
void AddCustomRows(CDatabaseConnection& db, const CString& insert) {
    if (!IsMySqlMode()) {
        db.ExecuteSQL(insert);
        return;
    }
    const CString adapted = AdaptSqlDialect(insert);
    RunUnderSiteLock(
        db, SiteLockRow::CustomRows, 60,
        [&] {
            db.m_database.ExecuteSQL(adapted);
            return TRUE;
        },
        "Unable to add the custom value rows");
}

// The action statements of a rule without delivery check on an embedded site, committed together a few hundred
// at a time (or every fifth of a second), so a large rule does not pay one commit per order while other programs
// still get their turn to write. A server site and a rule with delivery check commit each statement by itself.
class ActionBatch {
public:
    explicit ActionBatch(CDatabaseConnection& db) : m_db(db) {}
    ~ActionBatch() { Commit(); }
    ActionBatch(const ActionBatch&) = delete;
    ActionBatch& operator=(const ActionBatch&) = delete;
    // Before each statement.
    void Next() {
        if (m_open && (++m_count >= kStatements || GetTickCount() - m_started >= kMilliseconds)) Commit();
        if (!m_open) {
            m_open = m_db.m_database.BeginTrans() != FALSE;
            m_count = 0;
            m_started = GetTickCount();
        }
    }
    void Commit() {
        if (m_open) m_db.m_database.CommitTrans();
        m_open = false;
    }

private:
    static constexpr int kStatements = 500;
    static constexpr DWORD kMilliseconds = 200;
    CDatabaseConnection& m_db;
    bool m_open = false;
    int m_count = 0;
    DWORD m_started = 0;
};

bool IsStatementValue(CString value) {
    value.Trim();
    value.MakeUpper();
    return value.Find("UPDATE") == 0 || value.Find("INSERT") == 0;
}

// The action's template with its value; a "%s" inside single quotes gets the value with its quotes doubled.
CString FillActionTemplate(const CString& sql, const CString& value) {
    int at = sql.Find("%s");
    if (at < 0) return sql;
    const bool quoted = at > 0 && sql[at - 1] == '\'' && at + 2 < sql.GetLength() && sql[at + 2] == '\'';
    return sql.Left(at) + (quoted ? EscapeSqlQuotes(value) : value) + sql.Mid(at + 2);
}

CString FillPlaceholders(CString text, long orderSeq, const CString& site) {
    if (text.Find("{{") >= 0) {
        CTime now = CTime::GetCurrentTime();
        text.Replace("{{TODAY}}", now.Format("%Y/%m/%d %H:%M"));
        text.Replace("{{TOMORROW}}", (now + CTimeSpan(1, 0, 0, 0)).Format("%Y/%m/%d %H:%M"));
        text.Replace("{{TIME}}", now.Format("%H:%M:%S"));
    }
    CString number;
    number.Format("%ld", orderSeq);
    text.Replace("[%ORD_NUM%]", number);
    text.Replace("[%SITE_NAME%]", site);
    return text;
}

// A statement whose own text holds a "?" gets its key written in, as the forms have always had it.
CString BindKey(const CString& statement, long key) {
    int at = statement.ReverseFind('?');
    if (at < 0) return statement;
    CString number;
    number.Format("%ld", key);
    return statement.Left(at) + number + statement.Mid(at + 1);
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// True when the selection's text names columns only by their table and that table is one of the order's own
// (TOrder, Invoice, Delivery, TCustomValues), so leaving the lines out of the join changes no result. A bare name
// (a column of any table, a function) or TOrderLine keeps the lines in; texts in single quotes are values.
bool ReadsOnlyOrderTables(const CString& sql) {
    static const char* const kTables[] = {"TOrder", "Invoice", "Delivery", "TCustomValues"};
    static const char* const kWords[] = {"AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE", "BETWEEN"};
    const int length = sql.GetLength();
    auto skipped = [](char c, char bracket) {
        return std::isspace(static_cast<unsigned char>(c)) || c == bracket || c == '"' || c == '`';
    };
    auto nextMark = [&](int at) {
        while (at < length && skipped(sql[at], ']')) ++at;
        return at < length ? sql[at] : '\0';
    };
    auto previousMark = [&](int at) {
        while (at > 0 && skipped(sql[at - 1], '[')) --at;
        return at > 0 ? sql[at - 1] : '\0';
    };
    for (int at = 0; at < length;) {
        if (sql[at] == '\'') {
            // '' inside a value is one quote; the value ends at a single one.
            for (++at; at < length; ++at) {
                if (sql[at] != '\'') continue;
                if (at + 1 < length && sql[at + 1] == '\'') ++at;
                else break;
            }
            ++at;
            continue;
        }
        if (!IsIdentifierChar(sql[at])) {
            ++at;
            continue;
        }
        int end = at;
        while (end < length && IsIdentifierChar(sql[end])) ++end;
        const CString name = sql.Mid(at, end - at);
        const bool number = std::isdigit(static_cast<unsigned char>(sql[at])) != 0;
        const bool qualified = previousMark(at) == '.';
        const bool table = nextMark(end) == '.';
        at = end;
        if (number || qualified) continue;
        const char* const* list = table ? kTables : kWords;
        const size_t count = table ? std::size(kTables) : std::size(kWords);
        if (std::none_of(list, list + count, [&](const char* known) { return name.CompareNoCase(known) == 0; }))
            return false;
    }
    return true;
}

// An order (or line) a rule found.
struct FoundRow {
    long orderSeq = 0;
    long lineSeq = 0;
    CString orderID;
};

// One order's action: the line it is logged with and the statement it runs (none: nothing runs).
struct OrderAction {
    CString processing;
    CString statement;
    bool bound = false;  // the key is bound as the statement's one parameter
    long key = 0;
    // The SET text of the orders' own form where it is the same for every order and reads no other row, so a
    // few hundred orders can take it in one statement; else empty.
    CString sameForAll;
};

const char* const kOrderForm = "Update TOrder Set %s where nOrderSeq = ?";

OrderAction MakeAction(const DeliveryRuleRecord& rule, const RuleFileLists& lists, const RuleRunOptions& options,
                       const FoundRow& row) {
    const bool known = rule.DelAction >= 0 && rule.DelAction < static_cast<int>(lists.actions.size());
    const RuleFileEntry action = known ? lists.actions[rule.DelAction] : RuleFileEntry();
    const CString filled = FillActionTemplate(action.SQL, rule.DelActionValue);
    CString text = FillPlaceholders(filled, row.orderSeq, options.site);
    const bool raw = text.GetLength() > 3 && text.Left(3) == "<!>";
    CString shown = raw ? text.Mid(3) : rule.DelActionValue;
    shown.Replace("[%SITE_NAME%]", options.site);
    OrderAction out;
    out.processing.Format("Processing : %s [%s%s]", row.orderID.GetString(), action.Name.GetString(),
                          shown.GetString());
    if (text.IsEmpty()) return out;
    long key = row.orderSeq;
    const char* form = kOrderForm;
    if (raw) {
        out.statement = text.Mid(3);
        return out;
    }
    if (text.Find("TCustomValues") >= 0) {
        form =
            "UPDATE TCustomValues INNER JOIN TOrder ON TCustomValues.nOrderSeq = TOrder.nOrderSeq Set %s where "
            "TOrder.nOrderSeq = ?";
    } else if (text.Find("TOrderLine2") >= 0) {
        text.Replace("TOrderLine2", "TOrderLine");
        form =
            "UPDATE TOrderLine INNER JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq Set %s where "
            "TOrderLine.nOrderLineSeq = ?";
        key = row.lineSeq;
    } else if (text.Find("TOrderLine") >= 0) {
        form =
            "UPDATE TOrderLine INNER JOIN TOrder ON TOrderLine.nOrderSeq = TOrder.nOrderSeq Set %s where "
            "TOrder.nOrderSeq = ?";
    } else if (text.Find("Delivery") >= 0) {
        form =
            "UPDATE TOrder INNER JOIN TCustomer AS Delivery ON TOrder.nDeliverySeq = Delivery.nCustSeq SET %s "
            "where TOrder.nOrderSeq = ?";
    } else if (text.Find("Invoice") >= 0) {
        form =
            "UPDATE TOrder INNER JOIN TCustomer AS Invoice ON TOrder.nInvoiceSeq = Invoice.nCustSeq SET %s "
            "where TOrder.nOrderSeq = ?";
    }
    out.statement.Format(form, text.GetString());
    // The key is bound, so the statement of a rule is prepared once for all its orders.
    if (text.Find('?') >= 0) out.statement = BindKey(out.statement, key);
    else out.bound = true;
    out.key = key;
    CString upper = text;
    upper.MakeUpper();
    if (form == kOrderForm && out.bound && filled.Find("{{") < 0 && filled.Find("[%ORD_NUM%]") < 0 &&
        upper.Find("SELECT") < 0)
        out.sameForAll = text;
    return out;
}

BOOL RunAction(CDatabaseConnection& db, const OrderAction& action, BOOL quiet) {
    if (action.bound) return ExecuteBound(db, action.statement, {BoundLong(action.key)}, quiet);
    return db.ExecuteSQL(action.statement, quiet);
}

void LogResult(BOOL done, const CString& orderID) {
    Log(Formatted(done ? "Processed successfully: %s" : "Error processing : %s", orderID));
}

constexpr size_t kOrdersAtOnce = 500;

// The actions of a rule without delivery check on an embedded site: run in the order of the orders' numbers, so
// each batch writes a few neighbouring pages of the tables rather than one page per order, then logged in the
// rule's own order. A statement that failed runs once more where its order is logged, so its error shows there.
void ApplyActionsByKey(CDatabaseConnection& db, const DeliveryRuleRecord& rule, const RuleFileLists& lists,
                       const RuleRunOptions& options, const std::vector<FoundRow>& rows) {
    std::vector<OrderAction> actions;
    actions.reserve(rows.size());
    std::vector<size_t> byKey;
    for (const FoundRow& row : rows) {
        actions.push_back(MakeAction(rule, lists, options, row));
        if (!actions.back().statement.IsEmpty()) byKey.push_back(actions.size() - 1);
    }
    std::stable_sort(byKey.begin(), byKey.end(), [&rows](size_t a, size_t b) {
        return std::pair(rows[a].orderSeq, rows[a].lineSeq) < std::pair(rows[b].orderSeq, rows[b].lineSeq);
    });
    std::vector<char> done(rows.size(), 0);
    {
        ActionBatch batch(db);
        for (size_t at = 0; at < byKey.size();) {
            // Neighbouring orders of one text go in one statement; where it fails, each order runs by itself.
            const CString& same = actions[byKey[at]].sameForAll;
            size_t end = at;
            CString numbers;
            while (end < byKey.size() && end - at < kOrdersAtOnce && !same.IsEmpty() &&
                   actions[byKey[end]].sameForAll == same &&
                   (end == at || rows[byKey[end]].orderSeq != rows[byKey[end - 1]].orderSeq)) {
                CString number;
                number.Format("%s%ld", end == at ? "" : ",", rows[byKey[end]].orderSeq);
                numbers += number;
                ++end;
            }
            if (end - at > 1) {
                batch.Next();
                CString statement;
                statement.Format("Update TOrder Set %s where nOrderSeq IN (%s)", same.GetString(), numbers.GetString());
                if (db.ExecuteSQL(statement, TRUE)) {
                    for (; at < end; ++at) done[byKey[at]] = 1;
                    continue;
                }
            }
            for (const size_t last = std::max(end, at + 1); at < last; ++at) {
                batch.Next();
                done[byKey[at]] = RunAction(db, actions[byKey[at]], TRUE) != FALSE;
            }
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        Log(actions[i].processing);
        if (actions[i].statement.IsEmpty()) continue;
        LogResult(done[i] || RunAction(db, actions[i], FALSE), rows[i].orderID);
    }
}

void RunRule(CDatabaseConnection& db, const DeliveryRuleRecord& rule, const RuleFileLists& lists,
             const RuleRunOptions& options, bool& stop) {
    Log(Formatted("Checking orders for %s", rule.Name));
    const int indent = theLog.GetIndent();
    theLog.Indent(1);
    const bool known = rule.Test >= 0 && rule.Test < static_cast<int>(lists.tests.size());
    const RuleFileEntry test = known ? lists.tests[rule.Test] : RuleFileEntry();

    CString value = rule.Value;
    value.Replace("[%SITE_NAME%]", options.site);
    if (value.Left(2) == "!!") value = FileAsList(value.Mid(2));
    CString sqlValue = MakeRuleSqlValue(test.SQL, value);
    bool everyLine = false;
    if (sqlValue.Find("TOrderLine2") >= 0) {
        sqlValue.Replace("TOrderLine2", "TOrderLine");
        everyLine = true;
        Log("Check every item line of order");
    }
    if (IsStatementValue(value)) {
        db.ExecuteSQL(value);
        theLog.Indent(indent - theLog.GetIndent());
        return;
    }
    CString condition = FillRuleTemplate(test.SQL, sqlValue);
    CString filter = AdaptSqlDialect(condition + (condition.IsEmpty() ? "" : " AND ") + "TOrder.nState = 0");
    if (!options.fromDate.IsEmpty()) filter += " AND TOrder.sOrderDate >= '" + EscapeSqlQuotes(options.fromDate) + "'";
    if (!options.toDate.IsEmpty()) filter += " AND TOrder.sOrderDate <= '" + EscapeSqlQuotes(options.toDate) + "'";
    if (!options.orderList.IsEmpty()) {
        if (!IsNumberList(options.orderList)) {
            Log(Formatted("The order list is not a list of numbers: %s", options.orderList));
            theLog.Indent(indent - theLog.GetIndent());
            return;
        }
        filter += " AND TOrder.nOrderSeq in (" + options.orderList + ")";
    }
    Log("Retrieving orders where " + test.Name + " " + sqlValue);

    // An embedded site sorts the orders fully, so one row per order comes in the same order as the first rows of
    // the orders with their lines; an action needing the found line keeps them.
    const bool knownAction = rule.DelAction >= 0 && rule.DelAction < static_cast<int>(lists.actions.size());
    CString actionText =
        FillActionTemplate(knownAction ? lists.actions[rule.DelAction].SQL : CString(), rule.DelActionValue);
    actionText.MakeUpper();
    const bool withoutLines = !IsMySqlMode() && actionText.Find("ORDERLINE") < 0 && ReadsOnlyOrderTables(filter);
    COrdersSet set(&db.m_database);
    set.m_strSqlText = withoutLines ? kRuleOrderSelectionSource : kRuleSelectionSource;
    set.m_strFilter = filter;
    // SQLite reads the orders whole and sorts them rather than follow the date index to each row; equal dates go by
    // order number.
    set.m_strSort = IsMySqlMode() ? "TOrder.sOrderDate" : "+TOrder.sOrderDate, TOrder.nOrderSeq";
    bool opened = false;
    try {
        opened = set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
    } catch (CDBException* e) {
        e->Delete();
    }
    if (!opened) {
        Log("Error can't open orders database");
    } else if (set.IsEOF()) {
        Log("There are no orders to process");
        set.Close();
    } else {
        std::set<long> orders;
        CString list;
        for (; !set.IsEOF(); set.MoveNext()) {
            if (orders.insert(set.m_nOrderSeq).second) {
                CString number;
                number.Format("%s%ld", list.IsEmpty() ? "" : ",", set.m_nOrderSeq);
                list += number;
            }
        }
        AddCustomRows(db,
                      "INSERT INTO TCustomValues (nOrderSeq) SELECT TOrder.nOrderSeq FROM TCustomValues RIGHT JOIN "
                      "TOrder ON TCustomValues.nOrderSeq = TOrder.nOrderSeq WHERE TCustomValues.nOrderSeq Is Null  "
                      "AND TOrder.nOrderSeq IN (" +
                          list + ")");
        if (options.pauseAfterCustomRows) Sleep(options.pauseAfterCustomRows);
        // Orders are told apart by their number, lines by theirs.
        std::set<std::pair<long, long>> handled;
        std::vector<FoundRow> found;
        const bool byKey = !rule.DeliveryCheck && !IsMySqlMode();
        for (set.MoveFirst(); !set.IsEOF() && !stop; set.MoveNext()) {
            if (!handled.insert({set.m_nOrderSeq, everyLine ? set.m_nOrderLineSeq : 0}).second) continue;
            if (rule.DeliveryCheck ? !options.runDeliveryRules : !options.runOtherRules) continue;
            const FoundRow row{set.m_nOrderSeq, set.m_nOrderLineSeq, set.m_sOrderID};
            if (byKey) {
                found.push_back(row);
                continue;
            }
            bool delivered = true;
            if (rule.DeliveryCheck) delivered = options.deliveryCheck ? options.deliveryCheck(rule, set, stop) : false;
            if (!delivered) continue;
            const OrderAction action = MakeAction(rule, lists, options, row);
            Log(action.processing);
            if (!action.statement.IsEmpty()) LogResult(RunAction(db, action, FALSE), row.orderID);
        }
        if (byKey) ApplyActionsByKey(db, rule, lists, options, found);
        set.Close();
    }
    theLog.Indent(indent - theLog.GetIndent());
}

}  // namespace

CString FillRuleTemplate(const CString& sql, const CString& value) {
    int at = sql.Find("%s");
    return at < 0 ? sql : sql.Left(at) + value + sql.Mid(at + 2);
}

CString MakeRuleSqlValue(const CString& testSql, const CString& value) {
    CString sqlValue;
    if (testSql == "%s") {
        sqlValue = value;
        if (!HasSqlKeyword(value)) sqlValue.Replace("'", "''");
    } else {
        sqlValue = FormatRuleValue(value);
    }
    return IncludeFiles(sqlValue);
}

void RunDeliveryRules(CDatabaseConnection& db, const std::vector<DeliveryRuleRecord>& rules, const RuleFileLists& lists,
                      const RuleRunOptions& options) {
    const int indent = theLog.GetIndent();
    try {
        g_nErrorCode = -2166;
        bool stop = false;
        for (const DeliveryRuleRecord& rule : rules) {
            if (stop) break;
            RunRule(db, rule, lists, options, stop);
        }
    } catch (...) {
        ReportCurrentException();
    }
    theLog.Indent(indent - theLog.GetIndent());
}

void AddOrderNote(long orderSeq, const CString& text) {
    try {
        g_nErrorCode = -2174;
        AppendOrderNote(orderSeq, text, nullptr);
    } catch (...) {
        ReportCurrentException();
    }
}
