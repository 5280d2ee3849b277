// A benchmark's fresh site file: a copy of the template in place of the file and its WAL and shared-memory files.
#pragma once

#include <filesystem>
#include <string>

inline void ReplaceSiteFile(const std::string& from, const std::string& to) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(to + suffix);
    std::filesystem::copy_file(from, to);
}
