// The courier and service lists every courier feature works from: one
// process-wide store, filled by the courier framework's LoadCourierLists (the
// loader of the courier function table) and read here by the code below it.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

// The name of a disabled courier and of a deleted or hidden service.
#define TVLO_DISABLED_COURIER_NAME "~~"

struct CourierEntry;

struct CourierServiceEntry {
    long m_nId = 0;
    CourierEntry* m_pCourier = nullptr;
    CString m_strName;
    // The code by which the courier's own web service knows the service.
    CString m_strCode;
    bool m_bEnabled = false;
};

struct CourierEntry {
    long m_nId = 0;
    // The shown name: "~~" while the courier is disabled.
    CString m_strName;
    // The name the courier files give it, disabled or not.
    CString m_strFileName;
    std::vector<std::unique_ptr<CourierServiceEntry>> m_services;
    long m_nEnabledServiceCount = 0;
};

inline constexpr int kMaxCouriers = 25;
inline constexpr int kMaxCourierServices = 400;

// Loads the lists through the courier function table when they are not loaded;
// without a loader they stay empty. The lookups below call it first.
void EnsureCourierListsLoaded();
// Frees the lists and clears the loaded flag (and the caches registered below),
// so that the next lookup reads the courier files again.
void ClearCourierLists();
// Caches built from the lists (an export layout) hand in their clearer here,
// from a file-scope initializer; ClearCourierLists calls each. Gives true.
bool RegisterCourierListsClearer(void (*clear)());
bool IsCourierListLoaded();

// The filling, for LoadCourierLists only: a courier at the end of the list
// (null when the list is full), one of its services (null when it has the
// most a courier may have), and the end of the load.
CourierEntry* AddLoadedCourier(long id, const CString& fileName, bool enabled);
CourierServiceEntry* AddLoadedCourierService(CourierEntry& courier, long id, const CString& name, const CString& code,
                                             bool enabled);
void SetCourierListsLoaded();

// Lookups; null or an empty text when there is no such entry.
const CourierEntry* GetCourierByIndex(int position);
const CourierEntry* FindCourier(long courierId);
const CourierServiceEntry* FindCourierService(long courierId, long serviceId);
const CourierServiceEntry* GetCourierServiceByIndex(long courierId, int position);
// The courier's first service with that code (case counts); a service coded
// "NS" ends the search unless "NS" is asked for.
const CourierServiceEntry* FindCourierServiceByCode(long courierId, const CString& code);
CString GetCourierNameById(long courierId);
CString GetCourierServiceNameById(long courierId, long serviceId);
int GetCourierCount();
// Services of the courier; courier id -1: every service of the flat lists.
int GetCourierServiceCount(long courierId);

// The parallel lists by position: each courier's shown name, and over every
// courier's services in load order the name and id ("~~" and -1 when disabled).
const std::vector<CString>& GetLoadedCourierNames();
const std::vector<CString>& GetLoadedServiceNames();
const std::vector<long>& GetLoadedServiceIds();
