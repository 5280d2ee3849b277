// The table through which courier pages open the label housekeeping dialogs.
#include "couriers/framework/ui/LabelHousekeepingOpeners.h"

namespace {
LabelHousekeepingOpeners g_openers;
}

void SetLabelHousekeepingOpeners(const LabelHousekeepingOpeners* openers) {
    g_openers = openers ? *openers : LabelHousekeepingOpeners{};
}

void OpenRemoveLabelsDialog(CWnd* parent) {
    if (g_openers.openRemoveLabels) g_openers.openRemoveLabels(parent);
}

void OpenLabelSetupDialog(CWnd* parent) {
    if (g_openers.openLabelSetup) g_openers.openLabelSetup(parent);
}
