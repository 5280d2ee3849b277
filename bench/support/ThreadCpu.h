// The calling thread's CPU time, for benchmarks timed while other work runs on the machine.
#pragma once

#include <time.h>

// The calling thread's CPU seconds.
inline double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
