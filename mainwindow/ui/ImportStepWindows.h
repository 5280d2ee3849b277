// The main window's commands as after-import steps: the table entries over a
// window's batch of orders, and the unseen main window that works the steps
// of an automatic import without a window.
#pragma once

#include <functional>

#include "platform/CString.h"

class CPellorisDlg;
struct ImportProcessingCommands;

// Fills the table's empty format-addresses, printing and send-to-couriers entries with the window's commands, each
// run as a batch run over the orders that orders gives (a comma list; empty: nothing to do): nothing is asked,
// shown or previewed. The couriers get only the orders whose courier sends on import.
void AddWindowCommandSteps(CPellorisDlg& window, ImportProcessingCommands& table,
                           const std::function<CString()>& orders);

// Fills the table's empty mark-paid, ship and colour entries with the shown window's status commands, each a batch
// run over the orders: the buttons' captions set as the step asks, a colour id of the settings taken as its value.
void AddWindowStatusSteps(CPellorisDlg& window, ImportProcessingCommands& table,
                          const std::function<CString()>& orders);

// Installs the table's begin, selectOrders and end over an unseen main window (begin makes it, selectOrders sets
// its id list, end selects the whole list and deletes it) and fills the empty step entries with its commands,
// run as batch runs over the id list. The courier rules and labels stay as they are.
void InstallHiddenImportWindow();
// The table without the entries InstallHiddenImportWindow put there: a shown window runs its own.
ImportProcessingCommands WithoutHiddenWindowEntries(const ImportProcessingCommands& table);
// The unseen window of the steps running now; null outside them.
CPellorisDlg* HiddenImportWindow();
