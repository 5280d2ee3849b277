// Comma lists of row numbers, as the order commands take them.
#pragma once

#include "platform/CString.h"

// Appends id to the comma list unless the list already holds it.
inline void AppendUniqueId(CString& ids, long id) {
    CString text;
    text.Format("%ld", id);
    if (("," + ids + ",").Find("," + text + ",") >= 0) return;
    if (!ids.IsEmpty()) ids += ",";
    ids += text;
}
