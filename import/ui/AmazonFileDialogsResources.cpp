// The dialog table of the Amazon file dialogs.
#include "import/ui/AmazonFileDialogsResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/AmazonFileDialogs.inc"
}  // namespace

void RegisterAmazonFileDialogsResources() { RegisterResourceTables(kAmazonFileDialogs, std::size(kAmazonFileDialogs)); }
