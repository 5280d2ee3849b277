// The installed results window function.
#include "core/ResultsWindow.h"

#include <atomic>

#include "core/ProgramState.h"

namespace {
std::atomic<ResultsWindowFunction> g_function{nullptr};
void ClearFunction() { g_function = nullptr; }
const bool kStateResetRegistered = RegisterProgramStateReset(ClearFunction);
}  // namespace

void SetResultsWindowFunction(ResultsWindowFunction function) {
    (void)kStateResetRegistered;
    g_function = function;
}

bool ShowResultsWindow(CStringArray* lines, const char* caption, HWND parent) {
    const ResultsWindowFunction function = g_function;
    if (!function) return false;
    function(lines, caption, parent);
    return true;
}
