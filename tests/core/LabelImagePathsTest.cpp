// Label image paths of bracketed label file lists and their document pages.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/LabelImagePaths.h"

namespace {

class LabelImagePathsTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        site = Home() + "site folder";
        SetUseLocalSites(true);
        SetSiteLocations(site, "");
    }
    CString site;
};

TEST_F(LabelImagePathsTest, NthNameOfTheListInTheSiteImageFolder) {
    struct Case {
        const char* list;
        int n;
        const char* name;  // in CRIMG, or "" for none
    } cases[] = {
        {"[C:\\x\\a.png][b.png]", 2, "b.png"},
        {"[C:\\x\\a.png][b.png]", 0, "a.png"},
        {"[C:\\x\\a.png][b.png]", 1, "a.png"},
        {"[C:\\x\\a.png][b.png]", 3, ""},
        {"/labels/one.png", 1, "one.png"},
        {"one.png", 2, ""},
        {"", 1, ""},
        {"[][b.png]", 1, ""},
        {"[..][x/..]", 1, ""},
        {"[a b/c d.png]", 1, "c d.png"},
    };
    for (const Case& c : cases) {
        CString expected = *c.name ? site + "/CRIMG/" + c.name : CString();
        EXPECT_EQ(GetLabelImagePath(c.list, c.n), expected) << c.list << " " << c.n;
    }
}

// Without a site location (no main window yet) the program folder's images, never the working folder's.
TEST_F(LabelImagePathsTest, WithoutASiteLocationTheProgramFolder) {
    SetSiteLocations("", "");
    EXPECT_EQ(GetLabelImagePath("[a.png]", 1), GetProgramFilePath("CRIMG/a.png"));
    EXPECT_NE(GetProgramFilePath("CRIMG/a.png"), "CRIMG/a.png");
}

TEST_F(LabelImagePathsTest, DocumentPageOnlyWhenItExists) {
    CString image = site + "/CRIMG/L 1.png";
    EXPECT_EQ(MakeLabelDocName(""), "");
    EXPECT_EQ(MakeLabelDocName(image), "");
    ASSERT_TRUE(MakeFolders(site + "/CRIMG"));
    WriteWholeFile(site + "/CRIMG/L 1DOC.PNG", "png");
    EXPECT_EQ(MakeLabelDocName(image), site + "/CRIMG/L 1DOC.PNG");
}

}  // namespace
