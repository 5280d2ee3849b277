// The dialog table of the mailing-list dialog and its sheet's search and options pages.
#include "email/ui/MailingListSheetResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/MailingListSheetDialogs.inc"
}  // namespace

void RegisterMailingListSheetResources() {
    static const bool once =
        (RegisterResourceTables(kMailingListSheetDialogs, std::size(kMailingListSheetDialogs)), true);
    (void)once;
}
