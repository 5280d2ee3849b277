// A dialog of a command pictured as it opens, then made larger and pictured
// again, into the tests' picture folder.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/Wnd.h"
#include "tests/support/ui/UiTestDriver.h"

inline void PictureAndResize(CWnd* dialog, const char* name) {
    const CString folder = CString(TVLO_TEST_OUTPUT_DIR) + "/";
    EXPECT_TRUE(SaveWindowImage(dialog, folder + name + ".png"));
    CRect rc;
    dialog->GetClientRect(&rc);
    ResizeWindowClient(dialog, rc.Width() + 150, rc.Height() + 80);
    EXPECT_TRUE(SaveWindowImage(dialog, folder + name + "-larger.png"));
}
