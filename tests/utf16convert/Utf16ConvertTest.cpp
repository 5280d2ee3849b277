// Runs the built converter as a process on real files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {

// Mark of UTF-8. The conversion tests expect it in front of the output whether or not the input
// had a mark, so an empty input still gives these three bytes.
const std::string kMark = "\xEF\xBB\xBF";

// UTF-16 LE bytes of the given units.
std::string Units(const std::u16string& text) {
    // The low byte goes first: U+00A3 becomes A3 00. Shifting keeps the result the same on a
    // machine of either byte order. A character outside the 16-bit range is two units, so four
    // bytes.
    std::string bytes;
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

// Mark of UTF-16 little-endian. Several inputs leave it off, and the converter then has to
// recognise the encoding from the text itself.
const std::string kLE = "\xFF\xFE";

// Runs the converter with the given arguments; gives what it printed.
std::string RunProgram(const std::vector<CString>& args, const CString& folder) {
    CStringArray argv;
    for (const CString& a : args) argv.Add(a);
    // The name is appended directly, so the folder must end in a separator. The log is deleted
    // again below, otherwise OtherFiles would report it.
    CString printed = folder + "printed.log";
    // Runs that convert nothing, such as those with a missing input or a wrong argument count,
    // come through here too, so a result of 0 is expected of them as well.
    EXPECT_EQ(RunTool(argv, printed), 0);
    std::string text = ReadWholeFile(printed);
    DeleteFile(printed);
    return text;
}

// Writes the input, runs the converter on it and reads the result back. The file names are fixed,
// so calls sharing a folder replace each other's files.
std::string Convert(const TempFolder& dir, const std::string& input, std::string* printed = nullptr) {
    WriteWholeFile(dir.File("in.txt"), input);
    std::string p = RunProgram({BuiltProgram("VN_UTF16ToUTF8"), dir.File("in.txt"), dir.File("in.txt4")}, dir.Path());
    if (printed) *printed = p;
    return ReadWholeFile(dir.File("in.txt4"));
}

// Names in a folder, apart from the given ones.
std::vector<std::string> OtherFiles(const CString& folder, const std::vector<std::string>& known) {
    std::vector<std::string> others;
    CFileFind find;
    BOOL more = find.FindFile(folder + "*");
    while (more) {
        // FindNextFile has to run before the name can be read. It returns FALSE on the last entry,
        // whose details are still valid, so the body handles that entry before the loop ends.
        more = find.FindNextFile();
        std::string name = find.GetFileName().str();
        if (find.IsDots()) continue;
        bool isKnown = false;
        for (const auto& k : known) isKnown = isKnown || k == name;
        if (!isKnown) others.push_back(name);
    }
    return others;
}

struct Case {
    const char* name;
    std::string input;
    std::string output;  // after the mark
};

// Line ends come out as CR LF without doubling: a bare LF gains a CR, CR LF stays, a lone CR
// stays, and "d\r\r\n" is unchanged because its LF already has a CR before it.
TEST(Utf16Convert, ConvertsByteExact) {
    // Literals are split after some escapes because a hex escape takes in all hex digits that
    // follow: "\xA3" and "5.00" in one literal would be read as a longer number. Each broken
    // sequence gives one replacement character: in the bad UTF-8 case FF gives one, C3 gives one
    // with the "(" after it kept, and the cut-off E2 82 gives one for both bytes.
    const std::vector<Case> cases = {
        {"utf16 with mark", kLE + Units(u"Ab\u00A3\r\nx"), "Ab\xC2\xA3\r\nx"},
        {"utf16 without mark", Units(u"Order,Total\r\n1,\u00A35.00\r\n"),
         "Order,Total\r\n1,\xC2\xA3"
         "5.00\r\n"},
        {"utf8 with mark", kMark + "a\xC2\xA3\nb\r\nc", "a\xC2\xA3\r\nb\r\nc"},
        {"pound once", kLE + Units(u"\u00A3"), "\xC2\xA3"},
        {"bare LF and CR LF", kLE + Units(u"a\nb\r\nc\n\nd\r\r\n"), "a\r\nb\r\nc\r\n\r\nd\r\r\n"},
        {"lone CR kept", Units(u"a\rb"), "a\rb"},
        {"empty", "", ""},
        {"only the mark", kLE, ""},
        {"NUL ends the text", kLE + Units(std::u16string(u"ab\0cd", 5)), "ab"},
        {"utf8 NUL ends the text", kMark + std::string("ab\0cd", 5), "ab"},
        {"surrogate pair", Units(u"\U0001F600!"), "\xF0\x9F\x98\x80!"},
        {"unpaired surrogates", Units(std::u16string{0xD83D, u'a', 0xDE00, 0xD800}),
         "\xEF\xBF\xBD"
         "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"odd last byte dropped", Units(u"ab") + "c", "ab"},
        {"bad utf8 replaced", kMark + "a\xFF\xC3(\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD"},
        {"tabs and text", Units(u"a\tb\u20AC\u0416"), "a\tb\xE2\x82\xAC\xD0\x96"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(dir, c.input), kMark + c.output) << c.name;
    }
}

// The whole printed text is compared, so an extra line, another order or a missing last line end
// fails. The middle lines name the input, the last one the output.
TEST(Utf16Convert, PrintsTheFourProgressLines) {
    TempFolder dir;
    std::string printed;
    Convert(dir, kLE + Units(u"x"), &printed);
    CString in = dir.File("in.txt"), out = dir.File("in.txt4");
    EXPECT_EQ(printed, std::string("Converting " + in + " to " + out + "\n" + in + " found\n" + in + " converted\n" +
                                   out + " saved\n"));
}

TEST(Utf16Convert, ConvertsLongInputWhole) {
    TempFolder dir;
    std::u16string text;
    std::string expected;
    // Each line carries its own number, so a block lost, repeated or swapped shows in the
    // comparison. The text reaches 200000 units, which is 400000 bytes of UTF-16.
    for (int i = 0; text.size() < 200000; ++i) {
        std::string line = "#" + std::to_string(i) + ",Widget,";
        for (char ch : line) text += static_cast<char16_t>(ch);
        text +=
            u"\u00A3"
            u"9.99\r\n";
        expected += line +
                    "\xC2\xA3"
                    "9.99\r\n";
    }
    ASSERT_GE(text.size(), 200000u);
    std::string out = Convert(dir, kLE + Units(text));
    EXPECT_EQ(out.size(), kMark.size() + expected.size());
    // Compared inside EXPECT_TRUE so that a failure does not print both long texts; the size check
    // above gives the first hint.
    EXPECT_TRUE(out == kMark + expected);
}

// Several megabytes of line ends, pound signs and surrogate pairs, shifted by
// every offset, so that reads end inside each of them somewhere.
TEST(Utf16Convert, CharactersCutBetweenReadsComeOutWhole) {
    TempFolder dir;
    // One group is 8 bytes in UTF-8 (2 for the line end, 2 for the pound sign, 4 for the pair) and
    // 5 units, or 10 bytes, in UTF-16. The 300000 groups make 2.4 MB and 3 MB.
    const std::string group8 = "\r\n\xC2\xA3\xF0\x9F\x98\x80";
    const std::u16string group16 = u"\r\n\u00A3\U0001F600";
    for (int shift = 0; shift < 8; ++shift) {
        std::string pad(static_cast<size_t>(shift), 'a');
        std::string body = pad, utf8 = kMark + pad;
        std::u16string text(pad.begin(), pad.end());
        for (int i = 0; i < 300000; ++i) {
            body += group8;
            utf8 += group8;
            text += group16;
        }
        EXPECT_TRUE(Convert(dir, utf8) == kMark + body) << "utf8, shift " << shift;
        // The UTF-16 group repeats after 5 units, so a shift of 5 would line up like a shift of 0.
        if (shift < 5) {
            EXPECT_TRUE(Convert(dir, kLE + Units(text)) == kMark + body) << "utf16, shift " << shift;
        }
    }
}

// Most inputs are small order files, so starting the converter costs more
// than converting: it loads none of the libraries of the window layer.
TEST(Utf16Convert, LoadsNoWindowLibraries) {
    TempFolder dir;
    std::string loaded;
    {
        // The inner block ends the setting right after this run, so later programs are started
        // normally.
        ScopedEnv trace("LD_TRACE_LOADED_OBJECTS", "1");  // the loader lists the libraries instead of running
        loaded = RunProgram({BuiltProgram("VN_UTF16ToUTF8")}, dir.Path());
    }
    // Proves that a listing was made; with an empty text the checks for absent libraries below
    // would pass without testing anything.
    ASSERT_NE(loaded.find("libc.so"), std::string::npos) << loaded;
    for (const char* library : {"libQt6", "libcurl", "libodbc"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " in\n" << loaded;
}

TEST(Utf16Convert, WrongArgumentCountTouchesNothing) {
    TempFolder dir;
    WriteWholeFile(dir.File("in.txt"), kLE + Units(u"x"));
    CString prog = BuiltProgram("VN_UTF16ToUTF8");
    // Exactly two arguments are accepted. With one or three the converter prints nothing, not even
    // the "Converting" line.
    EXPECT_EQ(RunProgram({prog, dir.File("in.txt")}, dir.Path()), "");
    EXPECT_EQ(RunProgram({prog, dir.File("in.txt"), dir.File("out.txt"), dir.File("more.txt")}, dir.Path()), "");
    EXPECT_EQ(OtherFiles(dir.Path(), {"in.txt"}), std::vector<std::string>{});
    EXPECT_EQ(ReadWholeFile(dir.File("in.txt")), kLE + Units(u"x"));
}

TEST(Utf16Convert, ReplacesAnExistingOutput) {
    TempFolder dir;
    // The old output is far longer than the 6 new bytes, so a file overwritten without being cut
    // would show a tail of z.
    WriteWholeFile(dir.File("in.txt4"), std::string(5000, 'z'));
    EXPECT_EQ(Convert(dir, Units(u"new")), kMark + "new");
}

TEST(Utf16Convert, OtherMarksGiveNoOutput) {
    // The lengths are given because the bytes contain NUL, where a plain literal would end. The
    // UTF-32 little-endian mark starts with FF FE like the UTF-16 one, so only the two zero bytes
    // after it tell them apart.
    const std::vector<Case> cases = {
        {"utf16 big-endian", std::string("\xFE\xFF\0a", 4), ""},
        {"utf32 little-endian", std::string("\xFF\xFE\0\0a\0\0\0", 8), ""},
        {"utf32 big-endian", std::string("\0\0\xFE\xFF\0\0\0a", 8), ""},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        Convert(dir, c.input);
        EXPECT_FALSE(PathFileExists(dir.File("in.txt4"))) << c.name;
        EXPECT_EQ(OtherFiles(dir.Path(), {"in.txt"}), std::vector<std::string>{}) << c.name;
    }
}

TEST(Utf16Convert, MissingInputOrOutputFolderGivesNoOutput) {
    TempFolder dir;
    CString prog = BuiltProgram("VN_UTF16ToUTF8");
    std::string printed = RunProgram({prog, dir.File("missing.txt"), dir.File("out.txt")}, dir.Path());
    // Without an input the run stops after its first line: no "found" follows.
    EXPECT_EQ(printed, std::string("Converting " + dir.File("missing.txt") + " to " + dir.File("out.txt") + "\n"));
    WriteWholeFile(dir.File("in.txt"), Units(u"x"));
    RunProgram({prog, dir.File("in.txt"), dir.File("nofolder/out.txt")}, dir.Path());
    EXPECT_FALSE(PathFileExists(dir.File("nofolder")));
    EXPECT_EQ(ReadWholeFile(dir.File("in.txt")), Units(u"x"));
}

// Writing fails part way (the file size limit is lower than the output):
// the old output stays and no temporary file is left.
TEST(Utf16Convert, FailedWriteLeavesNothingBehind) {
    TempFolder dir;
    WriteWholeFile(dir.File("in.txt"), kLE + Units(std::u16string(600000, u'x')));
    WriteWholeFile(dir.File("out.txt"), "old");
    // The shell takes the argument after the script as $0, so exec starts the converter with the
    // two paths. Ignoring XFSZ, which lasts across exec, makes the write past the limit return an
    // error instead of killing the process.
    RunProgram({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" \"$@\"", BuiltProgram("VN_UTF16ToUTF8"),
                dir.File("in.txt"), dir.File("out.txt")},
               dir.Path());
    EXPECT_EQ(ReadWholeFile(dir.File("out.txt")), "old");
    EXPECT_EQ(OtherFiles(dir.Path(), {"in.txt", "out.txt"}), std::vector<std::string>{});
}

TEST(Utf16Convert, UnwritableOutputFolderLeavesNothingBehind) {
    TempFolder dir;
    CString locked = dir.File("locked");
    ASSERT_TRUE(CreateDirectory(locked));
    WriteWholeFile(dir.File("in.txt"), Units(u"x"));
    RunProgram({"/bin/chmod", "0555", locked}, dir.Path());
    std::vector<CString> command = {BuiltProgram("VN_UTF16ToUTF8"), dir.File("in.txt"), locked + "/out.txt"};
    // Finds out whether the permission bits hold for this user: if the probe file appears, they do
    // not.
    WriteWholeFile(locked + "/probe", "p");
    if (PathFileExists(locked + "/probe")) {
        // Privileged (root writes into read-only folders): run the converter as nobody.
        DeleteFile(locked + "/probe");
        if (!PathFileExists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv to drop the rights";
        // The user with id 65534 must be able to enter the test folder and read the input, or the
        // run would fail before it reaches the output.
        RunProgram({"/bin/chmod", "0755", dir.Path()}, dir.Path());
        RunProgram({"/bin/chmod", "0644", dir.File("in.txt")}, dir.Path());
        command.insert(command.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    std::string printed = RunProgram(command, dir.Path());
    // Shows that the run got past its input, so the empty folder below comes from the failed
    // output.
    EXPECT_NE(printed.find(dir.File("in.txt") + " found"), std::string::npos) << printed;  // the input was read
    EXPECT_EQ(OtherFiles(locked + "/", {}), std::vector<std::string>{});
    RunProgram({"/bin/chmod", "0755", locked}, dir.Path());
}

}  // namespace
