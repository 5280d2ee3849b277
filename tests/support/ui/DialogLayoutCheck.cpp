// The layout check of the dialog tests.
#include "tests/support/ui/DialogLayoutCheck.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Window.h"
#include "platform/ui/DialogTemplate.h"

namespace {

struct Placed {
    int id;
    CRect rect;
    bool groupBox;
};

// The visible controls of a dialog, in its client coordinates.
std::vector<Placed> VisibleControls(CWnd& dialog) {
    std::vector<Placed> out;
    for (HWND h : GetChildWindows(dialog.m_hWnd)) {
        CWnd* control = CWnd::FromHandle(h);
        if (!control || !control->IsWindowVisible()) continue;
        CRect r;
        control->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        const bool group =
            control->GetControlClass() == WC_BUTTON && (control->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
        out.push_back({control->GetDlgCtrlID(), r, group});
    }
    return out;
}

bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void ExpectSoundLayout(CWnd& dialog, const char* name, const char* step) {
    CRect client;
    dialog.GetClientRect(&client);
    const std::vector<Placed> controls = VisibleControls(dialog);
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        EXPECT_TRUE(Inside(a.rect, client)) << name << " " << step << ": control " << a.id << " leaves the dialog";
        EXPECT_GT(a.rect.Width(), 0) << name << " " << step << ": control " << a.id;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& b = controls[j];
            const bool apart = a.rect.right <= b.rect.left || b.rect.right <= a.rect.left ||
                               a.rect.bottom <= b.rect.top || b.rect.bottom <= a.rect.top;
            if (apart) continue;
            const bool held = (a.groupBox && Inside(b.rect, a.rect)) || (b.groupBox && Inside(a.rect, b.rect));
            EXPECT_TRUE(held) << name << " " << step << ": controls " << a.id << " and " << b.id << " overlap";
        }
    }
}
