// Amounts, currency symbols, stored times and counters as the site database
// and the printed documents hold them. Numbers always use "." as the decimal point.
#include "core/NumberFormat.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "platform/ClassicNumbers.h"
#include "platform/Utf8.h"

namespace {
// The settings of this file live in the product key's "\TVLO" section.
const char* const kSection = "\\TVLO";
int g_nDecimalPlaces = 0;

int FirstDigit(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] >= '0' && text[i] <= '9') return i;
    return -1;
}
}  // namespace

CString GetDefaultImportCurrency() {
    CRegistryKey reg;
    return reg.ReadString(REG_PRODUCT_TVLO, kSection, "DefaultImportCurrency", "\xC2\xA3");
}

CString LookupCurrencySymbol(const CString& code, CString fallback) {
    CString symbol;
    try {
        g_nErrorCode = -11501;
        if (fallback.IsEmpty()) fallback = GetDefaultImportCurrency();
        std::string c = DecodeAnsiText(code.str());
        if (!c.empty() && Utf8SequenceLength(c, 0) == c.size()) {
            for (const char* s : g_aCurrencySymbols)
                if (c == s) return CString(c);
            return fallback;
        }
        CString upper(c);
        upper.MakeUpper();
        int position = CString(g_szCurrencyCodes).Find(upper);
        int index = position > 0 ? position / 3 : 0;
        symbol = g_aCurrencySymbols[index];
    } catch (...) {
        ReportCurrentException();
    }
    return symbol;
}

int GetNumberOfDecimalPlaces() {
    if (g_nDecimalPlaces == 0) {
        CRegistryKey reg;
        g_nDecimalPlaces = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "NumberOfDecimalPlaces", 2);
    }
    return g_nDecimalPlaces;
}

void SetNumberOfDecimalPlaces(int places) {
    g_nDecimalPlaces = places;
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, kSection, "NumberOfDecimalPlaces", places);
}

void ClearDecimalPlacesCache() { g_nDecimalPlaces = 0; }

CString ApplyDecimalPlaces(const CString& format, long decimals) {
    int places = GetNumberOfDecimalPlaces();
    if (places == 2) return format;
    CString from, to, result(format);
    from.Format("%ldf", decimals);
    to.Format("%df", places);
    result.Replace(from, to);
    return result;
}

CString ApplyDecimalPlaces3(const CString& format) { return ApplyDecimalPlaces(format, 3); }

CString FormatAmount(double value, const CString& prefix, int decimals) {
    // The prefix is text, never part of the format.
    CString number = FormatClassic("%.*f", decimals, value);
    int n = decimals;
    while (n > 2 && number.GetLength() > 0 && number[number.GetLength() - 1] == '0') {
        number = number.Left(number.GetLength() - 1);
        --n;
    }
    return prefix + number;
}

CString FormatPrice(double value, const CString& prefix) {
    return FormatAmount(value, prefix, GetNumberOfDecimalPlaces());
}

CString FormatFourDecimals(double value) { return FormatClassic("%0.4f", value); }

CString FormatValue(double value, const char* format) { return FormatClassic(format, value); }

CString FormatText1(const char* format, const CString& argument) { return FormatClassic(format, argument); }

CString FormatText2(const char* format, const CString& argument1, const CString& argument2) {
    return FormatClassic(format, argument1, argument2);
}

double RoundTo2Places(double value) { return AtofClassic(FormatClassic("%.02f", value)); }

double RoundTo4Places(double value) { return RoundedClassic(value, 4); }

CString StripCurrencyPrefix(const CString& text) {
    CString result;
    try {
        g_nErrorCode = -11502;
        result = CString(DecodeAnsiText(text.str()));
        result.Trim(' ');
        if (!result.IsEmpty() && CString("0123456789.-").Find(result[0]) < 0)
            result = result.Mid(static_cast<int>(Utf8SequenceLength(result.str(), 0)));
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

CString FormatStoredTime(const CTime& time) {
    CString s;
    s.Format("[%d][%d][%d][%d][%d][%d]", time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(),
             time.GetMinute(), time.GetSecond());
    return s;
}

CTime ParseStoredTime(const CString& text) {
    int values[6] = {};
    int position = 0;
    for (int i = 0; i < 6; ++i) {
        if (position == -1 || position >= text.GetLength() || text[position] != '[') return CTime();
        CString field;
        int next = GetBracketedText(text, position, field);
        if (field.IsEmpty() || !IsNumericText(field, true) || (next == -1 && i < 5)) return CTime();
        values[i] = std::atoi(field);
        position = next;
    }
    if (values[1] < 1 || values[1] > 12 || values[2] < 1 || values[2] > 31) return CTime();
    return CTime(values[0], values[1], values[2], values[3], values[4], values[5]);
}

CString IncrementInvoiceNumber(const CString& number, bool useSetting) {
    int step = 1;
    if (useSetting) {
        CRegistryKey reg;
        step = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "InvoiceSeqInc", 1);
    }
    int digit = FirstDigit(number);
    if (digit < 0) return AppendNumber(number, step);
    CString prefix = number.Left(digit), rest = number.Mid(digit);
    CString format;
    format.Format("%%s%%0%ldlld", static_cast<long>(rest.GetLength()));
    CString result;
    result.Format(format, prefix, std::atoll(rest) + step);
    return result;
}

CString NumberedName(const CString& name, long number, long threshold) {
    return number > threshold ? AppendNumber(name, number) : name;
}

CString TakeListItems(CString list, CString& taken, int count) {
    if (!list.IsEmpty() && list[list.GetLength() - 1] != ',') list += ",";
    for (int i = 0; i < count && !list.IsEmpty(); ++i) {
        int comma = list.Find(',');
        if (comma < 0) break;
        taken = AppendToCommaList(taken, list.Left(comma));
        list = list.Mid(comma + 1);
    }
    return list;
}

CString AddToBracketedList(const CString& list, const CString& name) {
    if (name.IsEmpty()) return list;
    if (list.IsEmpty()) return name;
    CString result = list.Find('[') < 0 ? "[" + list + "]" : list;
    CString item = "[" + name + "]";
    if (result.Find(item) < 0) result += item;
    return result;
}

CString RemoveFromBracketList(const CString& list, const CString& name) {
    if (name.IsEmpty() || list.IsEmpty()) return list;
    if (list.Find('[') < 0) return list == name ? CString() : list;
    CString result = list;
    result.Replace("[" + name + "]", "");
    return result;
}

bool HasListedExtension(const CString& path, const CString& bracketList) {
    int dot = path.ReverseFind('.');
    if (dot < 0) return false;
    CString ext = CString(Utf8ToUpper(path.Mid(dot + 1).str()));
    CString list = CString(Utf8ToUpper(bracketList.str()));
    return list.Find("[" + ext + "]") >= 0;
}
