/*
 * Keeps one process-wide table of callbacks, through which the courier runs reach the windows, and
 * a count of the scopes that forbid prompts. Window code fills the table, and a weight request
 * passes the permission test before its callback is called. A program state reset clears both.
 */
#include "couriers/framework/CourierPrompts.h"

#include "core/AssistantMessage.h"
#include "core/ProgramState.h"
#include "core/RunOptions.h"

namespace {
CourierPrompts& Table() {
    // Built at first use, so it is ready even for a caller that runs during static initialisation.
    static CourierPrompts table;
    return table;
}
int g_nPromptsOff = 0;
const bool g_promptsRegistered = RegisterProgramStateReset([] {
    Table() = CourierPrompts();
    g_nPromptsOff = 0;
});
}  // namespace

void SetCourierPrompts(const CourierPrompts& prompts) { Table() = prompts; }

void AddCourierPrompts(const CourierPrompts& prompts) {
    CourierPrompts& table = Table();
    if (prompts.askOrderWeight) table.askOrderWeight = prompts.askOrderWeight;
    if (prompts.chooseLabel) table.chooseLabel = prompts.chooseLabel;
    if (prompts.editCompanyDetails) table.editCompanyDetails = prompts.editCompanyDetails;
    if (prompts.shipOrdersQuietly) table.shipOrdersQuietly = prompts.shipOrdersQuietly;
    if (prompts.setOrderSelectionText) table.setOrderSelectionText = prompts.setOrderSelectionText;
}

const CourierPrompts& GetCourierPrompts() { return Table(); }

bool CourierPromptsAllowed() { return g_nPromptsOff == 0 && !RunOptions.bBatch && !IsAssistantBatchMode(); }

bool AskOrderWeight(long orderSeq, bool askWeight, bool askSize, OrderWeightAnswer& answer) {
    const auto& ask = GetCourierPrompts().askOrderWeight;
    if (!CourierPromptsAllowed() || !ask) return false;
    return ask(orderSeq, askWeight, askSize, answer);
}

// A count rather than a flag lets scopes nest: when the inner of two ends, 1 is left and prompts
// stay off.
CCourierPromptsOff::CCourierPromptsOff() { ++g_nPromptsOff; }
CCourierPromptsOff::~CCourierPromptsOff() { --g_nPromptsOff; }
