// The courier framework's start-up: the entry points of core/CourierEntryPoints.h.
#include "couriers/framework/CourierFramework.h"

void FillCourierFunctions(CourierFunctions& functions) {
    // The runs of the framework put themselves in here, one line each.
    (void)functions;
}

void InstallCourierFunctions() {
    CourierFunctions functions;
    FillCourierFunctions(functions);
    SetCourierFunctions(&functions);
}
