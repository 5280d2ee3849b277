// One start of QW_TVLO as a seller starts it, in a process of its own: the
// window opened offscreen on the current site, timed, and what it lists written out.
#pragma once

#include <string>

// Starts the program and opens its main window; with refreshes, ten refreshes
// follow and the rows are written too. The figures go to runFile; 0 on success.
int RunWindowStart(const std::string& runFile, bool refreshes);
