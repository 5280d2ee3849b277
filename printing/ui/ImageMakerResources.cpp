// The dialog table of the Create PPI and Create Logo dialogs.
#include "printing/ui/ImageMakerResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/ImageMakerDialogs.inc"
}  // namespace

void RegisterImageMakerResources() { RegisterResourceTables(kImageMakerDialogs, std::size(kImageMakerDialogs)); }
