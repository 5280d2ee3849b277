// The native order file reader on real files: encodings, quoting, header
// mapping, grouping of lines into orders and the reading options.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChildRole.h"
#include "NativeOrderFixtures.h"
#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProgramProfile.h"
#include "import/NativeOrderFileReader.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace {
int Col(const char* name) { return FindNativeColumn(name, 0); }

class NativeOrderFileReaderTest : public ProgramStateTest {
protected:
    std::vector<NativeOrder> ReadAll(const CString& path, const NativeReadOptions& options = {},
                                     bool* opened = nullptr) {
        CNativeOrderFileReader reader(options);
        std::vector<NativeOrder> orders;
        bool ok = reader.Open(path);
        if (opened) *opened = ok;
        NativeOrder order;
        while (ok && reader.ReadOrder(order)) orders.push_back(order);
        m_nBlank = reader.BlankLinesRemoved();
        m_nNoId = reader.LinesWithoutOrderId();
        m_error = reader.Error();
        return orders;
    }
    std::vector<NativeOrder> ReadText(const std::string& text, const NativeReadOptions& options = {}) {
        CString path = Home() + "orders file.csv";
        WriteWholeFile(path, text);
        return ReadAll(path, options);
    }
    // Files left in the program folder by the reader.
    int WorkingFolders() {
        CStringArray names;
        ListFolder(Home(), names, true, false, false);
        int count = 0;
        for (int i = 0; i < names.GetSize(); ++i) count += names[i].Left(4) == "_dwd" ? 1 : 0;
        return count;
    }
    long m_nBlank = 0, m_nNoId = 0;
    CString m_error;
};

// Every order, every line and every column of the fixture comes back as written.
void ExpectFixture(const CNativeOrderFixture& fixture, const std::vector<NativeOrder>& read, const char* what) {
    ASSERT_EQ(read.size(), fixture.orders.size()) << what;
    const int* itemColumns = NativeItemColumns();
    for (size_t o = 0; o < read.size(); ++o) {
        const NativeFixtureOrder& want = fixture.orders[o];
        ASSERT_EQ(read[o].strOrderId, want.orderId) << what;
        ASSERT_EQ(read[o].items.size(), want.lines.size()) << what << " " << want.orderId.str();
        for (size_t c = 0; c < want.lines[0].size(); ++c)
            ASSERT_EQ(read[o].fields[c], want.lines[0][c]) << what << " " << want.orderId.str() << " column " << c + 1;
        for (size_t l = 0; l < want.lines.size(); ++l) {
            for (int f = 0; f < kNativeItemFields; ++f) {
                ASSERT_EQ(read[o].items[l][static_cast<size_t>(f)],
                          want.lines[l][static_cast<size_t>(itemColumns[f] - 1)])
                    << what << " " << want.orderId.str() << " line " << l;
            }
        }
    }
}

TEST_F(NativeOrderFileReaderTest, TheFourEncodingsGiveTheFixturesFields) {
    const CNativeOrderFixture fixture = CNativeOrderFixture::Generate(500, 40, 7);
    for (FixtureEncoding encoding : {FixtureEncoding::Windows1252, FixtureEncoding::Utf8, FixtureEncoding::Utf8Mark,
                                     FixtureEncoding::Utf16LeMark}) {
        CString path = Home() + "my orders.csv";
        fixture.Write(path, encoding);
        // The encoding setting is left at ANSI: marks decide.
        ExpectFixture(fixture, ReadAll(path), FixtureEncodingName(encoding));
        EXPECT_EQ(m_nBlank, 0);
        EXPECT_EQ(WorkingFolders(), 0) << FixtureEncodingName(encoding);
    }
    // The long note with its line breaks, and the pound sign as one character.
    const CString note = fixture.orders[0].lines[0][static_cast<size_t>(Col("Notes") - 1)];
    EXPECT_GT(note.GetLength(), 100 * 1024);
    EXPECT_EQ(note.Right(4), "end\\");
    EXPECT_EQ(fixture.orders[1].lines[0][static_cast<size_t>(Col("Total P&P") - 1)],
              "\xC2\xA3"
              "3.95");
}

TEST_F(NativeOrderFileReaderTest, QuotedFieldsKeepSeparatorsQuotesAndLineBreaks) {
    auto orders = ReadText(
        "Order ID,Item title,Notes,Invoice Customer\r\n"
        "1,\"a, \"\"b\"\"\",\"one\r\n\r\ntwo\",plain \"inner\" quote\r\n"
        "2,\"say \"hi\" now\",\"\",\"ends,\"\r\n"
        "3,short\r\n");
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[0].ItemValue(0, kColItemTitle), "a, \"b\"");
    EXPECT_EQ(orders[0].Value(Col("Notes")), "one\r\n\r\ntwo");
    EXPECT_EQ(orders[0].Value(Col("Invoice Customer")), "plain \"inner\" quote");
    EXPECT_EQ(orders[1].ItemValue(0, kColItemTitle), "say \"hi\" now");
    EXPECT_EQ(orders[1].Value(Col("Notes")), "");
    EXPECT_EQ(orders[1].Value(Col("Invoice Customer")), "ends,");
    // A shorter line keeps nothing of the longer one before it.
    EXPECT_EQ(orders[2].ItemValue(0, kColItemTitle), "short");
    EXPECT_EQ(orders[2].Value(Col("Notes")), "");
    EXPECT_EQ(orders[2].Value(Col("Invoice Customer")), "");
}

TEST_F(NativeOrderFileReaderTest, HeaderNamesMapWithoutCaseInAnyOrder) {
    auto orders = ReadText(
        "item QUANTITY;NA;Colour of sky;ORDER id;Item Title\n"
        "2;x;blue;1001;Shirt\n");
    // The separator is ";" only when the setting says so: here the whole line is one unknown column.
    EXPECT_TRUE(orders.empty());
    NativeReadOptions options;
    options.strSeparator = ";";
    orders = ReadText("item QUANTITY;NA;Colour of sky;ORDER id;Item Title\n2;x;blue;1001;Shirt\n", options);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].strOrderId, "1001");
    EXPECT_EQ(orders[0].ItemValue(0, kColItemTitle), "Shirt");
    EXPECT_EQ(orders[0].ItemValue(0, Col("Item quantity")), "2");
    for (int c = 1; c <= kNativeColumns; ++c) {
        const bool given = c == kColOrderId || c == kColItemTitle || c == Col("Item quantity");
        EXPECT_EQ(orders[0].Value(c).IsEmpty(), !given) << c;
    }
}

TEST_F(NativeOrderFileReaderTest, LinesOfOneOrderIdFormOneOrder) {
    auto orders = ReadText(
        "Order ID,Notes,Item title,Item title2,Item title3,Item price\r\n"
        "1001,first,Shirt,Red,null,\xC2\xA3 5.00\r\n"
        "\r\n"
        "1001,second,Hat,,,\xC2\xA3"
        "2\r\n"
        ",orphan,Sock,,,1\r\n"
        "1002,null,Cap,,,3\r\n");
    ASSERT_EQ(orders.size(), 2u);
    ASSERT_EQ(orders[0].items.size(), 2u);
    EXPECT_EQ(orders[0].Value(Col("Notes")), "first");  // order columns come from the first line only
    EXPECT_EQ(orders[0].ItemValue(0, kColItemTitle), "Shirt:Red");
    EXPECT_EQ(orders[0].ItemValue(0, Col("Item price")),
              "\xC2\xA3"
              "5.00");
    EXPECT_EQ(orders[0].ItemValue(1, kColItemTitle), "Hat");
    EXPECT_EQ(orders[1].Value(Col("Notes")), "");
    EXPECT_EQ(m_nBlank, 1);
    EXPECT_EQ(m_nNoId, 1);
}

TEST_F(NativeOrderFileReaderTest, AnOrderKeepsEveryItem) {
    std::string text = "Order ID,Item title\r\n";
    for (int i = 0; i < 250; ++i) text += "7," + std::to_string(i) + "\r\n";
    auto orders = ReadText(text);
    ASSERT_EQ(orders.size(), 1u);
    ASSERT_EQ(orders[0].items.size(), 250u);
    EXPECT_EQ(orders[0].ItemValue(249, kColItemTitle), "249");
}

TEST_F(NativeOrderFileReaderTest, SeparatorSkippedLinesAndReplacementHeader) {
    struct Case {
        const char* what;
        NativeReadOptions options;
        std::string text;
        long blank;
    };
    NativeReadOptions tab;
    tab.strSeparator = "\\t";
    NativeReadOptions oxatis;
    oxatis.nPreset = kNativePresetOxatis;
    oxatis.strSeparator = ",";
    NativeReadOptions skip;
    skip.nIgnoreLines = 2;
    NativeReadOptions replaced;
    replaced.bUseNewHeading = true;
    replaced.strNewHeading = "Order ID,NA,Item title";
    NativeReadOptions prepended = replaced;
    prepended.nIgnoreLines = -1;
    const Case cases[] = {
        {"tab", tab, "Order ID\tItem title\n5\tPen, blue\n", 0},
        {"oxatis", oxatis, "Order ID;Item title\n5;Pen, blue\n", 0},
        {"skip", skip, "exported by shop\n\nOrder ID,Item title\n5,\"Pen, blue\"\n", 2},
        {"replaced", replaced, "Ref,Date,Product\n5,2024,\"Pen, blue\"\n", 0},
        {"prepended", prepended, "5,2024,\"Pen, blue\"\n", 0},
    };
    for (const Case& c : cases) {
        auto orders = ReadText(c.text, c.options);
        ASSERT_EQ(orders.size(), 1u) << c.what;
        EXPECT_EQ(orders[0].strOrderId, "5") << c.what;
        EXPECT_EQ(orders[0].ItemValue(0, kColItemTitle), "Pen, blue") << c.what;
        EXPECT_EQ(m_nBlank, c.blank) << c.what;
    }
}

TEST_F(NativeOrderFileReaderTest, MagentoLinesWithoutOrderIdContinueTheOrder) {
    NativeReadOptions magento;
    magento.nPreset = 1;
    auto orders = ReadText("Order ID,Item title\n9,Pen\n,Ink\n10,Pad\n", magento);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].items.size(), 2u);
    EXPECT_EQ(orders[0].ItemValue(1, kColItemTitle), "Ink");
}

TEST_F(NativeOrderFileReaderTest, Utf16WithoutConverterIsNotReadAsEightBitText) {
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(3, 2);
    CString path = Home() + "u16.csv";
    fixture.Write(path, FixtureEncoding::Utf16LeMark);
    // A converter that cannot run, and one that runs over its time limit.
    NativeReadOptions missing;
    missing.strConverter = Home() + "no such converter";
    bool opened = true;
    auto orders = ReadAll(path, missing, &opened);
    EXPECT_FALSE(opened);
    WriteWholeFile(Home() + "slow.sh", "#!/bin/sh\nexec sleep 30\n");
    std::filesystem::permissions((Home() + "slow.sh").str(), std::filesystem::perms::owner_all);
    NativeReadOptions slow;
    slow.strConverter = Home() + "slow.sh";
    slow.nConvertSeconds = 1;
    DWORD start = GetTickCount();
    auto none = ReadAll(path, slow, &opened);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(none.empty());
    EXPECT_LT(GetTickCount() - start, 10000u);
    // A big-endian file, which the converter refuses, is not read either.
    WriteWholeFile(path, std::string("\xFE\xFF\0O\0r\0d\0e\0r\0 \0I\0D\0\r\0\n\0"
                                     "1\0\r\0\n",
                                     26));
    EXPECT_TRUE(ReadAll(path, {}, &opened).empty());
    EXPECT_FALSE(opened);
    EXPECT_TRUE(ReadAll(Home() + "missing.csv", {}, &opened).empty());
    EXPECT_FALSE(opened);
    // A UTF-8 file with the UTF-16 setting is read unchanged when the converter is missing.
    fixture.Write(path, FixtureEncoding::Utf8);
    missing.nEncoding = 2;
    auto unchanged = ReadAll(path, missing);
    EXPECT_TRUE(orders.empty());
    ExpectFixture(fixture, unchanged, "UTF-8 read unchanged");
    EXPECT_EQ(WorkingFolders(), 0);
}

// A working copy that cannot be made: both programs log the line; only the main program shows it, and
// not in a quiet run.
TEST_F(NativeOrderFileReaderTest, AFailedCopyIsShownOnlyByTheMainProgramOutsideQuietRuns) {
    std::vector<std::string> boxes;
    SetMessageBoxBackend([&](HWND, const char* text, const char*, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    const CString held = Home() + "held orders.xls";  // missing, so the copy fails
    struct Case {
        ProgramProfile profile;
        bool quiet;
        size_t boxes;
    } cases[] = {{ProgramProfile::MainProgram, false, 1},
                 {ProgramProfile::Automation, false, 0},
                 {ProgramProfile::MainProgram, true, 0},
                 {ProgramProfile::Automation, true, 0}};
    for (const Case& c : cases) {
        CScopedProgramProfile profile(c.profile);
        const bool wasQuiet = theLog.SetQuiet(c.quiet);
        boxes.clear();
        bool opened = true;
        ReadAll(held, {}, &opened);
        theLog.SetQuiet(wasQuiet);
        EXPECT_FALSE(opened);
        ASSERT_EQ(boxes.size(), c.boxes) << static_cast<int>(c.profile) << " quiet " << c.quiet;
        theLog.CloseFile();
        const std::string log = ReadWholeFile(Home() + TVLO_LOG_FILE_NAME);
        const std::string start = "Can't copy " + std::string(held.str()) + " to ";
        EXPECT_NE(log.find(start), std::string::npos);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].rfind(start, 0), 0u) << boxes[0];
            EXPECT_NE(boxes[0].find("is the file to process location correct?"), std::string::npos);
        }
        DeleteFile(Home() + TVLO_LOG_FILE_NAME);
    }
    SetMessageBoxBackend(nullptr);
    EXPECT_EQ(WorkingFolders(), 0);
}

// Both programs start the converter on the working copy with the output named after it plus "4",
// and read the output.
TEST_F(NativeOrderFileReaderTest, BothProgramsConvertTheWorkingCopyIntoItsNameWithFour) {
    CNativeOrderFixture fixture = CNativeOrderFixture::Generate(4, 3, 11);
    const CString path = Home() + "u16 orders.csv";
    const CString utf8 = Home() + "as utf8.csv";
    fixture.Write(path, FixtureEncoding::Utf16LeMark);
    fixture.Write(utf8, FixtureEncoding::Utf8);
    const CString script = Home() + "fake converter.sh";
    WriteWholeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" \"$2\" > \"$(dirname \"$0\")/args.txt\"\n"
                           "cp \"$(dirname \"$0\")/as utf8.csv\" \"$2\"\n");
    std::filesystem::permissions(script.str(), std::filesystem::perms::owner_all);
    NativeReadOptions options;
    options.strConverter = script;
    for (ProgramProfile p : {ProgramProfile::MainProgram, ProgramProfile::Automation}) {
        CScopedProgramProfile profile(p);
        ExpectFixture(fixture, ReadAll(path, options), "converted");
        const std::string args = ReadWholeFile(Home() + "args.txt");
        const size_t cut = args.find('\n');
        ASSERT_NE(cut, std::string::npos);
        const std::string input = args.substr(0, cut), output = args.substr(cut + 1, args.size() - cut - 2);
        EXPECT_EQ(output, input + "4");
        EXPECT_EQ(input.rfind(std::string(Home().str()) + "_dwd", 0), 0u) << input;
        EXPECT_EQ(WorkingFolders(), 0);
    }
}

TEST_F(NativeOrderFileReaderTest, AQuoteLeftOpenEndsTheReadingAtTheLineWhereItsFieldBegan) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<const char*> orders;  // the orders read before the error
        const char* line;
    };
    const Case cases[] = {
        // The order before the open quote is whole; nothing from its line on is read.
        {"new order",
         "Order ID,Item title,Notes\r\n1,Pen,ok\r\n\r\n2,Ink,\"never closed\r\n3,Pad,x\r\n4,Cap,y\r\n",
         {"1"},
         "Line 4:"},
        // An order whose later line holds the open quote is not read either.
        {"same order", "Order ID,Item title,Notes\n1,Pen,ok\n1,Ink,\"open\n2,Pad,x\n", {}, "Line 3:"},
        // The field begins on the line of its opening quote, not of its record.
        {"later field", "Order ID,Notes,Item title\n1,\"two\nlines\",Pen\n2,x,\"open\nmore\n", {"1"}, "Line 4:"},
        {"header", "Order ID,\"Item title\n1,Pen\n", {}, "Line 1:"},
    };
    for (const Case& c : cases) {
        auto orders = ReadText(c.text);
        std::vector<CString> ids;
        for (const NativeOrder& o : orders) ids.push_back(o.strOrderId);
        EXPECT_EQ(ids, std::vector<CString>(c.orders.begin(), c.orders.end())) << c.what;
        EXPECT_EQ(m_error.Find(c.line), 0) << c.what << ": " << m_error.str();
        EXPECT_GE(m_error.Find("quote"), 0) << c.what;
    }
    // A closed quote at the very end of the file is no error.
    auto orders = ReadText("Order ID,Notes\n1,\"a\nb\"");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Value(Col("Notes")), "a\r\nb");
    EXPECT_TRUE(m_error.IsEmpty());
}

TEST_F(NativeOrderFileReaderTest, LinesPastALimitOrHoldingANulRefuseTheirOrderByLine) {
    NativeReadOptions small;
    small.nMaxFieldBytes = 16;
    small.nMaxLineBytes = 64;
    const std::string field17(17, 'f'), tenFields = "," + std::string(12, 'a');
    std::string text = "Order ID,Item title,Notes\r\n";
    text += "1,Pen,short\r\n";            // line 2
    text += "2,Ink," + field17 + "\r\n";  // line 3: a field past its limit
    text += "2,Ink refill,x\r\n";         // line 4: the same order
    text += "3,Pad,x";                    // line 5: the line past its limit
    for (int i = 0; i < 5; ++i) text += tenFields;
    text += "\r\n";
    text += std::string("4,Sh\0irt,x\r\n", 12);     // line 6: a NUL
    text += "5,Hat,\"two\r\nlines\"\r\n";           // lines 7 and 8
    text += "6,\"" + field17 + "\r\nmore\",x\r\n";  // line 9: a quoted field past its limit
    text += "7,Cap,\"" + std::string(20, 'q');      // line 11: open at the end, past the limit too
    auto orders = ReadText(text, small);
    ASSERT_EQ(orders.size(), 6u);
    const char* refused[] = {"", "Line 3:", "Line 5:", "Line 6:", "", "Line 9:"};
    for (size_t i = 0; i < orders.size(); ++i) {
        EXPECT_EQ(orders[i].strOrderId, CString(std::to_string(i + 1))) << i;
        if (*refused[i]) {
            EXPECT_EQ(orders[i].strRefused.Find(refused[i]), 0) << i << ": " << orders[i].strRefused.str();
        }
        else EXPECT_TRUE(orders[i].strRefused.IsEmpty()) << i << ": " << orders[i].strRefused.str();
    }
    EXPECT_GE(orders[1].strRefused.Find("16"), 0) << orders[1].strRefused.str();
    EXPECT_GE(orders[2].strRefused.Find("64"), 0) << orders[2].strRefused.str();
    EXPECT_GE(orders[3].strRefused.Find("NUL"), 0) << orders[3].strRefused.str();
    EXPECT_EQ(orders[1].items.size(), 2u);
    EXPECT_EQ(orders[4].Value(Col("Notes")), "two\r\nlines");
    EXPECT_EQ(m_error.Find("Line 11:"), 0) << m_error.str();
    // The defaults: 1 MiB a field, 16 MiB a line.
    EXPECT_EQ(NativeReadOptions().nMaxFieldBytes, 1L << 20);
    EXPECT_EQ(NativeReadOptions().nMaxLineBytes, 16L << 20);
}

// Peak memory of a process that reads a 300 MB line: the line is refused
// without being held, and the lines around it are read.
TEST_F(NativeOrderFileReaderTest, AHugeLineIsRefusedWithoutHoldingIt) {
    const CString path = Home() + "huge line.csv";
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        const std::string head = "Order ID,Item title,Notes\r\n1,Pen,ok\r\n2,Ink,";
        file.Write(head.data(), static_cast<UINT>(head.size()));
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 300; ++i) file.Write(block.data(), static_cast<UINT>(block.size()));
        file.Write("\r\n3,Pad,ok\r\n", 12);
        file.Close();
    }
    HANDLE child = StartChild("NativeOrderFileReaderTest.HugeLineChild", "read", path, "import_tests");
    EXPECT_EQ(FinishChild(child, 120000), 0u);
    DeleteFile(path);
}

TEST_F(NativeOrderFileReaderTest, HugeLineChild) {
    SKIP_UNLESS_CHILD();
    auto orders = ReadAll(std::getenv("TVLO_TEST_ARG"));
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_TRUE(orders[0].strRefused.IsEmpty());
    EXPECT_EQ(orders[1].strRefused.Find("Line 3:"), 0) << orders[1].strRefused.str();
    EXPECT_EQ(orders[2].Value(Col("Notes")), "ok");
    // The process's peak resident size, in KiB.
    const std::string status = ReadWholeFile("/proc/self/status");
    const size_t at = status.find("VmHWM:");
    ASSERT_NE(at, std::string::npos);
    const long peakKiB = std::atol(status.c_str() + at + 6);
    EXPECT_LT(peakKiB, 200L * 1024) << "peak " << peakKiB << " KiB";
}
}  // namespace
