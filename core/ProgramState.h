// The program-wide state as one whole: back to the state of a freshly started
// program, with the resets that the libraries above the core hand in.
#pragma once

// Resets every global and cache of the linked libraries to the state of a
// freshly started program (every test starts from it). Function tables and
// windows that a program installs at start-up stay as they are.
void ResetProgramState();

// A library above the core hands in the reset of the state it owns, from a
// file-scope initializer in the file that holds that state, so the reset is
// there whenever the state is linked in. Gives true, for that initializer.
bool RegisterProgramStateReset(void (*reset)());
