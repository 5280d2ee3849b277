// The page of the main window's options sheet that was active last, so the
// next sheet opens on it.
#pragma once

// Set by each page as it becomes active; 0 at start.
extern int g_nOptionsLastActivePage;
// The same for the two-page "Courier &Setup..." sheet (0 shipping, 1 couriers).
extern int g_nCourierSetupLastActivePage;
