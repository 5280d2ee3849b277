// The process-wide courier and service lists and their lookups.
#include "core/CourierLists.h"

#include "core/CourierEntryPoints.h"
#include "core/ErrorReport.h"
#include "core/ProgramState.h"

namespace {

struct CourierListStore {
    std::vector<std::unique_ptr<CourierEntry>> couriers;
    std::vector<CString> courierNames;
    std::vector<CString> serviceNames;
    std::vector<long> serviceIds;
    bool loaded = false;
};

CourierListStore g_lists;
std::vector<void (*)()>& Clearers() {
    static std::vector<void (*)()> clearers;
    return clearers;
}

const bool kStateResetRegistered = RegisterProgramStateReset(ClearCourierLists);

}  // namespace

void EnsureCourierListsLoaded() {
    if (!g_lists.loaded) LoadCourierListsThroughTable();
}

void ClearCourierLists() {
    g_lists.couriers.clear();
    g_lists.courierNames.clear();
    g_lists.serviceNames.clear();
    g_lists.serviceIds.clear();
    g_lists.loaded = false;
    for (void (*clear)() : Clearers()) {
        try {
            clear();
        } catch (...) {
            ReportCurrentException();
        }
    }
}

bool RegisterCourierListsClearer(void (*clear)()) {
    Clearers().push_back(clear);
    return true;
}

bool IsCourierListLoaded() { return g_lists.loaded; }

CourierEntry* AddLoadedCourier(long id, const CString& fileName, bool enabled) {
    if (static_cast<int>(g_lists.couriers.size()) >= kMaxCouriers) return nullptr;
    auto entry = std::make_unique<CourierEntry>();
    entry->m_nId = id;
    entry->m_strFileName = fileName;
    entry->m_strName = enabled ? fileName : CString(TVLO_DISABLED_COURIER_NAME);
    g_lists.courierNames.push_back(entry->m_strName);
    g_lists.couriers.push_back(std::move(entry));
    return g_lists.couriers.back().get();
}

CourierServiceEntry* AddLoadedCourierService(CourierEntry& courier, long id, const CString& name, const CString& code,
                                             bool enabled) {
    if (static_cast<int>(courier.m_services.size()) >= kMaxCourierServices) return nullptr;
    auto service = std::make_unique<CourierServiceEntry>();
    service->m_nId = id;
    service->m_pCourier = &courier;
    service->m_strName = name;
    service->m_strCode = code;
    service->m_bEnabled = enabled;
    if (enabled) ++courier.m_nEnabledServiceCount;
    g_lists.serviceNames.push_back(enabled ? name : CString(TVLO_DISABLED_COURIER_NAME));
    g_lists.serviceIds.push_back(enabled ? id : -1);
    courier.m_services.push_back(std::move(service));
    return courier.m_services.back().get();
}

void SetCourierListsLoaded() { g_lists.loaded = true; }

const CourierEntry* GetCourierByIndex(int position) {
    EnsureCourierListsLoaded();
    if (position < 0 || position >= static_cast<int>(g_lists.couriers.size())) return nullptr;
    return g_lists.couriers[static_cast<size_t>(position)].get();
}

const CourierEntry* FindCourier(long courierId) {
    EnsureCourierListsLoaded();
    for (const auto& courier : g_lists.couriers)
        if (courier->m_nId == courierId) return courier.get();
    return nullptr;
}

const CourierServiceEntry* FindCourierService(long courierId, long serviceId) {
    const CourierEntry* courier = FindCourier(courierId);
    if (!courier) return nullptr;
    for (const auto& service : courier->m_services)
        if (service->m_nId == serviceId) return service.get();
    return nullptr;
}

const CourierServiceEntry* GetCourierServiceByIndex(long courierId, int position) {
    const CourierEntry* courier = FindCourier(courierId);
    if (!courier || position < 0 || position >= static_cast<int>(courier->m_services.size())) return nullptr;
    return courier->m_services[static_cast<size_t>(position)].get();
}

const CourierServiceEntry* FindCourierServiceByCode(long courierId, const CString& code) {
    const CourierEntry* courier = FindCourier(courierId);
    if (!courier) return nullptr;
    for (const auto& service : courier->m_services) {
        if (service->m_strCode == code) return service.get();
        if (service->m_strCode == "NS") return nullptr;
    }
    return nullptr;
}

CString GetCourierNameById(long courierId) {
    const CourierEntry* courier = FindCourier(courierId);
    return courier ? courier->m_strName : CString();
}

CString GetCourierServiceNameById(long courierId, long serviceId) {
    const CourierServiceEntry* service = FindCourierService(courierId, serviceId);
    return service ? service->m_strName : CString();
}

int GetCourierCount() {
    EnsureCourierListsLoaded();
    return static_cast<int>(g_lists.couriers.size());
}

int GetCourierServiceCount(long courierId) {
    EnsureCourierListsLoaded();
    if (courierId == -1) return static_cast<int>(g_lists.serviceIds.size());
    const CourierEntry* courier = FindCourier(courierId);
    return courier ? static_cast<int>(courier->m_services.size()) : 0;
}

const std::vector<CString>& GetLoadedCourierNames() {
    EnsureCourierListsLoaded();
    return g_lists.courierNames;
}

const std::vector<CString>& GetLoadedServiceNames() {
    EnsureCourierListsLoaded();
    return g_lists.serviceNames;
}

const std::vector<long>& GetLoadedServiceIds() {
    EnsureCourierListsLoaded();
    return g_lists.serviceIds;
}
