// The courier rules: the rules file, the test of one condition on one order,
// and the run that sets the orders' couriers and services.
#include "couriers/framework/CourierRules.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <unordered_map>

#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/ProgramProfile.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierFilterFields.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/LabelCounts.h"
#include "database/BoundQuery.h"
#include "database/DataView.h"
#include "database/EmbeddedExpressions.h"
#include "database/OrderDataHelpers.h"
#include "database/OrderStatements.h"
#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"
#include "platform/odbc/Recordset.h"

namespace {

// The position is the test number that the conditions hold and the compare functions switch on,
// "Contains" being 6; the text is what the rules file stores. Moving an entry breaks the switches,
// and renaming one makes stored rules load with test -1.
const char* const kTestNames[] = {"Equals",    "Less than", "Greater than", "Not equals",    "Starts with",
                                  "Ends with", "Contains",  "Is One Of",    "Is Not One Of", "Does not contain"};

// The field queries: classes 10 and 15 reach the order's lines and products. The outer joins are written as
// LEFT JOINs: SQLite makes a RIGHT JOIN's whole join before it applies the WHERE.
const char kLineFieldQuery[] =
    "SELECT %s FROM (((TOrderLine INNER JOIN (TCustomer AS Delivery INNER JOIN (TCustomer AS Invoice INNER JOIN "
    "TOrder ON Invoice.nCustSeq = TOrder.nInvoiceSeq) ON Delivery.nCustSeq = TOrder.nDeliverySeq) ON "
    "TOrderLine.nOrderSeq = TOrder.nOrderSeq) LEFT JOIN TCustomValues ON TCustomValues.nOrderSeq = "
    "TOrder.nOrderSeq) LEFT JOIN TProductMain ON TOrderLine.nProductSeq = TProductMain.nID) LEFT JOIN TProductMinor "
    "ON TProductMinor.nID = TProductMain.nID WHERE TOrder.nOrderSeq = ?";
// Custom values are joined from outside, so an order without any still gives a row. The invoice
// and delivery customers are inner joins: an order lacking either gives no row.
const char kOrderFieldQuery[] =
    "SELECT %s FROM (TCustomer AS Delivery INNER JOIN (TCustomer AS Invoice INNER JOIN TOrder ON Invoice.nCustSeq = "
    "TOrder.nInvoiceSeq) ON Delivery.nCustSeq = TOrder.nDeliverySeq) LEFT JOIN TCustomValues ON "
    "TCustomValues.nOrderSeq = TOrder.nOrderSeq WHERE TOrder.nOrderSeq = ?";
const char kSalesNumberQuery[] = "SELECT sSalesNum From TOrder WHERE nOrderSeq = ?";
const char kSalesNumbersQuery[] = "SELECT nOrderSeq, sSalesNum FROM TOrder WHERE nOrderSeq IN (%s)";
// The condition on the tracking ID must stay the same as in the UPDATE of WriteOrderCourier, which
// uses this count to explain an update of no rows.
const char kUnsentOrderQuery[] =
    "SELECT COUNT(*) FROM TOrder WHERE nOrderSeq = ? AND (sTrackingIDAct = '' OR sTrackingIDAct IS NULL)";
// A character without width (U+2060 in UTF-8). It breaks up a mark without removing any of the
// value's text, and RearmValue can find it again.
const char kWordJoiner[] = "\xE2\x81\xA0";
// The expression operators' characters, as CDataView reads them between "[" and "]".
const char kOperators[] = "+-/*<>=Ul$.#D?IrAZ";

std::vector<CourierRule> g_rules;
// Kept apart from the vector, since a rules file without rules is also loaded and need not be read
// at every call.
bool g_bRulesLoaded = false;
CString g_strCurrencySymbol;
int g_nStartPauseMs = 1000;

void ResetCourierRulesState() {
    ClearCourierRules();
    g_strCurrencySymbol.Empty();
    g_nStartPauseMs = 1000;
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetCourierRulesState);

void LogLine(const CString& text) { theLog.AppendLogLine(text, false, false); }

bool ReadRootBool(const char* name, bool def) { return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", name, def); }
bool ReadVerbose() { return CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "Verbose Logging", false); }

// A value of the order's data made unable to act in an expression: no "[x]"
// operator and no "<!>" query forms from it (a word joiner after the "[" of
// each operator and inside each "<!>"), put back once the expression is worked.
CString DisarmValue(const CString& value) {
    // The embedded marks are broken up first, then each "[x]" with a known operator: "Box [+] 5"
    // gets a joiner between "[" and "+", while "[ab]" has no bracket two places on and stays as it
    // is.
    const std::string s = DisarmEmbeddedMarks(value).str();
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // The test of s[i + 1] itself is needed because strchr also finds the terminating zero of
        // the operator list.
        if (s[i] == '[' && i + 2 < s.size() && s[i + 2] == ']' && s[i + 1] && strchr(kOperators, s[i + 1]))
            out += kWordJoiner;
    }
    return CString(out.c_str());
}

// Has to undo each form the disarming produces. A joiner left in the result would count as part of
// the text and make an otherwise equal value differ in the comparison.
CString RearmValue(CString result) {
    result.Replace(CString("[") + kWordJoiner, "[");
    result.Replace(CString("<") + kWordJoiner + "!>", "<!>");
    result.Replace(CString("#") + kWordJoiner + "!#", "#!#");
    result.Replace(CString("#") + kWordJoiner + "=#", "#=#");
    return result;
}

// The LookupSQL with the order and the field value in: the value as a literal,
// in the SQL of a "<!>" query as one quoted literal or plain number.
CString FillLookup(const CString& lookup, const CString& order, const CString& value) {
    CString text = lookup;
    // The order number goes in before the value does, so the same placeholder inside a field value
    // stays plain text.
    text.Replace("{{ORD_ID}}", order);
    const CString disarmed = DisarmValue(value);
    CString out;
    int pos = 0;
    // The search runs over the lookup text, not over the output, so "!!!" inside a value is not
    // filled again. For the lookup "a!!!b" and the value "x", the output grows from "a" to "ax"
    // and the rest "b" follows at the end.
    for (int at = text.Find("!!!"); at >= 0; at = text.Find("!!!", pos)) {
        out += text.Mid(pos, at - pos);
        pos = at + 3;
        // Looks for a query mark in what is written so far. The value is disarmed, so a mark found
        // here comes from the lookup itself, and everything after it is SQL, where the value has
        // to be fitted to its place.
        const int query = out.Find("<!>");
        if (query < 0) {
            out += disarmed;
            continue;
        }
        // SqlValueForPlace is given the SQL before the value and the character after it; a blank
        // stands in at the end of the text.
        const char next = pos < text.GetLength() ? text[pos] : ' ';
        out += SqlValueForPlace(out.Mid(query + 3), disarmed, next);
    }
    return out + text.Mid(pos);
}

CString Upper(const CString& text) { return CString(Utf8ToUpper(text.GetString()).c_str()); }

bool InList(const CString& field, const CString& value) {
    // Commas at both ends let whole items be matched: "GB, IE" becomes ",GB,IE,", in which ",GB,"
    // is found and ",G," is not. The match is case-sensitive.
    CString list = "," + value + ",";
    // One pass is not enough for several blanks: "GB,  IE" first becomes "GB, IE" and then
    // "GB,IE". Each round shortens the text, so the loop ends.
    while (list.Find(", ") >= 0 || list.Find(" ,") >= 0) {
        list.Replace(", ", ",");
        list.Replace(" ,", ",");
    }
    CString trimmed = field;
    trimmed.Trim();
    // Items may also be quoted, as in 'GB','IE'. For these the field is taken with its blanks,
    // since they lie inside the quotes.
    return list.Find("," + trimmed + ",") >= 0 || list.Find("'" + field + "',") >= 0 ||
           list.Find("\"" + field + "\",") >= 0;
}

bool CompareTexts(long test, const CString& field, const CString& value) {
    switch (test) {
    case 0: return field == value;
    case 1: return field.CompareNoCase(value) < 0;
    case 2: return field.CompareNoCase(value) > 0;
    case 3: return field.CompareNoCase(value) != 0;
    case 4: return field.GetLength() >= value.GetLength() && Upper(field).Left(value.GetLength()) == Upper(value);
    // Both sides are raised to upper case as UTF-8 and then compared. An empty value passes here
    // and in the next test, as zero characters are compared.
    case 5: return field.GetLength() >= value.GetLength() && Upper(field).Right(value.GetLength()) == Upper(value);
    case 6: return field.GetLength() >= value.GetLength() && Upper(field).Find(Upper(value)) >= 0;
    case 9: return !(field.GetLength() >= value.GetLength() && Upper(field).Find(Upper(value)) >= 0);
    case 7: return InList(field, value);
    case 8: return !InList(field, value);
    // Test -1, the result of an unknown test name in the rules file, ends here: the condition does
    // not hold, whatever the field has.
    default: return false;
    }
}

bool CompareNumbers(long test, const CString& field, const CString& value) {
    // Numbers are compared exactly, with no tolerance. The tests on parts of a text, 4 to 6 and 9,
    // have no meaning for numbers and fall to the default.
    const double a = AtofClassic(field), b = AtofClassic(value);
    switch (test) {
    case 0: return a == b;
    case 1: return a < b;
    case 2: return a > b;
    case 3: return a != b;
    // List tests stay text comparisons for numeric fields too: "5" is not found in "5.0,6".
    case 7: return InList(field, value);
    case 8: return !InList(field, value);
    default: return false;
    }
}

// What one run reads once.
struct RunSettings {
    bool verbose = false;
    // Not constant over the run: in the automation profile TestCondition puts each order's own
    // currency here, which is why the settings are passed by reference.
    CString currency;
};

CString FetchFieldValue(CDatabaseConnection& connection, const CourierFilterField& field, const CString& order) {
    CString value;
    // Classes below 16 are read from the database, 10 and 15 through the order's lines. The
    // field's SQL becomes part of the statement text, while the order number is bound.
    if (field.m_nClass < 16) {
        CString sql;
        sql.Format(field.m_nClass == 10 || field.m_nClass == 15 ? kLineFieldQuery : kOrderFieldQuery,
                   field.m_strFieldSql.GetString());
        QueryBound(connection, sql, {CDBValue::FromLong(atol(order))}, value, nullptr, TRUE);
    } else if (field.m_nFieldId >= 586 && field.m_nFieldId <= 590) {
        value.Format("%ld", ReadCourierLabelCount(atoi(field.m_strFieldSql)));
    }
    return value;
}

bool TestCondition(CDatabaseConnection& connection, RunSettings& run, const CString& order, long fieldId,
                   long test, const CString& conditionValue) {
    try {
        g_nErrorCode = -10121;
        const CourierFilterField* field = FindCourierFilterField(fieldId);
        // An unknown field fails the condition. In a rule that needs all its conditions this rules
        // out the whole rule; in an "OR" rule the others can still decide.
        if (!field) return false;
        CString value = FetchFieldValue(connection, *field, order);
        if (run.verbose && field->m_nClass < 16) {
            CString sales, line;
            QueryBound(connection, kSalesNumberQuery, {CDBValue::FromLong(atol(order))}, sales, nullptr, TRUE);
            line.Format("Test to run is : %s %s %s [%s]", field->m_strName.GetString(),
                        GetRuleTestName(test).GetString(), conditionValue.GetString(), sales.GetString());
            LogLine(line);
        }
        // The automation takes the currency of the order itself; it stays for the label-count fields.
        if (GetProgramProfile() == ProgramProfile::Automation && field->m_nClass < 16) {
            CString sql, currency;
            sql.Format("SELECT sCurrency From TOrder WHERE nOrderSeq = %ld", atol(order));
            // The symbol is stored globally as well, so a later label-count field works with the
            // currency of the order read last. If the query gives no answer, the earlier symbol
            // stays in use.
            if (connection.QueryString(sql, currency)) g_strCurrencySymbol = currency;
            run.currency = g_strCurrencySymbol;
        }
        double number = 0;
        if (!field->m_strLookupSql.IsEmpty()) {
            // The lookup works on the fetched value and replaces it, so the comparison below sees
            // the result. The joiners are taken out only after the evaluation; doing it sooner
            // would let the order's text act as an expression.
            const CString expression = FillLookup(field->m_strLookupSql, order, value);
            value = RearmValue(CDataView::EvaluateTerm(connection, expression, run.currency, 2, number));
            if (run.verbose) {
                CString line;
                line.Format("Additional processing found (%s) -> %s", expression.GetString(), value.GetString());
                LogLine(line);
            }
        }
        // The condition's value is an expression too, so a rule can compare with a computed value.
        // It is not disarmed, because its marks come from the rule and are meant to act.
        const CString compared = CDataView::EvaluateTerm(connection, conditionValue, run.currency, 2, number);
        // Filter types up to 2 and type 13 are compared as texts, the others as numbers. The
        // difference shows with 10 and 9: as a text "10" is less than "9", as a number it is
        // greater.
        const bool numeric = field->m_nFilterType > 2 && field->m_nFilterType != 13;
        const bool holds = numeric ? CompareNumbers(test, value, compared) : CompareTexts(test, value, compared);
        if (run.verbose) {
            CString line;
            line.Format("Value to test %s was %svalid", value.GetString(), holds ? "" : "not ");
            LogLine(line);
        }
        return holds;
    } catch (...) {
        // An exception is reported and counts as a condition that does not hold, so the run goes
        // on with the next condition or rule.
        ReportCurrentException();
    }
    return false;
}

bool RuleHolds(CDatabaseConnection& connection, RunSettings& run, const CString& order, const CourierRule& rule) {
    if (run.verbose) {
        CString line;
        line.Format("Rule : %s - %ld Tests", rule.m_strName.GetString(), static_cast<long>(rule.m_conditions.size()));
        LogLine(line);
        theLog.Indent(1);
    }
    // A rule without conditions fits every order. Since the first fitting rule with a courier
    // wins, such a rule with a courier hides the rules after it.
    bool holds = rule.m_conditions.empty();
    if (holds && run.verbose) LogLine("Rule is always true");
    if (!holds) {
        // "AND" starts as true and ends at the first failure, "OR" starts as false and ends at the
        // first success. With the results true, false, true an "AND" rule stops at the second
        // condition, which also saves the queries of the third.
        holds = !rule.m_bAny;
        for (const CourierRuleCondition& c : rule.m_conditions) {
            const bool one = TestCondition(connection, run, order, c.m_nFieldId, c.m_nTest, c.m_strValue);
            if (rule.m_bAny && one) {
                holds = true;
                break;
            }
            if (!rule.m_bAny && !one) {
                holds = false;
                break;
            }
        }
    }
    if (run.verbose) {
        // Takes back the indent made above; the loop is left by break and not by return so that
        // this line is reached.
        theLog.Indent(-1);
        if (!holds) LogLine("Invalid rule");
    }
    return holds;
}

// The sales numbers of the listed orders.
std::unordered_map<long, CString> ReadSalesNumbers(CDatabaseConnection& connection, const CString& list) {
    std::unordered_map<long, CString> numbers;
    CRecordset rs(&connection.m_database);
    rs.Open(CRecordset::forwardOnly, AdaptSqlDialect(WithIdList(kSalesNumbersQuery, list)), CRecordset::none);
    CString seq, sales;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rs.GetFieldValue(static_cast<short>(0), seq);
        rs.GetFieldValue(static_cast<short>(1), sales);
        numbers[atol(seq)] = sales;
    }
    return numbers;
}

// The service's name as it goes into an order: a deleted service's "~~" is none.
CString WrittenName(const CourierServiceEntry* service) {
    if (!service || service->m_strName == TVLO_DISABLED_COURIER_NAME) return CString();
    return service->m_strName;
}

// Whether the courier the order holds now has already booked it.
bool AlreadySent(CDatabaseConnection& connection, const CString& order) {
    // The courier object is made from the order's present courier, not from the one the rule
    // chose, and is deleted on return. Where no object can be made, the order counts as not sent.
    std::unique_ptr<CCourierBase> current(CreateCourier(&connection, order));
    return current && current->HasCourierCode();
}

// Writes the courier and service into the order unless it has a shipment; true when the row took them.
bool WriteOrderCourier(CDatabaseConnection& connection, long orderSeq, const CourierEntry& courier, long serviceId,
                       const CString& serviceName, bool setShipping, bool setShippingService, bool& failed) {
    CString sql = "UPDATE TOrder SET sCourierAct = ?, nCourier = ?, sTrackingInfoAct = ?, nService = ?";
    // Parameters are bound by position. Each optional column therefore adds its text and its
    // parameter together, and the order number comes last, as its question mark does.
    CDBParams params = {CDBValue::FromText(courier.m_strFileName.str()), CDBValue::FromLong(courier.m_nId),
                        CDBValue::FromText(serviceName.str()), CDBValue::FromLong(serviceId)};
    if (setShipping) {
        sql += ", sCourier = ?";
        params.push_back(CDBValue::FromText(courier.m_strFileName.str()));
    }
    if (setShippingService) {
        sql += ", sTrackingInfo = ?";
        params.push_back(CDBValue::FromText(serviceName.str()));
    }
    // The test is part of the UPDATE, so a tracking ID stored after AlreadySent was asked still
    // keeps the order from being changed.
    sql += " WHERE nOrderSeq = ? AND (sTrackingIDAct = '' OR sTrackingIDAct IS NULL)";
    params.push_back(CDBValue::FromLong(orderSeq));
    // The flag tells a database error from an order that was left alone: both return false, but
    // only the second is logged by the caller as having a shipment.
    failed = !ExecuteBound(connection, sql, params);
    if (failed) return false;
    if (RowsAffected(connection) > 0) return true;
    // A server counts only rows whose values changed: the same courier again still counts as set.
    return QueryBoundLong(connection, kUnsentOrderQuery, {CDBValue::FromLong(orderSeq)}) > 0;
}

}  // namespace

void SetCourierRulesCurrencySymbol(const CString& symbol) { g_strCurrencySymbol = symbol; }
// Negative values become 0, and at 0 the run starts without a pause.
void SetCourierRulesStartPause(int milliseconds) { g_nStartPauseMs = milliseconds < 0 ? 0 : milliseconds; }

CString GetRuleTestName(long test) {
    // A number outside the table, such as -1, gives an empty name. Written to the file and read
    // back, it becomes -1 again.
    if (test < 0 || test >= static_cast<long>(std::size(kTestNames))) return CString();
    return kTestNames[test];
}

// The name must match exactly, including case: "Less than" gives 1, "less than" gives -1.
long GetRuleTestIndex(const CString& name) {
    for (long i = 0; i < static_cast<long>(std::size(kTestNames)); ++i)
        if (name == kTestNames[i]) return i;
    return -1;
}

void ClearCourierRules() {
    g_rules.clear();
    // The flag must go with the rules, or the emptied list would pass for a loaded one and the
    // file would not be read again.
    g_bRulesLoaded = false;
}

void LoadCourierRules() {
    if (g_bRulesLoaded) return;
    try {
        g_nErrorCode = -10120;
        const bool verbose = ReadVerbose();
        if (verbose) LogLine("Loading rules");
        g_rules.clear();
        const CString path = GetCourierSiteFilePath(TVLO_COURIER_RULES_FILE);
        LogUnreadableIniLines(path);
        CIniCache file(path, false, true);
        // Sections count from 1 and the first one without an ID ends the list: with Rule1 and
        // Rule3 in the file only Rule1 is loaded. Their order is the order in which the rules are
        // tried.
        for (long n = 1; static_cast<int>(g_rules.size()) < kMaxCourierRules; ++n) {
            const CString section = AppendNumber("Rule", n);
            CString id;
            if (!file.GetString(section, "ID", id)) break;
            CourierRule rule;
            CString andOr;
            int number = 0;
            file.GetString(section, "Name", rule.m_strName);
            file.GetString(section, "AndOr", andOr);
            // Anything but exactly "OR", a missing entry included, means that all conditions must
            // hold.
            rule.m_bAny = andOr == "OR";
            file.GetInt(section, "Courier", number, 0);
            rule.m_nCourier = number;
            file.GetInt(section, "Service", number, 0);
            rule.m_nService = number;
            for (long k = 1; static_cast<int>(rule.m_conditions.size()) < kMaxRuleConditions; ++k) {
                CString fieldText, test;
                // Conditions are numbered from 1 without gaps as well; the first missing field
                // number ends the rule's list.
                if (!file.GetString(section, AppendNumber("Field", k), fieldText)) break;
                CourierRuleCondition condition;
                condition.m_nFieldId = atol(fieldText);
                file.GetString(section, AppendNumber("Value", k), condition.m_strValue);
                file.GetString(section, AppendNumber("Test", k), test);
                condition.m_nTest = GetRuleTestIndex(test);
                rule.m_conditions.push_back(condition);
            }
            g_rules.push_back(rule);
        }
        // Set only once the whole file is read, so a load broken off by an exception is tried
        // again at the next call.
        g_bRulesLoaded = true;
        if (verbose) {
            CString line;
            line.Format("%ld Courier Rules loaded", static_cast<long>(g_rules.size()));
            LogLine(line);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

const CourierRule* GetCourierRuleByIndex(int position) {
    LoadCourierRules();
    if (position < 0 || position >= static_cast<int>(g_rules.size())) return nullptr;
    // Points into the loaded rules and stays valid only until they are cleared, which
    // WriteCourierRule does at its start. Callers that write must keep a copy.
    return &g_rules[static_cast<size_t>(position)];
}

int GetCourierRuleCount() {
    LoadCourierRules();
    return static_cast<int>(g_rules.size());
}

void WriteCourierRule(int n, const CourierRule& rule) {
    try {
        g_nErrorCode = -10122;
        // The rules in memory are dropped so that the next access reads the changed file. For this
        // reason the rule passed in must not be a reference into the loaded list. The number n is
        // the section number, one more than the position.
        ClearCourierRules();
        CIniCache file(GetCourierSiteFilePath(TVLO_COURIER_RULES_FILE), false, true, true);
        const CString section = AppendNumber("Rule", n);
        file.WriteString(section, "Name", rule.m_strName);
        // LoadCourierRules stops at a section without an ID, so this entry is what makes the rule
        // and those after it visible.
        file.WriteInt(section, "ID", n);
        file.WriteInt(section, "Courier", static_cast<int>(rule.m_nCourier));
        file.WriteInt(section, "Service", static_cast<int>(rule.m_nService));
        file.WriteString(section, "AndOr", rule.m_bAny ? "OR" : "AND");
        long k = 1;
        for (const CourierRuleCondition& c : rule.m_conditions) {
            // Conditions beyond the limit are not written, matching the limit at which loading
            // stops.
            if (k > kMaxRuleConditions) break;
            file.WriteInt(section, AppendNumber("Field", k), static_cast<int>(c.m_nFieldId));
            file.WriteString(section, AppendNumber("Test", k), GetRuleTestName(c.m_nTest));
            file.WriteString(section, AppendNumber("Value", k), c.m_strValue);
            ++k;
        }
    } catch (...) {
        ReportCurrentException();
    }
}

bool DeleteCourierRuleSection(int position) {
    try {
        g_nErrorCode = -10123;
        if (!GetCourierRuleByIndex(position)) return false;
        CIniCache file(GetCourierSiteFilePath(TVLO_COURIER_RULES_FILE), false, true, true);
        // Positions count from 0 and sections from 1, so position 0 is the section Rule1.
        file.DeleteEntry(AppendNumber("Rule", position + 1), "");
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

bool TestRuleCondition(CDatabaseConnection& connection, const CString& order, long fieldId, long test,
                       const CString& value) {
    RunSettings run;
    // Uses the same settings and the same test as a full run, so the answer for one condition
    // agrees with what the rules would do.
    run.verbose = ReadVerbose();
    run.currency = g_strCurrencySymbol;
    return TestCondition(connection, run, order, fieldId, test, value);
}

BOOL ApplyCourierRules(const CString& orders, bool returnOnly, long& courierOut, long& serviceOut,
                       CDatabaseConnection& connection) {
    CLogIndentScope indent(theLog, 0);
    try {
        g_nErrorCode = -10124;
        // True leaves the order's sCourier as it is, and the second switch does the same for
        // sTrackingInfo. Both are passed on negated, as WriteOrderCourier asks what to set.
        const bool keepShipping = ReadRootBool("ShippingDefaultFromCourier", true);
        const bool keepShippingService = ReadRootBool("ShippingDefaultFromCourier2", true);
        const bool logIntoOrder = ReadRootBool("LogCourierDetailsIntoOrder", true);
        RunSettings run;
        run.verbose = ReadVerbose();
        run.currency = g_strCurrencySymbol;
        LoadCourierRules();
        LogLine("Setting Order Couriers");
        theLog.Indent(1);
        if (g_nStartPauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(g_nStartPauseMs));
        // The items between commas, empty ones passed over.
        CString list = orders, ids;
        long commas = 0;
        std::vector<CString> items;
        // The comparison with "<=" is met once more after a trailing comma and yields an empty
        // item, which is skipped. "12, 7," gives the items 12 and 7 and the list "12,7".
        for (int start = 0; start <= list.GetLength();) {
            int comma = list.Find(',', start);
            if (comma < 0) comma = list.GetLength();
            else ++commas;
            CString item = list.Mid(start, comma - start);
            start = comma + 1;
            item.Trim();
            if (item.IsEmpty()) continue;
            items.push_back(item);
            ids += (ids.IsEmpty() ? "" : ",") + item;
        }
        // The last item has no comma of its own, so it is added here: "12,7" and "12,7," both
        // count 2.
        if (list.Right(1) != "," && !list.IsEmpty()) ++commas;
        if (items.empty()) {
            LogLine("No orders to Process");
        } else if (!IsSqlIdList(ids)) {
            theLog.AppendLogLine("The order list holds more than order numbers; no courier was set: " + list, false,
                                 true);
        } else {
            CString line;
            line.Format("Orders to process : %ld", commas);
            LogLine(line);
            line.Format("Rules to use : %ld", static_cast<long>(g_rules.size()));
            LogLine(line);
            const std::unordered_map<long, CString> salesNumbers = ReadSalesNumbers(connection, ids);
            for (CString order : items) {
                const long orderSeq = atol(order);
                // Brings the item into the plain form of its number, so "0012" becomes "12" in the
                // lookups; the loop variable is a copy.
                order.Format("%ld", orderSeq);
                const auto found = salesNumbers.find(orderSeq);
                const CString sales = found == salesNumbers.end() ? CString() : found->second;
                const CourierRule* chosen = nullptr;
                for (const CourierRule& rule : g_rules) {
                    // The first rule that holds wins. One with courier -1 sets nothing and does
                    // not end the search, even if it holds.
                    if (!RuleHolds(connection, run, order, rule) || rule.m_nCourier == -1) continue;
                    // Points into g_rules, which must not be cleared or reloaded while this order
                    // is worked on.
                    chosen = &rule;
                    const CourierServiceEntry* service = FindCourierService(rule.m_nCourier, rule.m_nService);
                    if (service) {
                        line.Format("Order : %s : Valid rule : Courier = %s, Service = %s", sales.GetString(),
                                    service->m_pCourier->m_strFileName.GetString(), WrittenName(service).GetString());
                        LogLine(line);
                    }
                    break;
                }
                if (!chosen) {
                    line.Format("Order : %s : No rules match", sales.GetString());
                    LogLine(line);
                    continue;
                }
                const CourierEntry* courier = FindCourier(chosen->m_nCourier);
                if (!courier) continue;
                // A deleted or unknown service gives an empty name here, but the rule's service
                // number is still the one written.
                const CString serviceName = WrittenName(FindCourierService(chosen->m_nCourier, chosen->m_nService));
                // Only the answer is wanted: nothing is written, and whether the order was already
                // sent is not asked. With several orders the last match remains in the outputs,
                // and without a match they keep the caller's values.
                if (returnOnly) {
                    courierOut = chosen->m_nCourier;
                    serviceOut = chosen->m_nService;
                    if (run.verbose) {
                        line.Format("Couriers::Courier set to:%s : Service set to %s",
                                    courier->m_strFileName.GetString(), serviceName.GetString());
                        LogLine(line);
                    }
                    continue;
                }
                if (AlreadySent(connection, order)) {
                    line.Format("Courier and Service not set for %s as already sent to courier", sales.GetString());
                    LogLine(line);
                    continue;
                }
                bool failed = false;
                const bool set = WriteOrderCourier(connection, orderSeq, *courier, chosen->m_nService, serviceName,
                                                   !keepShipping, !keepShippingService, failed);
                // A failed statement costs only this order; the run goes on with the next one.
                if (failed) continue;
                if (!set) {
                    line.Format("Order : %s kept its courier: it has a shipment already", sales.GetString());
                    LogLine(line);
                    continue;
                }
                // The note follows the update, so an order that kept its courier gets none.
                CString note;
                note.Format("Courier set to:%s : Service set to %s", courier->m_strFileName.GetString(),
                            serviceName.GetString());
                if (logIntoOrder) AppendOrderNote(orderSeq, note, &connection);
                LogLine(note + "[" + sales + "]");
            }
        }
        theLog.Indent(-1);
        LogLine("Completed Setting Order Couriers");
        // TRUE says that the run came to its end, also with an empty or refused list or when no
        // rule matched; FALSE follows an exception.
        return TRUE;
    } catch (...) {
        ReportCurrentException();
    }
    return FALSE;
}
