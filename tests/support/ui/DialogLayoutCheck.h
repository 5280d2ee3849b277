// Checks of a dialog's layout for the dialog tests: every visible control
// inside the client area, none overlapping another, and every text fitting
// its control.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Wnd.h"

// Two controls overlap only when one is a group box that holds the other whole,
// and every text fits (ExpectFittingLayout). Failures name the dialog and the step.
void ExpectSoundLayout(CWnd& dialog, const char* name, const char* step);
// Pictures the window into folder/name.png, checks its layout (ExpectSoundLayout)
// as designed, then grown by the given client pixels.
void PictureAndGrow(CWnd& window, const char* folder, const char* name, int growWidth = 100, int growHeight = 100);

// What does not fit, one line a fault naming the control: a caption wider than
// its button, box or group (a one-line static that elides may be cut), a
// wrapping static whose lines leave it, a group's frame or title crossing
// another control, a list column narrower than its heading. Measured in each
// control's own font, by the style that draws it.
std::vector<std::string> LayoutFitFaults(CWnd& dialog);
// The faults of LayoutFitFaults as failures naming the dialog and the step.
void ExpectFittingLayout(CWnd& dialog, const char* name, const char* step);

// Opens the template as a plain dialog offscreen at its designed size, pictures
// it into folder/fit-ID.png, grows a resizable one, and gives the faults of
// LayoutFitFaults at both sizes, each after the template's id.
std::vector<std::string> TemplateFitFaults(UINT templateId, const char* pictureFolder);
