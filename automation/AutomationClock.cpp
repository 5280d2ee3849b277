// The computer's clock, or the one a test installed.
#include "automation/AutomationClock.h"

#include <chrono>

namespace {

class CSystemClock : public IAutomationClock {
public:
    LONGLONG WallMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    LONGLONG MonotonicMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

CSystemClock g_systemClock;
IAutomationClock* g_clock = nullptr;

}  // namespace

IAutomationClock& GetAutomationClock() { return g_clock ? *g_clock : g_systemClock; }

void SetAutomationClock(IAutomationClock* clock) { g_clock = clock; }
