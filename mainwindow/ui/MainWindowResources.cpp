// The dialog and menu tables of the main window.
#include "mainwindow/ui/MainWindowResources.h"

#include <iterator>

#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/MainWindowDialogs.inc"
}  // namespace

void RegisterMainWindowResources() {
    RegisterResourceTables(kMainWindowDialogs, std::size(kMainWindowDialogs), kMainWindowMenus,
                           std::size(kMainWindowMenus));
}
