// A short pause of its own length for each try, so computers that met once
// while changing one row do not meet again on every retry.
#include "database/RetryPause.h"

#include <mutex>
#include <random>

DWORD RetryPause(int attempt) {
    static std::mutex mutex;
    static std::minstd_rand generator{std::random_device{}()};
    std::lock_guard<std::mutex> lock(mutex);
    const int doublings = attempt <= 1 ? 0 : attempt > 6 ? 5 : attempt - 1;
    return 1 + static_cast<DWORD>(generator() % (20u << doublings));
}
