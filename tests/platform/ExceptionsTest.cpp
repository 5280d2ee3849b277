// Tests of the MFC-shaped exceptions.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/Utf8.h"

namespace {

// Checks the text a file exception builds from its cause, error number and file name, how that
// text is cut to a caller's buffer, and who frees a thrown exception.
TEST(Exceptions, FileErrorMessagesNameTheFileAndFitTheBuffer) {
    CFileException e(CFileException::fileNotFound, 2, "/data/Bestellungen_\xC3\xA4\xC3\xB6\xC3\xBC.csv");
    EXPECT_EQ(e.GetErrorText(),
              "The file /data/Bestellungen_\xC3\xA4\xC3\xB6\xC3\xBC.csv was not found. (No such file or directory)");
    char whole[256];
    ASSERT_TRUE(e.GetErrorMessage(whole, sizeof whole));
    EXPECT_EQ(CString(whole), e.GetErrorText());
    // Every cut ends on a whole character.
    for (UINT size = 1; size < 48; ++size) {
        char buf[64];
        // With no zero byte left in buf, strlen finds an end only where GetErrorMessage wrote one.
        std::memset(buf, 'x', sizeof buf);
        // The first two-byte letter starts after 28 bytes. Size 30 has room for 29 bytes and the
        // terminator, which would split that letter, so the text must stop at 28.
        ASSERT_TRUE(e.GetErrorMessage(buf, size));
        EXPECT_LT(std::strlen(buf), size);
        EXPECT_TRUE(IsValidUtf8(buf)) << size;
        EXPECT_EQ(std::strncmp(buf, e.GetErrorText(), std::strlen(buf)), 0);
    }
    EXPECT_FALSE(e.GetErrorMessage(nullptr, 10));
    EXPECT_EQ(CFileException::CauseFromErrno(ENOSPC), CFileException::diskFull);
}

TEST(Exceptions, ThrownByPointerAndDeletedByTheCatcher) {
    bool caught = false;
    try {
        AfxThrowFileException(CFileException::accessDenied, 13, "x.txt");
    } catch (CException* ex) {
        auto* fe = dynamic_cast<CFileException*>(ex);
        ASSERT_NE(fe, nullptr);
        EXPECT_EQ(fe->m_cause, CFileException::accessDenied);
        EXPECT_EQ(fe->m_strFileName, "x.txt");
        caught = true;
        ex->Delete();
    }
    EXPECT_TRUE(caught);
}

}  // namespace
