// The browser's page setup in our registry store, swapped for the time of a print job.
#include "core/BrowserPageSetup.h"

#include "core/RegistryKey.h"
#include "platform/ClassicNumbers.h"

namespace {

// Reads, replaces and converts the page setup that the browser uses for printing, held once for
// the user and once for the machine. A print job passes its values to SwapBrowserPageSetup and
// keeps the result, which can be passed to the same function afterwards to put the earlier values
// back. TakeMarginMarker lets a document set its own margins, so it has to run before the swap.
void ReadGroup(HKEY root, CString (&values)[PAGE_SETUP_VALUE_COUNT]) {
    CRegistryKey reg("", "", root);
    for (int i = 0; i < PAGE_SETUP_VALUE_COUNT; ++i)
        values[i] = reg.ReadString(REG_PRODUCT_WHOLE_PATH, BROWSER_PAGE_SETUP_KEY, PageSetupValueName(i), "");
}

// Digits and points only: empty text, a sign, a blank or a decimal comma fails.
bool IsMillimetreText(const CString& text) {
    if (text.IsEmpty()) return false;
    for (char c : text.str())
        if ((c < '0' || c > '9') && c != '.') return false;
    return true;
}

void WriteGroup(HKEY root, const CString (&values)[PAGE_SETUP_VALUE_COUNT], bool withHeaderAndFooter) {
    CRegistryKey reg("", "", root);
    for (int i = 0; i < PAGE_SETUP_VALUE_COUNT; ++i) {
        CString value = values[i];
        if (i == PAGE_SETUP_FOOTER || i == PAGE_SETUP_HEADER) {
            // The emptied text is still written below, so that an earlier header or footer does
            // not stay in the registry.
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
    // One text in either group is enough. Without the flag, a later swap back to these values
    // would write the headers and footers as empty.
    found.m_bWithHeaderAndFooter =
        !found.m_strUser[PAGE_SETUP_FOOTER].IsEmpty() || !found.m_strUser[PAGE_SETUP_HEADER].IsEmpty() ||
        !found.m_strMachine[PAGE_SETUP_FOOTER].IsEmpty() || !found.m_strMachine[PAGE_SETUP_HEADER].IsEmpty();
    return found;
}

CPageSetupValues SwapBrowserPageSetup(CPageSetupValues values) {
    // The old values must be read before the first write, or they would be lost.
    const CPageSetupValues found = ReadBrowserPageSetup();
    WriteGroup(HKEY_CURRENT_USER, values.m_strUser, values.m_bWithHeaderAndFooter);
    WriteGroup(HKEY_LOCAL_MACHINE, values.m_strMachine, values.m_bWithHeaderAndFooter);
    return found;
}

CString MillimetresToInchesText(const char* millimetres) {
    // The factor is 1 / 25.4, so 10 becomes 0.393701; the result has six decimals.
    return FormatClassic("%06f", AtofClassic(millimetres ? millimetres : "") * 0.03937007874015748);
}

CString GetHtmlPageBreak() { return "<html><body><div class=\"new_page\"><div>&nbsp;</div></div></body></html>"; }

bool TakeMarginMarker(CString& text, CPageSetupValues& setup) {
    const int marker = text.Find("#CM#");
    if (marker < 0) return false;
    static const int kMargins[] = {PAGE_SETUP_MARGIN_TOP, PAGE_SETUP_MARGIN_BOTTOM, PAGE_SETUP_MARGIN_LEFT,
                                   PAGE_SETUP_MARGIN_RIGHT};
    int end = marker + 4;
    for (int margin : kMargins) {
        const int close = text.Find('#', end);
        // With "#CM#10#15#Order #5" the top becomes 0.393701 and the bottom 0.590551; "Order " is
        // no number, so left and right keep their values and "Order #5" stays in the text.
        if (close < 0 || !IsMillimetreText(text.Mid(end, close - end))) break;
        setup.m_strUser[margin] = setup.m_strMachine[margin] = MillimetresToInchesText(text.Mid(end, close - end));
        end = close + 1;
    }
    text.Delete(marker, end - marker);
    return true;
}
