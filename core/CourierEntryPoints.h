// The courier framework's entry points for the code below it (order pages,
// views, printing): a function table the courier folder installs at start-up
// and tests replace. Without one every run logs "No courier is set up" and fails.
#pragma once

#include <functional>
#include <vector>

#include "core/CourierLists.h"
#include "platform/CString.h"
#include "platform/Types.h"

class CDatabaseConnection;

#define TVLO_NO_COURIER_TEXT "No courier is set up"

// orders: the order list text ("%ld" of each order number, comma-separated); connection: none opens one of
// the run's own.
struct CourierFunctions {
    // Fills the courier lists of core/CourierLists.h from the current site's courier files.
    std::function<void()> loadCourierLists;
    // The names and code the courier files hold for a service and its courier (empty where they hold none).
    std::function<void(CString& courierName, CString& serviceName, CString& code, long serviceId, long courierId)>
        readCourierServiceTexts;
    std::function<bool(const CString& orders, CDatabaseConnection* connection, bool& notSent, bool& majorFailure,
                       bool newRun, bool automaticOnly)>
        sendOrdersToCouriers;
    std::function<bool(const CString& orders, CDatabaseConnection* connection, bool askBeforeRemoving)>
        cancelCourierOrders;
    std::function<BOOL(const CString& orders, CDatabaseConnection* connection, int labelIndex)> printCourierLabels;
    std::function<CString(const CString& orders, CDatabaseConnection* connection, int mode)> showLabelPreview;
    std::function<BOOL(const CString& orders, int flag, long& courier, long& service, CDatabaseConnection* connection)>
        applyCourierRules;
};
// The table (copied); nullptr removes it (also from ResetProgramState).
void SetCourierFunctions(const CourierFunctions* functions);

// The loader of the table; nothing without one (the lists stay empty).
void LoadCourierListsThroughTable();
// The reader of the table; every text empty without one.
void ReadCourierServiceTextsThroughTable(CString& courierName, CString& serviceName, CString& code, long serviceId,
                                         long courierId);
// Books the orders with their couriers. notSent: set when an order was tried and not booked (the caller starts
// it false); majorFailure: set when a courier stopped the run; newRun: the couriers ask their once-per-run
// questions (batch weight and size) again; automaticOnly: only the orders whose courier sends on import.
// True when an order was sent, found sent already or had no courier.
bool SendOrdersToCouriers(const CString& orders, CDatabaseConnection* connection, bool& notSent, bool& majorFailure,
                          bool newRun, bool automaticOnly);
// Cancels one shipment of each order and takes it out of the order; askBeforeRemoving: a refused cancel asks
// whether the shipment leaves the order all the same. True when an order had no courier or lost a shipment.
bool CancelCourierOrders(const CString& orders, CDatabaseConnection* connection, bool askBeforeRemoving);
// labelIndex: -1 every label, -2 the newest, n label n.
BOOL PrintCourierLabels(const CString& orders, CDatabaseConnection* connection, int labelIndex);
// The label the user chose in the preview: mode 1 (cancel) its shipment stamp, mode 2 (print) its position
// from 0 in decimal or "-1" for all labels; empty when none.
CString ShowLabelPreview(const CString& orders, CDatabaseConnection* connection, int mode);
BOOL ApplyCourierRules(const CString& orders, int flag, long& courier, long& service, CDatabaseConnection* connection);
