// Playing a sound file through the desktop's command-line sound player.
#pragma once

#include "platform/CString.h"

// The players tried in this order, each found on PATH.
extern const char* const kSoundPlayers[3];

// Starts the first installed player on the file (one argument, no shell) and returns at once; without a player
// or without the file, logs why the sound cannot be played and returns false.
bool PlaySoundFile(const CString& path);
