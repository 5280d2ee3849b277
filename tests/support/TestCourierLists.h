// Courier lists for the tests of folders below the courier framework: a
// loader in the courier function table that fills core/CourierLists.h as the
// courier files would, so those tests need no courier files.
#pragma once

#include <vector>

#include "core/CourierEntryPoints.h"
#include "core/CourierLists.h"

struct TestCourier {
    long id;
    const char* name;
    bool enabled = true;
};

struct TestCourierService {
    long id;
    long courierId;
    const char* name;
    bool enabled = true;
    const char* code = "";
};

// Puts the loader into the table (which the caller installs); the lists load on first use.
inline void AddTestCourierLists(CourierFunctions& table, std::vector<TestCourier> couriers,
                                std::vector<TestCourierService> services) {
    table.loadCourierLists = [couriers, services] {
        ClearCourierLists();
        std::vector<CourierEntry*> added;
        for (const TestCourier& c : couriers) added.push_back(AddLoadedCourier(c.id, c.name, c.enabled));
        for (const TestCourierService& s : services)
            for (CourierEntry* c : added)
                if (c && c->m_nId == s.courierId) {
                    AddLoadedCourierService(*c, s.id, s.name, s.code, s.enabled);
                    break;
                }
        SetCourierListsLoaded();
    };
}

// A table with only that loader, installed (the lists cleared, to load again).
inline void InstallTestCourierLists(std::vector<TestCourier> couriers, std::vector<TestCourierService> services) {
    CourierFunctions table;
    AddTestCourierLists(table, std::move(couriers), std::move(services));
    SetCourierFunctions(&table);
    ClearCourierLists();
}
