// The ready-made views of "&Add" in the View menu: each command's view file, shipped in the program folder, or
// the courier defaults page it opens instead; and the import of one such file into the views.
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/Types.h"

class COrderViews;

struct CViewPresetCommand {
    UINT id;
    // The view file in the program folder; null for a courier set up on the courier defaults sheet.
    const char* file;
    // The tab of the courier defaults sheet the command opens (file null).
    int courierPage;
};

// The 27 commands in menu order: couriers, accounting packages, the four standard views.
extern const CViewPresetCommand kViewPresetCommands[27];
const CViewPresetCommand* FindViewPresetCommand(UINT id);

enum class ViewPresetResult { Imported, Declined, Refused };

// Imports fileName from the program folder into the views: a missing file or a table of 199 views or more is
// refused before anything is read, a view of the same name is replaced only when ask answers IDYES. target is
// then the view's number; message holds what to tell the user when the import was refused.
ViewPresetResult ImportViewPreset(COrderViews& views, const char* fileName, int& target,
                                  const std::function<int(const CString& question)>& ask, CString& message);
