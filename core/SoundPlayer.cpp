// Playing a sound file through the desktop's command-line sound player.
#include "core/SoundPlayer.h"

#include "core/ExternalPrograms.h"
#include "core/Log.h"
#include "platform/File.h"
#include "platform/Process.h"

const char* const kSoundPlayers[3] = {"paplay", "pw-play", "aplay"};

bool PlaySoundFile(const CString& path) {
    CString line;
    if (!PathFileExists(path)) {
        line.Format("The sound %s cannot be played: the file is missing", path.GetString());
        theLog.AppendLogLine(line, false, false);
        return false;
    }
    for (const char* player : kSoundPlayers) {
        const CString program = FindProgramOnPath(player);
        if (program.IsEmpty()) continue;
        CStringArray argv;
        argv.Add(program);
        argv.Add(path);
        PROCESS_INFORMATION info;
        if (!CreateProcessArgv(argv, CREATE_NO_WINDOW, nullptr, &info)) continue;
        // The player ends by itself; its handle is reaped once it has.
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return true;
    }
    line.Format("The sound %s cannot be played: no sound player (paplay, pw-play or aplay) is installed",
                path.GetString());
    theLog.AppendLogLine(line, false, false);
    return false;
}
