// CExportView and its storage in section "Views".
#include "connectors/shopfiles/ExportView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "core/IniFile.h"

namespace {

const char* const kSection = "Views";

// A stored setting: exactly one of the three member pointers is set.
struct Setting {
    const char* name;
    bool CExportView::*flag;
    int CExportView::*number;
    CString CExportView::*text;
};

constexpr Setting Flag(const char* name, bool CExportView::*m) { return {name, m, nullptr, nullptr}; }
constexpr Setting Number(const char* name, int CExportView::*m) { return {name, nullptr, m, nullptr}; }
constexpr Setting Text(const char* name, CString CExportView::*m) { return {name, nullptr, nullptr, m}; }

// In the order they are written; the colours go between the two halves.
const Setting kBeforeColours[] = {
    Number("ViewID", &CExportView::ViewID),
    Flag("ViewStoreFilter", &CExportView::ViewStoreFilter),
    Flag("IncAll", &CExportView::IncAll),
    Flag("IncHeaders", &CExportView::IncHeaders),
    Flag("IncQuotes", &CExportView::IncQuotes),
    Flag("IncFooter", &CExportView::IncFooter),
    Flag("IncHeader", &CExportView::IncHeader),
    Flag("IncTots", &CExportView::IncTots),
    Flag("IncMemo", &CExportView::IncMemo),
    Number("OutputFormat", &CExportView::OutputFormat),
    Flag("OrdersSameLine", &CExportView::OrdersSameLine),
    Flag("GroupOrdersByDay", &CExportView::GroupOrdersByDay),
    Number("SpecialFormat", &CExportView::SpecialFormat),
};
const Setting kAfterColours[] = {
    Flag("InvoiceNumber", &CExportView::InvoiceNumber),
    Flag("IncludeColumn", &CExportView::IncludeColumn),
    Number("UTF8", &CExportView::UTF8),
    Text("InvoiceValue", &CExportView::InvoiceValue),
    Text("IncludeColumnValue", &CExportView::IncludeColumnValue),
    Text("HelpLink", &CExportView::HelpLink),
    Flag("Exportable", &CExportView::Exportable),
    Text("Separator", &CExportView::Separator),
    Text("QuoteChar", &CExportView::QuoteChar),
    Text("FooterTxt", &CExportView::FooterTxt),
    Text("HeaderTxt", &CExportView::HeaderTxt),
    Flag("ExportAllFields", &CExportView::ExportAllFields),
    Text("ExportFile", &CExportView::ExportFile),
    Text("ExportMemo", &CExportView::ExportMemo),
    Flag("ViewIgnoreNoOrderLine", &CExportView::ViewIgnoreNoOrderLine),
    Flag("ViewShowAdjustments", &CExportView::ViewShowAdjustments),
    Flag("ViewHideCancelledOrders", &CExportView::ViewHideCancelledOrders),
    Flag("ViewOnlyIncludeFullyPaidOrders", &CExportView::ViewOnlyIncludeFullyPaidOrders),
    Text("Description", &CExportView::Description),
    Flag("RemoveLineFeeds", &CExportView::RemoveLineFeeds),
};

bool IsStoreFilter(const Setting& s) { return s.flag == &CExportView::ViewStoreFilter; }
bool IsSeparator(const Setting& s) { return s.text == &CExportView::Separator; }

CString Lower(const CString& text) {
    CString lower = text;
    lower.MakeLower();
    return lower;
}

CString Key(const char* name, long n) {
    CString key;
    key.Format("%s%ld", name, n);
    return key;
}

CString ColourKey(const char* name, long n, long column) {
    CString key;
    key.Format("%s[%ld][%ld]", name, n, column);
    return key;
}

// value nullptr: the key is missing.
void SetSetting(const Setting& s, const char* value, CExportView& view) {
    const bool present = value != nullptr;
    if (s.flag) view.*s.flag = present ? std::atol(value) != 0 : IsStoreFilter(s);
    else if (s.number) view.*s.number = present ? static_cast<int>(std::atol(value)) : 0;
    else view.*s.text = present ? CString(value) : CString(IsSeparator(s) ? "," : "");
}

void ReadSetting(const Setting& s, const std::map<CString, CString>& entries, long n, CExportView& view) {
    auto found = entries.find(Lower(Key(s.name, n)));
    SetSetting(s, found != entries.end() ? found->second.GetString() : nullptr, view);
}

CString SettingText(const Setting& s, const CExportView& view) {
    CString value;
    if (s.flag) value = view.*s.flag ? "1" : "0";
    else if (s.number) value.Format("%d", view.*s.number);
    else value = view.*s.text;
    return value;
}

const Setting* FindSetting(const CString& name) {
    for (const Setting& s : kBeforeColours)
        if (name.CompareNoCase(s.name) == 0) return &s;
    for (const Setting& s : kAfterColours)
        if (name.CompareNoCase(s.name) == 0) return &s;
    return nullptr;
}

void WriteSetting(const Setting& s, const CExportView& view, long n, CIniEntryList& out) {
    CString value;
    if (s.flag) {
        const bool on = view.*s.flag;
        if (IsStoreFilter(s) ? on : !on) return;
        value = on ? "1" : "0";
    } else if (s.number) {
        if (view.*s.number == 0) return;
        value.Format("%d", view.*s.number);
    } else {
        value = view.*s.text;
        if (value.IsEmpty() || (IsSeparator(s) && value == ",")) return;
    }
    out.emplace_back(Key(s.name, n), value);
}

// "IncAll12" as "IncAll"; empty when the key ends in no number.
CString KeyBase(const CString& key) {
    int start = key.GetLength();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(key[start - 1]))) --start;
    if (start == key.GetLength()) return CString();
    return key.Left(start);
}

}  // namespace

void ReadExportViews(CIniCache& ini, int numViews, CExportViews& out) {
    const int count = std::clamp(numViews, 0, kMaxExportViews);
    out.views.assign(static_cast<size_t>(count), CExportView());
    out.names.assign(static_cast<size_t>(count), CString());
    // One pass over the section: 400 colour keys a view make single look-ups too slow.
    std::map<CString, CString> entries;
    ini.GetSectionEntries(kSection);
    for (int i = 0; i < ini.m_arrSectionEntries.GetSize(); ++i) {
        CString key, value;
        if (CIniCache::SplitEntry(ini.m_arrSectionEntries[i], key, value)) entries.emplace(Lower(key), value);
    }
    for (int v = 0; v < count; ++v) {
        const long n = v + 1;
        CExportView& view = out.views[static_cast<size_t>(v)];
        auto name = entries.find(Lower(Key("ViewName", n)));
        if (name != entries.end()) out.names[static_cast<size_t>(v)] = name->second;
        for (const Setting& s : kBeforeColours) ReadSetting(s, entries, n, view);
        for (const Setting& s : kAfterColours) ReadSetting(s, entries, n, view);
        for (long column = 1; column <= kExportViewColumns; ++column) {
            CExportColumnColour& colour = view.colours[static_cast<size_t>(column - 1)];
            auto back = entries.find(Lower(ColourKey("ColumncolourBack", n, column)));
            if (back != entries.end()) colour.back = static_cast<int>(std::atol(back->second));
            auto text = entries.find(Lower(ColourKey("ColumncolourText", n, column)));
            if (text != entries.end()) colour.text = static_cast<int>(std::atol(text->second));
        }
    }
}

void ExportViewEntries(const CExportView& view, const CString& name, long n, CIniEntryList& out) {
    out.emplace_back(Key("ViewName", n), name);
    for (const Setting& s : kBeforeColours) WriteSetting(s, view, n, out);
    for (long column = 1; column <= kExportViewColumns; ++column) {
        const CExportColumnColour& colour = view.colours[static_cast<size_t>(column - 1)];
        CString value;
        if (colour.back != -1) {
            value.Format("%d", colour.back);
            out.emplace_back(ColourKey("ColumncolourBack", n, column), value);
        }
        if (colour.text != -1) {
            value.Format("%d", colour.text);
            out.emplace_back(ColourKey("ColumncolourText", n, column), value);
        }
    }
    for (const Setting& s : kAfterColours) WriteSetting(s, view, n, out);
}

void SaveExportViews(const CExportViews& views, CIniEntryList& out) {
    const size_t count = std::min(views.views.size(), static_cast<size_t>(kMaxExportViews));
    CString number;
    number.Format("%d", static_cast<int>(count));
    out.emplace_back("NumViews", number);
    for (size_t v = 0; v < count; ++v)
        ExportViewEntries(views.views[v], v < views.names.size() ? views.names[v] : CString(), static_cast<long>(v + 1),
                          out);
}

bool SaveExportViews(CIniCache& ini, const CExportViews& views) {
    CIniEntryList entries;
    SaveExportViews(views, entries);
    bool ok = true;
    for (const auto& [key, value] : entries) ok = ini.WriteString(kSection, key, value) && ok;
    return ok;
}

bool IsExportViewKey(const CString& key) {
    const CString lower = Lower(key);
    if (lower.Left(16) == "columncolourback" || lower.Left(16) == "columncolourtext") return lower.Find('[') == 16;
    const CString base = KeyBase(key);
    if (base.IsEmpty()) return false;
    return base.CompareNoCase("ViewName") == 0 || FindSetting(base) != nullptr;
}

bool GetExportViewSetting(const CExportView& view, const CString& name, CString& value) {
    const Setting* s = FindSetting(name);
    if (!s) return false;
    value = SettingText(*s, view);
    return true;
}

bool SetExportViewSetting(CExportView& view, const CString& name, const char* value) {
    const Setting* s = FindSetting(name);
    if (!s) return false;
    SetSetting(*s, value, view);
    return true;
}

std::vector<CString> ExportViewSettingNames() {
    std::vector<CString> names;
    for (const Setting& s : kBeforeColours) names.emplace_back(s.name);
    for (const Setting& s : kAfterColours) names.emplace_back(s.name);
    return names;
}
