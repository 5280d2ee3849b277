// The tokens of an export.
#include "connectors/shopfiles/ExportTokens.h"

#include <cctype>
#include <cstdlib>

namespace {

CString Number(long n) {
    CString text;
    text.Format("%ld", n);
    return text;
}

CString DateText(const CTime& t) {
    CString text;
    text.Format("%04d-%02d-%02d", t.GetYear(), t.GetMonth(), t.GetDay());
    return text;
}

CString TimeText(const CTime& t) {
    CString text;
    text.Format("%04d-%02d-%02d-%02d-%02d-%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(),
                t.GetSecond());
    return text;
}

}  // namespace

CString ExportDayPart(int hour) {
    if (hour <= 10) return "AM";
    if (hour <= 12) return "MID";
    return "PM";
}

CString SafeNamePart(const CString& value) {
    CString safe = value;
    safe.Replace("..", "__");
    for (int i = 0; i < safe.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(safe[i]);
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f) safe.SetAt(i, '_');
    }
    return safe;
}

CString ReplaceExportNameTokens(const CString& name, const CExportTokenValues& values) {
    CString text = name;
    text.Replace("[%TIME%]", TimeText(values.now));
    text.Replace("[%DATE%]", DateText(values.now));
    text.Replace("[%MULT%]", ExportDayPart(values.now.GetHour()));
    text.Replace("[%NUM_EXPORTED%]", Number(values.numExported));
    text.Replace("[%SITE%]", SafeNamePart(values.site));
    if (values.hasOrderNumber) text.Replace("[%ORD_NUM%]", SafeNamePart(values.orderNumber));
    text.Replace("[%SINGLE_ORDER%]", "");
    if (values.hasBatchNumber) text.Replace("[%BATCH_NUMBER%]", Number(values.batchNumber));
    return text;
}

CString ReplaceExportTextTokens(const CString& text, const CExportTokenValues& values) {
    CString out = text;
    out.Replace("[%NEW_LINE%]", "\r\n");
    out.Replace("[%TIME%]", TimeText(values.now));
    out.Replace("[%SITE%]", values.site);
    out.Replace("[%DATE%]", DateText(values.now));
    out.Replace("[%MULT%]", ExportDayPart(values.now.GetHour()));
    out.Replace("[%FILENAME%]", values.fileName);
    out.Replace("[%NUM_EXPORTED%]", Number(values.numExported));
    out.Replace("[%TAB%]", "\t");
    return out;
}

CString ExportSeparatorText(const CString& separator) {
    if (separator == "\\t") return "\t";
    if (separator == "%NEW_LINE%") return "\r\n";
    return separator;
}

CString ReplaceLineNumber(const CString& text, long& counter) {
    if (text.Find("#LINE#") < 0) return text;
    CString out = text;
    out.Replace("#LINE#", Number(++counter));
    return out;
}

CString ReplaceInvoiceNumberToken(const CString& text, const CString& value, bool& used) {
    if (text.Find("%INV_NUM%") < 0) return text;
    used = true;
    CString out = text;
    out.Replace("%INV_NUM%", value);
    return out;
}

CString NextInvoiceValue(const CString& text) {
    int first = 0;
    while (first < text.GetLength() && !std::isdigit(static_cast<unsigned char>(text[first]))) ++first;
    const CString prefix = text.Left(first);
    const CString rest = text.Mid(first);
    CString number;
    number.Format("%0*ld", rest.GetLength(), std::atol(rest) + 1);
    return prefix + number;
}
