// The dialog templates of the Track Online options page and the tracking HTML dialog, registered once.
#include "couriers/framework/ui/TrackOrdersResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/TrackOrdersDialogs.inc"
}  // namespace

void RegisterTrackOrdersResources() {
    static const bool once = (RegisterResourceTables(kTrackOrdersDialogs, std::size(kTrackOrdersDialogs)), true);
    (void)once;
}
