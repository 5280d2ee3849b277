// The cancel file's server password through the Import Orders dialog, its tasks and the
// cancel settings dialog (281): stored only scrambled, never shown, in no log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FtpPeer.h"
#include "SiteEngines.h"
#include "UiTestMain.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "core/ui/ResultsDlg.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "platform/File.h"
#include "platform/ui/ListBox.h"
#include "resources/tvlo/OrderListDialogsResource.h"
#include "resources/tvlo/ProcessingTasksResource.h"
#include "tests/support/ui/UiTestDriver.h"
#include "views/ui/CancelOrdersSettings.h"

namespace {

const char kTvlo[] = "\\TVLO";
// A password the server refuses, with the quote and backslash that break naive quoting.
const char kPassword[] = "Wr0ng'pa\\ss\"7q";

class CancelFilePasswordTest : public UiTestOn<SiteEngineTest> {
protected:
    void SetUp() override {
        UiTestOn<SiteEngineTest>::SetUp();
        SetMessageBoxBackend([this](HWND, const char* text, const char*, UINT) {
            m_said.push_back(text);
            return IDOK;
        });
        WriteWholeFile(Home() + "QW_Types.ini", ReadWholeFile(TVLO_SEED_DIR "/QW_Types.ini"));
        ClearImportTypes();
    }
    void TearDown() override {
        SetModalDialogHook(nullptr);
        UiTestOn<SiteEngineTest>::TearDown();
    }
    // The Import Orders dialog's tasks, then the cancel settings, driven by settings; OK throughout.
    void EditCancelSettings(const std::function<void(CCancelOrdersSettings&)>& settings) {
        CImportOrdersDlg dialog(false, nullptr, "Shop", true, false, "", true);
        SetModalDialogHook([&](CDialog& d) {
            if (auto* results = dynamic_cast<CResultsDlg*>(&d)) {
                for (int i = 0; i < results->m_list.GetCount(); ++i) {
                    CString line;
                    results->m_list.GetText(i, line);
                    m_said.push_back(line);
                }
                ClickDlgButton(&d, IDCANCEL);
                return;
            }
            if (auto* cancel = dynamic_cast<CCancelOrdersSettings*>(&d)) {
                settings(*cancel);
                return;
            }
            switch (d.GetTemplateId()) {
            case IDD_IMPORT_ORDERS:
                ClickDlgButton(&d, IDC_IO_TASKS);
                ClickDlgButton(&d, IDOK);
                break;
            case IDD_ORDER_PROCESSING_TASKS:
                if (d.IsDlgButtonChecked(IDC_PT_CANCEL_OPTION) != BST_CHECKED) ClickDlgButton(&d, IDC_PT_CANCEL_OPTION);
                ClickDlgButton(&d, IDC_PT_CANCEL_SETTINGS);
                ClickDlgButton(&d, IDOK);
                break;
            default: ClickDlgButton(&d, IDCANCEL);
            }
        });
        dialog.DoModal();
        SetModalDialogHook(nullptr);
    }
    std::vector<CString> m_said;
    CRegistryKey m_reg;
};

TEST_P(CancelFilePasswordTest, ThePasswordIsStoredScrambledNeverShownAndInNoLogLine) {
    OpenSite();
    // The transfer lock is system-wide: a test of its own gets its own.
    TempFolder runtime, served;
    ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.Path());
    CreateDirectory(served.Path() + "in box");
    WriteWholeFile(served.Path() + "in box/orders list.txt", "A1\r\nA2");
    CFtpPeer peer;
    const int port = peer.Start(served.Path());
    ASSERT_GT(port, 0) << peer.Log();
    m_reg.WriteBool(REG_PRODUCT_TVLO, kTvlo, "OrderProcessingSelect", true);
    // Every log line goes to the log file too.
    theLog.SetLogToFile(1);
    std::vector<CString> listed;
    bool edited = false;
    EditCancelSettings([&](CCancelOrdersSettings& s) {
        edited = true;
        ClickDlgButton(&s, IDC_CO_REMOTE);
        TypeDlgItemText(&s, IDC_CO_FILE, "orders list.txt");
        TypeDlgItemText(&s, IDC_CO_SERVER, "127.0.0.1");
        TypeDlgItemText(&s, IDC_CO_PORT, std::to_string(port).c_str());
        TypeDlgItemText(&s, IDC_CO_TIMEOUT, "20");
        TypeDlgItemText(&s, IDC_CO_USERNAME, "shop");
        TypeDlgItemText(&s, IDC_CO_FOLDER, "/in box");
        TypeDlgItemText(&s, IDC_CO_PASSWORD, kPassword);
        EXPECT_NE(s.GetDlgItem(IDC_CO_PASSWORD)->GetStyle() & ES_PASSWORD, 0u) << "the edit shows only marks";
        // The server refuses the password: the test logs its failure.
        ClickDlgButton(&s, IDC_CO_TEST);
        for (int i = 0; i < s.m_results.GetCount(); ++i) {
            CString line;
            s.m_results.GetText(i, line);
            listed.push_back(line);
        }
        ClickDlgButton(&s, IDOK);
    });
    ASSERT_TRUE(edited);
    EXPECT_FALSE(listed.empty()) << "the test's log lines";
    const CString stored = m_reg.ReadString(REG_PRODUCT_TVLO, kTvlo, "OrderProcessingCancelOptionPassword", "");
    ASSERT_FALSE(stored.IsEmpty());
    EXPECT_EQ(stored.Find(kPassword), -1) << "only the scrambled form is stored";
    CString plain;
    UnscrambleTextReversed(stored, plain);
    EXPECT_EQ(plain, kPassword);
    CString scrambled;
    ScrambleTextReversed(kPassword, scrambled);
    EXPECT_EQ(stored, scrambled);

    // No line of the dialog, the results, the messages or the log file holds either form.
    theLog.CloseFile();
    const CString logFile = ReadWholeFile(GetProgramFilePath(TVLO_LOG_FILE_NAME)).c_str();
    EXPECT_FALSE(logFile.IsEmpty());
    for (const std::vector<CString>* lines : {&listed, &m_said})
        for (const CString& line : *lines) {
            EXPECT_EQ(line.Find(kPassword), -1) << line;
            EXPECT_EQ(line.Find(stored), -1) << line;
        }
    EXPECT_EQ(logFile.Find(kPassword), -1);
    EXPECT_EQ(logFile.Find(stored), -1);

    // Opened again, the dialog holds it for the transfer but shows only marks.
    edited = false;
    EditCancelSettings([&](CCancelOrdersSettings& s) {
        edited = true;
        EXPECT_EQ(s.m_strPassword, kPassword);
        EXPECT_NE(s.GetDlgItem(IDC_CO_PASSWORD)->GetStyle() & ES_PASSWORD, 0u);
        ClickDlgButton(&s, IDCANCEL);
    });
    EXPECT_TRUE(edited);
    EXPECT_EQ(m_reg.ReadString(REG_PRODUCT_TVLO, kTvlo, "OrderProcessingCancelOptionPassword", ""), stored);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, CancelFilePasswordTest, ::testing::Values(Engine::Sqlite), EngineName);

}  // namespace
