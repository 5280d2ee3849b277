// "Batch Cancel/Hold Orders": the settings of its dialog, kept under "\TVLO"
// (the password scrambled), and the run over the file of sales numbers.
#pragma once

#include "orders/CancelOrdersFile.h"

CCancelOrdersOptions ReadCancelOrdersOptions();
void WriteCancelOrdersOptions(const CCancelOrdersOptions& options);

// Gets the file (fetched from the server when remote, the fetched copy deleted after use), finds its orders by
// sales number and cancels or holds each; the lines go to the log. The orders changed, comma separated.
CString RunBatchCancelOrders(const CCancelOrdersOptions& options);
