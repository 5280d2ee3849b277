// The dialog, menu and string tables of the main window.
#include "mainwindow/ui/MainWindowResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/MainWindowDialogs.inc"
#include "resources/tvlo/MainWindowStrings.inc"
}  // namespace

void RegisterMainWindowResources() {
    RegisterStringTable(kMainWindowStrings, std::size(kMainWindowStrings));
    RegisterResourceTables(kMainWindowDialogs, std::size(kMainWindowDialogs), kMainWindowMenus,
                           std::size(kMainWindowMenus));
}
