// The table of control kinds: class name, window procedure, thread rule.
#include "platform/ui/ControlKinds.h"

#include <cstring>

#include "platform/ui/PropertyPage.h"

namespace {

// The static control, the list control, the date-time picker and the HTML
// view answer only the shared messages; their classes work on the widget.
const ControlKind kKinds[] = {
    {WC_BUTTON, ButtonWindowProc, nullptr},
    {WC_EDIT, EditWindowProc, nullptr},
    {WC_STATIC, nullptr, nullptr},
    {WC_LISTBOX, ListBoxWindowProc, ListBoxAnswersOnAnyThread},
    {WC_COMBOBOX, ComboBoxWindowProc, nullptr},
    {WC_LISTVIEW, nullptr, nullptr},
    {WC_DATETIMEPICK, nullptr, nullptr},
    {WC_PROGRESS, ProgressCtrlWindowProc, nullptr},
    {WC_HTMLVIEW, nullptr, nullptr},
    {WC_TABCONTROL, TabCtrlWindowProc, nullptr},
};

}  // namespace

const ControlKind* FindControlKind(const char* className) {
    if (!className) return nullptr;
    for (const ControlKind& kind : kKinds)
        if (std::strcmp(kind.className, className) == 0) return &kind;
    return nullptr;
}
