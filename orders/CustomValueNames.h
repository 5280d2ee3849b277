// The names of an order's fifty custom values in the current view, as the
// main window's field table gives them to the custom values page.
#pragma once

#include "platform/CString.h"

#define TVLO_CUSTOM_VALUE_COUNT 50
#define TVLO_CUSTOM_VALUE_MAX_CHARS 255

class CCustomValueNames {
public:
    // Captions and default captions "Custom:Entered val.n", no default values.
    CCustomValueNames();
    // The caption as a button shows it: "Custom:Entered val." becomes "Custom value ".
    static CString ButtonText(const CString& caption);

    // Index 0 is custom value 1.
    CString m_sCaption[TVLO_CUSTOM_VALUE_COUNT];
    CString m_sDefaultCaption[TVLO_CUSTOM_VALUE_COUNT];
    // Shown while the order has no value (field tokens already expanded).
    CString m_sDefaultValue[TVLO_CUSTOM_VALUE_COUNT];
    bool m_bCaptionChanged[TVLO_CUSTOM_VALUE_COUNT] = {};
};
