// The numbers of a comma list of order (or line) numbers.
#pragma once

#include <cstdlib>
#include <vector>

#include "platform/CString.h"

// Empty and blank items are passed over; an item is read as atol reads it, in list order with repeats.
inline std::vector<long> SplitIdList(const CString& list) {
    std::vector<long> ids;
    for (int start = 0; start < list.GetLength();) {
        int comma = list.Find(',', start);
        if (comma < 0) comma = list.GetLength();
        CString item = list.Mid(start, comma - start);
        item.Trim();
        if (!item.IsEmpty()) ids.push_back(atol(item));
        start = comma + 1;
    }
    return ids;
}
