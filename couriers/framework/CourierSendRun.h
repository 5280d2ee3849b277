// The send run: each order of a list booked with its courier, the tracking
// number, shipment stamp and label file that come back written into the order,
// one log line an order and a summary; and the check of the company details
// that the couriers need, made before any order.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// The run behind SendOrdersToCouriers (core/CourierEntryPoints.h), with the same arguments.
bool RunSendOrdersToCouriers(const CString& orders, CDatabaseConnection* connection, bool& notSent, bool& majorFailure,
                             bool newRun, bool automaticOnly);
// True when the company details hold every field the couriers need. Otherwise the user is asked to enter them
// (and they are checked again); in batch mode or without a main window the missing fields are logged. False also
// when the company details can't be read or the site has none.
bool CheckCompanyDetails(CDatabaseConnection& connection);
