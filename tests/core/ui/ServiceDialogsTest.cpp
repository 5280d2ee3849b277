// Tests of the service dialogs: computers logged on, order in use, Send Log Files, Remote Server Details.
#include <functional>
#include <map>

#include <QListView>

#include "FtpPeer.h"
#include "core/Log.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/RemoteTransfer.h"
#include "core/ui/LoggedOnDialogs.h"
#include "core/ui/RemoteServerDlg.h"
#include "core/ui/SendLogsDlg.h"
#include "core/ui/ServiceResources.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Time.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "resources/tvlo/Resource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {
// Runs the service dialogs for real and checks what they leave behind in queue files, registry and
// log files. OnDialog keeps one set of steps per dialog template, and a single modal hook picks
// the set for whichever dialog opens, so a dialog opened from another gets its own steps.
// Assistant messages are closed and recorded in m_assistant, message boxes in m_boxes. Steps must
// be registered before DoModal, since they run inside it, and queue contents are read back through
// separate queue objects.
class ServiceDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_folder = Home() + "site";
        CreateDirectory(m_folder);
        // This name appears as the sender in the queue records the tests read back.
        setenv("VNNAME", "DESK1", 1);
        // The low four bits of a box type hold its button set, so icon flags do not disturb the
        // comparison: MB_YESNO with a question icon is 0x24, and 0x24 & 0xF is 4, MB_YESNO. The
        // answer is looked up at each box, so steps can change m_nYesNoAnswer while a dialog is
        // open.
        RecordMessageBoxTexts(m_boxes, [this](UINT type) { return (type & 0xF) == MB_YESNO ? m_nYesNoAnswer : IDOK; });
    }
    void TearDown() override {
        unsetenv("VNNAME");
        UiTest::TearDown();
    }
    // Runs the dialog's own steps in the hook; assistant messages are recorded
    // and closed.
    void OnDialog(UINT templateId, std::function<void(CDialog&)> steps) {
        // Registering the same template again replaces its steps; steps for other templates stay
        // in place.
        m_steps[templateId] = std::move(steps);
        SetModalDialogHook([this](CDialog& d) {
            if (d.GetTemplateId() == IDD_ASSISTANT_MESSAGE) {
                m_assistant.Add(d.GetDlgItemTextString(IDC_MESSAGE_TEXT));
                d.EndDialog(IDOK);
                return;
            }
            auto found = m_steps.find(d.GetTemplateId());
            // A dialog without registered steps fails the test with its template id; the ASSERT
            // returns from the hook before the missing entry is used.
            ASSERT_NE(found, m_steps.end()) << d.GetTemplateId();
            found->second(d);
        });
    }
    int Records(const char* name, int size) const {
        LONGLONG bytes = GetFileSizeByName(m_folder + "/" + name + ".LDF");
        // A negative size, as for a file that cannot be measured, counts as no records. The
        // division drops a partial record: 250 bytes at 100 each give 2.
        return bytes < 0 ? 0 : static_cast<int>(bytes / size);
    }
    static CStringArray Names(std::initializer_list<const char*> names) {
        CStringArray a;
        for (const char* n : names) a.Add(n);
        return a;
    }
    CString m_folder;
    CStringArray m_boxes, m_assistant;
    int m_nYesNoAnswer = IDYES;
    std::map<UINT, std::function<void(CDialog&)>> m_steps;
};

TEST_F(ServiceDialogsTest, MessagesGoToEverySelectedComputer) {
    CMessageQueueFile messages("LPMBK", 30, 20), requests("LDNBK", 30, 20);
    // With 0 as the last argument the request button is expected to be off; the automation test
    // passes 1 and finds the request list enabled.
    CLoggedOnDlg dlg(m_folder, &messages, &requests, Names({"ALPHA", "BETA", "GAMMA"}), 0);
    OnDialog(IDD_LOGGED_ON, [](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_LOGGED_ON_LIST));
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetCurSel(), 0);
        // An empty message keeps Send off even with a computer selected.
        TypeDlgItemText(&d, IDC_LOGGED_ON_MESSAGE, "");
        EXPECT_FALSE(d.GetDlgItem(IDC_SEND_MESSAGE)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_RUN_REQUEST)->IsWindowEnabled());
        TypeDlgItemText(&d, IDC_LOGGED_ON_MESSAGE, "Lunch?");
        EXPECT_TRUE(d.GetDlgItem(IDC_SEND_MESSAGE)->IsWindowEnabled());
        list->SendMessage(LB_SETSEL, TRUE, 2);
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/LoggedOn.png");
        ClickDlgButton(&d, IDC_SEND_MESSAGE);
        // A plain click on one line selects that line alone.
        SelectListItem(&d, IDC_LOGGED_ON_LIST, 1);
        EXPECT_EQ(list->SendMessage(LB_GETSELCOUNT), 1);
        EXPECT_EQ(list->SendMessage(LB_GETSEL, 1), 1);
        // Index -1 selects no line, and without a target Send goes off.
        SelectListItem(&d, IDC_LOGGED_ON_LIST, -1);
        EXPECT_FALSE(d.GetDlgItem(IDC_SEND_MESSAGE)->IsWindowEnabled());
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // One click writes a record for each selected computer; BETA, not selected, gets none.
    EXPECT_EQ(Records("LPMBK", CMessageQueueFile::RECORD_SIZE), 2);
    // The success message comes once per click, not once per record.
    ASSERT_EQ(m_assistant.GetSize(), 1);
    EXPECT_EQ(m_assistant[0], "Message sent");
    EXPECT_EQ(CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", "LastMessageSent", ""), "Lunch?");

    // The queue as another computer reads it: one record per target.
    CMessageQueueFile reader("LPMBK", 30, 20);
    reader.SetFolder(m_folder);
    reader.Update(m_folder, "", false, false, true);
    ASSERT_EQ(reader.m_arrNames.GetSize(), 2);
    EXPECT_EQ(reader.m_arrNames[0], "ALPHA||DESK1~~Lunch?");
    EXPECT_EQ(reader.m_arrNames[1], "GAMMA||DESK1~~Lunch?");
}

TEST_F(ServiceDialogsTest, FullOrLockedQueueReportsTheMessageAsNotSent) {
    CMessageQueueFile messages("LPMBK", 1, 20), requests("LDNBK", 1, 20);
    CMessageQueueFile other("LPMBK", 1, 20);
    // Takes the only place in the queue before the dialog opens, so the send below meets a full
    // file.
    ASSERT_EQ(other.Post(m_folder, "ALPHA||DESK9~~first"), RECORD_FILE_DONE);
    CLoggedOnDlg dlg(m_folder, &messages, &requests, Names({"ALPHA", "BETA"}), 1);
    OnDialog(IDD_LOGGED_ON, [](CDialog& d) {
        static_cast<CListBox*>(d.GetDlgItem(IDC_LOGGED_ON_LIST))->SendMessage(LB_SETSEL, TRUE, 1);
        TypeDlgItemText(&d, IDC_LOGGED_ON_MESSAGE, "hello");
        ClickDlgButton(&d, IDC_SEND_MESSAGE);
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // The refused send gives one box and no assistant message, and the earlier record stays alone
    // in the file.
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_EQ(m_boxes[0], "The message can not be sent. There are too many messages waiting to be read");
    EXPECT_EQ(m_assistant.GetSize(), 0);
    EXPECT_EQ(Records("LPMBK", CMessageQueueFile::RECORD_SIZE), 1);

    // A queue that another holder keeps locked is not taken as sent either.
    m_boxes.RemoveAll();
    CLockedFile holder;
    // LDNBK is the request queue, so the request button is the one pressed below. The holder stays
    // in scope through DoModal to keep the lock.
    ASSERT_TRUE(holder.OpenExclusive(m_folder + "/LDNBK.LDF"));
    CLoggedOnDlg again(m_folder, &messages, &requests, Names({"ALPHA"}), 1);
    OnDialog(IDD_LOGGED_ON, [](CDialog& d) {
        ClickDlgButton(&d, IDC_RUN_REQUEST);
        d.EndDialog(IDCANCEL);
    });
    again.DoModal();
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("can not be sent"), -1);
    EXPECT_EQ(m_assistant.GetSize(), 0);

    // The same on the Send path: a message queue held locked by another holder.
    m_boxes.RemoveAll();
    // With room for 30 and one record waiting, a full queue is ruled out; only the lock can make
    // this send fail.
    CMessageQueueFile roomy("LPMBK", 30, 20);
    CLockedFile messageHolder;
    ASSERT_TRUE(messageHolder.OpenExclusive(m_folder + "/LPMBK.LDF"));
    CLoggedOnDlg third(m_folder, &roomy, &requests, Names({"ALPHA", "BETA"}), 1);
    OnDialog(IDD_LOGGED_ON, [](CDialog& d) {
        d.GetDlgItem(IDC_LOGGED_ON_LIST)->SendMessage(LB_SETSEL, TRUE, 1);
        TypeDlgItemText(&d, IDC_LOGGED_ON_MESSAGE, "hello");
        ClickDlgButton(&d, IDC_SEND_MESSAGE);
        d.EndDialog(IDCANCEL);
    });
    third.DoModal();
    ASSERT_EQ(m_boxes.GetSize(), 1);
    EXPECT_NE(m_boxes[0].Find("can not be sent"), -1);
    EXPECT_EQ(m_assistant.GetSize(), 0);
    // The size is looked up by file name, so the records can be counted while messageHolder is
    // still in scope.
    EXPECT_EQ(Records("LPMBK", CMessageQueueFile::RECORD_SIZE), 1);
}

TEST_F(ServiceDialogsTest, AutomationRequestsAndReset) {
    CMessageQueueFile messages("LPMBK", 30, 20), requests("LDNBK", 30, 20);
    // Gives the reset something to delete; after the dialog the file has to be gone.
    WriteWholeFile(m_folder + "/LDZVP.LDF", std::string(288, '\0'));
    CLoggedOnDlg dlg(m_folder, &messages, &requests, Names({"ALPHA"}), 1);
    OnDialog(IDD_LOGGED_ON, [this](CDialog& d) {
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(IDC_AUTOMATION_REQUEST));
        EXPECT_EQ(combo->GetCount(), 3);
        EXPECT_TRUE(combo->IsWindowEnabled());
        // Entry 1 is the request that shows up as PWS in the record read back below.
        combo->SetCurSel(1);
        ClickDlgButton(&d, IDC_RUN_REQUEST);
        // The same request again merges with the waiting one.
        ClickDlgButton(&d, IDC_RUN_REQUEST);
        // Reset asks first. Answering No leaves ALPHA in the list; after Yes the list is empty.
        m_nYesNoAnswer = IDNO;
        ClickDlgButton(&d, IDC_RESET_LOGGED_ON);
        EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(IDC_LOGGED_ON_LIST))->GetCount(), 1);
        m_nYesNoAnswer = IDYES;
        ClickDlgButton(&d, IDC_RESET_LOGGED_ON);
        EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(IDC_LOGGED_ON_LIST))->GetCount(), 0);
        // The dialog was opened with automation allowed, so this click turns it off, which greys
        // the request list and ends up as 0 in m_bAllowAutomation.
        ClickDlgButton(&d, IDC_ALLOW_AUTOMATION);
        EXPECT_FALSE(combo->IsWindowEnabled());
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_bAllowAutomation, 0);
    EXPECT_FALSE(PathFileExists(m_folder + "/LDZVP.LDF"));
    CMessageQueueFile reader("LDNBK", 30, 20);
    reader.SetFolder(m_folder);
    reader.Update(m_folder, "", false, false, true);
    ASSERT_EQ(reader.m_arrNames.GetSize(), 1);
    // The request is addressed to !TVLO! and not to ALPHA, the computer in the list.
    EXPECT_EQ(reader.m_arrNames[0], "!TVLO!||DESK1~~PWS");
    // Both clicks report success although the second added no record.
    EXPECT_EQ(m_assistant.GetSize(), 2);
}

TEST_F(ServiceDialogsTest, OrderInUseModes) {
    // With only a name given, the dialog asks whether to send a message: OK reads as Yes and the
    // two take-over choices are hidden.
    COrderInUseDlg ask("BETA");
    OnDialog(IDD_ORDER_IN_USE, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), "Send a message to the PC that is editing the order");
        EXPECT_EQ(d.GetDlgItemTextString(IDOK), "&Yes");
        EXPECT_NE(d.GetDlgItemTextString(IDC_ORDER_IN_USE_PROMPT).Find("This order is being changed by BETA"), -1);
        EXPECT_FALSE(d.GetDlgItem(IDC_EDIT_ANYWAY)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_SEND_LOCK_MESSAGE)->IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(IDC_LOGGED_ON_MESSAGE)->IsWindowEnabled());
        // Nothing has been stored yet, so the built-in text appears.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_LOGGED_ON_MESSAGE),
                  "I would like to change the order that you are editing");
        TypeDlgItemText(&d, IDC_LOGGED_ON_MESSAGE, "please save");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(ask.DoModal(), IDOK);
    EXPECT_EQ(ask.m_strMessage, "please save");
    CRegistryKey reg;
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "LockMessageToSend", ""), "please save");

    // The third argument turns on the take-over form, with its own title, its own message and the
    // two extra choices.
    COrderInUseDlg takeOver("BETA", nullptr, true);
    OnDialog(IDD_ORDER_IN_USE, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), "The order is currently being edited");
        // The fixed take-over text is shown here, not the "please save" stored by the first
        // dialog.
        EXPECT_EQ(d.GetDlgItemTextString(IDC_LOGGED_ON_MESSAGE), "I am now editing this order");
        EXPECT_FALSE(d.GetDlgItem(IDC_LOGGED_ON_MESSAGE)->IsWindowEnabled());
        ClickDlgButton(&d, IDC_SEND_LOCK_MESSAGE);
        // The message can be edited only once sending it has been chosen.
        EXPECT_TRUE(d.GetDlgItem(IDC_LOGGED_ON_MESSAGE)->IsWindowEnabled());
        ClickDlgButton(&d, IDC_EDIT_ANYWAY);
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/OrderInUse.png");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(takeOver.DoModal(), IDOK);
    EXPECT_EQ(takeOver.m_bEditAnyway, 1);
    EXPECT_EQ(takeOver.m_bSendMessage, 1);
    // The default passed is false, so a choice that was never stored would fail here.
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "LockOrderNow", false));
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "", "SendLockMessageNow", false));
    // Sending the take-over text must not overwrite the message stored for the asking form.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "", "LockMessageToSend", ""), "please save");
}

TEST_F(ServiceDialogsTest, SendLogsOffersOnlyGroupsWithFiles) {
    // These two files make the TVLO and NetDespatch groups available; no eBay log is written, so
    // that group has to be greyed.
    WriteWholeFile(Home() + "VantorelLog.txt", "log\n");
    WriteWholeFile(Home() + "NetDespatchReceived.log", "<reply/>");
    CSendLogsDlg dlg;
    OnDialog(IDD_SEND_LOGS, [this](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(IDC_LOG_TVLO)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_LOG_NETDESPATCH)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_LOG_EBAY)->IsWindowEnabled());
        // A greyed group shows unticked; the available ones show the stored choice.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LOG_EBAY), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_LOG_TVLO), static_cast<UINT>(BST_CHECKED));
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/SendLogs.png");
        ClickDlgButton(&d, IDC_SETUP_EMAIL);
        // The e-mail setup button only brings up a box; the dialog stays open for the clicks that
        // follow.
        EXPECT_EQ(m_boxes.GetSize(), 1);
        EXPECT_NE(m_boxes[0].Find("not available"), -1);
        // The group starts ticked, so this click clears it, and the registry check below expects
        // false.
        ClickDlgButton(&d, IDC_LOG_NETDESPATCH);
        ClickDlgButton(&d, IDC_EMAIL_LOGS);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bEmailRequested);
    CRegistryKey reg;
    // The default is the opposite of the expected value, so a missing entry cannot pass for a
    // stored one.
    EXPECT_FALSE(reg.ReadBool(REG_PRODUCT_TVLO, "\\LogSettings", "LogNetDespatch", true));
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\LogSettings", "LogTVLO", false));
    EXPECT_TRUE(reg.ReadBool(REG_PRODUCT_TVLO, "\\LogSettings", "LogEbay", false));  // kept while it had no files
    // The archive is built after DoModal has returned, from the same dialog object.
    const CString archive = dlg.BuildLogArchive();
    EXPECT_TRUE(PathFileExists(archive)) << archive;
}

TEST_F(ServiceDialogsTest, RemoteServerDetailsChecksRangesAndReportsAFailedTest) {
    CRemoteServerDetailsDlg dlg;
    dlg.m_strRemoteServer = "127.0.0.1";
    dlg.m_strRemoteFile = "/in/export.csv";
    dlg.m_strUserName = "shop";
    dlg.m_strPassword = "Remote-Secret-8642";  // long enough never to turn up in a line by chance
    dlg.m_nPort = 1;  // nothing listens there
    dlg.m_nTimeout = 30;
    CStringArray resultLines;
    // The results dialog opens while the details dialog is still running, so its steps must be in
    // place before DoModal. Its lines are copied out because the list goes when the dialog ends.
    OnDialog(IDD_RESULTS, [&resultLines](CDialog& d) {
        EXPECT_EQ(d.GetWindowTextString(), "Remote file upload results");
        auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_RESULTS_LIST));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            resultLines.Add(line);
        }
        d.EndDialog(IDOK);
    });
    OnDialog(IDD_REMOTE_SERVER_DETAILS, [this](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemTextString(IDC_REMOTE_PORT), "1");
        ClickDlgButton(&d, IDC_REMOTE_TEST_SEND);
        SaveWindowImage(&d, CString(TVLO_TEST_OUTPUT_DIR) + "/RemoteServerDetails.png");
        // Every line of the test log can be scrolled to in full, none is cut at the list's edge.
        auto* log = qobject_cast<QListView*>(d.GetDlgItem(IDC_REMOTE_TEST_LOG)->GetWidget());
        ASSERT_NE(log, nullptr);
        // Without rows the width loop would pass with nothing checked.
        ASSERT_GT(log->model()->rowCount(), 2);
        for (int row = 0; row < log->model()->rowCount(); ++row) {
            const QModelIndex at = log->model()->index(row, 0);
            // Compares the row's width with the pixel width of its text: a 300 pixel line in a 280
            // pixel row would be cut and fails.
            EXPECT_GE(log->visualRect(at).width(), log->fontMetrics().horizontalAdvance(at.data().toString()))
                << at.data().toString().toStdString();
        }
        // These lie just outside the valid ports 1 to 65535. Each must give one box and keep the
        // dialog running, so the boxes are cleared every round.
        for (const char* bad : {"0", "65536"}) {
            m_boxes.RemoveAll();
            TypeDlgItemText(&d, IDC_REMOTE_PORT, bad);
            ClickDlgButton(&d, IDOK);
            EXPECT_TRUE(d.IsRunningModal()) << bad;
            EXPECT_EQ(m_boxes.GetSize(), 1) << bad;
        }
        TypeDlgItemText(&d, IDC_REMOTE_PORT, "2121");
        // The port is valid by now, so only the zero timeout can be what keeps the dialog open.
        TypeDlgItemText(&d, IDC_REMOTE_TIMEOUT, "0");
        ClickDlgButton(&d, IDOK);
        EXPECT_TRUE(d.IsRunningModal());
        TypeDlgItemText(&d, IDC_REMOTE_TIMEOUT, "9999");
        ClickDlgButton(&d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nPort, 2121);
    EXPECT_EQ(dlg.m_nTimeout, 9999);
    // The failed test's result outlives the dialog and is not reset by closing it with OK.
    EXPECT_LT(dlg.GetLastTestResult(), 0);
    CString all;
    for (int i = 0; i < resultLines.GetSize(); ++i) all += resultLines[i] + "\n";
    EXPECT_NE(all.Find("Error. File not sent!"), -1) << all;
    // The local file made for the test upload is still in the home folder, with its own name as
    // content.
    EXPECT_EQ(ReadWholeFile(Home() + "TestFile.txt"), "TestFile");
    // The password must not turn up in any line shown to the user.
    EXPECT_EQ(all.Find("Remote-Secret-8642"), -1);
}
TEST_F(ServiceDialogsTest, SuccessfulTestUploadIsRemovedFromTheServerAgain) {
    TempFolder root;
    CreateDirectory(root.Path() + "in");
    CFtpPeer peer;
    const int port = peer.Start(root.Path());
    ASSERT_GT(port, 0) << peer.Log();
    // The transfer type is a setting outside the dialog. The old one is put back right after
    // DoModal, before the ASSERT below could leave the test early.
    const DWORD oldType = SetFtpTransferType(FTP_TRANSFER_TYPE_BINARY);
    CRemoteServerDetailsDlg dlg;
    dlg.m_strRemoteServer = "127.0.0.1";
    dlg.m_strRemoteFile = "/in/export.csv";
    dlg.m_strUserName = "shop";
    dlg.m_strPassword = "pw";
    dlg.m_nPort = port;
    dlg.m_nTimeout = 30;
    // The setting is off, yet the test file must still be gone from the server: it does not govern
    // test uploads.
    dlg.m_bRemoveAfterUpload = 0;
    int listed = -1;
    // Remembered so that the last check can tell whether the log is back on its earlier list box
    // once the dialog, with its own log list, has closed.
    const HWND logWindow = theLog.GetListBox();
    OnDialog(IDD_REMOTE_SERVER_DETAILS, [&listed](CDialog& d) {
        ClickDlgButton(&d, IDC_REMOTE_TEST_SEND);
        // Counted before EndDialog, while the list still exists.
        listed = static_cast<int>(d.GetDlgItem(IDC_REMOTE_TEST_LOG)->SendMessage(LB_GETCOUNT));
        d.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    SetFtpTransferType(oldType);
    // Zero is success; the failed test above gives a negative result.
    EXPECT_EQ(dlg.GetLastTestResult(), 0);
    ASSERT_EQ(m_assistant.GetSize(), 1);
    EXPECT_EQ(m_assistant[0], "File TestFile.txt has successfully been uploaded");
    EXPECT_GT(listed, 0);
    // The remote file is /in/export.csv, so the test file belongs in the same folder, which is
    // "in" below the server's root.
    EXPECT_FALSE(PathFileExists(root.Path() + "in/TestFile.txt"));
    EXPECT_EQ(theLog.GetListBox(), logWindow);
}
}  // namespace
