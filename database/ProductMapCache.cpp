// The release of the product code's process-wide cache of TProductMap rows.
#include "database/ProductMapCache.h"

#include <atomic>

namespace {
std::atomic<void (*)()> g_pRelease{nullptr};
}

void SetProductMapCacheRelease(void (*release)()) { g_pRelease = release; }

void DeleteObjectArray() {
    if (auto release = g_pRelease.load()) release();
}
