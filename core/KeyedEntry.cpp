// FindKeyedEntry and its process-wide cursor.
#include "core/KeyedEntry.h"

#include "core/ProgramState.h"

namespace {
int g_nKeyedEntryCursor = 0;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetKeyedEntryCursor);
}  // namespace

void ResetKeyedEntryCursor() { g_nKeyedEntryCursor = 0; }

void* FindKeyedEntry(const CPtrArray& table, int key) {
    int count = table.GetSize();
    if (count <= 0) return nullptr;
    // A cursor left by a longer table starts this one from the top.
    int start = g_nKeyedEntryCursor < count ? g_nKeyedEntryCursor : 0;
    for (int step = 0; step < count; ++step) {
        int i = (start + step) % count;
        void* entry = table[i];
        if (entry && *static_cast<const int*>(entry) == key) {
            g_nKeyedEntryCursor = i;
            return entry;
        }
    }
    return nullptr;
}
