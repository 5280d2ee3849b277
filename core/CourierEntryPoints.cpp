// The courier framework's entry points for the code below it (order pages,
// views, printing): a function table the courier folder installs at start-up
// and tests replace. Without one every run logs "No courier is set up" and fails.
#include "core/CourierEntryPoints.h"

#include <memory>

#include "core/Log.h"
#include "core/ProgramState.h"

namespace {
std::unique_ptr<CourierFunctions> g_pFunctions;

void ResetCourierFunctions() { g_pFunctions.reset(); }
const bool kStateResetRegistered = RegisterProgramStateReset(ResetCourierFunctions);

BOOL NoCourier() {
    theLog.AppendLogLine(TVLO_NO_COURIER_TEXT, false, true);
    return FALSE;
}
}  // namespace

void SetCourierFunctions(const CourierFunctions* functions) {
    g_pFunctions = functions ? std::make_unique<CourierFunctions>(*functions) : nullptr;
}

void LoadCourierListsThroughTable() {
    if (g_pFunctions && g_pFunctions->loadCourierLists) g_pFunctions->loadCourierLists();
}

void ReadCourierServiceTextsThroughTable(CString& courierName, CString& serviceName, CString& code, long serviceId,
                                         long courierId) {
    courierName.Empty();
    serviceName.Empty();
    code.Empty();
    if (g_pFunctions && g_pFunctions->readCourierServiceTexts)
        g_pFunctions->readCourierServiceTexts(courierName, serviceName, code, serviceId, courierId);
}

bool SendOrdersToCouriers(const CString& orders, CDatabaseConnection* connection, bool& notSent, bool& majorFailure,
                          bool newRun, bool automaticOnly) {
    if (!g_pFunctions || !g_pFunctions->sendOrdersToCouriers) {
        notSent = majorFailure = true;
        return NoCourier();
    }
    return g_pFunctions->sendOrdersToCouriers(orders, connection, notSent, majorFailure, newRun, automaticOnly);
}

bool CancelCourierOrders(const CString& orders, CDatabaseConnection* connection, bool askBeforeRemoving) {
    if (!g_pFunctions || !g_pFunctions->cancelCourierOrders) return NoCourier();
    return g_pFunctions->cancelCourierOrders(orders, connection, askBeforeRemoving);
}

BOOL PrintCourierLabels(const CString& orders, CDatabaseConnection* connection, int labelIndex) {
    if (!g_pFunctions || !g_pFunctions->printCourierLabels) return NoCourier();
    return g_pFunctions->printCourierLabels(orders, connection, labelIndex);
}

CString ShowLabelPreview(const CString& orders, CDatabaseConnection* connection, int mode) {
    if (!g_pFunctions || !g_pFunctions->showLabelPreview) {
        NoCourier();
        return CString();
    }
    return g_pFunctions->showLabelPreview(orders, connection, mode);
}

BOOL ApplyCourierRules(const CString& orders, int flag, long& courier, long& service, CDatabaseConnection* connection) {
    if (!g_pFunctions || !g_pFunctions->applyCourierRules) return NoCourier();
    return g_pFunctions->applyCourierRules(orders, flag, courier, service, connection);
}
