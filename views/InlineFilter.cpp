// Criterion codes of the inline filters of view columns.
#include "views/InlineFilter.h"

// Turns a filter type and a position in its criteria list into a criterion code; some types have
// one fixed code whatever the position. A type outside 1 to 25 gives 0.
int ConvertStoredCriterion(int t, int p) {
    if (t < 1 || t > 25) return 0;
    switch (t) {
    case 1:
    case 13:
    case 17:
    case 21:
    case 23:  // text
        switch (p) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        case 4: return 20;
        case 5:
        case 6: return 39;
        case 7: return 47;
        default: return 0;
        }
    case 2: {  // date: the list order with "Ignore" at 0
        // Indexed by position: 3 gives 4, "was before".
        static const int dates[] = {0,  7,  8,  4,  5,  6,  9,  21, 24, 22, 25, 23, 26,
                                    27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
        return p >= 0 && p <= 24 ? dates[p] : INLINE_FILTER_NONE;
    }
    case 4:
    case 12:
    case 24:
    case 25: return 13;
    case 5: return 14;
    case 6: return 0;
    case 7: return 3;
    case 8:
    case 9: return 15;
    case 11: return 10;
    case 16: return 45;
    default: {  // the number types
        // Position 3 gives 42, the >= comparison; past 5 there is no filter.
        static const int numbers[] = {16, 17, 18, 42, 43, 19};
        return p >= 0 && p <= 5 ? numbers[p] : INLINE_FILTER_NONE;
    }
    }
}
