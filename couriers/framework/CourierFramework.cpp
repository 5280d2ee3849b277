// The courier framework's start-up: the entry points of core/CourierEntryPoints.h.
#include "couriers/framework/CourierFramework.h"

#include "couriers/framework/CourierCancelRun.h"
#include "couriers/framework/CourierLabelPrinting.h"
#include "couriers/framework/CourierSendRun.h"

void FillCourierFunctions(CourierFunctions& functions) {
    // The runs of the framework put themselves in here, one line each.
    functions.sendOrdersToCouriers = &RunSendOrdersToCouriers;
    functions.cancelCourierOrders = &RunCancelCourierOrders;
    functions.showLabelPreview = &RunShowLabelPreview;
    functions.printCourierLabels = [](const CString& orders, CDatabaseConnection* connection, int labelChoice) {
        return RunPrintCourierLabels(orders, connection, labelChoice) ? TRUE : FALSE;
    };
}

void InstallCourierFunctions() {
    CourierFunctions functions;
    FillCourierFunctions(functions);
    SetCourierFunctions(&functions);
}
