// ProduceReport's e-mail kind on both engines against a real local SMTP
// server: a run over ticked orders (one message each, flagged orders passed
// over, a refused recipient reported and the rest sent, batch pauses), report
// attachments as PDF and HTML, supplier messages, and the outside editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SiteEngines.h"
#include "SmtpPeer.h"
#include "commands/ProduceReport.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "email/EmailServerSettings.h"
#include "email/EmailTemplateStore.h"
#include "email/OrderEmail.h"
#include "platform/File.h"
#include "platform/Window.h"

namespace {

const char kOneil[] = "O'Neil \"";

class EmailReportTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        SetAssistantBatchMode(true);
    }
    void Run(const char* sql, const CDBParams& params = {}) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // The site with the server of the peer and orders A-1 (Zoë Müller), A-2 (O'Neil "), A-3 (a refused address)
    // and A-4 (Zoë again, its e-mail flag set), each with a line.
    void SetUpSite(const CSmtpPeerOptions& options = CSmtpPeerOptions()) {
        OpenSite();
        m_port = m_peer.Start(options);
        ASSERT_NE(m_port, 0) << m_peer.Log();
        CEmailServerSettings server(GetCurrentSiteName(), false);
        server.m_nMailType = EMAIL_TYPE_SMTP;
        server.m_strHost = "127.0.0.1";
        server.m_nPort = m_port;
        server.m_strSenderName = "Zoë's Shop";
        server.m_strReplyAddress = "shop@example.com";
        server.Write();
        const struct {
            long seq;
            const char* name;
            const char* email;
        } customers[] = {{1, "Zoë Müller", "zoe@example.com"},
                         {2, kOneil, "oneil@example.com"},
                         {3, "Refused Buyer", "refused@example.com"}};
        for (const auto& c : customers)
            Run("INSERT INTO TCustomer (nCustSeq, sName, sEmail, sAddress1, nType) VALUES (?, ?, ?, 'Straße 5', 0)",
                {BoundLong(c.seq), BoundText(c.name), BoundText(c.email)});
        for (long n = 1; n <= 4; ++n) {
            CString number;
            number.Format("A-%ld", n);
            const long customer = n == 4 ? 1 : n;
            Run("INSERT INTO TOrder (nOrderSeq, sSalesNum, nInvoiceSeq, nDeliverySeq, sCurrency, sSalesSource, "
                "mNotes, bEmailSent) VALUES (?, ?, ?, ?, '£', 'Web', '', ?)",
                {BoundLong(n), BoundText(number), BoundLong(customer), BoundLong(customer),
                 BoundLong(n == 4 ? SqlTrueLong() : 0)});
            Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped) "
                "VALUES (?, ?, 'MUG-1', 'Straße mug', 1, 5, 5, 1)",
                {BoundLong(n), BoundLong(n)});
        }
    }
    long SqlTrueLong() const { return IsServer(GetParam()) ? 1 : -1; }
    // A template with a text message sent to the customer.
    CEmailTemplate& Template(
        const char* message = "Dear [%INV_CUST_NAME%],\r\nyour order [%ORD_NUM%] is on its way.\r\n") {
        const CString file = Home() + "dispatch message.txt";
        WriteWholeFile(file, message);
        m_store.m_nTemplateCount = 1;
        CEmailTemplate& t = m_store.m_Templates[0];
        t = CEmailTemplate();
        t.Name = "Dispatch";
        t.Subject = "Order [%ORD_NUM%] for [%INV_CUST_NAME%]";
        t.MessageFile = file;
        return t;
    }
    CReportOutcome Send(const char* ids, COrderEmailRun& run) {
        CReportRequest request;
        request.kind = kReportEmail;
        request.orderIds = ids;
        request.email = &run;
        request.batchRun = true;
        return ProduceReport(request);
    }
    long Flag(long seq) {
        CDatabaseConnection conn;
        return QueryBoundLong(conn, "SELECT bEmailSent FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)});
    }
    CString Notes(long seq) {
        CDatabaseConnection conn;
        CString notes;
        QueryBound(conn, "SELECT mNotes FROM TOrder WHERE nOrderSeq = ?", {BoundLong(seq)}, notes);
        return notes;
    }
    std::string Headers(int n) { return m_peer.Inspect(n, "print(msg['to']); print(msg['subject'])"); }
    // The program folder's files whose names begin with prefix.
    int FilesStartingWith(const char* prefix) {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(GetProgramFilePath("").GetString()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
        return count;
    }
    CSmtpPeer m_peer;
    int m_port = 0;
    CEmailTemplateStore m_store;
};

// Three ticked orders and a flagged one: one message per order (a tick listed twice sends once), the flagged
// order passed over, the refused recipient logged while the others are sent, noted and flagged; a pause after
// every message sent.
TEST_P(EmailReportTest, RunSendsEachTickedOrderOnceAndReportsTheRefusedOne) {
    SKIP_SITE_WITHOUT_MARIADB();
    CSmtpPeerOptions options;
    options.refuseRcpt = "refused@example.com";
    SetUpSite(options);
    CEmailTemplate& t = Template();
    t.CheckEmailBeforeSent = t.SetFlagWhenSent = true;
    t.AddToMemo = true;
    t.AddToMemoText = "Dispatch email sent for [%ORD_NUM%]";
    m_store.PauseOnSend = 1;
    m_store.NumEmailsToWaitFor = 1;
    m_store.NumSecondsToWait = 1;
    COrderEmailRun run(m_store);
    int pauses = 0;
    run.pauseStarts = [&](const CString& text, int seconds) {
        EXPECT_EQ(text, "Pausing sending emails for 1 seconds");
        EXPECT_EQ(seconds, 1);
        ++pauses;
    };
    CMemoryListBox box;
    CLogListBoxScope capture(theLog, box.GetSafeHwnd());
    const CReportOutcome outcome = Send("1,2,1,3,4", run);
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(outcome.emailsSent, 2);
    ASSERT_EQ(m_peer.MessageCount(), 2) << m_peer.Log();
    EXPECT_EQ(Headers(1), "zoe@example.com\nOrder A-1 for Zoë Müller\n");
    EXPECT_EQ(Headers(2), "oneil@example.com\nOrder A-2 for O'Neil \"\n");
    EXPECT_EQ(m_peer.Inspect(2, "print(msg.get_content().splitlines()[0])"), "Dear O'Neil \",\n");
    EXPECT_EQ(pauses, 2) << "before the second message and before the refused one";
    EXPECT_EQ(Flag(1), SqlTrueLong());
    EXPECT_EQ(Flag(2), SqlTrueLong());
    EXPECT_EQ(Flag(3), 0) << "a refused message sets no flag";
    EXPECT_NE(Notes(1).Find("Dispatch email sent for A-1"), -1) << Notes(1).GetString();
    EXPECT_EQ(Notes(1).Find("Dispatch email sent", Notes(1).Find("Dispatch email sent") + 1), -1) << "one note";
    EXPECT_NE(Notes(2).Find("Dispatch email sent for A-2"), -1);
    EXPECT_EQ(Notes(3), "");
    EXPECT_EQ(Notes(4), "") << "the flagged order is not sent";
    CString captured;
    if (CStringArray* lines = theLog.GetCapturedLines())
        for (int i = 0; i < lines->GetSize(); ++i) captured += (*lines)[i] + "\n";
    EXPECT_NE(captured.Find("refused@example.com"), -1) << captured.GetString();
    EXPECT_NE(captured.Find("Processing 5 of 5"), -1) << captured.GetString();
}

// The invoice attached as a PDF made from the site's invoice template (read back with pdftotext), the PDF
// removed and its HTML kept; a custom report attached as HTML and removed; label images attached and kept.
TEST_P(EmailReportTest, ReportAttachmentsArriveAsPdfHtmlAndLabelImages) {
    SKIP_SITE_WITHOUT_MARIADB();
    if (!PathFileExists("/usr/bin/wkhtmltopdf") || !PathFileExists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "wkhtmltopdf or poppler-utils is not installed";
    SetUpSite();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\Email Templates", "PDFWriter", "wkhtmltopdf -q <FileName> <OutputFileName>");
    WriteWholeFile(GetProgramFilePath("Templates/Mail Invoice.html"),
                   "<HTML><head><meta charset=\"utf-8\"></head><body><p>Invoice [%ORD_NUM%] for [%INV_CUST_NAME%]</p>"
                   "</body></HTML>");
    reg.WriteString(REG_PRODUCT_TVLO, "\\Invoice Options", "ReportTemplate", "Templates\\Mail Invoice.html");
    const CString custom = Home() + "my reports/custom report.html";
    ASSERT_TRUE(MakeFolders(Home() + "my reports"));
    WriteWholeFile(custom, "<HTML><body>Custom for [%INV_CUST_NAME%]</body></HTML>");
    CEmailTemplate& t = Template();
    t.IncludeReport = true;
    t.ReportType = EMAIL_REPORT_INVOICE;
    t.Format = 2;
    COrderEmailRun run(m_store);
    EXPECT_EQ(Send("1", run).emailsSent, 1);
    t.ReportType = EMAIL_REPORT_CUSTOM;
    t.ReportName = custom;
    t.Format = 6;
    EXPECT_EQ(Send("2", run).emailsSent, 1);
    // Courier labels: each image of the order attached, the files left in place.
    SetUseLocalSites(true);
    SetSiteLocations(Home() + "site folder", "");
    const CString images = GetSiteFilePath("") + "/CRIMG/";
    ASSERT_TRUE(MakeFolders(images));
    WriteWholeFile(images + "A-3 label.png", "PNG one");
    WriteWholeFile(images + "A-3 label2.png", "PNG two");
    Run("UPDATE TOrder SET sTrackingImage = '[A-3 label.png][A-3 label2.png]' WHERE nOrderSeq = 3");
    t.ReportType = EMAIL_REPORT_LABELS;
    EXPECT_EQ(Send("3", run).emailsSent, 1);
    ASSERT_EQ(m_peer.MessageCount(), 3) << m_peer.Log();
    EXPECT_EQ(m_peer.Inspect(3, "print([(a.get_filename(), a.get_content()) for a in msg.iter_attachments()])"),
              "[('A-3 label.png', b'PNG one'), ('A-3 label2.png', b'PNG two')]\n");
    EXPECT_TRUE(PathFileExists(images + "A-3 label.png"));
    const CString pdf = Home() + "attached.pdf";
    const std::string code = std::string(
                                 "att = next(msg.iter_attachments())\n"
                                 "print(att.get_content_type(), att.get_filename())\n"
                                 "open(r'''") +
                             pdf.GetString() + "''', 'wb').write(att.get_content())";
    const std::string parts = m_peer.Inspect(1, code.c_str());
    EXPECT_EQ(parts, "application/pdf A-1EC_INV.PDF\n");
    std::string text;
    if (FILE* pipe = popen(("pdftotext -enc UTF-8 '" + std::string(pdf) + "' -").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    EXPECT_NE(text.find("Invoice A-1 for Zoë Müller"), std::string::npos) << text;
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("A-1EC_INV.PDF"))) << "the PDF sent is removed";
    EXPECT_TRUE(PathFileExists(GetProgramFilePath("A-1EC_INV.html"))) << "the HTML it was made from stays";
    EXPECT_EQ(m_peer.Inspect(2,
                             "att = next(msg.iter_attachments())\n"
                             "print(att.get_filename()); print(att.get_content())"),
              "A-2EC_CUST.html\n<HTML><body>Custom for O&apos;Neil &quot;</body></HTML>\n");
    EXPECT_FALSE(PathFileExists(GetProgramFilePath("A-2EC_CUST.html")));
}

// A supplier template sends one message per supplier of an order's lines, each with that supplier's lines.
TEST_P(EmailReportTest, SupplierMessagesOnePerSupplierOfTheLines) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpSite();
    Run("INSERT INTO TCustomer (nCustSeq, sName, sBuyerID, sEmail, nType) VALUES (10, 'Mugs', 'Mug Works', "
        "'mugs@example.com', 2)");
    Run("INSERT INTO TCustomer (nCustSeq, sName, sBuyerID, sEmail, nType) VALUES (11, 'Tea', ?, 'tea@example.com', 2)",
        {BoundText(kOneil)});
    Run("INSERT INTO TProductMain (nID, sSKU, sSupplier) VALUES (1, 'MUG-1', 'Mug Works')");
    Run("INSERT INTO TProductMain (nID, sSKU, sSupplier) VALUES (2, 'TEA-1', ?)", {BoundText(kOneil)});
    Run("UPDATE TOrderLine SET nProductSeq = 1");
    // Order 1: a mug and a tea; order 2: two mugs.
    Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped, "
        "nProductSeq) VALUES (1, 11, 'TEA-1', 'Zoë''s tea', 1, 4, 4, 1, 2)");
    Run("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sSKU, sItemTitle, nQty, dPrice, dTotal, nShipped, "
        "nProductSeq) VALUES (2, 12, 'MUG-1', 'Mug', 1, 5, 5, 1, 1)");
    CEmailTemplate& t = Template("[%ORD_NUM%]: [%ITEM_SKU%]\r\n");
    t.SendTo = EMAIL_SEND_TO_SUPPLIER;
    COrderEmailRun run(m_store);
    EXPECT_EQ(Send("1,2", run).emailsSent, 3);
    ASSERT_EQ(m_peer.MessageCount(), 3) << m_peer.Log();
    std::multiset<std::string> got;
    for (int n = 1; n <= 3; ++n) got.insert(m_peer.Inspect(n, "print(msg['to'], msg['subject'])"));
    EXPECT_EQ(got, (std::multiset<std::string>{"mugs@example.com Order A-1 for Zoë Müller\n",
                                               "tea@example.com Order A-1 for Zoë Müller\n",
                                               "mugs@example.com Order A-2 for O'Neil \"\n"}));
}

// A batch run answers for nobody: the question about an order without its delivery customer and a supplier
// that can't be found are log lines, and neither order is sent; the order whose customers are there goes.
TEST_P(EmailReportTest, BatchRunLogsTheAccountQuestionAndSupplierMessagesAndSkipsThem) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpSite();
    Run("UPDATE TOrder SET nDeliverySeq = 99 WHERE nOrderSeq = 2");
    CMemoryListBox box;
    theLog.SetListBox(box.GetSafeHwnd());
    m_store.StopOnError = 1;
    Template("Dear [%DEL_CUST_NAME%],\r\nyour order [%ORD_NUM%] is on its way.\r\n");
    COrderEmailRun run(m_store);
    run.batch = true;
    EXPECT_EQ(Send("1,2", run).emailsSent, 1);
    ASSERT_EQ(m_peer.MessageCount(), 1) << m_peer.Log();
    EXPECT_EQ(Headers(1), "zoe@example.com\nOrder A-1 for Zoë Müller\n");
    CString lines;
    for (const CString& line : box.Lines()) lines += line + "\n";
    EXPECT_NE(lines.Find("There is a problem with the person's account details. Do you want to send the email for "
                         "'O'Neil \"', with a subject of 'Order A-2 for O'Neil \"', to 'oneil@example.com'? No"),
              -1)
        << lines.GetString();

    // The supplier's name is bound as it stands; no such supplier: a line, nothing sent.
    Template("[%ORD_NUM%]\r\n").SendTo = EMAIL_SEND_TO_SUPPLIER;
    Run("INSERT INTO TProductMain (nID, sSKU, sSupplier) VALUES (1, 'MUG-1', ?)", {BoundText(kOneil)});
    Run("UPDATE TOrderLine SET nProductSeq = 1");
    COrderEmailRun suppliers(m_store);
    suppliers.batch = true;
    EXPECT_EQ(Send("1", suppliers).emailsSent, 0);
    EXPECT_EQ(m_peer.MessageCount(), 1);
    lines.Empty();
    for (const CString& line : box.Lines()) lines += line + "\n";
    EXPECT_NE(lines.Find("The supplier (O'Neil \") can't be found"), -1) << lines.GetString();
    theLog.SetListBox(nullptr);
}

// The outside editor: a text message in edit mode 2 and an HTML message's "[%EDIT%]" subject are edited in files
// of the program folder, read back and removed; a cancelled edit sends the text as it was.
TEST_P(EmailReportTest, OutsideEditorChangesTheMessageAndSubject) {
    SKIP_SITE_WITHOUT_MARIADB();
    SetUpSite();
    CEmailTemplate& t = Template();
    t.Edit = 2;
    COrderEmailRun run(m_store);
    std::vector<CString> edited;
    bool accept = true;
    run.editFile = [&](const CString& file, const char* setting, const char* title) {
        edited.push_back(GetFileNameFromPath(file).Left(4) + " " + setting + " " + title);
        WriteWholeFile(file, std::string(ReadFileText(file)) + "P.S. Zoë's note\n");
        return accept;
    };
    EXPECT_EQ(Send("1", run).emailsSent, 1);
    accept = false;
    EXPECT_EQ(Send("2", run).emailsSent, 1);
    Template("<HTML><body>Dear [%INV_CUST_NAME%]</body></HTML>");
    t.Subject = "[%EDIT%]Order [%ORD_NUM%]";
    t.Edit = 0;
    accept = true;
    EXPECT_EQ(Send("1", run).emailsSent, 1);
    ASSERT_EQ(m_peer.MessageCount(), 3) << m_peer.Log();
    EXPECT_NE(m_peer.Inspect(1, "print(msg.get_content())").find("P.S. Zoë's note"), std::string::npos);
    EXPECT_EQ(m_peer.Inspect(2, "print(msg.get_content())").find("P.S."), std::string::npos);
    EXPECT_EQ(m_peer.Inspect(3, "print(msg['subject'])"), "Order A-1P.S. Zoë's note\n");
    EXPECT_EQ(edited, (std::vector<CString>{"_dwd EmailEditorSend Select program to edit email message",
                                            "_dwd EmailEditorSend Select program to edit email message",
                                            "_dsd EmailSubjectEditorSend Select program to edit email subject"}));
    EXPECT_EQ(FilesStartingWith("_dwd") + FilesStartingWith("_dsd"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, EmailReportTest, ALL_ENGINES, EngineName);

}  // namespace
