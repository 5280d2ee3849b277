// Tests of files, finding files and atomic writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"

namespace {

// Exercises file access on real files: open modes, failure causes, text lines, positions, wildcard
// search, atomic replacement and renaming. Tests that write through a file object mostly close it
// by ending its scope and then read the file back separately, so they compare what reached the
// disk and not what a buffer holds. Found collects the names a pattern matches, and Sorted puts
// them in a fixed order where the folder may list them in another. Temporary folders keep the
// tests apart.
std::vector<std::string> Found(const CString& pattern, bool withPaths = false) {
    std::vector<std::string> out;
    CFileFind find;
    BOOL more = find.FindFile(pattern);
    while (more) {
        // FindNextFile loads an entry and tells whether another one follows. The name is therefore
        // read after the call even when it returned false; testing the result first would lose the
        // last entry.
        more = find.FindNextFile();
        out.push_back((withPaths ? find.GetFilePath() : find.GetFileName()).str());
    }
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(File, OpenModesCreateTruncateKeepAndAppend) {
    TempFolder dir;
    CString path = dir.File("data.bin");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.Write("0123456789", 10);
    }
    {
        // modeNoTruncate keeps the ten bytes, and the position starts at 0, so "ab" replaces "01"
        // and the rest stays.
        CFile f(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(f.GetLength(), 10u);
        f.Write("ab", 2);  // from the start
    }
    EXPECT_EQ(ReadWholeFile(path), "ab23456789");
    {
        CFile f(path, CFile::modeWrite | CFile::modeAppend);
        f.Write("!", 1);
        f.Seek(0, CFile::begin);
        f.Write("?", 1);  // still at the end
    }
    EXPECT_EQ(ReadWholeFile(path), "ab23456789!?");
    {
        CFile f(path, CFile::modeReadWrite);
        // The file has 12 bytes, so this moves to offset 10. The read asks for 8 bytes and gets
        // the 2 that are left.
        f.Seek(-2, CFile::end);
        char buf[8] = {};
        EXPECT_EQ(f.Read(buf, sizeof buf), 2u);
        EXPECT_STREQ(buf, "!?");
        f.SetLength(3);
    }
    EXPECT_EQ(ReadWholeFile(path), "ab2");
    {
        CFile f(path, CFile::modeCreate | CFile::modeWrite);  // truncates
    }
    EXPECT_EQ(GetFileSizeByName(path), 0);
}

TEST(File, OpenFailuresReportTheCause) {
    TempFolder dir;
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(dir.File("missing.txt"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(f.Open(dir.File("missing.txt"), CFile::modeWrite, &e));  // no modeCreate
    EXPECT_FALSE(PathFileExists(dir.File("missing.txt")));
    // POSIX lets a folder be opened for reading, so the refusal has to come from a check of the
    // file type.
    EXPECT_FALSE(f.Open(dir.Path(), CFile::modeRead, &e));  // a folder
    bool thrown = false;
    try {
        // This constructor takes no exception object to fill, so the failure arrives as a thrown
        // pointer. modeCreate makes the file but not the folder above it.
        CFile g(dir.File("nofolder/x.txt"), CFile::modeCreate | CFile::modeWrite);
    } catch (CFileException* ex) {
        thrown = true;
        EXPECT_NE(ex->m_cause, CFileException::none);
        ex->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(File, BothSeparatorsWork) {
    TempFolder dir;
    ASSERT_TRUE(CreateDirectory(dir.File("sub")));
    // Path() ends with a separator, so the name is appended directly. On a POSIX system a
    // backslash is an ordinary character in a name; without conversion this would make one oddly
    // named file in the folder instead of a file in sub.
    CString backslashed = dir.Path() + "sub\\file.txt";
    {
        CStdioFile f(backslashed, CFile::modeCreate | CFile::modeWrite);
        f.WriteString("x");
    }
    EXPECT_EQ(ReadWholeFile(dir.File("sub/file.txt")), "x");
    EXPECT_TRUE(PathFileExists(backslashed));
    // The last argument makes the copy fail if the target exists, so the first call succeeds and
    // the same call again returns false.
    EXPECT_TRUE(CopyFile(backslashed, dir.Path() + "sub\\copy.txt", TRUE));
    EXPECT_FALSE(CopyFile(backslashed, dir.Path() + "sub\\copy.txt", TRUE));
    EXPECT_TRUE(MoveFileEx(dir.Path() + "sub\\copy.txt", backslashed, MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Found(dir.Path() + "sub\\*"), (std::vector<std::string>{".", "..", "file.txt"}));
}

TEST(File, TextModeReadsCrLfAndWritesLfAsCrLf) {
    TempFolder dir;
    CString path = dir.File("text.txt");
    // Mixes CR LF, a bare LF, a blank line and a last line ending in a lone CR. The blank line
    // must come back as an empty text without ending the loop, and the final CR is dropped.
    WriteWholeFile(path, "one\r\ntwo\nthree\r\n\r\nlast\r");
    std::vector<std::string> lines;
    {
        CStdioFile f(path, CFile::modeRead);
        CString line;
        while (f.ReadString(line)) lines.push_back(line.str());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));

    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite);
        f.WriteString("a\nb\n");
        f.WriteString("c");
    }
    EXPECT_EQ(ReadWholeFile(path), "a\r\nb\r\nc");
    {
        CStdioFile f(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString("a\nb\r\n");
    }
    EXPECT_EQ(ReadWholeFile(path), "a\nb\r\n");
    {
        CStdioFile f(path, CFile::modeRead | CFile::typeBinary);
        CString line;
        ASSERT_TRUE(f.ReadString(line));
        ASSERT_TRUE(f.ReadString(line));
        // Binary mode takes off the LF but leaves the CR in the line; text mode would give "b".
        EXPECT_EQ(line, "b\r");
    }
}

TEST(File, LinesLongerThanTheReadBufferStayWhole) {
    TempFolder dir;
    CString path = dir.File("long.txt");
    // The first line end straddles the 64 KB read boundary; the second line spans several buffers.
    const std::string first(65535, 'x'), second(200000, 'y');
    // The CR is at offset 65535, the last byte of the first 64 KB, and its LF at 65536 opens the
    // next. The second line runs from 65537 to 265536 and so touches four further blocks of that
    // size.
    WriteWholeFile(path, first + "\r\n" + second + "\r\nend");
    CStdioFile f(path, CFile::modeRead);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    // Compared inside EXPECT_TRUE so that a failure prints the length instead of the whole line.
    EXPECT_TRUE(line.str() == first) << line.GetLength();
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_TRUE(line.str() == second) << line.GetLength();
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "end");
    EXPECT_FALSE(f.ReadString(line));
}

TEST(File, TextFileRewindsAndCountsPositionsOverItsBuffer) {
    TempFolder dir;
    CString path = dir.File("orders.csv");
    WriteWholeFile(path, "header\r\nrow1\r\nrow2\r\n");
    CStdioFile f(path, CFile::modeRead);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "header");
    // "header" and its CR LF make 8 bytes. The position counts what the caller has consumed, not
    // how far the buffer has read ahead.
    EXPECT_EQ(f.GetPosition(), 8u);
    f.SeekToBegin();  // read the header again, as a format check does
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "header");
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "row1");
    EXPECT_EQ(f.GetPosition(), 14u);
    // From 14, six bytes back is 8, the start of "row1". The offset must count from the caller's
    // position; counted from the end of a buffer that holds all 20 bytes it would land on 14 and
    // give "row2".
    f.Seek(-6, CFile::current);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "row1");
    f.Seek(8, CFile::begin);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "row1");
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "row2");
    EXPECT_FALSE(f.ReadString(line));
    f.Close();

    CStdioFile w(path, CFile::modeCreate | CFile::modeReadWrite);
    w.WriteString("ab\n");
    EXPECT_EQ(w.GetPosition(), 4u);  // buffered, with its CR
    // The buffered "ab\r\n" has to be written before the position moves, because the "X" that
    // follows replaces just the first byte.
    w.SeekToBegin();
    w.WriteString("X");
    // w is still in scope, so it is closed by hand to get the buffered "X" into the file before
    // the comparison.
    w.Close();
    EXPECT_EQ(ReadWholeFile(path), "Xb\r\n");
}

TEST(File, FindMatchesPatternsWithoutCase) {
    TempFolder dir;
    for (const char* name : {"Alpha.TXT", "beta.txt", "gamma.csv", "beta.txt.bak"}) WriteWholeFile(dir.File(name), "x");
    ASSERT_TRUE(CreateDirectory(dir.File("Sub")));

    // The pattern must cover the whole name, so "beta.txt.bak" does not match.
    EXPECT_EQ(Sorted(Found(dir.File("*.txt"))), (std::vector<std::string>{"Alpha.TXT", "beta.txt"}));
    EXPECT_EQ(Sorted(Found(dir.File("?ETA.*"))), (std::vector<std::string>{"beta.txt", "beta.txt.bak"}));
    EXPECT_EQ(Found(dir.File("*.xls")), std::vector<std::string>{});
    // As on Windows, "*.*" also matches names without a dot: four files, "Sub", "." and ".." make
    // seven.
    std::vector<std::string> all = Found(dir.File("*.*"));
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");
    // A plain name is found whatever its case, under its real name.
    EXPECT_EQ(Found(dir.File("ALPHA.txt")), std::vector<std::string>{"Alpha.TXT"});
    EXPECT_EQ(Found(dir.File("alpha.txt"), true), std::vector<std::string>{dir.File("Alpha.TXT").str()});
    EXPECT_EQ(Found(dir.File("nothing.txt")), std::vector<std::string>{});

    CFileFind find;
    BOOL more = find.FindFile(dir.File("*"));
    int dirs = 0, dots = 0;
    while (more) {
        more = find.FindNextFile();
        // Skipped before the folder test, so that "." and ".." cannot be counted in dirs.
        if (find.IsDots()) {
            ++dots;
            continue;
        }
        if (find.IsDirectory()) {
            ++dirs;
            EXPECT_EQ(find.GetFileName(), "Sub");
        } else {
            EXPECT_EQ(find.GetLength(), 1u);
        }
    }
    EXPECT_EQ(dirs, 1);
    EXPECT_EQ(dots, 2);
}

TEST(File, AtomicWritesReplaceWholeOrNotAtAll) {
    TempFolder dir;
    CString path = dir.File("settings.ini");
    ASSERT_TRUE(WriteFileAtomically(path, "first", 5));
    ASSERT_TRUE(WriteFileAtomically(path, "second", 6));
    EXPECT_EQ(ReadWholeFile(path), "second");

    // The target is a folder: the rename fails and the temporary file goes.
    ASSERT_TRUE(CreateDirectory(dir.File("taken")));
    WriteWholeFile(dir.File("taken/inside"), "keep");
    // The false result alone would not show a temporary file left behind; the listing two lines
    // below does.
    EXPECT_FALSE(WriteFileAtomically(dir.File("taken"), "data", 4));
    EXPECT_FALSE(WriteFileAtomically(dir.File("nofolder/x.ini"), "data", 4));
    EXPECT_EQ(Sorted(Found(dir.File("*"))), (std::vector<std::string>{".", "..", "settings.ini", "taken"}));

    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(path));
        ASSERT_TRUE(f.Write("partial", 7));
        EXPECT_EQ(ReadWholeFile(path), "second");  // untouched until the commit
    }                                              // dropped without Commit
    EXPECT_EQ(ReadWholeFile(path), "second");
    EXPECT_EQ(Sorted(Found(dir.File("*"))), (std::vector<std::string>{".", "..", "settings.ini", "taken"}));
    CAtomicFile g;
    ASSERT_TRUE(g.Open(path));
    ASSERT_TRUE(g.Write("third", 5));
    // g is still alive when the file is read, so it is Commit and not the destructor that puts the
    // new content in place.
    ASSERT_TRUE(g.Commit());
    EXPECT_EQ(ReadWholeFile(path), "third");
}

TEST(File, RenameAndRemoveFollowWindowsRules) {
    TempFolder dir;
    WriteWholeFile(dir.File("a"), "a");
    WriteWholeFile(dir.File("b"), "b");
    // Reports whether the action threw a CFileException. The exception is caught by pointer, so it
    // is deleted here before returning.
    auto throwsFileError = [](auto action) {
        try {
            action();
        } catch (CFileException* e) {
            e->Delete();
            return true;
        }
        return false;
    };
    // A plain POSIX rename would silently replace "b", so the existing target has to be detected
    // and refused.
    EXPECT_TRUE(throwsFileError([&] { CFile::Rename(dir.File("a"), dir.File("b")); }));  // no overwrite
    EXPECT_EQ(ReadWholeFile(dir.File("b")), "b");
    EXPECT_FALSE(throwsFileError([&] { CFile::Rename(dir.File("a"), dir.File("c")); }));
    EXPECT_TRUE(throwsFileError([&] { CFile::Remove(dir.File("a")); }));
    // MoveFile reports the refusal by its result and does not throw. "c" must survive it, since
    // the next line deletes it.
    EXPECT_FALSE(MoveFile(dir.File("c"), dir.File("b")));
    EXPECT_TRUE(DeleteFile(dir.File("c")));
    EXPECT_FALSE(DeleteFile(dir.File("c")));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

}  // namespace
