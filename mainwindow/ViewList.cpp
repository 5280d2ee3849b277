// The list of order-list views of the user views file.
#include "mainwindow/ViewList.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "core/IniFile.h"
#include "mainwindow/NumberedKey.h"

namespace {

// Turns the section of numbered keys into one record per view and back into text. Loading sorts
// each entry by the form of its key: a colour of a column, a setting of a view, or an entry that
// fits no view. View number n is kept at index n - 1. Keys with a view number but an unfamiliar
// name become options, so they are written out again by SectionText.
const char* const kSection = "Views";

// "IncAll12" as "IncAll" and 12; false when the key ends in no number.
bool SplitNumberedKey(const CString& key, CString& base, int& number) {
    // The digits at the end form the number: for "IncAll12" start stops at 6 and end is 8. A key
    // made of digits alone has no base name and is rejected. At most six digits are accepted, so
    // atoi can't overflow.
    int end = key.GetLength();
    int start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(key[start - 1]))) --start;
    if (start == end || start == 0 || end - start > 6) return false;
    base = key.Left(start);
    number = std::atoi(key.Mid(start));
    return true;
}

// "ColumncolourBack[3][12]" as back, 3 and 12; false for any other key.
bool SplitColourKey(const CString& key, bool& back, long& view, long& column) {
    // Both prefixes are 16 characters long, so the brackets start at offset 16.
    CString base = key.Left(16);
    if (base.CompareNoCase("ColumncolourBack") == 0) back = true;
    else if (base.CompareNoCase("ColumncolourText") == 0) back = false;
    else return false;
    // The extra %c catches text after the last bracket: "[3][12]" gives 2 conversions, "[3][12]x"
    // gives 3 and is no colour key.
    char tail = 0;
    return std::sscanf(key.Mid(16).GetString(), "[%ld][%ld]%c", &view, &column, &tail) == 2;
}

}  // namespace

// Ignores case. An option stored as empty text is returned empty; def stands in for a missing
// option only.
CString CViewListEntry::GetOption(const char* name, const char* def) const {
    for (const auto& option : options)
        if (option.first.CompareNoCase(name) == 0) return option.second;
    return def;
}

// A known name, compared without case, keeps its place and spelling and gets the new value, so a
// key repeated in the file ends with its last value.
void CViewListEntry::SetOption(const char* name, const CString& value) {
    for (auto& option : options)
        if (option.first.CompareNoCase(name) == 0) {
            option.second = value;
            return;
        }
    options.emplace_back(name, value);
}

// Both lists are cleared before anything is read, so after false they are empty and not left from
// an earlier load.
bool CViewList::Load(CIniCache& file, int* count) {
    m_views.clear();
    m_others.clear();
    int views = -1;
    if (count) *count = 0;
    if (!file.GetInt(kSection, "NumViews", views, -1) || views < 0) return false;
    if (count) *count = views;
    // For a file that names 250 views, count reports 250 while 200 records are made. The checks
    // below must therefore test both numbers before indexing.
    m_views.resize(static_cast<size_t>(std::min(views, kMaxViews)));
    file.GetSectionEntries(kSection);
    for (int i = 0; i < file.m_arrSectionEntries.GetSize(); ++i) {
        CString key, value, base;
        CIniCache::SplitEntry(file.m_arrSectionEntries[i], key, value);
        // The number of views is not kept as an entry, since SectionText writes its own.
        if (key.IsEmpty() || key.CompareNoCase("NumViews") == 0) continue;
        bool back = false;
        long colourView = 0, column = 0;
        // Colour keys are tested first: they end in a bracket, not a digit, and would otherwise
        // land among the entries of no view.
        if (SplitColourKey(key, back, colourView, column)) {
            // Colours of views or columns beyond the limits, and -1, are no colours.
            const long colour = std::atol(value);
            // Tested before the map is indexed, because indexing creates an entry, and a column
            // without colours must have none.
            if (colourView < 1 || colourView > views || colourView > kMaxViews || column < 1 ||
                column > kMaxColouredColumns || colour == -1)
                continue;
            CColumnColour& pair = m_views[static_cast<size_t>(colourView - 1)].columnColours[static_cast<int>(column)];
            (back ? pair.back : pair.text) = colour;
            continue;
        }
        int number = 0;
        // With three views named in the file, a key numbered 7 belongs to none of them and is kept
        // unchanged for saving.
        if (!SplitNumberedKey(key, base, number) || number < 1 || number > views) {
            m_others.emplace_back(key, value);
            continue;
        }
        // Numbers from 201 up to the file's own count have no record and are dropped.
        if (number > kMaxViews) continue;
        CViewListEntry& view = m_views[static_cast<size_t>(number - 1)];
        if (base.CompareNoCase("ViewName") == 0) view.strName = value;
        else if (base.CompareNoCase("ViewID") == 0) view.nViewID = std::atoi(value);
        else if (base.CompareNoCase("ViewStoreFilter") == 0) view.strStoreFilter = value;
        else view.SetOption(base, value);
    }
    return true;
}

CString CViewList::SectionText() const {
    CString text;
    // The count written is that of the records held, which may be lower than the one the file
    // named.
    text.Format("[%s]\r\nNumViews=%d\r\n", kSection, static_cast<int>(m_views.size()));
    for (const auto& other : m_others) text += other.first + "=" + other.second + "\r\n";
    for (size_t i = 0; i < m_views.size(); ++i) {
        const CViewListEntry& view = m_views[i];
        const long n = static_cast<long>(i + 1);
        text += NumberedKey("ViewName", n) + "=" + view.strName + "\r\n";
        CString id;
        id.Format("%d", view.nViewID);
        text += NumberedKey("ViewID", n) + "=" + id + "\r\n";
        text += NumberedKey("ViewStoreFilter", n) + "=" + view.strStoreFilter + "\r\n";
        for (const auto& option : view.options) text += NumberedKey(option.first, n) + "=" + option.second + "\r\n";
        for (const auto& [column, pair] : view.columnColours) {
            // The same column limits as in Load, so that what is written can be read back.
            if (column < 1 || column > kMaxColouredColumns) continue;
            if (pair.back != -1) text.AppendFormat("ColumncolourBack[%ld][%d]=%ld\r\n", n, column, pair.back);
            if (pair.text != -1) text.AppendFormat("ColumncolourText[%ld][%d]=%ld\r\n", n, column, pair.text);
        }
    }
    return text;
}
