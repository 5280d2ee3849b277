#include "couriers/framework/CourierPrompts.h"

#include "core/OpenFilePrompt.h"

namespace {
CourierPrompts& Table() {
    static CourierPrompts table;
    return table;
}
}  // namespace

void SetCourierPrompts(const CourierPrompts& prompts) { Table() = prompts; }

void AddCourierPrompts(const CourierPrompts& prompts) {
    CourierPrompts& table = Table();
    if (prompts.askOrderWeight) table.askOrderWeight = prompts.askOrderWeight;
    if (prompts.chooseLabel) table.chooseLabel = prompts.chooseLabel;
    if (prompts.editCompanyDetails) table.editCompanyDetails = prompts.editCompanyDetails;
    if (prompts.shipOrdersQuietly) table.shipOrdersQuietly = prompts.shipOrdersQuietly;
}

const CourierPrompts& GetCourierPrompts() { return Table(); }

bool CourierPromptsAllowed() { return !IsQuietRun(); }
