// The theme list of the Themes Manager: filled from the theme table, saved back to it and to "QW_Themes.ini".
#include "core/ui/ThemeList.h"

#include <iterator>
#include <vector>

#include "core/RegistryKey.h"
#include "core/Themes.h"

namespace {
const char* const kColumns[] = {"Name", "Style File", "Format"};
const int kDefaultWidths[] = {175, 161, 152};

CString WidthValueName(int column) {
    CString name;
    name.Format("ThemeDetailsCol%d", column);
    return name;
}
}  // namespace

void FillThemeList(CListCtrl& list) {
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    CRegistryKey reg;
    for (int c = 0; c < static_cast<int>(std::size(kColumns)); ++c)
        list.InsertColumn(c, kColumns[c], LVCFMT_LEFT,
                          reg.ReadInt(REG_PRODUCT_TVLO, "", WidthValueName(c), kDefaultWidths[c]));
    const ThemeEntry* themes = GetThemeTable();
    for (int n = 1; n <= THEME_LAST; ++n) {
        const ThemeEntry& theme = themes[n];
        if (theme.Name.IsEmpty()) continue;
        const int row = list.InsertItem(list.GetItemCount(), theme.Name);
        list.SetCheck(row, theme.Enabled);
        list.SetItemText(row, 1, theme.StyleFile);
        list.SetItemText(row, 2, theme.StyleFormat);
    }
}

void SaveThemeList(CListCtrl& list) {
    std::vector<ThemeEntry> rows(static_cast<size_t>(list.GetItemCount()));
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        ThemeEntry& row = rows[static_cast<size_t>(k)];
        row.Name = list.GetItemText(k, 0);
        row.StyleFile = list.GetItemText(k, 1);
        row.StyleFormat = list.GetItemText(k, 2);
        row.Enabled = list.GetCheck(k) != FALSE;
    }
    StoreThemeRows(rows);
    CRegistryKey reg;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        reg.WriteInt(REG_PRODUCT_TVLO, "", WidthValueName(c), list.GetColumnWidth(c));
}
