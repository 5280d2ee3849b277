// The start-up duties that every program runs before its own work.
#pragma once

enum class ProgramKind {
    Console,  // no windows: numbers and the product generation only
    Desktop,  // the window layer and every window a library installs
};

void StartProgram(ProgramKind kind);
// StartProgram(ProgramKind::Console), in a file of its own: a program without
// windows that calls it links none of the window layer and starts faster.
void StartConsoleProgram();
// Answers the browser "Version" of HKEY_LOCAL_MACHINE as 11 (once; StartProgram calls it).
void InstallBrowserVersion();
// Without a display a batch run (switch B) goes offscreen and true comes back;
// any other run prints the message and gets false (the program then ends with 1).
bool PrepareDisplay(int argc, char** argv, const char* noDisplayMessage);
