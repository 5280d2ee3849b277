// Small helpers the benchmarks share: wall seconds and a libcurl body collector.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// Wall seconds since a steady-clock point.
inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A libcurl write callback that appends the body to the std::string it is given.
inline size_t Collect(char* data, size_t size, size_t count, void* to) {
    static_cast<std::string*>(to)->append(data, size * count);
    return size * count;
}
