// The process-wide "changed" flags of the order details pages, read by the
// sheet's owner after the sheet has closed.
#pragma once

enum OrderChangedFlag : int {
    ORDER_CUSTOMER_CHANGED = 0,
    ORDER_LINES_CHANGED = 1,
    ORDER_SHIPPING_CHANGED = 2,
    ORDER_MEMO_CHANGED = 3,
    ORDER_CUSTOM_VALUES_CHANGED = 4,
    ORDER_CUSTOM_VALUE_NAMES_CHANGED = 5,
    ORDER_CHANGED_FLAG_COUNT = 6,
};

bool IsOrderDetailChanged(OrderChangedFlag flag);
void SetOrderDetailChanged(OrderChangedFlag flag, bool changed = true);
// All six back to false (also from ResetProgramState).
void ResetOrderChangedFlags();
