// Suppliers derived from the products' SKUs: the distinct supplier ids and
// one (supplier, SKU) pair per product that yields one, and the products'
// suppliers set from those pairs.
#pragma once

#include <functional>

#include "platform/Collections.h"

class CDatabaseConnection;

// Between the supplier id and the SKU of a pair.
constexpr const char* kSupplierPairSeparator = "?#`";

struct GeneratedSuppliers {
    CStringArray suppliers;  // distinct, in the order found
    CStringArray pairs;      // supplier id, separator, SKU
    long supplierCount = 0;
    long pairCount = 0;
};

// rule 0: the first numChars characters of each SKU (the whole SKU when
// shorter, nothing when numChars is 0 or less); rule 1: the characters before
// the first lookFor (nothing when the SKU lacks it). What was read before a
// database error is kept; false then.
bool GenerateSupplierList(CDatabaseConnection& connection, int rule, int numChars, const CString& lookFor,
                          GeneratedSuppliers& result);

// Sets each pair's supplier on the product of its SKU: a product without a
// supplier always, one with a supplier only when overwrite is set; progress
// (when given) after each pair. The pairs applied.
long SetProductSuppliers(CDatabaseConnection& connection, const CStringArray& pairs, bool overwrite,
                         const std::function<void(long done)>& progress = nullptr);
