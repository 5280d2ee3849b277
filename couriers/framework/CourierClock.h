// The clock of the courier code (collection times, shipment stamps, label file
// names, label counts): the system clock unless a test sets its own.
#pragma once

#include <ctime>
#include <functional>

// Now, in seconds since 1970.
time_t GetCourierTime();
// Replaces the clock; nullptr (and ResetProgramState) puts the system clock back.
void SetCourierClock(std::function<time_t()> clock);
