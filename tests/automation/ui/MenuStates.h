// A menu's items as text, "~" after a greyed one (separators left out).
#pragma once

#include <string>

#include "platform/ui/Menu.h"

inline std::string MenuStates(const CMenu& menu) {
    std::string out;
    for (const CMenu::Item& item : menu.m_items) {
        if (item.flags & MF_SEPARATOR) continue;
        if (!out.empty()) out += " ";
        out += std::string(item.text) + ((item.flags & MF_GRAYED) ? "~" : "");
    }
    return out;
}
