// The rows of a theme list as text, for the tests of the theme list and the Themes Manager.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ListCtrl.h"

// One line per row: "[x] name|style file|format".
inline std::vector<std::string> ThemeRows(CListCtrl& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back(std::string(list.GetCheck(i) ? "[x] " : "[ ] ") + list.GetItemText(i, 0).GetString() + "|" +
                       list.GetItemText(i, 1).GetString() + "|" + list.GetItemText(i, 2).GetString());
    return rows;
}
