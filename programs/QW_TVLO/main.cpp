// QW_TVLO: the main program, the order list and every command over it.
#include "connectors/amazon/ui/AmazonShippingOptionsDlg.h"
#include "connectors/shopfiles/ui/ExportOrdersDlg.h"
#include "connectors/shopfiles/ui/XCartPrefixChooserDlg.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/framework/ui/LabelHousekeepingResources.h"
#include "couriers/framework/ui/LabelPreviewDlg.h"
#include "couriers/framework/ui/OrderWeightDlg.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "couriers/webservices/WebServiceCouriers.h"
#include "mainwindow/ui/ImportStepWindows.h"
#include "mainwindow/ui/PellorisApp.h"
#include "platform/ui/UiApp.h"
#include "programs/startup/ProgramStartup.h"

int main(int argc, char** argv) {
    if (!PrepareDisplay(argc, argv,
                        "QW_TVLO shows its main window on a display, and none is set (DISPLAY is empty).\n"
                        "Run it on a desktop, under a virtual display (xvfb-run -a QW_TVLO), or with\n"
                        "QT_QPA_PLATFORM=offscreen for a run nobody sees (tests, pictures).\n"))
        return 1;
    StartProgram(ProgramKind::Desktop);
    // The courier runs and the couriers of each courier folder.
    InstallCourierFunctions();
    RegisterWebServiceCouriers();
    InstallNetDespatchCouriers();
    // The NetDespatch label retries wait with the windows painting.
    SetNetDespatchWaitFunction([](int milliseconds) { PumpMessages(milliseconds); });
    // An automatic import without a window works its steps through an unseen main window.
    InstallHiddenImportWindow();
    // The label preview as the courier runs' label choice.
    InstallLabelPreviewDialog();
    // The courier runs' weight, size and note prompt.
    InstallOrderWeightPrompt();
    // The ParcelHub courier.
    InstallParcelHubCourier();
    // The Click & Drop page's label dialogs and the shipping page's Amazon options.
    InstallLabelHousekeepingOpeners();
    InstallAmazonShippingOptionsOpener();
    // The X-Cart import asks for an order-number prefix when no row matches a file.
    InstallXCartPrefixChooser();
    // The order export's dialog.
    InstallExportOrdersDialog();
    CStringArray args;
    for (int i = 0; i < argc; ++i) args.Add(argv[i]);
    CPellorisApp app;
    app.InitInstance(args);
    return 0;
}
