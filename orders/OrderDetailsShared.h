// What the pages of one order's details sheet share: the order and its site,
// the unlock flag, the edit lock, and the save session over one connection.
#pragma once

#include <memory>

#include "orders/OrderEditLock.h"
#include "orders/OrderSaveSession.h"
#include "platform/Collections.h"

class CEmailTemplateStore;
class CMessageQueueFile;

class COrderDetailsShared {
public:
    // The current site's name and database folder; a connection of its own.
    COrderDetailsShared(long orderSeq, bool refund, bool unlocked, CMessageQueueFile* messageQueue = nullptr);

    long m_nOrderSeq;
    // " TOrder.nOrderSeq = %ld"
    CString m_strOrderFilter;
    bool m_bRefund;
    // False while the order is read-only on every page.
    bool m_bUnlocked;
    bool m_bTakeOver = true;
    CString m_strSiteName;
    CString m_strDatabaseLocation;
    CMessageQueueFile* m_pMessageQueue;
    // The owner's "OtherOptionsUpdateStockOnPaid": "&Pay" takes the stock of the order's lines.
    bool m_bUpdateStockOnPaid = false;
    // The main window's e-mail template names for the customer page's combos; none without a main window.
    const CStringArray* m_pEmailTemplateNames = nullptr;
    // The main window's e-mail templates and sending options, which the customer page sends with.
    CEmailTemplateStore* m_pEmailTemplates = nullptr;
    // The position of the page shown last (0 to 4).
    int m_nStartPage = 0;

    COrderEditLock m_lock;
    CDatabaseConnection m_connection;
    COrderSaveSession m_session;
};
