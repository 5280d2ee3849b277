// The "[%...%]" field references of value expressions and templates.
#pragma once

#include "platform/CString.h"

// The text with the inside of every "[%...%]" replaced by what convert gives
// for it; a "[%" without its "%]" ends the conversion, the rest kept as it is.
template <class Convert>
CString ConvertFieldTokens(const CString& text, Convert&& convert) {
    CString result;
    int position = 0;
    while (position < text.GetLength()) {
        int open = text.Find("[%", position);
        if (open < 0) break;
        int close = text.Find("%]", open + 2);
        if (close < 0) break;
        result += text.Mid(position, open - position);
        result += convert(text.Mid(open + 2, close - open - 2));
        position = close + 2;
    }
    return result + text.Mid(position);
}
