// The clock the scheduler and the task runner read: wall time and a monotonic
// count, both replaceable in tests.
#pragma once

#include "platform/Types.h"

class IAutomationClock {
public:
    virtual ~IAutomationClock() = default;
    // Milliseconds since 1 January 1970 UTC, as the computer's clock says.
    virtual LONGLONG WallMs() = 0;
    // Milliseconds of a count that never goes back and does not count a suspend.
    virtual LONGLONG MonotonicMs() = 0;
};

// The clock in use: the computer's, unless a test installed one.
IAutomationClock& GetAutomationClock();
// Installs a clock (null: the computer's again). The caller keeps it alive.
void SetAutomationClock(IAutomationClock* clock);

// A clock that moves only when told to.
class CManualClock : public IAutomationClock {
public:
    explicit CManualClock(LONGLONG wallMs = 0) : m_wall(wallMs) {}
    LONGLONG WallMs() override { return m_wall; }
    LONGLONG MonotonicMs() override { return m_mono; }
    // Time passes normally.
    void Advance(LONGLONG ms) {
        m_wall += ms;
        m_mono += ms;
    }
    // The clock is set forward or back; no time passes.
    void Jump(LONGLONG ms) { m_wall += ms; }
    // The computer sleeps: the wall clock moves, the monotonic count does not.
    void Suspend(LONGLONG ms) { m_wall += ms; }
    void SetWall(LONGLONG ms) { m_wall = ms; }

private:
    LONGLONG m_wall = 0;
    LONGLONG m_mono = 0;
};
