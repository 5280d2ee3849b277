// The window layer's style: the toolkit's own look with the Windows dialog
// metrics the templates were laid out for.
#pragma once

// Installed once, when the layer starts the toolkit. A group box's frame starts
// half its title's height below its top, the title drawn over the line, so the
// first control of a template clears it; check boxes and radios keep
// Windows-like indicators and spacing.
void InstallUiStyle();
