// The browser's page setup in our registry store, swapped for the time of a print job.
#include "core/BrowserPageSetup.h"

#include "core/RegistryKey.h"
#include "platform/ClassicNumbers.h"

namespace {

void ReadGroup(HKEY root, CString (&values)[PAGE_SETUP_VALUE_COUNT]) {
    CRegistryKey reg("", "", root);
    for (int i = 0; i < PAGE_SETUP_VALUE_COUNT; ++i)
        values[i] = reg.ReadString(REG_PRODUCT_WHOLE_PATH, BROWSER_PAGE_SETUP_KEY, PageSetupValueName(i), "");
}

void WriteGroup(HKEY root, const CString (&values)[PAGE_SETUP_VALUE_COUNT], bool withHeaderAndFooter) {
    CRegistryKey reg("", "", root);
    for (int i = 0; i < PAGE_SETUP_VALUE_COUNT; ++i) {
        CString value = values[i];
        if (i == PAGE_SETUP_FOOTER || i == PAGE_SETUP_HEADER) {
            if (!withHeaderAndFooter) value.Empty();
        } else if (i != PAGE_SETUP_PRINT_BACKGROUND && i != PAGE_SETUP_SHRINK_TO_FIT && value.IsEmpty()) {
            continue;
        }
        reg.WriteString(REG_PRODUCT_WHOLE_PATH, BROWSER_PAGE_SETUP_KEY, PageSetupValueName(i), value);
    }
}

}  // namespace

CPageSetupValues ReadBrowserPageSetup() {
    CPageSetupValues found;
    ReadGroup(HKEY_CURRENT_USER, found.m_strUser);
    ReadGroup(HKEY_LOCAL_MACHINE, found.m_strMachine);
    found.m_bWithHeaderAndFooter =
        !found.m_strUser[PAGE_SETUP_FOOTER].IsEmpty() || !found.m_strUser[PAGE_SETUP_HEADER].IsEmpty() ||
        !found.m_strMachine[PAGE_SETUP_FOOTER].IsEmpty() || !found.m_strMachine[PAGE_SETUP_HEADER].IsEmpty();
    return found;
}

CPageSetupValues SwapBrowserPageSetup(CPageSetupValues values) {
    const CPageSetupValues found = ReadBrowserPageSetup();
    WriteGroup(HKEY_CURRENT_USER, values.m_strUser, values.m_bWithHeaderAndFooter);
    WriteGroup(HKEY_LOCAL_MACHINE, values.m_strMachine, values.m_bWithHeaderAndFooter);
    return found;
}

CString MillimetresToInchesText(const char* millimetres) {
    return FormatClassic("%06f", AtofClassic(millimetres ? millimetres : "") * 0.03937007874015748);
}

CString GetHtmlPageBreak() { return "<html><body><div class=\"new_page\"><div>&nbsp;</div></div></body></html>"; }
