// The settings file: a round trip into a second program folder (every value
// type, a value larger than any fixed buffer, INI files, templates, e-mail
// templates), an archive made elsewhere restoring only known files by name,
// and a failed save keeping the old file.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "ProgramStateTest.h"
#include "commands/SettingsFile.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/ZipArchive.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

namespace {

// Each test saves from one program folder and restores into the same or another one, both reached
// through TVLO_HOME. Base SetUp prepares the first folder and its path is kept here, so a test may
// call MoveProgramFolder and still end where it began. Registry values and files both belong to
// the current folder, so a switch has to cover the two together.
class SettingsFileTest : public ProgramStateTest {
protected:
    // Makes another folder the program folder (with its own registry).
    void MoveProgramFolder(const TempFolder& folder) {
        // The open registry store belongs to the old folder, so it is closed before TVLO_HOME
        // changes. The cached folder is dropped last, so the next path lookup sees the new value.
        CloseRegistryStore();
        setenv("TVLO_HOME", folder.Path(), 1);
        ResetProgramFolderCache();
    }
    void TearDown() override {
        // The first folder is put back before the base class cleans up, even when an ASSERT ended
        // the test early. By now a TempFolder local to the test is already destroyed, so nothing
        // may go on pointing at it.
        CloseRegistryStore();
        setenv("TVLO_HOME", home, 1);
        ResetProgramFolderCache();
        ProgramStateTest::TearDown();
    }
    void SetUp() override {
        ProgramStateTest::SetUp();
        home = Home();
    }
    // Writes a value of a raw registry type through the API. The section is appended as it stands,
    // so it must be empty or start with a backslash. A failed ASSERT leaves only this function:
    // the failure is recorded, but the calling test runs on.
    static void SetValue(const char* section, const char* name, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, CString("Software\\TarvelloOrders\\TVLO") + section, 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    // Opens the key instead of creating it, so the question itself cannot make the key appear.
    // Whatever the reason for a failed open, the key counts as absent.
    static bool KeyExists(const char* path) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
    CString home;
};

TEST_F(SettingsFileTest, RoundTripIntoASecondProgramFolder) {
    CRegistryKey reg;
    // The text holds characters that also have a meaning in the dump, such as the "=" after a name
    // and the "]" that ends a section, so it comes back whole only if the dump keeps them apart.
    reg.WriteString(REG_PRODUCT_TVLO, "", "Theme", "a=b; c] \\d \"e\"");
    reg.WriteInt(REG_PRODUCT_TVLO, "\\Log", "AllBits", -1);
    // The zero byte in front would end a C string at length 0, so the blob survives only if its
    // size travels with it.
    const BYTE bytes[] = {0x00, 0xff, 0x10, 0x7f};
    reg.WriteBinary(REG_PRODUCT_TVLO, "\\Log\\Deep", "Blob", bytes, sizeof bytes);
    const std::string large(20000, 'x');
    reg.WriteString(REG_PRODUCT_TVLO, "", "Large", large.c_str());
    // Size 7 is the six characters of %HOME% plus the closing zero. This type has the number 2,
    // which the save reports in the log and leaves out.
    SetValue("", "Expand", REG_EXPAND_SZ, "%HOME%", 7);
    reg.WriteString(REG_PRODUCT_TVLO, "", "After", "still here");
    WriteWholeFile(GetProgramFilePath("QW_Countries.ini"), "[Countries]\r\nUK=44\r\n");
    ASSERT_TRUE(MakeFolders(GetProgramFilePath("Templates")));
    WriteWholeFile(GetProgramFilePath("Templates/Invoice 1.html"), "<p>inv</p>");
    ASSERT_TRUE(MakeFolders(GetProgramFilePath("Mail")));
    WriteWholeFile(GetProgramFilePath("Mail/thanks.txt"), "Thanks");
    // The registry holds the template's full path in the first folder, so a restore elsewhere has
    // to move the file and rewrite this value too.
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "MessageFile0", GetProgramFilePath("Mail/thanks.txt"));

    theLog.BeginCapture(true);
    // The test never makes "new folder", so the save has to create it.
    const CString file = Home() + "new folder/my settings.vns";
    SettingsSaveResult saved = SaveAllSettings(file);
    // The lines are copied before the capture is switched off, so the checks below do not depend
    // on what the log does with its own list afterwards.
    const CStringArray lines = *theLog.GetCapturedLines();
    theLog.BeginCapture(false);
    ASSERT_EQ(saved.code, 0) << saved.message.GetString();
    EXPECT_EQ(saved.message, "All settings have been saved to " + file);
    struct stat st {};
    ASSERT_EQ(stat(file, &st), 0);
    // The mask drops the file type bits and leaves the permissions: only the owner may read or
    // write the archive, which carries the whole registry dump.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The registry dump exists as a file only on its way into the archive, so none may stay in the
    // program folder.
    EXPECT_NE(access(GetProgramFilePath("Reg_Settings.ini"), F_OK), 0);
    int invalid = 0;
    // Find gives -1 for no match, so each line adds 1 or 0. The total must be exactly 1, because
    // "Expand" is the one value here of an unsupported type.
    for (int i = 0; i < lines.GetSize(); ++i) invalid += lines[i].Find("Invalid registry value type 2") >= 0;
    EXPECT_EQ(invalid, 1);

    TempFolder second;
    MoveProgramFolder(second);
    SettingsRestoreResult restored = RestoreAllSettings(file);
    ASSERT_EQ(restored.code, 0);
    EXPECT_TRUE(restored.registryFound);
    EXPECT_EQ(restored.message, "Importing of settings complete");
    EXPECT_EQ(restored.skipped.GetSize(), 0);
    // Made after the move, so it reads the second folder's registry, where these values can only
    // have come from the archive.
    CRegistryKey now;
    EXPECT_EQ(now.ReadString(REG_PRODUCT_TVLO, "", "Theme", ""), "a=b; c] \\d \"e\"");
    EXPECT_EQ(now.ReadString(REG_PRODUCT_TVLO, "", "Large", "").GetLength(), 20000);
    EXPECT_EQ(now.ReadString(REG_PRODUCT_TVLO, "", "After", ""), "still here");
    // The default comes back because the value was never in the dump, while "After" shows that one
    // unsupported value does not end the save.
    EXPECT_EQ(now.ReadString(REG_PRODUCT_TVLO, "", "Expand", "none"), "none");
    EXPECT_EQ(static_cast<unsigned>(now.ReadInt(REG_PRODUCT_TVLO, "\\Log", "AllBits", 0)), 0xffffffffu);
    DWORD size = 0;
    BYTE* blob = now.ReadBinary(REG_PRODUCT_TVLO, "\\Log\\Deep", "Blob", &size);
    // The size is asserted before memcmp, which would otherwise compare by a wrong length. The
    // buffer belongs to the caller and was made with new[], hence delete[].
    ASSERT_EQ(size, sizeof bytes);
    EXPECT_EQ(memcmp(blob, bytes, size), 0);
    delete[] blob;
    EXPECT_EQ(ReadWholeFile(second.File("QW_Countries.ini")), "[Countries]\r\nUK=44\r\n");
    EXPECT_EQ(ReadWholeFile(second.File("Templates/Invoice 1.html")), "<p>inv</p>");
    // The e-mail template's old path lies outside this program folder: it goes to "Templates".
    EXPECT_EQ(ReadWholeFile(second.File("Templates/thanks.txt")), "Thanks");
    // The stored path must follow the file to its new place, or it would still name the first
    // folder.
    EXPECT_EQ(now.ReadString(REG_PRODUCT_TVLO, "\\Email Templates", "MessageFile0", ""),
              second.File("Templates/thanks.txt"));
    EXPECT_NE(access(second.File("Reg_Settings.ini"), F_OK), 0);

    // Saved again in the second folder, the template (now inside it) goes back to its own path.
    WriteWholeFile(second.File("Templates/thanks.txt"), "Thanks again");
    ASSERT_EQ(SaveAllSettings(second.File("again.vns")).code, 0);
    // With the file gone, the text read below can only come from the second archive.
    unlink(second.File("Templates/thanks.txt"));
    restored = RestoreAllSettings(second.File("again.vns"));
    EXPECT_EQ(ReadWholeFile(second.File("Templates/thanks.txt")), "Thanks again");
}

TEST_F(SettingsFileTest, AnArchiveMadeElsewhereRestoresOnlyKnownFilesByName) {
    const CString zip = Home() + "windows.vns";
    // Adds one entry under a name of the test's choice, using a scratch file that is overwritten
    // on each call. The archive grows call by call. The source string is local because ZipFile
    // changes it.
    auto add = [&](const char* entry, const std::string& text) {
        CString source = Home() + "source";
        WriteWholeFile(source, text);
        ASSERT_EQ(ZipFile(source, zip, false, false, entry, true, false, nullptr), 0) << entry;
    };
    // The folder in this entry does not exist here, so the file must be recognised by the end of
    // its Windows path and placed in the current program folder.
    add("C:\\Program Files\\Tarvello\\QW_Countries.ini", "[C]\r\nUK=44\r\n");
    add("C:\\Program Files\\Tarvello\\Templates\\Packing.html", "<p>pack</p>");
    add("..\\..\\x", "outside");
    // A known file name is not enough: the ".." parts in the path make the restore skip this
    // entry.
    add("C:\\Program Files\\Tarvello\\..\\..\\QW_OrderStatus.ini", "outside");
    add("C:\\Program Files\\Tarvello\\other.dll", "binary");
    // In the dump "$" marks a string and "#" a number. TVLOX begins with the same letters as TVLO
    // but is another key, so comparing only the start of the section name would let it in.
    add("C:\\Program Files\\Tarvello\\Reg_Settings.ini",
        "[\\TVLO]\r\nTheme=$Dark\r\nCount=#7\r\n[\\TVLO\\Log]\r\nOn=#1\r\n[\\Other]\r\nBad=$1\r\n"
        "[\\TVLOX]\r\nBad=$1\r\n");

    SettingsRestoreResult r = RestoreAllSettings(zip);
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.registryFound);
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "Theme", ""), "Dark");
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "", "Count", 0), 7);
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\Log", "On", 0), 1);
    EXPECT_FALSE(KeyExists("Software\\TarvelloOrders\\Other"));
    EXPECT_FALSE(KeyExists("Software\\TarvelloOrders\\TVLOX"));
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_Countries.ini")), "[C]\r\nUK=44\r\n");
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("Templates/Packing.html")), "<p>pack</p>");
    EXPECT_NE(ReadWholeFile(GetProgramFilePath("QW_OrderStatus.ini")), "outside");
    EXPECT_NE(access(GetProgramFilePath("other.dll"), F_OK), 0);
    EXPECT_NE(ReadWholeFile(Home() + "../x"), "outside");
    EXPECT_NE(access(Home() + "x", F_OK), 0);
    // Of the six entries two are restored as files and one is the registry dump. The three skipped
    // are "x", QW_OrderStatus.ini and other.dll.
    EXPECT_EQ(r.skipped.GetSize(), 3);
}

TEST_F(SettingsFileTest, WithoutARegistryDumpTheFilesStillComeBackAndNothingElseIsSaid) {
    const CString zip = Home() + "files only.vns";
    const CString ini = Home() + "QW_Countries.ini";
    WriteWholeFile(ini, "[C]\r\n");
    CString source = ini;  // the call gives back the archive's path in it
    ASSERT_EQ(ZipFile(source, zip, false, false, nullptr, true, true, nullptr), 0);
    // The original is removed so that the file found after the restore must come out of the
    // archive.
    unlink(ini);
    SettingsRestoreResult r = RestoreAllSettings(zip);
    EXPECT_FALSE(r.registryFound);
    // The message speaks only of the registry: it says this even though the INI file is restored.
    EXPECT_EQ(r.message, "No registry information found\nNothing was imported");
    EXPECT_EQ(ReadWholeFile(GetProgramFilePath("QW_Countries.ini")), "[C]\r\n");

    r = RestoreAllSettings(Home() + "missing.vns");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.message.Find("We were unable to restore the settings file"), -1);
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheOldFile) {
    const CString file = Home() + "kept.vns";
    // The folder holds another folder, so the temporary name can neither be opened as a file nor
    // cleared by a plain delete.
    WriteWholeFile(file, "old archive");
    // The temporary name is taken by a folder.
    ASSERT_TRUE(MakeFolders(file + ".~saving/inside"));
    SettingsSaveResult r = SaveAllSettings(file);
    EXPECT_NE(r.code, 0);
    // The compared text is exactly 30 characters long and ends with the bracket; the detail after
    // it is left open.
    EXPECT_EQ(r.message.Left(30), "Can't save registry settings (");
    EXPECT_EQ(ReadWholeFile(file), "old archive");
    EXPECT_NE(access(GetProgramFilePath("Reg_Settings.ini"), F_OK), 0);
    // The backup date may be recorded only after a save that worked.
    EXPECT_TRUE(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "LastSetupBackupDate", "").IsEmpty());
}

// The default settings file is stored as "Backup\\QW_TVLOSetings.vns": the archive lands there whole.
TEST_F(SettingsFileTest, ANameWithBackslashesIsSavedAsTheFolderItNames) {
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Probe", "Value", "kept");
    ASSERT_TRUE(MakeFolders(Home() + "Backup"));
    // On this platform a backslash is an ordinary character in a file name, so without conversion
    // the archive would land in the home folder under a name containing it.
    const SettingsSaveResult r = SaveAllSettings(Home() + "Backup\\QW_TVLOSetings.vns");
    EXPECT_EQ(r.code, 0) << r.message.GetString();
    const std::string zip = ReadWholeFile(Home() + "Backup/QW_TVLOSetings.vns");
    // A zip archive starts with the letters PK, so this tells a real archive from an empty or
    // partly made file.
    EXPECT_EQ(zip.substr(0, 2), "PK") << "the archive itself, not an empty file";
    EXPECT_NE(access(Home() + "Backup/QW_TVLOSetings.vns.~saving", F_OK), 0) << "no temporary left";
    EXPECT_NE(access(Home() + "Backup\\QW_TVLOSetings.vns", F_OK), 0) << "no file named with the backslash";
}

}  // namespace
