// The order list's column header menu: the column filters, the column and
// sort colours, and editing the view.
#include <utility>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "database/ViewField.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/Menu.h"

namespace {

// The colour ranges of the menu: colour i of the table is first + i.
constexpr UINT kColumnTextColours = 9000;
// The ranges start 1000 apart and are 256 wide, so they cannot overlap: 9000 to 9255 is text,
// 10000 to 10255 background, and so on.
constexpr UINT kColumnBackColours = 10000;
constexpr UINT kSortTextColours = 11000;
constexpr UINT kSortBackColours = 12000;
constexpr UINT kColourRange = 256;

bool InRange(UINT id, UINT first) { return id >= first && id < first + kColourRange; }

}  // namespace

// Turns a column's position on screen into its index in the view's field array. The two differ
// once columns are reordered, and -1 means there is no such column.
int CPellorisDlg::ColumnFieldIndex(int column) const {
    return column >= 0 && column < m_arrDisplayOrder.GetSize() ? static_cast<int>(m_arrDisplayOrder[column]) : -1;
}

CViewField* CPellorisDlg::ColumnField(int column) const {
    const int index = ColumnFieldIndex(column);
    return m_pViews && index >= 0 && index < m_pViews->m_arrFields.GetSize() ? m_pViews->m_arrFields[index] : nullptr;
}

bool CPellorisDlg::IsColumnFiltered(int column) const {
    // The filter state is read from the heading, where a leading "*" marks a filtered column.
    return column >= 0 && column < m_lstOrders.GetColumnCount() && m_lstOrders.GetColumnHeading(column).Left(1) == "*";
}

bool CPellorisDlg::AnyColumnFiltered() const {
    for (int c = 0; c < m_lstOrders.GetColumnCount(); ++c)
        if (IsColumnFiltered(c)) return true;
    return false;
}

void CPellorisDlg::OnRightClickHeader(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (m_nUseStoredFilters) {
        ShowAssistantMessage("Advanced filtering is not available when you are using stored filters");
        return;
    }
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
    // RunHeaderMenuCommand gets an id and no column, so the clicked column is left here for it.
    // The row is set to -1 because a header click points at no order, which also makes
    // OnUpdateFieldOfSelected do nothing.
    m_nCurrentColumn = nm->iSubItem;
    m_nCurrentRow = -1;
    CMenu menu;
    menu.CreatePopupMenu();
    const bool filtered = IsColumnFiltered(m_nCurrentColumn);
    menu.AppendMenu(MF_STRING, ID_HEADER_FILTER_FIELD, filtered ? "&Edit this filter" : "Filter ord&ers on this field");
    if (filtered) menu.AppendMenu(MF_STRING, ID_HEADER_REMOVE_FILTER, "&Remove this filter");
    if (AnyColumnFiltered()) menu.AppendMenu(MF_STRING, ID_HEADER_REMOVE_ALL_FILTERS, "&Remove all filters");
    // One sub-menu per colour range; entry 0 reads "None".
    CMenu colourMenus[4];
    // The array order is the menu order. Separators go in before entries 0 and 2, which sets the
    // column colours apart from the sort colours.
    const std::pair<UINT, const char*> ranges[] = {{kColumnBackColours, "Change Background Colour"},
                                                   {kColumnTextColours, "Change  Text Colour"},
                                                   {kSortBackColours, "Change Sort Background Colour"},
                                                   {kSortTextColours, "Change Sort Text Colour"}};
    for (int r = 0; r < 4; ++r) {
        colourMenus[r].CreatePopupMenu();
        // Stops at the width of a range, as further ids would fall outside what InRange accepts.
        for (int i = 0; i < m_colours.GetCount() && i < static_cast<int>(kColourRange); ++i) {
            // Colour 3 of the background menu gets 10003, which RunHeaderMenuCommand takes apart
            // again by subtracting the range start.
            const UINT id = ranges[r].first + static_cast<UINT>(i);
            colourMenus[r].AppendMenu(MF_STRING, id, i == 0 ? "None" : m_colours.Entry(i).m_sName.GetString());
            const long rgb = m_colours.Entry(i).m_nRGB;
            // "None" and entries stored as -1 have no colour to show and keep the normal menu
            // look.
            if (i > 0 && rgb != -1) colourMenus[r].SetMenuItemColour(id, MF_BYCOMMAND, static_cast<COLORREF>(rgb));
        }
        if (r == 0 || r == 2) menu.AppendMenu(MF_SEPARATOR);
        menu.InsertMenu(static_cast<UINT>(menu.GetMenuItemCount()), MF_BYPOSITION | MF_POPUP, 0, ranges[r].second,
                        &colourMenus[r]);
    }
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_VIEW_CUSTOMISE, "&Edit this view");
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, nm->ptAction.x, nm->ptAction.y, this));
    if (chosen != 0) RunCommand(chosen);
}

// Returns true when the id belongs to the header menu, even if there was nothing to change, and
// false when it does not.
bool CPellorisDlg::RunHeaderMenuCommand(UINT id) {
    if (id == ID_HEADER_FILTER_FIELD) {
        OnFilterOnThisField();
        return true;
    }
    if (id == ID_HEADER_REMOVE_FILTER || id == ID_HEADER_REMOVE_ALL_FILTERS) {
        // A column of -1 stands for all columns.
        RemoveColumnFilters(id == ID_HEADER_REMOVE_FILTER ? m_nCurrentColumn : -1);
        return true;
    }
    // Stays 0 when no range matches, which works as the "not ours" mark because all ranges start
    // above it.
    UINT first = 0;
    for (UINT range : {kColumnTextColours, kColumnBackColours, kSortTextColours, kSortBackColours})
        if (InRange(id, range)) first = range;
    if (first == 0) return false;
    const int i = static_cast<int>(id - first);
    // Colour commands outside the table or the header do nothing.
    if (i >= m_colours.GetCount()) return true;
    const long rgb = m_colours.Entry(i).m_nRGB;
    const COLORREF colour = rgb == -1 ? CLR_NONE : static_cast<COLORREF>(rgb);
    // Sort colours are a single pair for the whole list, so they need no current column and are
    // not stored with the view's column colours.
    if (first == kSortTextColours || first == kSortBackColours) {
        (first == kSortTextColours ? m_sortTextColour : m_sortBackColour) = colour;
        ApplyColumnColours();
        return true;
    }
    if (m_nCurrentColumn < 0 || m_nCurrentColumn >= m_lstOrders.GetColumnCount()) return true;
    // Adds a pair of "no colour" values if the field has none yet and otherwise finds the existing
    // pair. Setting the text colour thus leaves a background chosen earlier untouched.
    auto& pair = m_columnColours.try_emplace(static_cast<UINT>(ColumnFieldIndex(m_nCurrentColumn)), CLR_NONE, CLR_NONE)
                     .first->second;
    (first == kColumnTextColours ? pair.first : pair.second) = colour;
    m_bColumnColoursChanged = true;
    KeepColumnColour(m_nCurrentColumn, pair);
    ApplyColumnColours();
    return true;
}

namespace {
// A list colour as the views file keeps it: -1 for none.
long StoredColour(COLORREF colour) { return colour == CLR_NONE ? -1 : static_cast<long>(static_cast<int>(colour)); }
// The reverse of StoredColour, which keeps -1 and CLR_NONE matched in both directions.
COLORREF ListColour(long stored) { return stored == -1 ? CLR_NONE : static_cast<COLORREF>(stored); }
}  // namespace

// Stores the pair with the current view, keyed by column position counted from 1, so column 2 has
// key 3. The map m_columnColours is keyed by field index instead, and TakeViewColumnColours
// translates between the two.
void CPellorisDlg::KeepColumnColour(int column, const std::pair<COLORREF, COLORREF>& colours) {
    if (!m_pViews || column < 0 || column >= kMaxColouredColumns) return;
    auto& views = m_pViews->m_list.m_views;
    if (m_nCurrentView < 0 || m_nCurrentView >= static_cast<int>(views.size())) return;
    auto& kept = views[static_cast<size_t>(m_nCurrentView)].columnColours;
    const CColumnColour stored{StoredColour(colours.first), StoredColour(colours.second)};
    // A column with neither colour gets no entry at all, rather than one saying none twice.
    if (stored.text == -1 && stored.back == -1) kept.erase(column + 1);
    else kept[column + 1] = stored;
    // The views file is written at close only when the views changed.
    m_pViews->m_bViewsChanged = true;
}

void CPellorisDlg::TakeViewColumnColours() {
    // Cleared before any early return, so colours of the view shown before cannot linger.
    m_columnColours.clear();
    if (!m_pViews) return;
    const auto& views = m_pViews->m_list.m_views;
    if (m_nCurrentView < 0 || m_nCurrentView >= static_cast<int>(views.size())) return;
    const auto& kept = views[static_cast<size_t>(m_nCurrentView)].columnColours;
    // Reads the positions back as KeepColumnColour wrote them, under c + 1, and files each pair
    // under the field now shown in that column.
    for (int c = 0; c < m_arrDisplayOrder.GetSize() && c < kMaxColouredColumns; ++c) {
        auto it = kept.find(c + 1);
        if (it == kept.end()) continue;
        m_columnColours[static_cast<UINT>(ColumnFieldIndex(c))] = {ListColour(it->second.text),
                                                                   ListColour(it->second.back)};
    }
}

void CPellorisDlg::ApplyColumnColours() {
    for (int c = 0; c < m_lstOrders.GetColumnCount() && c < m_arrDisplayOrder.GetSize(); ++c) {
        auto it = m_columnColours.find(static_cast<UINT>(ColumnFieldIndex(c)));
        // Columns without an entry are reset explicitly, otherwise a colour just removed would
        // stay on the control.
        if (it == m_columnColours.end()) m_lstOrders.SetColumnColor(c, CLR_NONE, CLR_NONE);
        else m_lstOrders.SetColumnColor(c, it->second.first, it->second.second);
    }
    // The sort colours follow whichever column is the sort column at the time of this call.
    m_lstOrders.SetSortColor(m_nSortColumn, m_sortTextColour, m_sortBackColour);
}

// Switches off the filter of one column, or of all columns when given -1, for the current view;
// the same field's filters in other views stay as they are.
void CPellorisDlg::RemoveColumnFilters(int column) {
    if (!m_pViews) return;
    const int view = m_nCurrentView;
    for (int c = 0; c < m_arrDisplayOrder.GetSize(); ++c) {
        if (column >= 0 && c != column) continue;
        CViewField* field = ColumnField(c);
        if (!field || !field->m_bInlineFilterOn[view]) continue;
        field->m_bInlineFilterOn[view] = 0;
        // Set only when a filter was really on, so a call that finds nothing to remove does not
        // mark the views as changed.
        m_pViews->m_bViewsChanged = true;
    }
    // The columns and the order list are built again after all flags are cleared, so one pass
    // covers the removal of several filters.
    BuildColumns();
    OnRefreshOrders();
}
