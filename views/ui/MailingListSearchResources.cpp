// The dialog table of the mailing list's "Main" and "Location Search" pages.
#include "views/ui/MailingListSearchResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/MailingListSearchDialogs.inc"
}  // namespace

void RegisterMailingListSearchResources() {
    RegisterResourceTables(kMailingListSearchDialogs, std::size(kMailingListSearchDialogs));
}
