// Shared set-up of the window tests: offscreen platform, no hooks left over.
#pragma once

#include <cstdlib>
#include <functional>

#include "TestSupport.h"
#include "platform/Collections.h"
#include "platform/ui/UiApp.h"

// The window set-up over a fixture that gives the test its program folder.
template <class Base>
class UiTestOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        EnsureUiApplication();
        // A fixture below may have recorded boxes in a test before: the window layer shows them again.
        InstallWindowMessageBoxes();
        ClearUiTestHooks();
    }
    void TearDown() override {
        ClearUiTestHooks();
        PumpMessages();
        Base::TearDown();
    }
};

// The widget layer's own tests, below the program's state.
using WidgetTest = UiTestOn<ProgramFolderTest>;

// Answers every message box of the window layer and records its text; the
// answer is answer(type) when given, else IDOK.
inline void RecordMessageBoxTexts(CStringArray& texts, std::function<int(UINT type)> answer = nullptr) {
    SetMessageBoxHook([&texts, answer](const CString& text, const CString&, UINT type) {
        texts.Add(text);
        return answer ? answer(type) : IDOK;
    });
}
