// The courier list readers by position that turn stored courier and service
// numbers into names (field value texts, filter choices, order lists). They
// read the lists of core/CourierLists.h, loading them first when needed.
#pragma once

#include "platform/CString.h"

// The name at that position of the courier-name list ("~~" for a disabled
// courier, a single blank for an empty name); empty outside the list.
CString GetCourierNameAt(int position);
// Courier id -1: the entry at that position of all services ("~~" when
// disabled, a blank when empty); past them, the name the courier files hold
// for service id position. Another id: that courier's service at the position,
// "~~" when disabled, empty when there is none.
CString GetCourierServiceText(int position, long courierId);
// Courier id -1: the id at that position of all services (-1 when disabled);
// another id: that courier's service id at the position (-1 when disabled);
// the position itself when there is none.
long GetCourierServiceNumber(int position, long courierId);
