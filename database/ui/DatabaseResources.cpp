// The dialog table of the database windows.
#include "database/ui/DatabaseResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/DatabaseDialogs.inc"
}  // namespace

void RegisterDatabaseResources() { RegisterResourceTables(kDatabaseDialogs, std::size(kDatabaseDialogs)); }
