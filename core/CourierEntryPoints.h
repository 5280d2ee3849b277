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

// orders: the order list text ("%ld" of each order number, comma-separated).
struct CourierFunctions {
    // Fills the courier lists of core/CourierLists.h from the current site's courier files.
    std::function<void()> loadCourierLists;
    // The names and code the courier files hold for a service and its courier (empty where they hold none).
    std::function<void(CString& courierName, CString& serviceName, CString& code, long serviceId, long courierId)>
        readCourierServiceTexts;
    std::function<BOOL(const CString& orders, CDatabaseConnection* connection, BOOL& error, BOOL& failure, int mode,
                       int flags)>
        sendOrdersToCouriers;
    std::function<BOOL(const CString& orders, CDatabaseConnection* connection, int mode)> cancelCourierOrders;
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
BOOL SendOrdersToCouriers(const CString& orders, CDatabaseConnection* connection, BOOL& error, BOOL& failure, int mode,
                          int flags);
BOOL CancelCourierOrders(const CString& orders, CDatabaseConnection* connection, int mode);
// labelIndex: -1 every label, -2 the newest, n label n.
BOOL PrintCourierLabels(const CString& orders, CDatabaseConnection* connection, int labelIndex);
// The number of the label the user chose, as text; empty when none.
CString ShowLabelPreview(const CString& orders, CDatabaseConnection* connection, int mode);
BOOL ApplyCourierRules(const CString& orders, int flag, long& courier, long& service, CDatabaseConnection* connection);
