// The list of order-list views of the user views file (section "Views"): each
// view's name, id, stored filter and export options.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/CString.h"

class CIniCache;

// The views a views file may hold, and the columns of a view that keep colours.
constexpr int kMaxViews = 200;
constexpr int kMaxColouredColumns = 200;

// A column's text and background colour (-1: none).
struct CColumnColour {
    long text = -1;
    long back = -1;
};

struct CViewListEntry {
    CString strName;
    int nViewID = 0;
    CString strStoreFilter;
    // The view's other keys of the section ("IncAll", "IncHeaders", ...), by
    // their names without the view number, kept as they were read.
    std::vector<std::pair<CString, CString>> options;
    // The colours of columns 1 to kMaxColouredColumns, by column number; a column without colours has no entry.
    std::map<int, CColumnColour> columnColours;

    // An export option, or def when the view has none.
    CString GetOption(const char* name, const char* def = "") const;
    void SetOption(const char* name, const CString& value);
};

class CViewList {
public:
    // Reads "NumViews" entries (at most kMaxViews); false when "NumViews" is
    // missing. count gives the number the file names.
    bool Load(CIniCache& file, int* count = nullptr);
    // The whole "Views" section as INI text ("[Views]" and its lines, CR LF).
    CString SectionText() const;

    std::vector<CViewListEntry> m_views;
    // Entries of the section that belong to no view, kept as read.
    std::vector<std::pair<CString, CString>> m_others;
};
