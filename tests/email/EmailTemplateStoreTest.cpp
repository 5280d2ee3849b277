// The e-mail template store: defaults, the one-time templates, save and load,
// batch pauses and the message files shipped beside the program.
#include <gtest/gtest.h>

#include <chrono>

#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "email/EmailTemplateStore.h"

namespace {

// Loads, saves and edits e-mail templates through CEmailTemplateStore and checks the result
// against the stored settings. The two helpers go to the registry values directly, past the store,
// so a test can prepare values before a load or see what a save left behind. Two stored flags
// decide whether a load adds the one-time templates, so the tests that expect an exact count after
// loading prepared or saved values set both to 1 first.
class EmailTemplateStoreTest : public ProgramStateTest {
protected:
    // The default of -1 tells a value that is missing from a stored 0 or 1.
    static int ReadInt(const char* name, int def = -1) {
        return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, name, def);
    }
    static void WriteInt(const CString& name, int value) {
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, name, value);
    }
};

TEST_F(EmailTemplateStoreTest, FirstLoadGivesTheDefaultsAndKeepsTheOneTimeTemplates) {
    CEmailTemplateStore store;
    store.LoadTemplates();
    const char* names[] = {"Orders received", "Payments received", "Orders shipped",
                           "Orders delayed",  "Customer Feedback", "Track Order",
                           "UKMail",          "Drop Ship",         "Suppliers"};
    // Seven defaults, ending with UKMail at index 6, plus the one-time Drop Ship and Suppliers.
    // The clamping test below sets the flags beforehand and gets the seven alone.
    ASSERT_EQ(store.m_nTemplateCount, 9);
    for (int i = 0; i < 9; ++i) {
        const CEmailTemplate& t = store.m_Templates[i];
        EXPECT_EQ(t.Name, names[i]);
        EXPECT_TRUE(t.AddToMemo) << i;
        // Every message file is shipped beside the program and uses the order number.
        const CString text = store.GetTemplateText(i);
        EXPECT_NE(text.Find("[%"), -1) << t.MessageFile;
        // Takes the name after the last slash and rebuilds the path from it, which proves that the
        // stored path points into the program's folder.
        EXPECT_EQ(t.MessageFile, GetProgramFilePath(t.MessageFile.Mid(t.MessageFile.ReverseFind('/') + 1)));
    }
    EXPECT_EQ(store.m_Templates[0].AddToMemoText, "Order [%ORD_NUM%] has been received");
    EXPECT_EQ(store.m_Templates[4].AddToMemoText, "Customer Feedback Request [%ORD_NUM%]");
    EXPECT_TRUE(store.m_Templates[2].CheckEmailBeforeSent && store.m_Templates[2].SetFlagWhenSent);
    EXPECT_EQ(store.m_Templates[2].ChckEmailBeforeSentNum, 0);
    EXPECT_EQ(store.m_Templates[4].ChckEmailBeforeSentNum, 1);
    EXPECT_FALSE(store.m_Templates[5].CheckEmailBeforeSent);
    EXPECT_EQ(store.m_Templates[7].SendTo, EMAIL_SEND_TO_TYPED);
    EXPECT_EQ(store.m_Templates[8].SendTo, EMAIL_SEND_TO_SUPPLIER);
    EXPECT_TRUE(store.m_Templates[8].AddToMemo2);
    EXPECT_EQ(store.m_Templates[8].AddToMemoText, "Order Despatch to [%SUPPLIER_NAME1-1%] [%ORD_NUM%]");
    EXPECT_NE(store.GetTemplateText(6).Find("charset=utf-8"), -1);
    EXPECT_EQ(store.Confirm, 1);
    EXPECT_EQ(store.StopOnError, 1);
    EXPECT_EQ(store.NumEmailsToWaitFor, 20);
    EXPECT_EQ(store.NumSecondsToWait, 5);

    // The flags were written, and with them the list that they added.
    EXPECT_EQ(ReadInt(TEMPLATE_EXTRA_TEMPLATES1), 1);
    EXPECT_EQ(ReadInt(TEMPLATE_EXTRA_TEMPLATES2), 1);
    // A second store reads what the first load wrote. With both flags set the one-time templates
    // are not added again, so the count stays 9 instead of becoming 11.
    CEmailTemplateStore again;
    again.LoadTemplates();
    ASSERT_EQ(again.m_nTemplateCount, 9);
    EXPECT_EQ(again.m_Templates[8].Name, "Suppliers");
    EXPECT_EQ(again.m_Templates[6].MessageFile, store.m_Templates[6].MessageFile);
}

TEST_F(EmailTemplateStoreTest, SaveAndLoadKeepEveryField) {
    // Without these flags the load further down would add the one-time templates to the two saved
    // ones, and the count of 2 would not hold.
    WriteInt(TEMPLATE_EXTRA_TEMPLATES1, 1);
    WriteInt(TEMPLATE_EXTRA_TEMPLATES2, 1);
    CEmailTemplateStore store;
    CEmailTemplate t;
    // The texts carry spaces, both kinds of quotes, a backslash, a semicolon and non-ASCII
    // letters, which must come back unchanged.
    t.FileName = "/tmp/a folder/[%ORD_NUM%] 'x'.pdf";
    t.Name = "Zoë \"quoted\" \\ name";
    t.IncludeReport = t.ZipReport = t.IncludeFile = t.Sample = t.AddToMemo = t.AddToMemo2 = true;
    t.ReportName = "custom.html";
    t.Format = 2;
    t.CC = "a@b.c; d@e.f";
    t.BCC = "g@h.i";
    t.Subject = "[%EDIT%]Straße £12,50";
    t.MessageFile = "/tmp/msg.txt";
    t.ReportType = EMAIL_REPORT_CUSTOM;
    t.SendTo = EMAIL_SEND_TO_CC;
    t.Edit = 2;
    t.AddToMemoText = "memo";
    t.CheckEmailBeforeSent = true;
    // The opposite of what a missing value gives: with the check on, an absent flag loads as true.
    // Reading false back therefore proves that the flag itself was stored.
    t.SetFlagWhenSent = false;
    t.ChckEmailBeforeSentNum = 3;
    // A default template goes in first, so the filled one is saved under index 1. Their formats, 1
    // and 2, show that the two indexes do not mix.
    store.AddTemplate(CEmailTemplate());
    store.AddTemplate(t);
    // Confirm and the e-mail count differ from their defaults of 1 and 20, so a load that fell
    // back to defaults would be noticed.
    store.Confirm = 0;
    store.PauseOnSend = 1;
    store.NumEmailsToWaitFor = 7;
    store.SaveTemplates();

    CEmailTemplateStore loaded;
    loaded.LoadTemplates();
    ASSERT_EQ(loaded.m_nTemplateCount, 2);
    const CEmailTemplate& r = loaded.m_Templates[1];
    EXPECT_EQ(r.FileName, t.FileName);
    EXPECT_EQ(r.Name, t.Name);
    EXPECT_TRUE(r.IncludeReport && r.ZipReport && r.IncludeFile && r.Sample && r.AddToMemo && r.AddToMemo2);
    EXPECT_EQ(r.ReportName, t.ReportName);
    EXPECT_EQ(r.Format, 2);
    EXPECT_EQ(r.CC, t.CC);
    EXPECT_EQ(r.BCC, t.BCC);
    EXPECT_EQ(r.Subject, t.Subject);
    EXPECT_EQ(r.MessageFile, t.MessageFile);
    EXPECT_EQ(r.ReportType, EMAIL_REPORT_CUSTOM);
    EXPECT_EQ(r.SendTo, EMAIL_SEND_TO_CC);
    EXPECT_EQ(r.Edit, 2);
    EXPECT_EQ(r.AddToMemoText, "memo");
    EXPECT_TRUE(r.CheckEmailBeforeSent);
    EXPECT_FALSE(r.SetFlagWhenSent);
    EXPECT_EQ(r.ChckEmailBeforeSentNum, 3);
    EXPECT_EQ(loaded.m_Templates[0].Format, 1);
    EXPECT_EQ(loaded.Confirm, 0);
    EXPECT_EQ(loaded.PauseOnSend, 1);
    EXPECT_EQ(loaded.NumEmailsToWaitFor, 7);

    // Saving fewer leaves the higher values stored but unread.
    loaded.DeleteTemplate(0);
    loaded.SaveTemplates();
    EXPECT_EQ(ReadInt(TemplateValueName(TEMPLATE_FORMAT, 1)), 2);
    CEmailTemplateStore fewer;
    fewer.LoadTemplates();
    ASSERT_EQ(fewer.m_nTemplateCount, 1);
    EXPECT_EQ(fewer.m_Templates[0].Name, t.Name);
    EXPECT_TRUE(fewer.m_Templates[1].Name.IsEmpty());
}

TEST_F(EmailTemplateStoreTest, MissingSetFlagFollowsTheCheckAndCountsAreClamped) {
    WriteInt(TEMPLATE_EXTRA_TEMPLATES1, 1);
    WriteInt(TEMPLATE_EXTRA_TEMPLATES2, 1);
    // Only the count and the check values are stored. The set-flag values stay missing, so each
    // must follow the check of its own template: 1 gives true, 0 gives false.
    WriteInt(TEMPLATE_COUNT, 2);
    WriteInt(TemplateValueName(TEMPLATE_CHECK_EMAIL_BEFORE_SENT, 0), 1);
    WriteInt(TemplateValueName(TEMPLATE_CHECK_EMAIL_BEFORE_SENT, 1), 0);
    CEmailTemplateStore store;
    store.LoadTemplates();
    EXPECT_TRUE(store.m_Templates[0].SetFlagWhenSent);
    EXPECT_FALSE(store.m_Templates[1].SetFlagWhenSent);

    // A count above the limit is cut to EMAIL_MAX_TEMPLATES, and a full store then refuses another
    // template.
    WriteInt(TEMPLATE_COUNT, 500);
    store.LoadTemplates();
    EXPECT_EQ(store.m_nTemplateCount, EMAIL_MAX_TEMPLATES);
    EXPECT_FALSE(store.AddTemplate(CEmailTemplate()));
    // A negative count is treated like no stored templates. The same store goes from full to
    // seven, so a load replaces what was held before; it is seven and not nine because the flags
    // are set.
    WriteInt(TEMPLATE_COUNT, -3);
    store.LoadTemplates();
    EXPECT_EQ(store.m_nTemplateCount, 7);  // nothing stored: the defaults
    EXPECT_EQ(store.m_Templates[6].Name, "UKMail");
}

TEST_F(EmailTemplateStoreTest, DeleteMovesLaterTemplatesForward) {
    CEmailTemplateStore store;
    for (const char* name : {"a", "b", "c"}) {
        CEmailTemplate t;
        t.Name = name;
        // Only "b" is a sample, which shows after the deletion that the other fields move along
        // with the name.
        t.Sample = *name == 'b';
        store.AddTemplate(t);
    }
    // Valid indexes are 0 to 2, so 3 is the first one refused, and nothing is removed.
    EXPECT_FALSE(store.DeleteTemplate(3));
    ASSERT_TRUE(store.DeleteTemplate(0));
    ASSERT_EQ(store.m_nTemplateCount, 2);
    EXPECT_EQ(store.m_Templates[0].Name, "b");
    EXPECT_TRUE(store.m_Templates[0].Sample);
    EXPECT_EQ(store.m_Templates[1].Name, "c");
    // Index 2 is now past the last template and gives an empty text.
    EXPECT_TRUE(store.GetTemplateText(2).IsEmpty());
}

TEST_F(EmailTemplateStoreTest, BatchPauses) {
    // In order: pausing switched off; 19 of 20 sent, one too few; exactly 20; 21, which still
    // pauses, so the count need not be a multiple; 998 seconds, still accepted; then 999 and 0,
    // which both mean no pause.
    struct Case {
        int pauseOnSend, sent, waitFor, seconds, expected;
    } cases[] = {
        {0, 50, 20, 5, 0},     {1, 19, 20, 5, 0},   {1, 20, 20, 5, 5},
        {1, 21, 20, 998, 998}, {1, 20, 20, 999, 0}, {1, 20, 20, 0, 0},
    };
    for (const Case& c : cases) {
        CEmailTemplateStore store;
        store.PauseOnSend = c.pauseOnSend;
        store.m_nEmailsSent = c.sent;
        store.NumEmailsToWaitFor = c.waitFor;
        store.NumSecondsToWait = c.seconds;
        EXPECT_EQ(store.GetBatchPauseSeconds(), c.expected) << c.pauseOnSend << " " << c.sent << " " << c.seconds;
    }
    CEmailTemplateStore store;
    // 999 seconds means no wait here too, so the call must return at once instead of blocking the
    // test.
    store.NumSecondsToWait = 999;
    const auto start = std::chrono::steady_clock::now();
    store.WaitBetweenBatches();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    store.NumSecondsToWait = 1;
    // The callback has to run repeatedly during the one-second wait, more than ten times, not just
    // once at its start or end.
    int pumped = 0;
    store.WaitBetweenBatches([&] { ++pumped; });
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_GT(pumped, 10);  // the windows kept painting
}

}  // namespace
