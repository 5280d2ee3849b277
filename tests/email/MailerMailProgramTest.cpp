// CMailer handing messages to the desktop's mail program (a stand-in
// xdg-email): arguments, limits, exit codes and readiness.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeTools.h"
#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "email/Mailer.h"
#include "platform/File.h"

namespace {

// Sends messages through CMailer to a fake xdg-email script and checks what reached it. The script
// records its arguments in one file and takes its exit code from another, so a test can steer the
// outcome and then read the exact command line. Send's result and the e-mail log are checked
// beside that. Reading the recorded arguments also deletes them, so each reading covers only the
// runs since the last one.
class MailerMailProgramTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        // The mailer counts as not ready without a display, so one is named here for the length of
        // the test.
        m_display = std::make_unique<ScopedEnv>("DISPLAY", ":99");
        // Logging goes to file because the tests look for messages in the log files.
        theLog.SetLogToFile(1);
        // Each argument, NUL-terminated; the exit code from the file "exit" when it is there.
        m_tools.Add("xdg-email", "out=\"" + std::string(m_tools.File("args")) +
                                     "\"\n: > \"$out.tmp\"\nfor a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.tmp\"; "
                                     "done\nmv \"$out.tmp\" \"$out\"\n"
                                     "[ -f \"" +
                                     std::string(m_tools.File("exit")) + "\" ] && exit $(cat \"" +
                                     std::string(m_tools.File("exit")) + "\")\nexit 0\n");
    }
    void TearDown() override {
        // Restores DISPLAY before the base tear-down, the reverse of the order in SetUp.
        m_display.reset();
        ProgramStateTest::TearDown();
    }
    static CMailerSettings Settings() {
        CMailerSettings s;
        // Type 0 is the one that hands messages to the mail program.
        s.mailType = 0;
        return s;
    }
    std::vector<std::string> Arguments() {
        std::vector<std::string> args;
        const std::string text = ReadWholeFile(m_tools.File("args"));
        size_t at = 0;
        // Each NUL closes one argument, so "a", NUL, "b", NUL gives two entries. Empty arguments
        // and line breaks inside an argument survive, which splitting by lines would lose.
        for (size_t end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
            args.push_back(text.substr(at, end - at));
        // Deletes the record so that the next call cannot see an old run. When the script was not
        // started there is no file, and the result is empty.
        std::filesystem::remove(m_tools.File("args").GetString());
        return args;
    }
    static std::string EmailLog() {
        std::string text;
        // Joins the files in the program folder whose names start with "EmailLog". The order of a
        // directory listing is not fixed, so the tests search the text rather than compare it
        // whole.
        for (const auto& entry : std::filesystem::directory_iterator(GetProgramFilePath("").GetString()))
            if (entry.path().filename().string().rfind("EmailLog", 0) == 0) text += ReadWholeFile(entry.path().c_str());
        return text;
    }
    CFakeTools m_tools;
    std::unique_ptr<ScopedEnv> m_display;
};

TEST_F(MailerMailProgramTest, EveryValueIsOneArgument) {
    const CString attachment = GetProgramFilePath("Order $(x).pdf");
    WriteWholeFile(attachment, "%PDF");
    CMailer mailer(Settings());
    ASSERT_TRUE(mailer.IsReady());
    CMailMessage m;
    // The semicolon separates two recipients, who must arrive as two arguments behind all options.
    // The values are full of characters that a shell would act on, and each must come through
    // unchanged.
    m.to = "$(touch pwned)@example.com; \"O'Brien\" <ob@example.com>";
    m.cc = "cc@example.com";
    m.bcc = "`id`@example.com";
    m.subject = "Order; $(x) \"quoted\" 'single'";
    m.body = "Line 1\nLine 2; $(x)";
    m.attachments = attachment;
    EXPECT_EQ(mailer.Send(m), MAILER_SENT);
    const std::vector<std::string> expected = {"--utf8",
                                               "--cc",
                                               "cc@example.com",
                                               "--bcc",
                                               "`id`@example.com",
                                               "--subject",
                                               "Order; $(x) \"quoted\" 'single'",
                                               "--body",
                                               "Line 1\nLine 2; $(x)",
                                               "--attach",
                                               std::string(attachment),
                                               "$(touch pwned)@example.com",
                                               "\"O'Brien\" <ob@example.com>"};
    EXPECT_EQ(Arguments(), expected);
    // This file would exist if a shell had carried out the command inside the recipient's address.
    EXPECT_FALSE(PathFileExists("pwned"));
    EXPECT_NE(EmailLog().find("Handed to the mail program: Order; $(x) \"quoted\" 'single' to $(touch pwned)"),
              std::string::npos)
        << EmailLog();
}

TEST_F(MailerMailProgramTest, ExitCodesAndLimits) {
    CMailer mailer(Settings());
    CMailMessage m;
    m.to = "a@example.com";
    m.subject = "s";
    // The script now exits with 3. That makes Send report a refusal, and the code appears in the
    // log as 0X3.
    WriteWholeFile(m_tools.File("exit"), "3");
    EXPECT_EQ(mailer.Send(m), MAILER_REFUSED);
    EXPECT_NE(EmailLog().find("Sent s-Can't send message (0X3) to a@example.com. Error(-5)"), std::string::npos)
        << EmailLog();
    // Without the file the script exits with 0 again.
    std::filesystem::remove(m_tools.File("exit").GetString());
    // Called only to delete the record of the refused run; otherwise the check below for no
    // arguments would find it.
    Arguments();

    // 100 recipients, 20 attachments: the mail program is not started.
    CMailMessage many = m;
    // One recipient is there already and 99 are added, which makes 100.
    for (int i = 1; i < 100; ++i) many.to.AppendFormat(";r%d@example.com", i);
    EXPECT_EQ(mailer.Send(many), MAILER_TOO_MANY_RECIPIENTS);
    CMailMessage files = m;
    for (int i = 0; i < 20; ++i) {
        CString path;
        path.Format("%s/file%02d.txt", (const char*)GetProgramFilePath("files"), i);
        CreateFolderPath(path, true);
        WriteWholeFile(path, "x");
    }
    // The leading "!" names a folder whose files are attached, so this one entry counts as 20
    // attachments.
    files.attachments = "!" + GetProgramFilePath("files");
    EXPECT_EQ(mailer.Send(files), MAILER_TOO_MANY_ATTACHMENTS);
    EXPECT_TRUE(Arguments().empty());
    // Starts again from the single recipient and adds 98, which makes 99, the highest number that
    // passes.
    many.to = m.to;
    for (int i = 1; i < 99; ++i) many.to.AppendFormat(";r%d@example.com", i);
    EXPECT_EQ(mailer.Send(many), MAILER_SENT) << "99 recipients pass";
    // The five are --utf8, --subject with its value and --body with its value, which is empty here
    // but still an argument. The 99 recipients follow.
    EXPECT_EQ(Arguments().size(), 5u + 99u);
    // Recipients are passed without an option in front, so one that starts with a dash would be
    // read as an option. It is refused instead.
    m.to = "-x@example.com";
    EXPECT_EQ(mailer.Send(m), MAILER_RECIPIENT_UNKNOWN) << "no option from a name";
}

TEST_F(MailerMailProgramTest, NotReadyWithoutTheProgramOrADisplay) {
    {
        // Both variables are emptied for this block only. When it ends, the fixture's display is
        // back, so in the part below the program alone is missing.
        ScopedEnv noDisplay("DISPLAY", "");
        ScopedEnv noWayland("WAYLAND_DISPLAY", "");
        CMailer mailer(Settings());
        EXPECT_FALSE(mailer.IsReady());
    }
    TempFolder empty;
    // With an empty folder as the whole search path, xdg-email cannot be found.
    ScopedEnv path("PATH", empty.Path());
    CMailer mailer(Settings());
    EXPECT_FALSE(mailer.IsReady());
    CMailMessage m;
    m.to = "a@example.com";
    m.subject = "s";
    // Send checks readiness itself and logs the failure with -10, so a caller that did not ask
    // IsReady still gets a result. The missing program is named in the general log, not in the
    // e-mail log.
    EXPECT_EQ(mailer.Send(m), MAILER_NOT_READY);
    EXPECT_NE(EmailLog().find("Sent s to a@example.com. Error(-10)"), std::string::npos);
    EXPECT_NE(ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)).find("Can't find xdg-email (MAPI32.DLL)"),
              std::string::npos);
}

}  // namespace
