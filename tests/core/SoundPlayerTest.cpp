// Playing a sound: the first installed player of the list gets the file as one argument; without a player or
// without the file the log says why nothing plays.
#include <gtest/gtest.h>

#include "FakeTools.h"
#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/Log.h"
#include "core/SoundPlayer.h"
#include "platform/File.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace {

class SoundPlayerTest : public ProgramStateTest {
protected:
    // The text the stand-in player wrote, once it has; empty after five seconds.
    std::string WaitForFile(const CString& path) {
        for (int waited = 0; waited < 5000 && !PathFileExists(path); waited += 10) Sleep(10);
        Sleep(20);
        return ReadWholeFile(path);
    }
    CString LastLogLine() {
        const auto lines = m_box.Lines();
        return lines.empty() ? CString() : lines.back();
    }
    CMemoryListBox m_box;
};

TEST_F(SoundPlayerTest, TheFirstInstalledPlayerGetsTheFileAsOneArgument) {
    const CString sound = Home() + "my sounds/done $(x) 'it'.wav";
    ASSERT_TRUE(CreateDirectory(Home() + "my sounds"));
    WriteWholeFile(sound, "RIFF");
    CFakeTools tools;
    const CString aplayLog = tools.File("aplay.log"), paplayLog = tools.File("paplay.log");
    tools.Add("aplay", "printf '%s|%s' \"$#\" \"$1\" > '" + std::string(aplayLog) + "'\n");
    EXPECT_TRUE(PlaySoundFile(sound));
    EXPECT_EQ(WaitForFile(aplayLog), "1|" + std::string(sound));

    // paplay comes before aplay.
    tools.Add("paplay", "printf '%s|%s' \"$#\" \"$1\" > '" + std::string(paplayLog) + "'\n");
    DeleteFile(aplayLog);
    EXPECT_TRUE(PlaySoundFile(sound));
    EXPECT_EQ(WaitForFile(paplayLog), "1|" + std::string(sound));
    EXPECT_FALSE(PathFileExists(aplayLog));
}

TEST_F(SoundPlayerTest, WithoutPlayerOrFileNothingPlaysAndTheLogSaysWhy) {
    TempFolder empty;
    ScopedEnv path("PATH", empty.Path());
    theLog.SetListBox(m_box.GetSafeHwnd());
    const CString sound = Home() + "done.wav";
    WriteWholeFile(sound, "RIFF");
    EXPECT_FALSE(PlaySoundFile(sound));
    CString line = LastLogLine();
    EXPECT_NE(line.Find("cannot be played: no sound player (paplay, pw-play or aplay) is installed"), -1) << line;
    EXPECT_FALSE(PlaySoundFile(Home() + "missing.wav"));
    line = LastLogLine();
    EXPECT_NE(line.Find("missing.wav cannot be played: the file is missing"), -1) << line;
    theLog.SetListBox(nullptr);
}

}  // namespace
