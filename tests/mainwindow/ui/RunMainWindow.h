// QW_TVLO's start-up run in the test process with its main window driven by the test, then closed.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "mainwindow/ui/PellorisApp.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/UiApp.h"

// Runs the program's start-up with drive called on its main window, which is then closed; others, when given,
// gets every other modal dialog.
inline void RunMainWindow(const std::function<void(CPellorisDlg&)>& drive,
                          const std::function<void(CDialog&)>& others = nullptr) {
    bool driven = false;
    SetModalDialogHook([&](CDialog& dialog) {
        auto* window = dynamic_cast<CPellorisDlg*>(&dialog);
        if (!window && others) others(dialog);
        if (!window || driven) return;
        driven = true;
        drive(*window);
        window->SendMessage(WM_CLOSE);
    });
    CPellorisApp app;
    CStringArray args;
    EXPECT_FALSE(app.InitInstance(args));
    EXPECT_TRUE(driven);
}
