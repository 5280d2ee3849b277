// The views file's views as export view records.
#include "mainwindow/ExportViewList.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Carries export settings between the view list's entries and the export view records, in both
// directions and matched by position. ExportViewSettingNames drives both loops, while the view id,
// store filter and column colours are handled apart from it. HasOption compares names without
// regard to case and tells an option that is absent from one that is present but empty, which
// decides what is read as a default and what is written back.
bool HasOption(const CViewListEntry& entry, const CString& name) {
    for (const auto& option : entry.options)
        if (option.first.CompareNoCase(name) == 0) return true;
    return false;
}

}  // namespace

void ExportViewsFromList(const CViewList& list, CExportViews& out) {
    // Views beyond kMaxExportViews are left out, and whatever out held before is replaced.
    const size_t count = std::min(list.m_views.size(), static_cast<size_t>(kMaxExportViews));
    out.views.assign(count, CExportView());
    out.names.assign(count, CString());
    for (size_t v = 0; v < count; ++v) {
        const CViewListEntry& entry = list.m_views[v];
        CExportView& view = out.views[v];
        out.names[v] = entry.strName;
        for (const CString& name : ExportViewSettingNames()) {
            // These two live in fields of the entry, not among its options, and are copied after
            // the loop.
            if (name == "ViewID" || name == "ViewStoreFilter") continue;
            const bool present = HasOption(entry, name);
            const CString value = entry.GetOption(name);
            // Null stands for an absent option, so that an option stored as empty text is still
            // passed on as a value.
            SetExportViewSetting(view, name, present ? value.GetString() : nullptr);
        }
        view.ViewID = entry.nViewID;
        // An empty filter counts as on. Otherwise the leading number decides: "1" gives true, "0"
        // or text without a number gives false.
        view.ViewStoreFilter = entry.strStoreFilter.IsEmpty() || std::atol(entry.strStoreFilter) != 0;
        for (const auto& [column, colour] : entry.columnColours) {
            // Columns count from 1 and the array from 0, so column 1 goes to colours[0]. A column
            // outside the range is skipped, which keeps the index within bounds.
            if (column < 1 || column > kExportViewColumns) continue;
            view.colours[static_cast<size_t>(column - 1)] = {static_cast<int>(colour.text), static_cast<int>(colour.back)};
        }
    }
}

void ExportViewsToList(const CExportViews& views, CViewList& list) {
    // Built by setting every name to null, just as ExportViewsFromList does for absent options, so
    // the comparison below uses the same defaults.
    const CExportView defaults = [] {
        CExportView read;
        for (const CString& name : ExportViewSettingNames()) SetExportViewSetting(read, name, nullptr);
        return read;
    }();
    // The list only grows. Entries past the last record stay untouched.
    if (list.m_views.size() < views.views.size()) list.m_views.resize(views.views.size());
    for (size_t v = 0; v < views.views.size(); ++v) {
        const CExportView& view = views.views[v];
        CViewListEntry& entry = list.m_views[v];
        if (v < views.names.size()) entry.strName = views.names[v];
        entry.nViewID = view.ViewID;
        entry.strStoreFilter.Format("%d", view.ViewStoreFilter ? 1 : 0);
        for (const CString& name : ExportViewSettingNames()) {
            if (name == "ViewID" || name == "ViewStoreFilter") continue;
            CString value, unset;
            GetExportViewSetting(view, name, value);
            GetExportViewSetting(defaults, name, unset);
            if (HasOption(entry, name) || value != unset) entry.SetOption(name, value);
        }
        // Cleared first so that a colour removed from the record also leaves the entry. A column
        // with -1 for both text and back gets no entry.
        entry.columnColours.clear();
        for (int column = 1; column <= kExportViewColumns; ++column) {
            const CExportColumnColour& colour = view.colours[static_cast<size_t>(column - 1)];
            if (colour.text != -1 || colour.back != -1) entry.columnColours[column] = {colour.text, colour.back};
        }
    }
}
