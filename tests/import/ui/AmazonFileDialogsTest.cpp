// The Process File pause and the Amazon results file dialogs offscreen: the
// coloured button, a missing or empty file refused, and each kind's own
// remembered file, left alone by Cancel.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "UiTestMain.h"
#include "core/RegistryKey.h"
#include "import/ui/AmazonFileDialogsResources.h"
#include "import/ui/AmazonResultsFile.h"
#include "import/ui/ProcessFile.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

class AmazonFileDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_boxes.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        SetFileDialogHook(nullptr);
        SetMessageBoxBackend(nullptr);
        UiTest::TearDown();
    }
    INT_PTR Run(CDialog& dialog, const std::function<void(CDialog&)>& drive) {
        SetModalDialogHook([&](CDialog& d) {
            if (&d == &dialog) drive(d);
        });
        return dialog.DoModal();
    }
    static void Picture(CDialog& d, const char* name) {
        CString png;
        png.Format("%s/%s.png", TVLO_TEST_OUTPUT_DIR, name);
        EXPECT_TRUE(SaveWindowImage(&d, png));
        ExpectSoundLayout(d, name, "as designed");
    }
    static CString Remembered(const char* name) {
        return CRegistryKey().ReadString(REG_PRODUCT_TVLO, "\\TVLO", name, "");
    }
    std::vector<CString> m_boxes;
};

TEST_F(AmazonFileDialogsTest, ProcessFileGoesOnWithItsButton) {
    CProcessFile pause;
    const INT_PTR result = Run(pause, [&](CDialog& d) {
        EXPECT_EQ(pause.m_button.m_backgroundColour, RGB(255, 255, 151));
        EXPECT_TRUE(pause.m_button.m_bBold);
        Picture(d, "dialog-372");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(AmazonFileDialogsTest, AResultsFileMustExistAndEachKindRemembersItsOwn) {
    const CString shipment = Home() + "shipment results [1].txt", stock = Home() + "stock results.txt";
    WriteWholeFile(shipment, "ok\r\n");
    WriteWholeFile(stock, "ok\r\n");
    struct Case {
        UINT id;
        CString file;
        const char* setting;
        const char* picture;
    };
    for (const Case& c : {Case{IDD_SHIPMENT_RESULTS_FILE, shipment, "AmazonResultsFile", "dialog-373"},
                          Case{IDD_STOCK_RESULTS_FILE, stock, "AmazonResultsFile2", "dialog-6312"}}) {
        SCOPED_TRACE(c.id);
        CAmazonResultsFile dialog(c.id);
        SetFileDialogHook([&](bool open, bool, CString& path) {
            EXPECT_TRUE(open);
            path = c.file;
            return IDOK;
        });
        const INT_PTR result = Run(dialog, [&](CDialog& d) {
            Picture(d, c.picture);
            m_boxes.clear();
            ClickDlgButton(&d, IDOK);  // empty
            TypeDlgItemText(&d, IDC_RESULTS_FILE, Home() + "missing.txt");
            ClickDlgButton(&d, IDOK);
            ASSERT_EQ(m_boxes.size(), 2u);
            EXPECT_EQ(m_boxes[0], "Select the Results file");
            EXPECT_EQ(m_boxes[1], "Select the Results file");
            ClickDlgButton(&d, IDC_RESULTS_BROWSE);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_RESULTS_FILE), c.file);
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_strPath, c.file);
        EXPECT_EQ(Remembered(c.setting), c.file);
    }
    // Each opens on its own file; Cancel keeps it.
    CAmazonResultsFile again(IDD_SHIPMENT_RESULTS_FILE);
    EXPECT_EQ(Run(again,
                  [&](CDialog& d) {
                      EXPECT_EQ(d.GetDlgItemTextString(IDC_RESULTS_FILE), shipment);
                      TypeDlgItemText(&d, IDC_RESULTS_FILE, stock);
                      ClickDlgButton(&d, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(Remembered("AmazonResultsFile"), shipment);
    EXPECT_EQ(Remembered("AmazonResultsFile2"), stock);
}

}  // namespace
