// The installed X-Cart prefix chooser.
#include "connectors/shopfiles/XCartPrefixChooser.h"

namespace {
// Holds the one chooser of the whole program. Setting nullptr removes it, after which a request
// gives an empty text.
XCartPrefixChooser g_chooser = nullptr;
}  // namespace

void SetXCartPrefixChooser(XCartPrefixChooser chooser) { g_chooser = chooser; }
bool HasXCartPrefixChooser() { return g_chooser != nullptr; }
CString ChooseXCartPrefix(long importTypeId, const CString& fileName) {
    return g_chooser ? g_chooser(importTypeId, fileName) : CString();
}
