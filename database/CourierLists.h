// The cached courier and courier service lists whose names the courier field
// types show and offer. The store lives here, below the courier framework that
// fills it, because the field value texts of the database folder read it.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

struct CourierListEntry {
    long id = 0;
    CString name;
    BOOL enabled = TRUE;
};

struct CourierServiceEntry {
    long id = 0;
    long courierId = 0;
    CString name;
    BOOL enabled = TRUE;
};

// Puts the lists in (the courier framework reads them from the site).
void SetCourierLists(const std::vector<CourierListEntry>& couriers, const std::vector<CourierServiceEntry>& services);
// Empties the lists, so that they are read again from the current site.
void ClearCourierLists();

// The courier at a position: its name, a single blank for an empty name, "~~"
// when it is switched off, empty outside the list.
CString GetCourierNameByIndex(int position);
// The id of the courier at a position; -1 outside the list.
long GetCourierIdByIndex(int position);
// With courier id -1 the name of the service at that position of all services
// (a blank when empty); else that courier's service at the position, "~~" when
// switched off; empty when there is none.
CString GetCourierServiceText(int position, long courierId);
// With courier id -1 the id of the service at the position; else that
// courier's service id at the position, -1 when switched off; the position
// itself when there is none.
long GetCourierServiceId(int position, long courierId);

// Couriers in the list; services of the courier (-1: all services).
int GetCourierCount();
int GetCourierServiceCount(long courierId);
