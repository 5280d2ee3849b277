// Tests of zip, unzip, gunzip, protected import files and the support archive.
#include "core/ZipArchive.h"

#include <unistd.h>

#include <cstdlib>

#include "ProgramStateTest.h"
#include "ToolRunner.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Process.h"

namespace {

// Builds archives with the program's own ZipFile, or with Python and gzip where a special shape is
// needed, then unpacks them and checks the return code, the messages and the files on disk. All of
// it happens in the test's home folder, where the program also keeps its log and its import files.
// Several tests lower or raise the limits stored under "\\Zip" first, so that one particular limit
// decides the result. The log archive tests first scan for existing logs, then build the archive
// and unpack it again.
class ZipArchiveTest : public ProgramStateTest {
protected:
    // Runs a Python script with the arguments; its exit code.
    int Python(const char* script, std::initializer_list<const char*> args) {
        // The script file is overwritten by each call. The arguments follow it on the command
        // line, so a script finds the first one in sys.argv[1].
        CString path = Home() + "script.py";
        WriteWholeFile(path, script);
        CStringArray argv = Args({"python3", path});
        for (const char* a : args) argv.Add(a);
        return RunTool(argv, Home() + "py.log");
    }
};

TEST_F(ZipArchiveTest, PasswordArchiveOpensWithUnzipAndRoundTrips) {
    CString source = Home() + "orders.csv";
    WriteWholeFile(source, "id,name\n1,Anna\n2,Bert\n");
    // Zip stores times in steps of two seconds. The even number of seconds lets the time come back
    // exactly at the end of the test.
    const time_t stamp = CTime(2020, 5, 6, 7, 8, 10).GetTime();
    ASSERT_TRUE(SetFileWriteTime(source, stamp));
    CString zip = Home() + "out.zip";
    // ZipFile puts the path of the archive into its first argument, so it gets a copy and "source"
    // keeps the original path.
    CString path = source;
    ASSERT_EQ(0, ZipFile(path, zip, false, false, "", false, false, "s3cret"));
    EXPECT_EQ(zip, path);
    CString more = Home() + "more.txt";
    WriteWholeFile(more, "second entry");
    CString morePath = more;
    // The sixth argument adds to the existing archive instead of starting a new one, and the fifth
    // is the name stored for the entry.
    ASSERT_EQ(0, ZipFile(morePath, zip, false, false, "renamed.txt", true, false, "s3cret"));

    CStringArray test;
    // Checking with the separate unzip tool shows that the archive follows the common format and
    // is not merely readable by the code that wrote it.
    for (const char* a : {"unzip", "-P", "s3cret", "-t", (const char*)zip}) test.Add(a);
    EXPECT_EQ(0, RunTool(test, Home() + "unzip.log")) << ReadWholeFile(Home() + "unzip.log");

    CString target = Home() + "x";
    CStringArray files;
    ASSERT_EQ(0, UnzipFile(zip, target, &files, false, false, "", "s3cret"));
    ASSERT_EQ(2, files.GetSize());
    EXPECT_EQ("id,name\n1,Anna\n2,Bert\n", ReadWholeFile(target + "/orders.csv"));
    EXPECT_EQ("second entry", ReadWholeFile(target + "/renamed.txt"));

    // Without overwrite an existing file stays as it is.
    WriteWholeFile(target + "/orders.csv", "mine");
    // The list is emptied so that files[0] below belongs to the next call.
    files.RemoveAll();
    // Keeping an existing file is not an error: the call still returns 0 and reports it in the
    // list.
    ASSERT_EQ(0, UnzipFile(zip, target, &files, false, false, "", "s3cret"));
    EXPECT_EQ("mine", ReadWholeFile(target + "/orders.csv"));
    EXPECT_EQ("** File exists : " + target + "/orders.csv", ToNativePath(files[0]));
    // A wrong password must give an error and must not leave a file of undecrypted bytes behind.
    EXPECT_NE(0, UnzipFile(zip, target + "2", &files, false, true, "", "wrong"));
    EXPECT_FALSE(PathFileExists(target + "2/orders.csv"));

    // Overwriting takes the stored time as well.
    ASSERT_EQ(0, UnzipFile(zip, target, &files, false, true, "", "s3cret"));
    EXPECT_EQ("id,name\n1,Anna\n2,Bert\n", ReadWholeFile(target + "/orders.csv"));
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(target + "/orders.csv", status));
    EXPECT_EQ(stamp, status.m_mtime.GetTime());
}

TEST_F(ZipArchiveTest, UniqueNameTakesTheFirstFreeNumber) {
    CString source = Home() + "report.csv";
    WriteWholeFile(source, "a");
    WriteWholeFile(Home() + "report.zip", "x");
    WriteWholeFile(Home() + "report2.zip", "x");
    CString path = source;
    // With no archive name given, the name comes from the source. Since report.zip and report2.zip
    // are taken, report3.zip is next: the numbering begins at 2. The fourth argument removes the
    // source once it is packed.
    ASSERT_EQ(0, ZipFile(path, "", true, true, "", false, false, ""));
    EXPECT_EQ(Home() + "report3.zip", path);
    EXPECT_FALSE(PathFileExists(source));
    CString missing = Home() + "none.csv";
    // A missing source has its own code, -3.
    EXPECT_EQ(-3, ZipFile(missing, Home() + "n.zip", false, false, "", false, false, ""));
}

TEST_F(ZipArchiveTest, HostileEntriesWriteNothingOutsideTheFolder) {
    CString zip = Home() + "evil.zip";
    CString script = Home() + "make.py";
    // Three of the entries point outside the folder: by a parent step, by an absolute path and by
    // backslashes, which have to count as separators too. The fourth is ordinary and shows that
    // the rest is still unpacked.
    WriteWholeFile(
        script,
        "import zipfile,sys\n"
        "z=zipfile.ZipFile(sys.argv[1],'w')\n"
        "for n in ['../escape1.txt','/tmp/tvlo-escape-abs.txt','a\\\\..\\\\..\\\\escape2.txt','sub/ok.txt']:\n"
        "    z.writestr(n,'payload')\n"
        "z.close()\n");
    CStringArray argv;
    for (const char* a : {"python3", (const char*)script, (const char*)zip}) argv.Add(a);
    ASSERT_EQ(0, RunTool(argv, Home() + "py.log"));
    CString target = Home() + "in";
    CStringArray messages;
    // With true as the fourth argument, refused entries are reported and the call still returns 0.
    // With false, further down, the same archive gives an error code.
    EXPECT_EQ(0, UnzipFile(zip, target, &messages, true, true, "", ""));
    int refused = 0;
    // Each comparison adds 1 or 0, and 12 is the length of the compared prefix.
    for (int i = 0; i < messages.GetSize(); ++i) refused += messages[i].Left(12) == "** Refused :";
    EXPECT_EQ(3, refused);
    EXPECT_NE(0, UnzipFile(zip, target, &messages, false, true, "", ""));
    EXPECT_FALSE(PathFileExists(Home() + "escape1.txt"));
    EXPECT_FALSE(PathFileExists(Home() + "escape2.txt"));
    EXPECT_FALSE(PathFileExists("/tmp/tvlo-escape-abs.txt"));
    // The entry is stored as sub/ok.txt but is written directly into the target folder.
    EXPECT_EQ("payload", ReadWholeFile(target + "/ok.txt"));
}

TEST_F(ZipArchiveTest, GunzipGoodAndCorruptFiles) {
    CString plain = Home() + "label";
    WriteWholeFile(plain, std::string(50000, 'L'));
    CStringArray argv;
    for (const char* a : {"gzip", "-k", (const char*)plain}) argv.Add(a);
    ASSERT_EQ(0, RunTool(argv, Home() + "gz.log"));
    // The result is the name of the archive with "z" and the given ending added, so label.gz
    // becomes label.gzz.PNG.
    CString out = GunzipFile(plain + ".gz", ".PNG");
    EXPECT_EQ(plain + ".gzz.PNG", out);
    EXPECT_EQ(std::string(50000, 'L'), ReadWholeFile(out));

    std::string gz = ReadWholeFile(plain + ".gz");
    // Half a file has lost the end of its data and the checksum behind it. The error shows only
    // after output has begun, so the partial file has to be removed.
    WriteWholeFile(Home() + "broken.gz", gz.substr(0, gz.size() / 2));
    EXPECT_EQ("", GunzipFile(Home() + "broken.gz", ".PNG"));
    EXPECT_FALSE(PathFileExists(Home() + "broken.gzz.PNG"));

    // The unzip limits hold for gzip too: 64 MB of zeros is refused, and nothing is left.
    ASSERT_EQ(0, Python("import gzip,sys\n"
                        "gzip.open(sys.argv[1],'wb').write(bytes(64*1024*1024))\n",
                        {Home() + "zeros.gz"}));
    EXPECT_EQ("", GunzipFile(Home() + "zeros.gz", ".PNG"));
    EXPECT_FALSE(PathFileExists(Home() + "zeros.gzz.PNG"));
}

TEST_F(ZipArchiveTest, ProtectedImportFileIsUnpackedInPlace) {
    CString plain = Home() + "plain.txt";
    WriteWholeFile(plain, "not a zip");
    CString lines = "x";
    // A file that is no archive is returned as it is, and the text in "lines" is not touched.
    EXPECT_EQ(plain, UnpackProtectedImportFile(plain, lines));
    EXPECT_EQ("x", lines);

    CString inner = Home() + "TRKV61390";
    WriteWholeFile(inner, "l1\nl2\nl3\nl4\nl5\n");
    CString archive = inner;
    // The file keeps the name TRKV61390 inside the archive, and the source is removed after
    // packing. If that name exists at the end, it can only have been left by the unpacking.
    ASSERT_EQ(0, ZipFile(archive, Home() + "import.dat", false, true, "", false, false, GetImportArchivePassword()));
    lines.Empty();
    EXPECT_EQ(Home() + "import.dat", UnpackProtectedImportFile(Home() + "import.dat", lines));
    // The first four lines are joined without their line breaks. The fifth is missing only here,
    // as the unpacked file below holds all five.
    EXPECT_EQ("l1l2l3l4", lines);
    EXPECT_EQ("l1\nl2\nl3\nl4\nl5\n", ReadWholeFile(Home() + "import.dat"));
    EXPECT_FALSE(PathFileExists(Home() + "TRKV61390"));
}

TEST_F(ZipArchiveTest, ProtectedImportFileWithOtherEntriesReachesNothingInTheProgramFolder) {
    WriteWholeFile(Home() + "QW_Settings.ini", "mine");
    // Both orders are tried because code working entry by entry could unpack the first one before
    // it meets the second.
    for (bool orderFirst : {true, false}) {
        CString archive = Home() + "order.dat";
        // Both entries are added to an archive, so the one left by the previous round has to go
        // first.
        DeleteFile(archive);
        CString order = Home() + "order.txt";
        CString settings = Home() + "evil.ini";
        WriteWholeFile(order, "o1\n");
        WriteWholeFile(settings, "[taken over]\n");
        const CString password = GetImportArchivePassword();
        const char* names[] = {"TRKV61390", "QW_Settings.ini"};
        CString* sources[] = {&order, &settings};
        for (int i = 0; i < 2; ++i) {
            // In the second round the index is turned round: i = 0 takes entry 1, the settings
            // file, and i = 1 takes the order.
            int n = orderFirst ? i : 1 - i;
            // ZipFile changes the path it is given. The copy protects the variables that the table
            // points to.
            CString source = *sources[n];
            ASSERT_EQ(0, ZipFile(source, archive, false, false, names[n], true, false, password));
        }
        const std::string before = ReadWholeFile(archive);
        CString lines;
        // The path comes back even though the archive is refused. The refusal shows in the empty
        // lines and in the unchanged bytes of the archive.
        EXPECT_EQ(archive, UnpackProtectedImportFile(archive, lines));
        EXPECT_EQ("", lines);
        EXPECT_EQ("mine", ReadWholeFile(Home() + "QW_Settings.ini"));
        EXPECT_EQ(before, ReadWholeFile(archive));
        EXPECT_FALSE(PathFileExists(Home() + "TRKV61390"));
    }
}

TEST_F(ZipArchiveTest, UnpackingStopsAtTheTotalAndRatioLimits) {
    // 64 MB of zeros packs into some 64 KB: far beyond any real archive's ratio.
    CString bomb = Home() + "bomb.zip";
    ASSERT_EQ(0, Python("import zipfile,sys\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                        "z.writestr('zeros.bin',bytes(64*1024*1024))\n"
                        "z.close()\n",
                        {bomb}));
    CStringArray messages;
    // Minus 13 is the code for an exceeded limit. It is returned here although the fourth argument
    // is true, so that argument does not let an oversized entry be skipped.
    EXPECT_EQ(-13, UnzipFile(bomb, Home() + "out", &messages, true, true, "", ""));
    ASSERT_EQ(1, messages.GetSize());
    EXPECT_EQ(0, messages[0].Find("** Too large : zeros.bin")) << messages[0];
    // The entry is given up while it is being unpacked, and its partial file must not remain.
    EXPECT_FALSE(PathFileExists(Home() + "out/zeros.bin"));

    // The total counts what was written, whatever the archive declares.
    CString many = Home() + "many.zip";
    // Random bytes hardly shrink, so the ratio limit plays no part here and only the total can
    // stop the unpacking.
    ASSERT_EQ(0, Python("import zipfile,sys,random\n"
                        "r=random.Random(1)\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                        "for n in range(3): z.writestr('part%d.bin'%n,r.randbytes(700*1024))\n"
                        "z.close()\n",
                        {many}));
    // One megabyte has room for the first part of 700 KB but not for the second, which would bring
    // the total to 1400 KB.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Zip", "MaxUnpackMB", 1);
    messages.RemoveAll();
    EXPECT_EQ(-13, UnzipFile(many, Home() + "many", &messages, false, true, "", ""));
    // Files finished before the limit was reached stay in the folder.
    EXPECT_TRUE(PathFileExists(Home() + "many/part0.bin"));
    EXPECT_FALSE(PathFileExists(Home() + "many/part1.bin"));
    // The same archive passes under a higher limit, which shows that the total was the only reason
    // for the refusal.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Zip", "MaxUnpackMB", 4096);
    EXPECT_EQ(0, UnzipFile(many, Home() + "many", &messages, false, true, "", ""));
    EXPECT_EQ(700 * 1024, GetFileSizeByName(Home() + "many/part2.bin"));
}

TEST_F(ZipArchiveTest, EntriesOverTwoGigabytesAreRefusedClearly) {
    // A zip64 entry of 2.2 GB of zeros, packed in a few seconds.
    CString big = Home() + "big.zip";
    // 140 blocks of 16 MB make 2,348,810,240 bytes, more than the 2,147,483,647 that a signed
    // 32-bit size can hold. Writing in blocks keeps Python from needing all of it in memory.
    ASSERT_EQ(0, Python("import zipfile,sys\n"
                        "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED,compresslevel=1)\n"
                        "w=z.open('big.bin','w',force_zip64=True)\n"
                        "block=bytes(16*1024*1024)\n"
                        "for i in range(140): w.write(block)\n"
                        "w.close()\n"
                        "z.close()\n",
                        {big}));
    // The listing shows that the archive itself is valid, so the refusal below is not caused by a
    // damaged file.
    CStringArray test = Args({"unzip", "-l", big});
    EXPECT_EQ(0, RunTool(test, Home() + "unzip.log")) << ReadWholeFile(Home() + "unzip.log");
    // Deflate reaches a ratio of about 1000 to 1 at most, so with this setting the ratio limit
    // cannot be what refuses the entry.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\Zip", "MaxUnpackRatio", 100000);
    CStringArray messages;
    EXPECT_EQ(-13, UnzipFile(big, Home() + "out", &messages, false, true, "", ""));
    ASSERT_EQ(1, messages.GetSize());
    EXPECT_EQ(0, messages[0].Find("** Too large : big.bin")) << messages[0];
    EXPECT_FALSE(PathFileExists(Home() + "out/big.bin"));
}

// Each of the four passwords is a different text, so a failure shows which operation wrote it.
TEST_F(ZipArchiveTest, ArchivePasswordsNeverReachTheLog) {
    theLog.SetQuiet(true);
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Zip", "LogArchivePassword", "Lg-pw-1234");
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "\\Zip", "ImportArchivePassword", "Im-pw-5678");
    WriteWholeFile(Home() + "VantorelLog.txt", "log\n");
    CSendLogsSettings settings;
    settings.ScanAvailable();
    CString archive = settings.BuildLogArchive();
    CStringArray messages;
    EXPECT_NE(0, UnzipFile(archive, Home() + "x", &messages, false, true, "", "Wrong-pw-9"));
    CString missing = Home() + "none.txt";
    EXPECT_NE(0, ZipFile(missing, Home() + "n.zip", false, false, "", false, false, "Zip-pw-0"));
    // A refused import archive and a refused bomb are logged, their passwords are not.
    CString order = Home() + "o.txt";
    // Four megabytes of one letter pack so tightly that the ratio limit refuses the archive
    // further down.
    WriteWholeFile(order, std::string(4 * 1024 * 1024, 'o'));
    CString import = Home() + "import.dat";
    // The entry is called other.txt and not TRKV61390, so the import refuses the archive although
    // the password is right.
    ASSERT_EQ(0, ZipFile(order, import, false, false, "other.txt", false, false, "Im-pw-5678"));
    CString lines;
    UnpackProtectedImportFile(import, lines);
    EXPECT_EQ(-13, UnzipFile(import, Home() + "y", &messages, false, true, "", "Im-pw-5678"));
    // The log is closed before it is read, so that everything written to it is in the file.
    theLog.CloseFile();
    std::string all = ReadWholeFile(Home() + "VantorelLog.txt");
    for (int i = 0; i < messages.GetSize(); ++i) all += messages[i].str() + "\n";
    // Makes sure that a refusal was really recorded. Without it the password checks below would
    // also pass on an empty text.
    EXPECT_NE(std::string::npos, all.find("Too large")) << all;
    for (const char* password : {"Lg-pw-1234", "Im-pw-5678", "Wrong-pw-9", "Zip-pw-0"})
        EXPECT_EQ(std::string::npos, all.find(password)) << password;
}

TEST_F(ZipArchiveTest, ALinkAtTheOldTemporaryNameIsNotWrittenThrough) {
    CString source = Home() + "a.txt";
    WriteWholeFile(source, "from the archive");
    CString zip = Home() + "a.zip";
    ASSERT_EQ(0, ZipFile(source, zip, false, false, "", false, false, ""));
    CString victim = Home() + "victim.txt";
    WriteWholeFile(victim, "untouched");
    CreateDirectory(Home() + "x");
    // The link has the name of the entry with ".part" added and points to the victim file. Opening
    // that name for writing would follow the link and replace the victim's content.
    ASSERT_EQ(0, symlink(victim, Home() + "x/a.txt.part"));
    CStringArray files;
    ASSERT_EQ(0, UnzipFile(zip, Home() + "x", &files, false, true, "", ""));
    // The link must not stop the unpacking either: the entry still arrives under its own name.
    EXPECT_EQ("from the archive", ReadWholeFile(Home() + "x/a.txt"));
    EXPECT_EQ("untouched", ReadWholeFile(victim));
}

TEST_F(ZipArchiveTest, LogArchiveHoldsTheChosenAvailableGroups) {
    WriteWholeFile(Home() + "VantorelLog.txt", "log");
    WriteWholeFile(Home() + "_imq001.txt", "import");
    WriteWholeFile(Home() + "NetDespatchReceived.log", "nd");
    WriteWholeFile(Home() + "ShopifySent.xml", "shop");
    CSendLogsSettings settings;
    // Both arrays have one element per group of logs. A group goes into the archive only if it is
    // chosen and its files were found, so this group is left out although its file exists.
    settings.m_nChosen[3] = 0;  // Shopify not wanted
    // The scan has to follow the writing of the logs, because it records which groups have files
    // at that moment.
    settings.ScanAvailable();
    EXPECT_EQ(1, settings.m_nAvailable[0]);
    EXPECT_EQ(0, settings.m_nAvailable[1]);
    EXPECT_EQ(1, settings.m_nAvailable[7]);
    CString archive = settings.BuildLogArchive();
    ASSERT_TRUE(PathFileExists(archive)) << archive;
    CStringArray files;
    ASSERT_EQ(0, UnzipFile(archive, Home() + "check", &files, false, true, "", GetLogArchivePassword()));
    CStringArray names;
    // The unpacked files are listed with their paths, and the comparison needs only their names.
    for (int i = 0; i < files.GetSize(); ++i) names.Add(GetFileNameFromPath(files[i]));
    std::vector<std::string> got;
    for (int i = 0; i < names.GetSize(); ++i) got.push_back(names[i].str());
    // Comparing the whole vector also fixes the order of the entries and shows that no other file
    // was added.
    EXPECT_EQ((std::vector<std::string>{"VantorelLog.txt", "_imq001.txt", "NetDespatchReceived.log"}), got);
}

TEST_F(ZipArchiveTest, LogArchiveHoldsNoSecretInTheClear) {
    // A log written through the service log is masked as it is written; one left by an
    // older release, or written by hand, still holds its secrets until it is archived.
    AppendServiceLog("EbaySent.xml",
                     "<RequesterCredentials><eBayAuthToken>AgAAAA-ebay-tok</eBayAuthToken>"
                     "</RequesterCredentials>");
    WriteWholeFile(Home() + "EbayReceived.xml", "<Ack>Success</Ack><Token>Old-tok-77</Token>");
    // This log has a secret in a header line and two more in a JSON body. The password contains an
    // escaped quote, so the value does not end at the first quote character.
    WriteWholeFile(Home() + "ShopifySent.xml",
                   "GET /admin/orders.json\r\nX-Shopify-Access-Token: shpat_secret_1\r\n\r\n"
                   "{\"api_key\":\"Key-4455\",\"password\":\"Pw-Q\\\"x\"}\r\n");
    // The password stands between two other form fields, and both of them have to remain readable.
    WriteWholeFile(Home() + "NetDespatchSent.log", "POST /login\r\n\r\nusername=me&password=Nd-pw-9&x=1\r\n");
    // The value in the header is removed, but the line after it is checked below and has to stay.
    WriteWholeFile(Home() + "VantorelLog.txt", "Authorization: Basic dXNlcjpwYXNz\nline after\n");
    CSendLogsSettings settings;
    settings.ScanAvailable();
    CString archive = settings.BuildLogArchive();
    CStringArray files;
    ASSERT_EQ(0, UnzipFile(archive, Home() + "check", &files, false, true, "", GetLogArchivePassword()));
    // All five logs written above must be in the archive. Otherwise a secret could be absent
    // merely because its log was left out.
    ASSERT_EQ(5, files.GetSize());
    std::string all;
    for (int i = 0; i < files.GetSize(); ++i)
        all += ReadWholeFile(Home() + "check/" + GetFileNameFromPath(files[i])) + "\n";
    // Each entry is the part of a secret that would still be recognisable if the masking had
    // missed it.
    for (const char* secret :
         {"AgAAAA-ebay-tok", "Old-tok-77", "shpat_secret_1", "Key-4455", "Pw-Q", "Nd-pw-9", "dXNlcjpwYXNz"})
        EXPECT_EQ(std::string::npos, all.find(secret)) << secret << " in " << all;
    // The rest of each log is kept, and the logs themselves are not changed.
    for (const char* kept : {"<Ack>Success</Ack>", "GET /admin/orders.json", "username=me&", "&x=1", "line after"})
        EXPECT_NE(std::string::npos, all.find(kept)) << kept << " in " << all;
    EXPECT_EQ("<Ack>Success</Ack><Token>Old-tok-77</Token>", ReadWholeFile(Home() + "EbayReceived.xml"));
}

}  // namespace
