// The product generation number: chooses the maker's registry root and ends the
// names of the site data sources.
#include "core/ProductGeneration.h"

namespace {
int g_nGeneration = 16;
CString g_strGeneration = "2016";
bool g_bGenerationSet = false;

bool PlusFrom(int minimum) { return g_nGeneration != 75 && g_nGeneration != 30 && g_nGeneration >= minimum; }
}  // namespace

void SetProductGeneration(int number, bool force, bool reset) {
    if (reset) {
        g_bGenerationSet = false;
        return;
    }
    if (g_bGenerationSet && !force) return;
    g_bGenerationSet = true;
    g_nGeneration = number;
    g_strGeneration.Format("%d", number);
}

int GetProductGeneration() { return g_nGeneration; }
CString GetProductGenerationText() { return g_strGeneration; }
CString GetSellerDeckSubkey() { return g_nGeneration > 15 ? CString("\\Sellerdeck") : CString(); }
bool IsSellerDeckV9Plus() { return PlusFrom(9); }
bool IsSellerDeckV10Plus() { return PlusFrom(10); }
bool IsSellerDeckV11Plus() { return PlusFrom(11); }
bool IsSellerDeckBefore20() { return g_nGeneration == 75 || g_nGeneration < 20; }
bool IsSellerDeckV12() { return g_nGeneration == 12; }
bool IsSellerDeckV14() { return g_nGeneration == 14; }
bool IsSellerDeckAfterV13() { return g_nGeneration > 13; }
bool IsSellerDeckV16() { return g_nGeneration == 16; }
bool IsSellerDeckAfterV15() { return g_nGeneration > 15; }
bool IsSellerDeckV18() { return g_nGeneration == 18; }
bool IsSellerDeckAfterV17() { return g_nGeneration > 17; }

void ResetProductGeneration() {
    g_nGeneration = 16;
    g_strGeneration = "2016";
    g_bGenerationSet = false;
}
