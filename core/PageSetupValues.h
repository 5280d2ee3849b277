// The browser's page-setup values as one record: the current user's eight texts,
// the machine's eight texts, and whether a header or footer was set.
#pragma once

#include "platform/CString.h"

// The value names, in the order of each group.
enum : int {
    PAGE_SETUP_FOOTER,
    PAGE_SETUP_HEADER,
    PAGE_SETUP_MARGIN_BOTTOM,
    PAGE_SETUP_MARGIN_LEFT,
    PAGE_SETUP_MARGIN_RIGHT,
    PAGE_SETUP_MARGIN_TOP,
    PAGE_SETUP_PRINT_BACKGROUND,
    PAGE_SETUP_SHRINK_TO_FIT,
    PAGE_SETUP_VALUE_COUNT
};
// The registry value name of an index ("footer", "margin_top", "Print_Background" ...).
const char* PageSetupValueName(int index);

class CPageSetupValues {
public:
    CPageSetupValues() = default;
    CPageSetupValues(const CString& userFooter, const CString& userHeader, const CString& userMarginBottom,
                     const CString& userMarginLeft, const CString& userMarginRight, const CString& userMarginTop,
                     const CString& userPrintBackground, const CString& userShrinkToFit, const CString& machineFooter,
                     const CString& machineHeader, const CString& machineMarginBottom, const CString& machineMarginLeft,
                     const CString& machineMarginRight, const CString& machineMarginTop,
                     const CString& machinePrintBackground, const CString& machineShrinkToFit,
                     bool withHeaderAndFooter);

    // The current user's values (group 0) and the machine's (group 1).
    CString m_strUser[PAGE_SETUP_VALUE_COUNT];
    CString m_strMachine[PAGE_SETUP_VALUE_COUNT];
    bool m_bWithHeaderAndFooter = false;
};
