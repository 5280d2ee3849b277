// The program that opens a kind of file the program has written: the choice remembered per kind under
// "\Programs To Run", the "don't ask again" entry among the assistant messages, and the opening itself.
#pragma once

#include "platform/CString.h"
#include "platform/Types.h"

enum : int { PROGRAM_TO_RUN_DEFAULT = 0, PROGRAM_TO_RUN_OTHER = 1 };
// How long the opening waits for the started program, in seconds (it is not stopped afterwards).
enum : int { PROGRAM_TO_RUN_WAIT_SECONDS = 1800 };
// The desktop's opener of a file with its associated program.
#define PROGRAM_TO_RUN_OPENER "xdg-open"

struct ProgramToRun {
    CString Program;                 // the other program's path
    int How = PROGRAM_TO_RUN_OTHER;  // PROGRAM_TO_RUN_DEFAULT or PROGRAM_TO_RUN_OTHER
    bool DontAsk = false;            // open at once with this choice, without asking
};

// The stored choice of a kind of file; the other program with the default program when nothing is stored.
ProgramToRun ReadProgramToRun(const char* kind, const char* defaultProgram);
// Stores the program path under the kind and the choice under the kind + "How".
void StoreProgramToRunChoice(const char* kind, const ProgramToRun& choice);
// Stores the assistant message entry of the kind, switched off ("<|>" before it) when the user is not to be asked.
void StoreProgramToRunDontAsk(const char* kind, bool dontAsk);
// The assistant message text of a kind: "Select a program to run to open files [kind]".
CString ProgramToRunMessageText(const char* kind);

// The desktop's text editor as a command line with the switch that keeps it running until its window closes
// (without it a second start hands the file to the running editor and returns at once), else one without such a
// switch; the opener when none is on PATH. The program to propose where the file is read back after the edit.
CString DesktopTextEditor();

// Opens the file: the other program with the file as its last argument when the choice is the other program and
// a program is given (a path of a file, else a command line split into its arguments), else the file's associated
// program. Waits for the started program (repainting the window)
// up to PROGRAM_TO_RUN_WAIT_SECONDS. A program that cannot start gives "Unable to run Program", a file the
// desktop cannot open "Unable to find a program to open the file"; false then.
bool OpenFileWithProgramToRun(HWND window, const char* file, const ProgramToRun& choice);
