// The screen's resolution, as pictures shown at their natural size need it.
#pragma once

// Pixels per inch of the primary screen across (horizontal) or down; 96 without a screen.
int GetScreenPixelsPerInch(bool horizontal);
