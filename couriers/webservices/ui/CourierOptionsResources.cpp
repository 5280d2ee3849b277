// The dialog templates of the "Couriers" page and its rule dialogs, registered once.
#include "couriers/webservices/ui/CourierOptionsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/CourierOptionsDialogs.inc"
}  // namespace

void RegisterCourierOptionsResources() {
    static const bool once = (RegisterResourceTables(kCourierOptionsDialogs, std::size(kCourierOptionsDialogs)), true);
    (void)once;
}
