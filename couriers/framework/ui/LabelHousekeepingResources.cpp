// The dialog templates of the label housekeeping dialogs, registered once, and
// the openers the courier pages reach them through.
#include "couriers/framework/ui/LabelHousekeepingResources.h"

#include <iterator>

#include "couriers/framework/ui/KeepLabelsDlg.h"
#include "couriers/framework/ui/LabelHousekeepingOpeners.h"
#include "couriers/framework/ui/ShippingLabelNoteDlg.h"
#include "platform/ui/DialogTemplate.h"

namespace {
#include "resources/tvlo/LabelHousekeepingDialogs.inc"

void OpenKeepLabels(CWnd* parent) {
    CKeepLabelsDlg dialog(parent);
    dialog.DoModal();
}

void OpenLabelNote(CWnd* parent) {
    CShippingLabelNoteDlg dialog(parent);
    dialog.DoModal();
}
}  // namespace

void RegisterLabelHousekeepingResources() {
    static const bool once =
        (RegisterResourceTables(kLabelHousekeepingDialogs, std::size(kLabelHousekeepingDialogs)), true);
    (void)once;
}

void InstallLabelHousekeepingOpeners() {
    LabelHousekeepingOpeners openers;
    openers.openRemoveLabels = OpenKeepLabels;
    openers.openLabelSetup = OpenLabelNote;
    SetLabelHousekeepingOpeners(&openers);
}
