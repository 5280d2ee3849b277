// The converter's field arrays filled from a CAllData row of a site database:
// the customers, the order row, the custom values and a line, as they stand.
#pragma once

#include "platform/Collections.h"

class CAllData;
struct CAllDataCustomer;

// A money or size amount as "%.2f" (never "-0.00").
CString MoneyText(double amount);
// Customer fields 0 to 13 from the row's customer; the others empty.
void FillCustomerFields(CStringArray& fields, const CAllDataCustomer& customer);
// Order fields 0 to 54 from the row; connectionText is the text of the row's nConnectID.
void FillOrderFields(CStringArray& fields, const CAllData& rs, const CString& connectionText);
// Custom values: [0] the order number, [1] to [50] the row's C1 to C50; true when any of those is not empty.
bool FillCustomValues(CStringArray& values, const CAllData& rs, long orderSeq);
