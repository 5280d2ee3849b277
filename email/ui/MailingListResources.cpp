// The dialog table of the mailing-list pages.
#include "email/ui/MailingListResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/MailingListDialogs.inc"
}  // namespace

void RegisterMailingListResources() { RegisterResourceTables(kMailingListDialogs, std::size(kMailingListDialogs)); }
