// Tests of the buffered text, delimited and export files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "core/TextFiles.h"

namespace {
struct ReadLines {
    std::vector<std::string> lines;
    int endAt = -1;  // index of the line returned with end of file
};

ReadLines ReadAllLines(const char* path) {
    ReadLines r;
    CTextFile f;
    EXPECT_TRUE(f.Open(path, 1));
    for (int i = 0; i < 100; ++i) {
        CString line;
        bool end = f.ReadLine(line);
        r.lines.push_back(line.str());
        if (end) {
            r.endAt = i;
            break;
        }
    }
    return r;
}

// All records of a delimited file as fields; the flag per record is the end of file.
std::vector<std::vector<std::string>> ReadAllRecords(CDelimitedFile& f, std::vector<bool>* ends = nullptr) {
    std::vector<std::vector<std::string>> records;
    bool eof = false;
    while (!eof && records.size() < 100) {
        f.ReadRecord(eof);
        std::vector<std::string> fields;
        for (const CString& v : f.m_arrValues) fields.push_back(v.str());
        records.push_back(fields);
        if (ends) ends->push_back(eof);
    }
    return records;
}

using Fields = std::vector<std::string>;
}  // namespace

TEST(TextFile, LineEndsAndEndOfFile) {
    TempFolder dir;
    struct Case {
        std::string data;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb\r", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\r\nb\n", {"a", "", "b"}},
        {"", {""}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(dir.File("t.txt"), c.data);
        ReadLines r = ReadAllLines(dir.File("t.txt"));
        EXPECT_EQ(r.lines, c.lines) << c.data;
        EXPECT_EQ(r.endAt, static_cast<int>(c.lines.size()) - 1) << c.data;
    }

    CTextFile f;
    ASSERT_TRUE(f.Open(dir.File("t.txt"), 1));
    CString line("x");
    EXPECT_TRUE(f.ReadLine(line));
    EXPECT_TRUE(f.ReadLine(line));  // past the end
    EXPECT_EQ(line, "");
    EXPECT_FALSE(f.Open(dir.File("missing.txt"), 1));
}

TEST(TextFile, CharacterSets) {
    TempFolder dir;
    WriteWholeFile(dir.File("bom.txt"),
                   "\xEF\xBB\xBF\xEF\xBB\xBF"
                   "Caf\xC3\xA9\r\nend\xE2\x82\xAC");
    ReadLines r = ReadAllLines(dir.File("bom.txt"));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"Caf\xC3\xA9", "end\xE2\x82\xAC"}));

    WriteWholeFile(dir.File("cp1252.txt"),
                   "Caf\xE9 \x80"
                   "5\nplain \xC3\xA9\n");
    r = ReadAllLines(dir.File("cp1252.txt"));
    EXPECT_EQ(r.lines, (std::vector<std::string>{"Caf\xC3\xA9 \xE2\x82\xAC"
                                                 "5",
                                                 "plain \xC3\xA9"}));

    // A character cut by the end of the first read block comes out whole.
    std::string big(CTextBlockReader::kBlockSize - 1, 'x');
    WriteWholeFile(dir.File("split.txt"), big + "\xC3\xA9\nnext");
    r = ReadAllLines(dir.File("split.txt"));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], big + "\xC3\xA9");
    EXPECT_EQ(r.lines[1], "next");
}

// Lines of every length with every line end, over several read blocks, so
// that blocks end inside lines and between the CR and the LF of a line end.
TEST(TextFile, LinesAcrossReadBlocks) {
    TempFolder dir;
    const char* ends[] = {"\r\n", "\n", "\r"};
    std::string data;
    std::vector<std::string> expected;
    for (int i = 0; data.size() < 3 * CTextBlockReader::kBlockSize; ++i) {
        expected.push_back(std::string(static_cast<size_t>(i * 7919 % 1500), static_cast<char>('a' + i % 26)));
        data += expected.back() + ends[i % 3];
    }
    expected.push_back("last");
    data += "last";
    WriteWholeFile(dir.File("blocks.txt"), data);
    CTextFile f;
    ASSERT_TRUE(f.Open(dir.File("blocks.txt"), 1));
    std::vector<std::string> lines;
    bool end = false;
    while (!end && lines.size() <= expected.size()) {
        CString line;
        end = f.ReadLine(line);
        lines.push_back(line.str());
    }
    EXPECT_EQ(lines.size(), expected.size());
    EXPECT_TRUE(lines == expected);
}

TEST(TextFile, WritingDirectAndBuffered) {
    TempFolder dir;
    CString path = dir.File("out.txt");
    WriteWholeFile(path, "old\r\n");
    {
        CTextFile f;
        ASSERT_TRUE(f.Open(path, 2));  // not truncated
        EXPECT_TRUE(f.WriteLine("one"));
        EXPECT_TRUE(f.WriteLine("two", false));
        EXPECT_EQ(f.Close(), 1);
        EXPECT_EQ(f.Close(), 0);
    }
    EXPECT_EQ(ReadWholeFile(path), "old\r\none\r\ntwo");

    CString buffered = dir.File("buffered.txt");
    std::string longLine(200000, 'y');
    {
        CTextFile f;
        ASSERT_TRUE(f.Open(buffered, 2));
        f.SetBuffered();
        EXPECT_TRUE(f.WriteLine("head"));
        EXPECT_TRUE(f.WriteLine(CString(longLine)));
        EXPECT_EQ(ReadWholeFile(buffered), "");  // nothing before Close
    }
    EXPECT_EQ(ReadWholeFile(buffered), "head\r\n" + longLine + "\r\n");

    CTextFile closed;
    EXPECT_FALSE(closed.WriteLine("x"));
}

TEST(DelimitedFile, SplittingRules) {
    TempFolder dir;
    struct Case {
        const char* line;
        bool keep;
        char delimiter;
        bool atStart;
        Fields fields;
    } cases[] = {
        {"a,\"b,c\",d", true, ',', true, {"a", "\"b,c\"", "d"}},
        {"a,\"b,c\",d", false, ',', true, {"a", "b,c", "d"}},
        {"a,\"b,c\",d", true, ',', false, {"a", "\"b", "c\"", "d"}},
        {"a,\"b,c\",d", false, ',', false, {"a", "b", "c", "d"}},
        {"x,y,", true, ',', true, {"x", "y"}},
        {"x,,", true, ',', true, {"x", ""}},
        {"", true, ',', true, {""}},
        {"\"a\"\"b\",c", true, ',', true, {"\"a\"\"b\"", "c"}},  // doubled quotes stay two
        {"\"a\"\"b\",c", false, ',', true, {"ab", "c"}},
        {"5 \"inch\",x", false, ',', true, {"5 inch", "x"}},
        {"a\t\"b\tc\"\td", false, '\t', true, {"a", "b\tc", "d"}},
        {"a|b||c", false, '|', true, {"a", "b", "", "c"}},
        // Quoted fields kept with their quotes, closed on their own line.
        {"\"\",x", true, ',', true, {"\"\"", "x"}},
        {"\"a\"b\",x", true, ',', true, {"\"a\"b\"", "x"}},  // a quote before no delimiter stays inside
        {"\",x\",y", true, ',', true, {"\",x\"", "y"}},
        {"x,\"a,\"", true, ',', true, {"x", "\"a,\""}},
        {"x\"y\",z", true, ',', true, {"x\"y\"", "z"}},
        {"\"a\"\"\",\"b\"", true, ',', true, {"\"a\"\"\"", "\"b\""}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(dir.File("d.csv"), std::string("H\n") + c.line);
        CDelimitedFile f('"', c.keep, c.delimiter, c.atStart);
        ASSERT_TRUE(f.Open(dir.File("d.csv")));
        auto records = ReadAllRecords(f);
        ASSERT_EQ(records.size(), 1u) << c.line;
        EXPECT_EQ(records[0], c.fields) << c.line;
    }
}

TEST(DelimitedFile, QuotedFieldsRunOverLines) {
    TempFolder dir;
    WriteWholeFile(dir.File("m.csv"), "id,address,next\r\n1,\"10 High St\r\nFlat 2\r\nLondon\",z\r\n2,b,c\r\n");
    CDelimitedFile f('"', false, ',', true);
    ASSERT_TRUE(f.Open(dir.File("m.csv")));
    std::vector<bool> ends;
    auto records = ReadAllRecords(f, &ends);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (Fields{"1", "10 High StFlat 2London", "z"}));
    EXPECT_EQ(f.GetCurrentLine(), "2,b,c");
    EXPECT_EQ(records[1], (Fields{"2", "b", "c"}));
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));

    // Kept quotes: a field that does not close on its line goes on in the next.
    WriteWholeFile(dir.File("k.csv"), "id,address\r\n1,\"10 High St\r\n\"\"Flat\"\" 2\",z\r\n2,\"\r\nb\"\r\n");
    CDelimitedFile k('"', true, ',', true);
    ASSERT_TRUE(k.Open(dir.File("k.csv")));
    records = ReadAllRecords(k);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (Fields{"1", "\"10 High St\"\"Flat\"\" 2\"", "z"}));
    EXPECT_EQ(records[1], (Fields{"2", "\"b\""}));
    EXPECT_EQ(k.GetUnclosedQuoteLine(), 0);

    // A quote that never closes ends at the end of the file.
    WriteWholeFile(dir.File("open.csv"), "a\n\"never\nclosed");
    CDelimitedFile g('"', false, ',', true);
    ASSERT_TRUE(g.Open(dir.File("open.csv")));
    records = ReadAllRecords(g);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (Fields{"neverclosed"}));
}

// Each line is read as UTF-8 or, failing that, as Windows-1252 on its own;
// NUL bytes are dropped; a character cut by a read block comes out whole.
TEST(DelimitedFile, CharacterSetsPerLine) {
    TempFolder dir;
    std::string pad(CTextBlockReader::kBlockSize - 75, 'p');  // the euro sign straddles the first block's end
    WriteWholeFile(dir.File("c.csv"), std::string("\xEF\xBB\xBFname,price\n") +
                                          "Caf\xE9,\xA3"
                                          "5\n"
                                          "Caf\xC3\xA9,\xC2\xA3"
                                          "6\n" +
                                          std::string("n\0u\0l,\"x\0y\"\n", 12) +
                                          "a long plain first field,\xE9t\xE9\n" + pad + ",\xE2\x82\xAC\n");
    CDelimitedFile f('"', false, ',', true);
    ASSERT_TRUE(f.Open(dir.File("c.csv")));
    EXPECT_EQ(f.GetHeaderLine(), "name,price");
    auto records = ReadAllRecords(f);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0], (Fields{"Caf\xC3\xA9",
                                  "\xC2\xA3"
                                  "5"}));
    EXPECT_EQ(records[1], (Fields{"Caf\xC3\xA9",
                                  "\xC2\xA3"
                                  "6"}));
    EXPECT_EQ(records[2], (Fields{"nul", "xy"}));
    EXPECT_EQ(records[3], (Fields{"a long plain first field", "\xC3\xA9t\xC3\xA9"}));
    EXPECT_EQ(records[4], (Fields{pad, "\xE2\x82\xAC"}));
}

// The field overload overwrites what the caller's field held.
TEST(DelimitedFile, FieldReadIntoCallersBuffer) {
    TempFolder dir;
    WriteWholeFile(dir.File("f.csv"), "h\nlong first value,\"b\"\"c\",\n,x\n");
    CDelimitedFile f('"', true, ',', true);
    ASSERT_TRUE(f.Open(dir.File("f.csv")));
    CString field("left over");
    std::vector<std::pair<std::string, bool>> got;
    bool endOfLine = false, endOfFile = false;
    while (!endOfFile && got.size() < 10) {
        f.GetNextField(field, endOfLine, endOfFile);
        got.emplace_back(field.str(), endOfLine);
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{
                       {"long first value", false}, {"\"b\"\"c\"", true}, {"", false}, {"x", true}}));
    EXPECT_EQ(f.GetCurrentLine(), ",x");
}

TEST(DelimitedFile, HeaderAndLookups) {
    TempFolder dir;
    WriteWholeFile(dir.File("h.csv"), "\xEF\xBB\xBF\"order-id\", order-item-id ,SKU,NA,,Qty,\n1001,1,AB-1,x\n");
    CDelimitedFile f;
    ASSERT_TRUE(f.Open(dir.File("h.csv")));
    EXPECT_EQ(f.m_nColumnCount, 6);
    EXPECT_EQ(f.GetNextColumnName(), "order-id");
    EXPECT_EQ(f.GetNextColumnName(), "order-item-id");
    f.ResetColumnIndex();
    EXPECT_EQ(f.GetNextColumnName(), "order-id");

    bool eof = false;
    f.ReadRecord(eof);
    EXPECT_TRUE(eof);
    bool found = false;
    EXPECT_EQ(f.GetValue("!order", found), "1001");
    EXPECT_TRUE(found);
    EXPECT_EQ(f.GetValue("!order", found), "1");  // the next column of the same prefix
    EXPECT_EQ(f.GetValue("!order", found), "1001");  // round to the first again
    const CDelimitedFile::ColumnLookup sku = f.PrepareLookup("sKU");
    EXPECT_EQ(f.GetValue(sku, found), "AB-1");
    EXPECT_EQ(f.GetValue("Sku", found), "AB-1");
    EXPECT_EQ(f.GetValue("NA", found), "");
    EXPECT_FALSE(found);
    EXPECT_EQ(f.GetValue("na", found), "x");
    EXPECT_EQ(f.GetValue("qty", found), "");  // record shorter than the header
    EXPECT_TRUE(found);
    EXPECT_EQ(f.GetValue("price", found), "");
    EXPECT_FALSE(found);

    WriteWholeFile(dir.File("amazon.txt"), "junk\torder-id\tsku\n");
    CDelimitedFile cut('"', true, '\t', true);
    ASSERT_TRUE(cut.Open(dir.File("amazon.txt"), 2, true));
    EXPECT_EQ(cut.GetHeaderLine(), "order-id\tsku");
    EXPECT_EQ(cut.GetCurrentLine(), "junk\torder-id\tsku");  // the line as read
    ASSERT_EQ(cut.m_arrColumnNames.GetSize(), 2);
    EXPECT_EQ(cut.m_arrColumnNames[0], "ORDER-ID");
    EXPECT_EQ(cut.m_arrColumnNames[1], "SKU");
}

TEST(DelimitedFile, EmptyAndMissingFiles) {
    TempFolder dir;
    WriteWholeFile(dir.File("empty.csv"), "");
    CDelimitedFile f;
    ASSERT_TRUE(f.Open(dir.File("empty.csv")));
    EXPECT_EQ(f.m_arrColumnNames.GetSize(), 0);
    std::vector<bool> ends;
    auto records = ReadAllRecords(f, &ends);
    EXPECT_EQ(records, (std::vector<Fields>{{""}}));
    EXPECT_EQ(ends, (std::vector<bool>{true}));
    bool eof = true;
    EXPECT_TRUE(f.ReadRecord(eof));  // nothing more is read

    CDelimitedFile missing;
    EXPECT_FALSE(missing.Open(dir.File("none.csv")));
    bool eol = false;
    EXPECT_EQ(missing.GetNextField(eol, eof), "");
    EXPECT_TRUE(eol && eof);
}

TEST(ExportTextFile, WritesUtf8WithMark) {
    TempFolder dir;
    CString path = dir.File("e.txt");
    {
        CExportTextFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
        f.m_bWriteUtf8 = true;
        f.m_bWriteMark = true;
        f.Write("abcdef", 3);  // the byte count is honoured
        f.Write("\xC3", 1);    // a character split over two writes
        f.Write("\xA9|", 2);
        f.Write(
            "\xA3"
            "1",
            2);  // Windows-1252 text
        f.Close();
    }
    EXPECT_EQ(ReadWholeFile(path),
              "\xEF\xBB\xBF"
              "abc\xC3\xA9|\xC2\xA3"
              "1");

    {
        CExportTextFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
        f.Write("\xA3x", 2);
    }
    EXPECT_EQ(ReadWholeFile(path), "\xA3x");
}
