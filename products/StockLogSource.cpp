// The program-wide stock-log source text.
#include "products/StockLogSource.h"

#include <mutex>

#include "core/ProgramState.h"

namespace {
// Holds one source text for the whole program, guarded by a mutex, and registers a reset that
// empties it along with the other program state.
std::mutex g_mutex;
CString g_strSource;
void ClearStockLogSource() { SetStockLogSource(CString()); }
const bool kStateResetRegistered = RegisterProgramStateReset(ClearStockLogSource);
}  // namespace

void SetStockLogSource(const CString& source) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_strSource = source;
}

CString GetStockLogSource() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_strSource;
}
