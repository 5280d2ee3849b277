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

const CourierEntry* GetCourierByIndex(int index) {
    if (!g_pFunctions || !g_pFunctions->getCourierByIndex || index < 0) return nullptr;
    return g_pFunctions->getCourierByIndex(index);
}

const CourierEntry* FindCourier(long id) {
    for (int i = 0;; ++i) {
        const CourierEntry* courier = GetCourierByIndex(i);
        if (!courier || courier->m_nId == id) return courier;
    }
}

const CourierServiceEntry* GetCourierServiceById(const CourierEntry* courier, long id) {
    if (!courier) return nullptr;
    for (const CourierServiceEntry& service : courier->m_services)
        if (service.m_nId == id) return &service;
    return nullptr;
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

bool AreCourierListsLoaded() {
    return g_pFunctions && g_pFunctions->areCourierListsLoaded && g_pFunctions->areCourierListsLoaded();
}
