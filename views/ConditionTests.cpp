// Condition tests of print fields: the field list, the three tests and the row choice.
#include "views/ConditionTests.h"

#include <cstdlib>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "platform/ClassicNumbers.h"

namespace {

const char kOperators[] = "><=#%";
const char kMonthNames[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

enum class TestKind { Text, Number, Date };

TestKind KindOfField(int number) {
    if ((number >= 34 && number <= 41) || number == 59) return TestKind::Number;
    if (number >= 42 && number <= 46) return TestKind::Date;
    return TestKind::Text;
}

bool HasOperator(const CString& checkValue) { return strchr(kOperators, checkValue[0]) != nullptr; }

bool InList(const CString& name, const char* const* list) {
    for (; *list; ++list)
        if (name == *list) return true;
    return false;
}

// The leading digits as a whole number (0 when there are none).
int LeadingNumber(const CString& text) { return atoi(text); }

// A date text in the stored form, else the text unchanged.
CString NormaliseConditionDate(const CString& text) {
    if (!IsConditionDateText(text)) return text;
    COleDateTime date = ParseConditionDate(text);
    if (date.GetStatus() != COleDateTime::valid) return CString();
    return date.Format("%Y/%m/%d %H:%M");
}

BOOL TestRow(int number, const CString& checkValue, const CConditionValues& order) {
    if (number == kPostalServiceAndDeliveryCountry || number == kPostalServiceAndListedOn) {
        CString left, right;
        if (!SplitConditionPair(checkValue, left, right)) return FALSE;
        return TestTextCondition(order.values[0], left) && TestTextCondition(order.values[number], right);
    }
    if (number == kTemplateNameCondition) {
        CString lower = checkValue;
        lower.MakeLower();
        return TestTextCondition(order.values[number], lower);
    }
    switch (KindOfField(number)) {
    case TestKind::Number: return TestNumberCondition(order.values[number], checkValue);
    case TestKind::Date: return TestDateCondition(order.values[number], checkValue);
    default: return TestTextCondition(order.values[number], checkValue);
    }
}

}  // namespace

CStringArray* GetConditionFieldList() {
    static const char* const kFixed[] = {"Postal Service",
                                         "Delivery Country",
                                         "Invoice Country",
                                         "Payment Method",
                                         "Shipping Instructions",
                                         "Postal Service AND Delivery Country",
                                         "Postal Service AND Listed On",
                                         "Invoice Name",
                                         "Invoice Company",
                                         "Invoice Telephone No.",
                                         "Invoice Fax",
                                         "Invoice Email",
                                         "Invoice Address Line1",
                                         "Invoice Address Line2",
                                         "Invoice Address Line3",
                                         "Invoice Address Line4",
                                         "Invoice County",
                                         "Invoice Postcode",
                                         "Invoice Buyer ID",
                                         "Delivery Name",
                                         "Delivery Company",
                                         "Delivery Telephone No.",
                                         "Delivery Fax",
                                         "Delivery Email",
                                         "Delivery Address Line1",
                                         "Delivery Address Line2",
                                         "Delivery Address Line3",
                                         "Delivery Address Line4",
                                         "Delivery County",
                                         "Delivery PostCode",
                                         "Delivery Buyer ID",
                                         "Sales Source",
                                         "Sales Name",
                                         "Sales Num",
                                         "SubTotal",
                                         "Total Tax",
                                         "Total PnP",
                                         "Total PnP Tax",
                                         "Insurance",
                                         "Insurance Tax",
                                         "All Total Tax",
                                         "Grand Total",
                                         "Order Date",
                                         "Checkout Date",
                                         "Payment Date",
                                         "Dispatch Date",
                                         "Invoice Date",
                                         "Payment Status",
                                         "Invoice Number",
                                         "Feedback Left",
                                         "Feedback Received",
                                         "Notes",
                                         "Listed On",
                                         "Transaction ID",
                                         "Order ID",
                                         "Currency",
                                         "VAT Number",
                                         "Paypal ID",
                                         "Purchase OrderNum",
                                         "Weight"};
    auto* list = new CStringArray;
    for (const char* name : kFixed) list->Add(name);
    for (int n = 1; n <= 50; ++n) {
        CString name;
        name.Format("Custom Value %d", n);
        list->Add(name);
    }
    list->Add("Template Name");
    return list;
}

CString EvaluateConditionRows(const CStringArray& fieldList, const CStringArray& fieldNames,
                              const CStringArray& checkValues, const CStringArray& rowValues,
                              const CConditionValues& orderValues) {
    for (int row = 0; row < fieldNames.GetSize(); ++row) {
        try {
            CString name = GetStringArrayItem(fieldNames, row);
            if (name.IsEmpty()) continue;
            int number = -1;
            for (int i = 0; i < fieldList.GetSize() && i < kConditionFieldCount; ++i)
                if (fieldList[i] == name) {
                    number = i;
                    break;
                }
            if (number < 0) continue;
            if (TestRow(number, GetStringArrayItem(checkValues, row), orderValues))
                return GetStringArrayItem(rowValues, row);
        } catch (...) {
            // A row whose test fails with an error does not pass.
            ReportCurrentException();
        }
    }
    for (int row = 0; row < fieldNames.GetSize(); ++row)
        if (fieldNames[row].IsEmpty()) return GetStringArrayItem(rowValues, row);
    return CString();
}

BOOL TestTextCondition(const CString& orderValue, const CString& checkValue) {
    if (checkValue.IsEmpty()) return TRUE;
    if (!HasOperator(checkValue)) return orderValue == checkValue;
    CString operand = checkValue.Mid(1);
    switch (checkValue[0]) {
    case '>': return orderValue.GetLength() >= operand.GetLength() && orderValue.Right(operand.GetLength()) == operand;
    case '<': return orderValue.Left(operand.GetLength()) == operand;
    case '=': return orderValue == operand;
    case '#': return orderValue != operand;
    default: return orderValue.Find(operand) >= 0;
    }
}

BOOL TestNumberCondition(const CString& orderValue, const CString& checkValue) {
    if (checkValue.IsEmpty()) return TRUE;
    if (!HasOperator(checkValue)) return orderValue == checkValue;
    double check = AtofClassic(checkValue.Mid(1));
    double order = AtofClassic(StripCurrencyPrefix(orderValue));
    switch (checkValue[0]) {
    case '>': return order >= check;
    case '<': return order <= check;
    case '=': return order == check;
    case '#': return order != check;
    default: return FALSE;
    }
}

BOOL TestDateCondition(const CString& orderValue, const CString& checkValue) {
    if (checkValue.IsEmpty()) return TRUE;
    if (!HasOperator(checkValue)) return orderValue == checkValue;
    CString operand = NormaliseConditionDate(checkValue.Mid(1));
    CString order = NormaliseConditionDate(orderValue);
    switch (checkValue[0]) {
    case '>': return order.Compare(operand) >= 0;
    case '<': return order.Compare(operand) <= 0;
    case '=': return order == operand;
    case '#': return order != operand;
    default: return order.Find(operand) >= 0;
    }
}

BOOL SplitAtSeparator(const CString& text, const CString& separator, CString& left, CString& right) {
    left.Empty();
    right.Empty();
    int at = text.Find(separator);
    if (at < 0) return FALSE;
    left = text.Left(at);
    right = text.Mid(at + separator.GetLength());
    left.Trim(' ');
    right.Trim(' ');
    return TRUE;
}

BOOL SplitConditionPair(const CString& checkValue, CString& left, CString& right) {
    for (const char* separator : {" AND ", "&&", " + ", "||"})
        if (SplitAtSeparator(checkValue, separator, left, right)) return TRUE;
    return FALSE;
}

BOOL IsNumberConditionField(const CString& name) {
    static const char* const kNames[] = {"SubTotal",      "Total Tax",     "Total PnP",   "Total PnP Tax", "Insurance",
                                         "Insurance Tax", "All Total Tax", "Grand Total", nullptr};
    return InList(name, kNames);
}

BOOL IsDateConditionField(const CString& name) {
    static const char* const kNames[] = {"Order Date",    "Checkout Date", "Payment Date",
                                         "Dispatch Date", "Invoice Date",  nullptr};
    return InList(name, kNames);
}

BOOL IsTemplateNameConditionField(const CString& name) { return name == "Template Name"; }

BOOL IsTextConditionField(const CString& name) {
    return !IsNumberConditionField(name) && !IsDateConditionField(name) && !IsTemplateNameConditionField(name);
}

BOOL IsConditionDateText(const CString& text) { return CString(kMonthNames).Find(text.Mid(3, 3)) >= 0; }

COleDateTime ParseConditionDate(const CString& text) {
    COleDateTime date;
    if (text.IsEmpty()) {
        date.SetStatus(COleDateTime::invalid);
        return date;
    }
    int day = LeadingNumber(text.Left(2));
    int month = CString(kMonthNames).Find(text.Mid(3, 3)) / 3 + 1;
    int year = LeadingNumber(text.Mid(7, 4));
    int hour = 0, minute = 0;
    if (text.GetLength() > 12) {
        hour = LeadingNumber(text.Mid(12, 2));
        minute = LeadingNumber(text.Mid(15, 2));
    }
    date.SetDateTime(year, month, day, hour, minute, 0);
    return date;
}

CString GetStringArrayItem(const CStringArray& array, int index) {
    if (index < 0 || index >= array.GetSize()) return CString();
    return array[index];
}
