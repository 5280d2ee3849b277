// The program-wide count of products added.
#include "products/ProductsAddedCount.h"

#include <atomic>

#include "core/ProgramState.h"

namespace {
// Keeps the total in an atomic, so additions from several threads are not lost, and registers its
// reset with the program state.
std::atomic<long> g_nAdded{0};
const bool kStateResetRegistered = RegisterProgramStateReset(ResetProductsAddedCount);
}  // namespace

long GetProductsAddedCount() { return g_nAdded.load(); }
void AddToProductsAddedCount(long count) { g_nAdded += count; }
void ResetProductsAddedCount() { g_nAdded = 0; }
