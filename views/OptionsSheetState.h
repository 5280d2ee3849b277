// The page of the main window's options sheet that was active last, so the
// next sheet opens on it.
#pragma once

// Set by each page as it becomes active; 0 at start.
extern int g_nOptionsLastActivePage;
