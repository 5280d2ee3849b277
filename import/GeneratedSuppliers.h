// Suppliers made from generated supplier ids: one supplier row (customer type
// 2) per id through the converter's customer writer, an existing id kept.
#pragma once

#include <functional>

#include "platform/Collections.h"

class CDatabaseConnection;

// Called after each id with the number done so far.
using SupplierProgress = std::function<void(long done)>;

// The suppliers written; an id that a customer or supplier already has is not written again.
long AddGeneratedSuppliers(CDatabaseConnection& connection, const CStringArray& supplierIds,
                           const SupplierProgress& progress = nullptr);
