// The courier framework's start-up: the entry points of core/CourierEntryPoints.h.
#include "couriers/framework/CourierFramework.h"

#include "couriers/framework/CourierLabelPrinting.h"

void FillCourierFunctions(CourierFunctions& functions) {
    // The runs of the framework put themselves in here, one line each.
    functions.printCourierLabels = [](const CString& orders, CDatabaseConnection* connection, int labelChoice) {
        return PrintCourierLabelsRun(orders, connection, labelChoice) ? TRUE : FALSE;
    };
}

void InstallCourierFunctions() {
    CourierFunctions functions;
    FillCourierFunctions(functions);
    SetCourierFunctions(&functions);
}
