// The courier framework's entry points for the code below it (order pages,
// views, printing): a function table the courier folder installs at start-up
// and tests replace. Without one every run logs "No courier is set up" and fails.
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CDatabaseConnection;

#define TVLO_NO_COURIER_TEXT "No courier is set up"

struct CourierServiceEntry {
    long m_nId = 0;
    CString m_strName;
    bool m_bInUse = true;
};

struct CourierEntry {
    long m_nId = 0;
    CString m_strName;
    std::vector<CourierServiceEntry> m_services;
};

// orders: the order list text ("%ld" of each order number, comma-separated).
struct CourierFunctions {
    std::function<const CourierEntry*(int index)> getCourierByIndex;
    std::function<BOOL(const CString& orders, CDatabaseConnection* connection, BOOL& error, BOOL& failure, int mode,
                       int flags)>
        sendOrdersToCouriers;
    std::function<BOOL(const CString& orders, CDatabaseConnection* connection, int mode)> cancelCourierOrders;
    std::function<BOOL(const CString& orders, CDatabaseConnection* connection, int labelIndex)> printCourierLabels;
    std::function<CString(const CString& orders, CDatabaseConnection* connection, int mode)> showLabelPreview;
    std::function<BOOL(const CString& orders, int flag, long& courier, long& service, CDatabaseConnection* connection)>
        applyCourierRules;
    std::function<bool()> areCourierListsLoaded;
};
// The table (copied); nullptr removes it (also from ResetProgramState).
void SetCourierFunctions(const CourierFunctions* functions);

// The courier at that position of the courier list; none past its end.
const CourierEntry* GetCourierByIndex(int index);
// The listed courier with that id, or none.
const CourierEntry* FindCourier(long id);
// The courier's service with that id, or none.
const CourierServiceEntry* GetCourierServiceById(const CourierEntry* courier, long id);
BOOL SendOrdersToCouriers(const CString& orders, CDatabaseConnection* connection, BOOL& error, BOOL& failure, int mode,
                          int flags);
BOOL CancelCourierOrders(const CString& orders, CDatabaseConnection* connection, int mode);
// labelIndex: -1 every label, -2 the newest, n label n.
BOOL PrintCourierLabels(const CString& orders, CDatabaseConnection* connection, int labelIndex);
// The number of the label the user chose, as text; empty when none.
CString ShowLabelPreview(const CString& orders, CDatabaseConnection* connection, int mode);
BOOL ApplyCourierRules(const CString& orders, int flag, long& courier, long& service, CDatabaseConnection* connection);
bool AreCourierListsLoaded();
