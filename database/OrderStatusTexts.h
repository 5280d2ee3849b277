// The order status names of the shop catalog's OrderStatusMessage table, read
// once per process.
#pragma once

#include "platform/CString.h"

// Statuses the table holds, ids 0 to 199.
constexpr int kOrderStatusCount = 200;

// The name of a status code (its leading integer); the code itself when the
// name is empty, empty for a code outside 0 to 199 and when the catalog
// version has no custom statuses (IsSellerDeckV11Plus).
CString GetOrderStatusText(const CString& code);
// Forgets the table, so the next use reads it again.
void ResetOrderStatusTexts();
