// Sender names and reply addresses holding "[%...%]" tokens, filled for an
// empty order as the e-mail test sends them.
#include "email/SenderPlaceholders.h"

#include "core/ProgramState.h"
#include "database/PlaceholderText.h"

namespace {
OrderDocumentFiller g_filler;
const bool g_registered = RegisterProgramStateReset([] { g_filler = nullptr; });
}  // namespace

void SetOrderDocumentFiller(OrderDocumentFiller filler) { g_filler = std::move(filler); }

CString FillSenderPlaceholders(const CString& text) {
    if (text.Find("[%") < 0) return text;
    CString filled = ReplaceCompanyPlaceholders(text);
    if (g_filler && filled.Find("[%") >= 0) filled = g_filler(filled);
    return filled;
}
