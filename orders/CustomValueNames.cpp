// The names of an order's fifty custom values in the current view, as the
// main window's field table gives them to the custom values page.
#include "orders/CustomValueNames.h"

CCustomValueNames::CCustomValueNames() {
    for (int i = 0; i < TVLO_CUSTOM_VALUE_COUNT; ++i) {
        m_sDefaultCaption[i].Format("Custom:Entered val.%d", i + 1);
        m_sCaption[i] = m_sDefaultCaption[i];
    }
}

CString CCustomValueNames::ButtonText(const CString& caption) {
    CString text = caption;
    text.Replace("Custom:Entered val.", "Custom value ");
    return text;
}
