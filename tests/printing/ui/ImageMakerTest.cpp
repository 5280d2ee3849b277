// Create PPI and Create Label Logo of the Printing Field dialog, driven through
// the dialogs: numbered files made exclusively in the program folder, the
// number drawn where its class says, numbers that would leave the folder
// refused, logos scaled to 60 pixels on their longer side, and the messages.
#include <gtest/gtest.h>

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/ImageFile.h"
#include "platform/File.h"
#include "platform/ui/ComboBox.h"
#include "printing/ui/CreateLogoDlg.h"
#include "printing/ui/CreatePpiDlg.h"
#include "printing/ui/PrintImageFiles.h"
#include "printing/ui/PrintingFieldDlg.h"
#include "resources/tvlo/ImageMakerResource.h"
#include "resources/tvlo/PrintFieldsResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class ImageMakerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RecordMessageBoxTexts(m_boxes);
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // Runs the Printing Field dialog, pressing the button once per answer; each answer drives the dialog it opens.
    void Press(int button, const std::vector<std::function<void(CDialog&)>>& answers) {
        CPrintingFieldDlg dlg;
        size_t next = 0;
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &dlg) {
                for (size_t i = 0; i < answers.size(); ++i) {
                    ClickDlgButton(&dlg, button);
                    m_files.push_back(dlg.GetDlgItemTextString(IDC_PFD_FILE));
                    m_types.push_back(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PFD_TYPE))->GetCurSel());
                }
                ClickDlgButton(&dlg, IDCANCEL);
                return;
            }
            ASSERT_LT(next, answers.size());
            answers[next++](d);
        });
        dlg.DoModal();
        EXPECT_EQ(next, answers.size());
    }
    // The darkest pixel of a square around a point, as the sum of its three colour parts.
    static int Darkest(const CString& file, int x, int y) {
        auto image = LoadImageByExtension(file);
        if (!image) return -1;
        int darkest = 3 * 255;
        for (int dx = 0; dx < 40; ++dx)
            for (int dy = -4; dy < 14; ++dy) {
                COLORREF c = image->GetPixelColour(x + dx, y + dy);
                darkest = std::min(darkest, static_cast<int>(GetRValue(c) + GetGValue(c) + GetBValue(c)));
            }
        return darkest;
    }
    CStringArray m_boxes;
    std::vector<CString> m_files;
    std::vector<int> m_types;
};

TEST_F(ImageMakerTest, PpiImagesAreNumberedWithTheNumberWhereTheClassPutsIt) {
    const CString stock = GetProgramFilePath("Templates/QW_24ppi.jpg");
    ASSERT_TRUE(PathFileExists(stock)) << "the stock pictures are seeded";
    auto ppi = [&](int radio, const char* number) {
        return [=](CDialog& d) {
            ClickDlgButton(&d, radio);
            TypeDlgItemText(&d, IDC_CP_NUMBER, number);
            ClickDlgButton(&d, IDOK);
        };
    };
    Press(IDC_PFD_CREATE_PPI,
          {[&](CDialog& d) {
               ExpectSoundLayout(d, "create ppi", "opened");
               EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/CreatePpiDlg.png"));
               ppi(IDC_CP_CLASS_24, "CR1234")(d);
           },
           ppi(IDC_CP_CLASS_24, "CR1234")});
    ASSERT_EQ(m_files.size(), 2u);
    EXPECT_EQ(m_files[0], GetProgramFilePath("PPICR12340.jpg"));
    EXPECT_EQ(m_files[1], GetProgramFilePath("PPICR12341.jpg"));
    EXPECT_EQ(m_types[0], 1) << "a local image";
    EXPECT_TRUE(m_boxes.IsEmpty()) << (m_boxes.IsEmpty() ? "" : m_boxes[0].GetString());
    // The number is drawn at (331, 83) of the 24 picture, where the stock picture is blank.
    EXPECT_GT(Darkest(stock, 331, 83), 600);
    EXPECT_LT(Darkest(m_files[0], 331, 83), 200);
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadInt(REG_PRODUCT_TVLO, "\\PPI", "PPIClass", -1), 3);
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", ""), "CR1234");

    // The dialog opens on the remembered class and number.
    CCreatePPIDlg again;
    EXPECT_EQ(again.m_nClass, 3);
    EXPECT_EQ(again.m_strNumber, "CR1234");
}

TEST_F(ImageMakerTest, PpiNumbersThatAreEmptyOrLeaveTheFolderAreRefused) {
    m_files.clear();
    const struct {
        const char* number;
        const char* message;
    } cases[] = {{"", "You need to enter a PPI number, e.g. CR1234"},
                 {"../x", TVLO_PPI_NUMBER_CHARACTERS_TEXT},
                 {"a/b", TVLO_PPI_NUMBER_CHARACTERS_TEXT},
                 {"CR 12", TVLO_PPI_NUMBER_CHARACTERS_TEXT}};
    for (const auto& c : cases) {
        m_boxes.RemoveAll();
        CCreatePPIDlg dlg;
        SetModalDialogHook([&](CDialog& d) {
            TypeDlgItemText(&d, IDC_CP_NUMBER, c.number);
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.GetSafeHwnd() != nullptr) << "stays open";
            ClickDlgButton(&d, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.number;
        ASSERT_EQ(m_boxes.GetSize(), 1) << c.number;
        EXPECT_EQ(m_boxes[0], c.message);
    }
    // The maker refuses them too, and makes nothing.
    m_boxes.RemoveAll();
    EXPECT_TRUE(CreatePpiImage(0, "../x").IsEmpty());
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("PPI../x0.jpg")));
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("x0.jpg")));
    // A missing stock picture stops before a file is made.
    DeleteFile(GetProgramFilePath("Templates/QW_1stppi.jpg"));
    EXPECT_TRUE(CreatePpiImage(0, "AB1").IsEmpty());
    ASSERT_EQ(m_boxes.GetSize(), 2);
    EXPECT_EQ(m_boxes[1], "Can't open the PPI file '" + GetProgramFilePath("Templates/QW_1stppi.jpg") + "'");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("PPIAB10.jpg")));
}

TEST_F(ImageMakerTest, LabelLogosHaveTheirLongerSideAt60Pixels) {
    CImageObject wide, tall;
    ASSERT_TRUE(wide.CreateBlank(240, 80, RGB(200, 0, 0)));
    ASSERT_TRUE(tall.CreateBlank(50, 150, RGB(0, 0, 200)));
    const CString widePath = GetProgramFilePath("wide picture.png"), tallPath = GetProgramFilePath("tall.png");
    ASSERT_TRUE(wide.Save(widePath, IMAGE_FORMAT_PNG));
    ASSERT_TRUE(tall.Save(tallPath, IMAGE_FORMAT_PNG));
    auto logo = [](const CString& source) {
        return [=](CDialog& d) {
            TypeDlgItemText(&d, IDC_CL_SOURCE, source);
            ClickDlgButton(&d, IDOK);
        };
    };
    Press(IDC_PFD_CREATE_LOGO,
          {[&](CDialog& d) {
               // A missing file keeps the dialog open.
               TypeDlgItemText(&d, IDC_CL_SOURCE, GetProgramFilePath("none.png"));
               ClickDlgButton(&d, IDOK);
               EXPECT_TRUE(d.GetSafeHwnd() != nullptr);
               ExpectSoundLayout(d, "create logo", "opened");
               EXPECT_TRUE(SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/CreateLogoDlg.png"));
               logo(widePath)(d);
           },
           logo(tallPath)});
    ASSERT_EQ(m_files.size(), 2u);
    EXPECT_EQ(m_files[0], GetProgramFilePath("Logo0.jpg"));
    EXPECT_EQ(m_files[1], GetProgramFilePath("Logo1.jpg"));
    auto first = LoadImageByExtension(m_files[0]), second = LoadImageByExtension(m_files[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetWidth(), 60);
    EXPECT_EQ(first->GetHeight(), 20);
    EXPECT_EQ(second->GetWidth(), 20);
    EXPECT_EQ(second->GetHeight(), 60);
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "Can't find the Logo file '" + GetProgramFilePath("none.png") + "'");
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\Logo", "Filename", ""), tallPath);
}

// A small picture grows to 60 pixels; a picture of another kind than BMP, JPG, PNG or GIF is refused and leaves
// no logo file behind.
TEST_F(ImageMakerTest, SmallLogosGrowAndOtherKindsOfPictureAreRefused) {
    CImageObject small;
    ASSERT_TRUE(small.CreateBlank(30, 30, RGB(0, 120, 0)));
    const CString smallPath = GetProgramFilePath("small.png"), tifPath = GetProgramFilePath("small.tif");
    ASSERT_TRUE(small.Save(smallPath, IMAGE_FORMAT_PNG));
    ASSERT_TRUE(CopyFile(smallPath, tifPath, FALSE));
    const CString grown = CreateLabelLogo(smallPath);
    ASSERT_EQ(grown, GetProgramFilePath("Logo0.jpg"));
    auto image = LoadImageByExtension(grown);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 60);
    EXPECT_EQ(image->GetHeight(), 60);
    EXPECT_TRUE(CreateLabelLogo(tifPath).IsEmpty());
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "Can't create the Label Logo file");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("Logo1.jpg")));
}

TEST_F(ImageMakerTest, NumberedNamesAreTakenOnceEach) {
    const CString base = GetProgramFilePath("Claim");
    CString last;
    EXPECT_EQ(ClaimNumberedImageFile(base, last), base + "0.jpg");
    // The name is held by its new file, so the next claim takes the next number.
    EXPECT_EQ(ClaimNumberedImageFile(base, last), base + "1.jpg");
    EXPECT_FALSE(CreateNewFile(base + "1.jpg"));
}

}  // namespace
