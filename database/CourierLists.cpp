// The courier and courier service list store.
#include "database/CourierLists.h"

#include "core/ProgramState.h"

namespace {
std::vector<CourierListEntry> g_arrCouriers;
std::vector<CourierServiceEntry> g_arrCourierServices;
const bool kStateResetRegistered = RegisterProgramStateReset(ClearCourierLists);

// The service at a position of all services (courier id -1) or of one courier's.
const CourierServiceEntry* FindService(int position, long courierId) {
    if (position < 0) return nullptr;
    if (courierId == -1)
        return position < static_cast<int>(g_arrCourierServices.size()) ? &g_arrCourierServices[position] : nullptr;
    for (const CourierServiceEntry& service : g_arrCourierServices) {
        if (service.courierId == courierId && position-- == 0) return &service;
    }
    return nullptr;
}

CString NameOrBlank(const CString& name) { return name.IsEmpty() ? CString(" ") : name; }
}  // namespace

void SetCourierLists(const std::vector<CourierListEntry>& couriers, const std::vector<CourierServiceEntry>& services) {
    g_arrCouriers = couriers;
    g_arrCourierServices = services;
}

void ClearCourierLists() {
    g_arrCouriers.clear();
    g_arrCourierServices.clear();
}

CString GetCourierNameByIndex(int position) {
    if (position < 0 || position >= static_cast<int>(g_arrCouriers.size())) return CString();
    const CourierListEntry& courier = g_arrCouriers[position];
    return courier.enabled ? NameOrBlank(courier.name) : CString("~~");
}

long GetCourierIdByIndex(int position) {
    if (position < 0 || position >= static_cast<int>(g_arrCouriers.size())) return -1;
    return g_arrCouriers[position].id;
}

CString GetCourierServiceText(int position, long courierId) {
    const CourierServiceEntry* service = FindService(position, courierId);
    if (!service) return CString();
    if (courierId != -1 && !service->enabled) return "~~";
    return NameOrBlank(service->name);
}

long GetCourierServiceId(int position, long courierId) {
    const CourierServiceEntry* service = FindService(position, courierId);
    if (!service) return position;
    if (courierId != -1 && !service->enabled) return -1;
    return service->id;
}

int GetCourierCount() { return static_cast<int>(g_arrCouriers.size()); }

int GetCourierServiceCount(long courierId) {
    if (courierId == -1) return static_cast<int>(g_arrCourierServices.size());
    int count = 0;
    for (const CourierServiceEntry& service : g_arrCourierServices) count += service.courierId == courierId;
    return count;
}
