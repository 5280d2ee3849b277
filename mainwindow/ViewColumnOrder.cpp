// CheckViewColumnOrder: the column order map of a view and its check.
#include "mainwindow/ViewColumnOrder.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/ViewField.h"
#include "mainwindow/OrderViews.h"
#include "platform/File.h"
#include "platform/Window.h"
#include "views/FieldNameList.h"

// Builds a map from column slot to field index for one view and turns faults in the stored
// positions into messages. One pass puts fields with position p in slot p - 1 and gives those with
// position 0 the slots from the end downwards. The filled slots then become m_arrColumnOrder, and
// the placeholders' field id list is rebuilt. The offer to restore the backup comes last, so
// answering No still leaves a rebuilt order to work with.
bool CheckViewColumnOrder(COrderViews& views, int view, bool ask) {
    bool problem = false;
    try {
        g_nErrorCode = -113300;
        const int count = views.m_arrFields.GetSize();
        std::vector<int> map(static_cast<size_t>(count), -1);
        // Later faults are mostly consequences of the first, so just the first one is shown;
        // problem is set even when ask is false.
        auto report = [&](const CString& text) {
            if (!problem && ask) theLog.ShowAndLog(text, "Tarvello Order Processing", MB_OK);
            problem = true;
        };
        if (view >= 0 && view < kMaxFieldViews) {
            // Example with five fields at positions 2, 0, 1, 0, 0: the map becomes 2, 0, 4, 3, 1,
            // the three fields without a position taking slots 4, 3 and 2 in turn.
            int freeSlot = count - 1;
            for (int i = 0; i < count; ++i) {
                const long p = views.m_arrFields[i]->m_nOrder[view];
                CString text;
                // This range test must come first, because p - 1 is used as an index into map
                // below.
                if (p > count || p < 0) {
                    text.Format("There is a gap in the allocated IDs %d", static_cast<int>(p));
                    report(text);
                } else if (p > 0 && map[static_cast<size_t>(p - 1)] >= 0) {
                    text.Format("There are at least 2 items with an Order number of %d", static_cast<int>(p));
                    report(text);
                } else if (p > 0) {
                    map[static_cast<size_t>(p - 1)] = i;
                } else if (freeSlot >= 0) {
                    if (map[static_cast<size_t>(freeSlot)] >= 0) {
                        text.Format(
                            "There is a problem with the order sequence.\nOrder value of %d is already used by %d",
                            freeSlot, map[static_cast<size_t>(freeSlot)]);
                        report(text);
                    } else {
                        map[static_cast<size_t>(freeSlot)] = i;
                    }
                    --freeSlot;
                }
            }
        }
        // For a view number out of range the map is still all -1, so the column order ends up
        // empty.
        views.m_arrColumnOrder.RemoveAll();
        for (int entry : map)
            if (entry >= 0) views.m_arrColumnOrder.Add(static_cast<UINT>(entry));
        if (view >= 0 && view < kMaxFieldViews) BuildViewFieldIdList(view, views.m_arrFields);
        if (!problem || !ask) return false;
        if (AfxMessageBox("Do you want to use the previously saved views (to resolve the problem)?\n\nThis will "
                          "automatically close Tarvello Order Processing.",
                          MB_YESNO | MB_ICONERROR) != IDYES)
            return false;
        // FALSE lets the copy replace the existing user file.
        CopyFile(GetProgramFilePath(TVLO_USER_FIELDS_BACKUP), GetProgramFilePath(TVLO_USER_FIELDS_FILE), FALSE);
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
