// The country table of the expression language: country codes from names and
// names from codes, over the program's country list.
#include "database/CountryTable.h"

#include <string>

#include "core/CountryList.h"
#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "platform/Utf8.h"

namespace {
// Entry i is at 6i in the codes text and at 39i in the names text. Widths are
// in bytes; a cut never splits a UTF-8 sequence (the rest is padded with blanks).
constexpr int kCodeWidth = 4;
constexpr int kNameWidth = 37;

CString g_strCountryCodes;
CString g_strCountryNames;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetCountryTable);

std::string PadTo(std::string_view text, int width) {
    std::string out(text.substr(0, Utf8PrefixBytes(text, static_cast<size_t>(width))));
    while (out.size() > static_cast<size_t>(width)) out.erase(Utf8PrefixBytes(out, Utf8CharCount(out) - 1));
    out.append(static_cast<size_t>(width) - out.size(), ' ');
    return out;
}

std::string LowerName(const CString& name) { return Utf8ToLower(DecodeAnsiText(name.GetString())); }

CString TrimEnd(const std::string& text) {
    CString out(text.c_str());
    out.TrimRight(' ');
    return out;
}
}  // namespace

void ResetCountryTable() {
    g_strCountryCodes.Empty();
    g_strCountryNames.Empty();
}

void LoadCountryTable() {
    try {
        g_nErrorCode = -4100;
        if (!g_strCountryCodes.IsEmpty()) return;
        long count = 0;
        const CountryEntry* list = GetCountryList(count);
        std::string codes, names;
        for (long i = 0; i < count; ++i) {
            codes += "[" + PadTo(DecodeAnsiText(list[i].Code.GetString()), kCodeWidth) + "]";
            names += "[" + PadTo(LowerName(list[i].Name), kNameWidth) + "]";
        }
        g_strCountryCodes = codes.c_str();
        g_strCountryNames = names.c_str();
    } catch (...) {
        ReportCurrentException();
    }
}

CString LookupCountryCode(const CString& name) {
    try {
        g_nErrorCode = -4101;
        if (name.CompareNoCase("uk") == 0) return "GB";
        LoadCountryTable();
        std::string padded = PadTo(LowerName(name), kNameWidth);
        const std::string names = g_strCountryNames.GetString();
        size_t p = names.find("[" + padded + "]");
        if (p == std::string::npos) p = names.find(padded);
        while (p == std::string::npos && Utf8CharCount(padded) > 10) {
            padded.erase(Utf8PrefixBytes(padded, Utf8CharCount(padded) - 1));
            p = names.find(padded);
        }
        if (p == std::string::npos) return name;
        size_t entry = p / (kNameWidth + 2);
        const std::string codes = g_strCountryCodes.GetString();
        if ((entry + 1) * (kCodeWidth + 2) > codes.size()) return name;
        CString code = TrimEnd(codes.substr(entry * (kCodeWidth + 2) + 1, kCodeWidth));
        return Utf8ToUpper(code.GetString()).c_str();
    } catch (...) {
        ReportCurrentException();
        return name;
    }
}

CString LookupCountryName(const CString& code) {
    try {
        g_nErrorCode = -4102;
        LoadCountryTable();
        // Codes are compared without case: the table keeps them as the list has them.
        std::string key = "[" + PadTo(LowerName(code), kCodeWidth) + "]";
        const std::string codes = Utf8ToLower(g_strCountryCodes.GetString());
        size_t p = codes.find(key);
        if (p == std::string::npos) return code;
        size_t entry = p / (kCodeWidth + 2);
        const std::string names = g_strCountryNames.GetString();
        if ((entry + 1) * (kNameWidth + 2) > names.size()) return code;
        return TrimEnd(names.substr(entry * (kNameWidth + 2) + 1, kNameWidth));
    } catch (...) {
        ReportCurrentException();
        return code;
    }
}
