// The dialog table of the e-mail template editor, flag names, template test
// and send confirmation dialogs.
#include "email/ui/EmailEditorResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/EmailEditorDialogs.inc"
}  // namespace

void RegisterEmailEditorResources() {
    static const bool once = (RegisterResourceTables(kEmailEditorDialogs, std::size(kEmailEditorDialogs)), true);
    (void)once;
}
