// The HTML and script snippet of online order tracking.
#include "couriers/framework/TrackingSnippet.h"

#include "core/FileHelpers.h"
#include "couriers/framework/TrackOrdersSettings.h"

namespace {

// A text for a single-quoted script string inside an HTML script element.
CString ScriptString(const CString& text) {
    CString quoted;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == '\'') quoted += '\\';
        if (c == '<') {
            quoted += "\\x3C";
            continue;
        }
        if (c == '\r' || c == '\n') continue;
        quoted += c;
    }
    return quoted;
}

const char kSnippet[] =
    "<script type=\"text/javascript\">\r\n"
    "function VN_Track()\r\n"
    "{\r\n"
    "    var oReq = null;\r\n"
    "    try { oReq = new XMLHttpRequest(); } catch (e1) {\r\n"
    "        try { oReq = new ActiveXObject(\"Msxml2.XMLHTTP\"); } catch (e2) {\r\n"
    "            try { oReq = new ActiveXObject(\"Microsoft.XMLHTTP\"); } catch (e3) { oReq = null; }\r\n"
    "        }\r\n"
    "    }\r\n"
    "    if (oReq == null) {\r\n"
    "        alert(\"Please update your browser to a newer version\");\r\n"
    "        return false;\r\n"
    "    }\r\n"
    "    var sAdd = '%s' + '_VN_' + document.getElementById(\"VN_OrdNum\").value + '.html';\r\n"
    "    oReq.open(\"HEAD\", sAdd, true);\r\n"
    "    oReq.onreadystatechange = function() {\r\n"
    "        if (oReq.readyState == 4) {\r\n"
    "            if (oReq.status != 200) sAdd = '%s' + '%s';\r\n"
    "            var oWin = window.open(sAdd, \"\", \"width=600,height=400,toolbar=yes,menubar=no,scrollbars=yes\");\r\n"
    "            if (!oWin) alert(\"A popup blocker was detected. Please\\ndisable popup blocker to open window.\");\r\n"
    "        }\r\n"
    "    };\r\n"
    "    oReq.send(null);\r\n"
    "}\r\n"
    "</script>\r\n"
    "<p>Enter your order number:<br>\r\n"
    "<input type=\"text\" id=\"VN_OrdNum\" size=\"20\" name=\"text\"><br>\r\n"
    "<input type=\"button\" value=\" Track\" onclick=\"VN_Track()\"></p>\r\n";

}  // namespace

CString BuildTrackingHtmlSnippet(const CString& website, const CString& failurePage) {
    const CString address = ScriptString(AddTrackingSeparator(website));
    CString snippet;
    snippet.Format(kSnippet, address.GetString(), address.GetString(),
                   ScriptString(GetFileNameFromPath(failurePage)).GetString());
    return snippet;
}
