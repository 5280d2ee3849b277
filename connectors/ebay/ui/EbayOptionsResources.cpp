// The dialog templates of the eBay and CubeCart options dialogs, registered once.
#include "connectors/ebay/ui/EbayOptionsResources.h"

#include <iterator>

#include "core/ui/TaxSplitControls.h"
#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/EbayOptionsDialogs.inc"
}  // namespace

void RegisterEbayOptionsResources() { RegisterResourceTables(kEbayOptionsDialogs, std::size(kEbayOptionsDialogs)); }
