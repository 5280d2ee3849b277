// The e-mail template editor and the flag names dialog, driven through their controls.
#include <gtest/gtest.h>

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "core/ui/AssistantMessageDlg.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "email/EmailFlagNames.h"
#include "email/ui/EmailFlagNamesDlg.h"
#include "email/ui/EmailTemplateDlg.h"
#include "platform/File.h"
#include "platform/ui/UiApp.h"
#include "resources/tvlo/EmailEditorResource.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTestMain.h"
#include "tests/support/ui/DialogLayoutCheck.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Runs the template editor as a real modal dialog and checks it from inside. Run installs a hook
// that receives the dialogs opened during DoModal, hands the editor to the test's callback, and
// returns the closing result. Message boxes are recorded in m_boxes and answered from m_answers,
// while assistant messages go to m_hints. These lists keep growing within a test, so a test clears
// them before an action whose messages it counts. Values the dialog stores are checked after Run
// returns, because OK is what commits them.
class EmailTemplateDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // With no queued answer a box gets IDOK, so a test fills m_answers only when another
        // button matters, as with {IDYES, IDNO} for two questions in a row.
        RecordMessageBoxTexts(m_boxes, [this](UINT) { return m_answers.empty() ? IDOK : Next(); });
    }
    void TearDown() override {
        // The hook holds references to Run's arguments, which have ended by now, so it is removed
        // before the base class takes the rest down.
        SetModalDialogHook(nullptr);
        UiTest::TearDown();
    }
    // Takes the oldest answer off the queue. The caller checks for an empty queue first, since
    // front() on an empty vector is undefined.
    int Next() {
        const int a = m_answers.front();
        m_answers.erase(m_answers.begin());
        return a;
    }
    // Runs the editor; `drive` gets the editor, `other` every other dialog it opens.
    INT_PTR Run(CEmailTemplateDlg& dlg, const std::function<void(CDialog&)>& drive,
                const std::function<void(CDialog&)>& other = nullptr) {
        // The order of the branches matters: an assistant message is recognised by type before
        // anything reaches the callbacks. A dialog nobody handles is cancelled, so a nested
        // DoModal does not wait for a user.
        SetModalDialogHook([&](CDialog& d) {
            if (auto* hint = dynamic_cast<CAssistantMessage*>(&d)) {
                m_hints.Add(hint->m_strText);
                // On a question the IDCANCEL button stands for the answer that m_hintYes asks for.
                // A plain hint gets IDOK whatever m_hintYes says.
                ClickDlgButton(&d, hint->m_bQuestion && m_hintYes ? IDCANCEL : IDOK);
            } else if (&d == &dlg) {
                drive(d);
            } else if (other) {
                other(d);
            } else {
                ClickDlgButton(&d, IDCANCEL);
            }
        });
        return dlg.DoModal();
    }
    static bool Enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // Call this before constructing the editor, so the command line is in place whenever the
    // editor comes to look it up.
    static void SetConverter(const CString& commandLine) {
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TEMPLATE_PDF_WRITER, commandLine);
    }
    // The name and subject carry an apostrophe, umlauts and ß, so comparing them also checks that
    // non-ASCII text passes through the controls unchanged. No report, flag or memo option is set,
    // and tests switch on what they need.
    static CEmailTemplate SampleTemplate() {
        CEmailTemplate t;
        t.Name = "Zoë's dispatch note";
        t.Subject = "Bestellung [%ORD_NUM%] für Zoë Müller, Straße 5";
        t.MessageFile = GetProgramFilePath("TarvelloOrdShp.txt");
        t.Format = 1;
        return t;
    }

    CStringArray m_boxes;
    CStringArray m_hints;
    std::vector<int> m_answers;
    bool m_hintYes = false;
};

// Walks one editor from opening to a successful OK: first which controls the check boxes enable,
// then the refusals in their order, then the stored result.
TEST_F(EmailTemplateDlgTest, OpensTheTemplateRefusesIncompleteChoicesInOrderAndStoresHtml) {
    TempFolder files;
    const CString report = files.File("my report.html");
    CEmailTemplate t = SampleTemplate();
    t.CC = "office@example.com";
    CEmailTemplateDlg dlg(t);
    EXPECT_NE(dlg.m_strMessageText.Find("[%"), -1);  // the message file's text
    const INT_PTR result = Run(dlg, [&](CDialog& d) {
        EXPECT_EQ(dlg.m_cmbFormat.GetCurSel(), 0);  // Format 1 shows HTML
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ETPL_NAME), "Zoë's dispatch note");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ETPL_FLAG1), "Order Shipped");
        EXPECT_EQ(d.GetDlgItemTextString(IDC_ETPL_FLAG4), "Flag 4");
        // Nothing is included yet, so the format and the flags are disabled, while Change is
        // enabled because the sample names a message file.
        EXPECT_FALSE(Enabled(d, IDC_ETPL_FORMAT));
        EXPECT_FALSE(Enabled(d, IDC_ETPL_FLAG1));
        EXPECT_TRUE(Enabled(d, IDC_ETPL_CHANGE));
        ClickDlgButton(&d, IDC_ETPL_INCLUDE_REPORT);
        EXPECT_TRUE(Enabled(d, IDC_ETPL_FORMAT));
        EXPECT_TRUE(Enabled(d, IDC_ETPL_SEND_AS_ZIP));
        // The custom report file depends on two choices: including a report is not enough until
        // the custom report is selected as well.
        EXPECT_FALSE(Enabled(d, IDC_ETPL_CUSTOM_REPORT_FILE));
        ClickDlgButton(&d, IDC_ETPL_CUSTOM_REPORT);
        EXPECT_TRUE(Enabled(d, IDC_ETPL_CUSTOM_REPORT_FILE));
        EXPECT_FALSE(Enabled(d, IDC_ETPL_BROWSE_CONVERTER));  // HTML needs no converter
        ClickDlgButton(&d, IDC_ETPL_SET_FLAG);
        EXPECT_TRUE(Enabled(d, IDC_ETPL_FLAG1));
        // Change follows the text of the file edit at once. The name is put back afterwards so
        // that the later steps are refused for their own reasons only.
        TypeDlgItemText(&d, IDC_ETPL_MESSAGE_FILE, "");
        EXPECT_FALSE(Enabled(d, IDC_ETPL_CHANGE));
        TypeDlgItemText(&d, IDC_ETPL_MESSAGE_FILE, t.MessageFile);
        EXPECT_TRUE(Enabled(d, IDC_ETPL_CHANGE));
        SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-151.png");
        ExpectSoundLayout(d, "email template", "report");
        ResizeWindowClient(&d, 1100, 900);
        ExpectSoundLayout(d, "email template", "resized");

        // Each check in its turn, the dialog staying open.
        struct Step {
            // Cures what the previous step was refused for, which brings out the next complaint.
            std::function<void()> change;
            const char* message;
        };
        // The steps build on each other and cannot be reordered. Entering "Dispatch" cures the
        // empty name and uncovers the custom report selected above without a file. The two "file
        // to attach" texts differ only by the word "a": the first is about the report, the second
        // about the additional file.
        const Step steps[] = {
            {[&] { TypeDlgItemText(&d, IDC_ETPL_NAME, ""); }, "You must enter a name"},
            {[&] { TypeDlgItemText(&d, IDC_ETPL_NAME, "Dispatch"); }, "You must enter file to attach"},
            {[&] {
                 TypeDlgItemText(&d, IDC_ETPL_CUSTOM_REPORT_FILE, report);
                 ClickDlgButton(&d, IDC_ETPL_INCLUDE_FILE);
             },
             "You must enter a file to attach"},
            {[&] { TypeDlgItemText(&d, IDC_ETPL_FILE, files.File("terms.pdf")); },
             "The report to attach does not exist"},
            {[&] {
                 // Creating the report ends the previous refusal, so the empty CC address is what
                 // remains to complain about.
                 WriteWholeFile(report, "<html></html>");
                 ClickDlgButton(&d, IDC_ETPL_SEND_TO_CC);
                 TypeDlgItemText(&d, IDC_ETPL_CC, "");
             },
             "You must enter an email address to send to"},
        };
        for (const Step& step : steps) {
            m_boxes.RemoveAll();
            step.change();
            ClickDlgButton(&d, IDOK);
            // Exactly one box means that checking stops at the first problem. ASSERT leaves this
            // callback before m_boxes[0] could be read from an empty list.
            ASSERT_EQ(m_boxes.GetSize(), 1) << step.message;
            EXPECT_EQ(m_boxes[0], step.message);
            EXPECT_TRUE(d.IsRunningModal());
        }
        // The address is the last thing lacking, so this OK closes the editor and Run returns
        // IDOK.
        TypeDlgItemText(&d, IDC_ETPL_CC, "office@example.com");
        ClickDlgButton(&d, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    CEmailTemplate out;
    // Copying into a fresh template shows that the values come from the dialog and not from the
    // sample it was opened with.
    dlg.CopyTo(out);
    EXPECT_EQ(out.Format, EMAIL_FORMAT_HTML);
    EXPECT_EQ(out.Name, "Dispatch");
    EXPECT_TRUE(out.IncludeReport && out.IncludeFile && out.SetFlagWhenSent);
    EXPECT_EQ(out.ReportType, EMAIL_REPORT_CUSTOM);
    EXPECT_EQ(out.SendTo, EMAIL_SEND_TO_CC);
    EXPECT_EQ(out.ReportName, report);
    // The subject was never edited, so its umlauts and the [%ORD_NUM%] placeholder must come back
    // exactly.
    EXPECT_EQ(out.Subject, t.Subject);
}

// Selects PDF with four stored converter commands and checks whether the choice is kept or falls
// back to HTML, and which messages appear.
TEST_F(EmailTemplateDlgTest, PdfStaysOnlyWithAnInstalledConverter) {
    TempFolder files;
    // The blank in the folder name makes the quotes in the command line count: without them the
    // program would seem to end at "pdf".
    const CString folder = files.File("pdf tools");
    ASSERT_TRUE(MakeFolders(folder));
    const CString converter = folder + "/convert";
    WriteWholeFile(converter, "#!/bin/sh\n");
    struct Case {
        CString commandLine;
        bool stays;
        // True when a message box about installing is expected on top of the assistant message
        // that a missing converter brings.
        bool installHint;
    };
    // Both missing programs lose the PDF choice and give one hint, but only the wkhtmltopdf one
    // also gives a message box.
    const Case cases[] = {
        {"\"" + converter + "\" <FileName> <OutputFileName>", true, false},
        {"sh <FileName> <OutputFileName>", true, false},  // found on PATH
        {"\"" + files.File("gone/convert") + "\" <FileName> <OutputFileName>", false, false},
        {"\"" + files.File("gone/wkhtmltopdf") + "\" <FileName> <OutputFileName>", false, true},
    };
    for (const Case& c : cases) {
        SetConverter(c.commandLine);
        // Both lists outlive a pass of the loop, so messages left from one case would be counted
        // in the next.
        m_boxes.RemoveAll();
        m_hints.RemoveAll();
        CEmailTemplate t = SampleTemplate();
        // The format combo is disabled until a report is included, so this is set before the
        // editor opens.
        t.IncludeReport = true;
        CEmailTemplateDlg dlg(t);
        Run(dlg, [&](CDialog& d) {
            SelectListItem(&d, IDC_ETPL_FORMAT, 1);
            // Index 1 is PDF and index 0 is HTML. A refused choice is already back at 0 when the
            // selection returns, before OK is pressed.
            EXPECT_EQ(dlg.m_cmbFormat.GetCurSel(), c.stays ? 1 : 0) << c.commandLine.GetString();
            EXPECT_EQ(Enabled(d, IDC_ETPL_BROWSE_CONVERTER), c.stays);
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_EQ(dlg.Format, c.stays ? EMAIL_FORMAT_PDF : EMAIL_FORMAT_HTML);
        if (c.stays) {
            EXPECT_EQ(m_hints.GetSize(), 0);
        } else {
            ASSERT_EQ(m_hints.GetSize(), 1);
            EXPECT_EQ(m_hints[0].Find("You do not have the export application installed (refer to the help): "), 0);
            // The hint names the program that was looked for, and both missing paths lie under
            // "gone".
            EXPECT_NE(m_hints[0].Find("/gone/"), -1);
        }
        EXPECT_EQ(m_boxes.GetSize(), c.installHint ? 1 : 0);
        if (c.installHint && m_boxes.GetSize() == 1) {
            EXPECT_NE(m_boxes[0].Find("install"), -1);
        }
    }
    // The command line's program without quotes; none when "<FileName>" leads.
    EXPECT_EQ(ConverterProgramOf("\"/a b/c\"  <FileName> <OutputFileName>"), "/a b/c");
    // The program is what stands before "<FileName>", and here nothing does.
    EXPECT_EQ(ConverterProgramOf("<FileName> x"), "");
}

// Follows Change through refusal, creation and reopening for an HTML message, then checks the text
// of a newly created plain one.
TEST_F(EmailTemplateDlgTest, ChangeCreatesAMissingMessageFileThenOpensTheEditorChooser) {
    TempFolder files;
    const CString folder = files.File("my messages");
    ASSERT_TRUE(MakeFolders(folder));
    const CString file = folder + "/zoë's note.html";
    int chooserRuns = 0;
    // Stands in for the program chooser. Closing with IDOK after appending a line lets the test
    // see that the editor reads the file again.
    auto chooser = [&](CDialog& d) {
        ASSERT_NE(dynamic_cast<CProgramsToRunDlg*>(&d), nullptr);
        ++chooserRuns;
        // As if the editor ran and the user saved a change.
        WriteWholeFile(file, ReadWholeFile(file) + "Edited by Zoë\r\n");
        d.EndDialog(IDOK);
    };
    CEmailTemplate t = SampleTemplate();
    t.MessageFile = file;
    {
        CEmailTemplateDlg dlg(t);
        EXPECT_TRUE(dlg.m_strMessageText.IsEmpty());
        Run(
            dlg,
            [&](CDialog& d) {
                // Declining the first question must leave no trace: no file is created and the
                // chooser does not open.
                m_answers = {IDCANCEL};
                ClickDlgButton(&d, IDC_ETPL_CHANGE);
                EXPECT_EQ(chooserRuns, 0);
                EXPECT_FALSE(PathFileExists(file));
                // The first answer agrees to create the file, the second picks HTML over plain
                // text.
                m_answers = {IDYES, IDYES};
                m_boxes.RemoveAll();
                ClickDlgButton(&d, IDC_ETPL_CHANGE);
                ASSERT_EQ(m_boxes.GetSize(), 2);
                EXPECT_EQ(m_boxes[0], "Do you want to create a template for your email?");
                EXPECT_EQ(m_boxes[1], "Do you want to create an HTML email template?");
                EXPECT_EQ(chooserRuns, 1);
                const CString shown = d.GetDlgItemTextString(IDC_ETPL_MESSAGE_TEXT);
                EXPECT_NE(shown.Find("charset=utf-8"), -1);
                EXPECT_NE(shown.Find("[%DEL_EMAIL%]"), -1);
                // The appended line shows that the text was reloaded after the chooser closed, not
                // just after the file was created.
                EXPECT_NE(shown.Find("Edited by Zoë"), -1);
                // An existing file goes straight to the chooser.
                m_boxes.RemoveAll();
                ClickDlgButton(&d, IDC_ETPL_CHANGE);
                EXPECT_EQ(m_boxes.GetSize(), 0);
                EXPECT_EQ(chooserRuns, 2);
                ClickDlgButton(&d, IDCANCEL);
            },
            chooser);
    }
    // The plain body: groups apart, every line ending with CR LF.
    const CString plain = folder + "/plain.txt";
    t.MessageFile = plain;
    CEmailTemplateDlg dlg(t);
    Run(
        dlg,
        [&](CDialog& d) {
            // IDNO to the second question selects the plain body.
            m_answers = {IDYES, IDNO};
            ClickDlgButton(&d, IDC_ETPL_CHANGE);
            ClickDlgButton(&d, IDCANCEL);
        },
        [&](CDialog& d) { d.EndDialog(IDCANCEL); });
    const std::string text = ReadWholeFile(plain);
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this heading, a blank line and the first field.
    EXPECT_EQ(text.rfind("Your order details are:\r\n\r\nInvoice customer name : [%INV_CUST_NAME%]\r\n", 0), 0u);
    EXPECT_NE(text.find("[%COMPLETED_DATE%]\r\n\r\nInvoice company : [%INV_COMPANY%]\r\n"), std::string::npos);
    const std::string last = "User defined field for delivery : [%DEL_USER_DEFINED%]\r\n";
    // Guards the subtraction below: the sizes are unsigned, and a shorter text would wrap round to
    // a huge start position.
    ASSERT_GT(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    // The plain body offers no placeholder ending in EMAIL, unlike the HTML one, which holds
    // [%DEL_EMAIL%].
    EXPECT_EQ(text.find("EMAIL%]"), std::string::npos);
}

TEST_F(EmailTemplateDlgTest, AMissingMessageFileNameOffersToEnterIt) {
    CEmailTemplate t = SampleTemplate();
    t.MessageFile.Empty();
    CEmailTemplateDlg dlg(t);
    m_hintYes = true;
    Run(dlg, [&](CDialog& d) {
        // The hint was already shown and answered while the editor was opening, before this
        // callback got its turn.
        ASSERT_EQ(m_hints.GetSize(), 1);
        EXPECT_EQ(m_hints[0].Find("To create your own email message you should first enter the name"), 0);
        // Answering the hint does not fill in a name, so Change stays disabled.
        EXPECT_FALSE(Enabled(d, IDC_ETPL_CHANGE));
        ClickDlgButton(&d, IDCANCEL);
    });
}

TEST_F(EmailTemplateDlgTest, MemoCommentTakesTheSubjectOnlyWhenEmpty) {
    for (const char* comment : {"", "Sent: [%ORD_NUM%]"}) {
        CEmailTemplate t = SampleTemplate();
        t.AddToMemoText = comment;
        CEmailTemplateDlg dlg(t);
        Run(dlg, [&](CDialog& d) {
            EXPECT_FALSE(Enabled(d, IDC_ETPL_MEMO_TEXT));
            ClickDlgButton(&d, IDC_ETPL_ADD_COMMENT);
            EXPECT_TRUE(Enabled(d, IDC_ETPL_MEMO_TEXT));
            // An empty comment starts with the terminating zero, so the subject is expected.
            // "Sent: [%ORD_NUM%]" must be left as it is.
            EXPECT_EQ(d.GetDlgItemTextString(IDC_ETPL_MEMO_TEXT), *comment ? comment : t.Subject.GetString());
            ClickDlgButton(&d, IDOK);
        });
        EXPECT_TRUE(dlg.AddToMemo);
    }
}

// Opens the names dialog twice from one editor: the first visit renames flag 2 and is accepted,
// the second changes flag 3 and is cancelled.
TEST_F(EmailTemplateDlgTest, FlagNamesAreRenamedAtOnceAndCancelRestoresTheStoredOnes) {
    CEmailTemplate t = SampleTemplate();
    t.CheckEmailBeforeSent = true;
    // The number counts from 0, so 1 checks the second flag, IDC_ETPL_FLAG2.
    t.ChckEmailBeforeSentNum = 1;
    CEmailTemplateDlg dlg(t);
    int configure = 0;
    Run(
        dlg,
        [&](CDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_ETPL_FLAG2), static_cast<UINT>(BST_CHECKED));
            ClickDlgButton(&d, IDC_ETPL_CONFIGURE);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_ETPL_FLAG2), "Returned – Zoë");
            ClickDlgButton(&d, IDC_ETPL_CONFIGURE);
            EXPECT_EQ(d.GetDlgItemTextString(IDC_ETPL_FLAG2), "Returned – Zoë");
            EXPECT_EQ(d.GetDlgItemTextString(IDC_ETPL_FLAG3), "Flag 3");
            ClickDlgButton(&d, IDOK);
        },
        [&](CDialog& d) {
            ASSERT_NE(dynamic_cast<CEmailFlagNamesDlg*>(&d), nullptr);
            // Tells the two visits apart, since both arrive through the same callback.
            if (++configure == 1) {
                EXPECT_EQ(d.GetDlgItemTextString(IDC_FLAG_NAME2), "Feedback");
                TypeDlgItemText(&d, IDC_FLAG_NAME2, "Returned – Zoë");
                SaveWindowImage(&d, TVLO_TEST_OUTPUT_DIR "/dialog-276.png");
                ExpectSoundLayout(d, "flag names", "typed");
                ClickDlgButton(&d, IDOK);
            } else {
                TypeDlgItemText(&d, IDC_FLAG_NAME3, "Not kept");
                ClickDlgButton(&d, IDCANCEL);
            }
        });
    EXPECT_EQ(dlg.ChckEmailBeforeSentNum, 1);
    // Stored in the key named by the product key directly followed by the section.
    CRegistryKey reg;
    // The last 28 characters cover "\TVLO" (5) and the section name (23), which shows that no
    // backslash stands between them.
    EXPECT_EQ(reg.BuildKeyPath(REG_PRODUCT_TVLO, EMAIL_FLAG_NAMES_SECTION).Right(28), "\\TVLOEmail Flag Option Names");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, EMAIL_FLAG_NAMES_SECTION, "Email Flag 2", ""), "Returned – Zoë");
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, EMAIL_FLAG_NAMES_SECTION, "Email Flag 3", "<none>"), "Flag 3");
    // A leading backslash in the section leads to a different key, where nothing was written.
    EXPECT_EQ(reg.ReadString(REG_PRODUCT_TVLO, "\\Email Flag Option Names", "Email Flag 2", "<none>"), "<none>");
}

}  // namespace
