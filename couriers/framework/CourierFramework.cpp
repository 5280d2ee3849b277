// The courier framework's start-up: the entry points of core/CourierEntryPoints.h.
#include "couriers/framework/CourierFramework.h"

#include "couriers/framework/CourierLabelPrinting.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/CourierRules.h"
#include "database/DatabaseConnection.h"

void FillCourierFunctions(CourierFunctions& functions) {
    // The runs of the framework put themselves in here, one line each.
    functions.printCourierLabels = [](const CString& orders, CDatabaseConnection* connection, int labelChoice) {
        return PrintCourierLabelsRun(orders, connection, labelChoice) ? TRUE : FALSE;
    };
    functions.loadCourierLists = &LoadCourierLists;
    functions.readCourierServiceTexts = &ReadCourierServiceTexts;
    functions.applyCourierRules = [](const CString& orders, int flag, long& courier, long& service,
                                     CDatabaseConnection* connection) {
        if (connection) return ApplyCourierRules(orders, flag != 0, courier, service, *connection);
        CDatabaseConnection own;
        return own.IsOpen() ? ApplyCourierRules(orders, flag != 0, courier, service, own) : FALSE;
    };
}

void InstallCourierFunctions() {
    CourierFunctions functions;
    FillCourierFunctions(functions);
    SetCourierFunctions(&functions);
}
