// The frame of the courier runs over an order list: the please-wait window
// with its progress, the NetDespatch logs of the run before deleted, the
// run's own connection when it was given none, the walk
// over the list's items, one log line an order (its sales number, "::" and the
// message, also into the order's notes when asked) and the summary lines.
#pragma once

#include <functional>
#include <memory>

#include "core/WaitWindow.h"
#include "platform/CString.h"

class CCourierBase;
class CDatabaseConnection;

class CCourierRun {
public:
    // Shows the wait window (text) with a progress range of the list's items; connection: the run's, none opens
    // one for the run's life.
    CCourierRun(const char* text, const CString& orders, CDatabaseConnection* connection);
    ~CCourierRun();
    CCourierRun(const CCourierRun&) = delete;
    CCourierRun& operator=(const CCourierRun&) = delete;

    CDatabaseConnection& Connection() { return *m_pConnection; }
    // each(order number, its text) for every item of the list that is one whole number, in order; an empty or
    // other item is passed over. The progress moves on after every item. each returns false to end the walk.
    void ForEachOrder(const std::function<bool(long orderSeq, const CString& order)>& each);
    // Logs the order's message (nothing when empty); intoNotes also appends it to the order's notes. The sales
    // number is the courier's, or without a courier the order row's.
    void LogOrderMessage(long orderSeq, CCourierBase* courier, const CString& message, bool intoNotes);

private:
    CString m_strOrders;
    CWaitWindow m_wait;
    std::unique_ptr<CDatabaseConnection> m_pOwn;
    CDatabaseConnection* m_pConnection;
};

// The three separator lines after a run that counted something.
void LogCourierRunSeparator();
// "   %ld order%s <what>" with " was" for a count below 2, else "s were"; nothing for 0.
void LogCourierRunCount(long count, const char* what);
// "   %ld order%s had %s <what>" with "" and "an error" for a count below 2, else "s" and "errors"; nothing for 0.
void LogCourierRunErrors(long count, const char* what);
