// Times 1,000 e-mails, each filled for its order from a template and sent through CMailer to a local SMTP server,
// against a raw libcurl loop sending the same messages, built beforehand, on one connection. The server's copies of
// both sides are checked equal (but for their Date and Message-ID) before the ratio is printed.
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "SmtpPeer.h"
#include "bench/support/RunSpread.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "email/EmailTemplateTest.h"
#include "email/Mailer.h"
#include "email/MimeMessage.h"
#include "platform/File.h"
#include "platform/ProgramFolder.h"
#include "printing/OrderRecord.h"

namespace {

// Each run sends this many messages from either side, so the server holds 2,000 after the first
// run and 10,000 after the fifth.
constexpr int kMails = 1000;
// The printed label "median of 5" spells this number out, so the two change together.
constexpr int kRuns = 5;
const char kSenderName[] = "Zoë's Shop";
const char kSenderAddress[] = "shop@example.com";
// Subject, body and sender name hold characters outside ASCII, so both sides must carry encoded
// text and the comparison covers it.
const char kSubject[] = "Your order [%ORD_NUM%] – thank you, [%INV_CUST_NAME%]";
const char kBody[] =
    "<HTML><body><p>Dear [%INV_CUST_NAME%],</p><p>your order [%ORD_NUM%] of [%ORD_DATE%] is on its way to "
    "[%INV_ADD_LINE1%], [%INV_POSTCODE%].</p><p>Grüße from the shop</p></body></HTML>";

// Ends the process through std::exit, which unwinds no stack: destructors of the callers' locals
// do not run, and main's final remove_all is not reached, so the temporary folder stays behind
// after a failure.
void Fail(const std::string& what) {
    std::fprintf(stderr, "mailer: %s\n", what.c_str());
    std::exit(1);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<COrderRecord> MakeOrders() {
    std::vector<COrderRecord> orders(kMails);
    for (int i = 0; i < kMails; ++i) {
        COrderRecord& order = orders[i];
        BuildSampleTestOrder(order);
        order.ORD_NUM.Format("A-%04d", i + 1);
        order.INV_CUST_NAME.Format("%s %d", i % 2 ? "Zoë Müller" : "O'Brien", i + 1);
        order.INV_ADD_LINE1.Format("%d Straße", i + 1);
        order.INV_EMAIL.Format("buyer%d@example.com", i + 1);
    }
    return orders;
}

// Both sides take their texts from here, BuildMessage ahead of the timing and SendWithMailer
// within it, so a difference at the server comes from building or sending and not from the
// filling.
CMailMessage FillMessage(const COrderRecord& order, CDatabaseConnection& site) {
    CMailMessage message;
    message.to = order.INV_EMAIL;
    message.subject = FillEmailTextForOrder(kSubject, order, false, &site);
    message.body = FillEmailTextForOrder(kBody, order, true, &site);
    return message;
}

// The message as CMailer builds it for an HTML body without attachments.
std::string BuildMessage(const COrderRecord& order, CDatabaseConnection& site) {
    // The calls below must give the same headers and body as CMailer does for the settings in
    // SendWithMailer; a line that differs, other than Date and Message-ID, makes main stop.
    const CMailMessage filled = FillMessage(order, site);
    CMimeMessage mime;
    mime.SetFrom(kSenderName, kSenderAddress);
    mime.SetReplyTo(kSenderName, kSenderAddress);
    if (!mime.AddRecipients(filled.to, MIME_TO)) Fail("a recipient is refused");
    mime.SetSubject(filled.subject);
    mime.SetMime(true);
    mime.SetHtmlBody(filled.body);
    return mime.Build();
}

// The read position within one message. The text is borrowed, not owned, and must outlive the
// transfer that reads it.
struct Upload {
    const std::string* text;
    size_t sent;
};

// libcurl calls this repeatedly while it sends. Each call copies what fits and moves the position
// on: a 40,000 byte message with room for 16,384 goes out as 16,384, 16,384 and 7,232 bytes, and a
// further call returns 0, which libcurl takes as the end of the data.
size_t ReadUpload(char* buffer, size_t size, size_t count, void* data) {
    auto* upload = static_cast<Upload*>(data);
    const size_t n = std::min(size * count, upload->text->size() - upload->sent);
    std::memcpy(buffer, upload->text->data() + upload->sent, n);
    upload->sent += n;
    return n;
}

// The raw side: every message on one libcurl connection.
void SendRaw(int port, const std::vector<COrderRecord>& orders, const std::vector<std::string>& messages) {
    // One handle serves the whole loop, because libcurl keeps the connection with the handle and
    // reuses it for the next transfer to the same server.
    CURL* curl = curl_easy_init();
    if (!curl) Fail("no libcurl handle");
    const std::string url = "smtp://127.0.0.1:" + std::to_string(port);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // libcurl copies string options, so the temporary may end with this statement.
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, (std::string("<") + kSenderAddress + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
    for (size_t i = 0; i < messages.size(); ++i) {
        // Unlike strings, the recipient list is not copied: it has to live until the transfer has
        // returned, and is freed only then. orders[i] and messages[i] must belong together, which
        // holds because main builds the messages in the order of the orders.
        curl_slist* recipients = curl_slist_append(nullptr, ("<" + std::string(orders[i].INV_EMAIL) + ">").c_str());
        // A new Upload starts at 0 for each message; one carried over would already stand at its
        // end and send nothing.
        Upload upload{&messages[i], 0};
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
        // curl_easy_setopt is variadic and converts nothing, so the size must be passed as exactly
        // curl_off_t.
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(messages[i].size()));
        const CURLcode code = curl_easy_perform(curl);
        curl_slist_free_all(recipients);
        if (code != CURLE_OK) Fail(std::string("raw send: ") + curl_easy_strerror(code));
    }
    curl_easy_cleanup(curl);
}

// The product's side: each message filled for its order on the site's connection and sent by one mailer.
void SendWithMailer(int port, const std::vector<COrderRecord>& orders) {
    // Opening the site and setting up the mailer fall within the measured time, as creating the
    // handle does on the raw side.
    CDatabaseConnection site;
    if (!site.IsOpen()) Fail("the site does not open");
    CMailerSettings settings;
    settings.mailType = 1;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.senderName = kSenderName;
    settings.senderAddress = kSenderAddress;
    CMailer mailer(settings);
    if (!mailer.IsReady()) Fail("the mailer is not ready");
    // The orders go out in the same sequence as in SendRaw, since main pairs the received messages
    // by position.
    for (const COrderRecord& order : orders)
        if (mailer.Send(FillMessage(order, site)) != MAILER_SENT) Fail("the mailer did not send");
}

// A received message without the lines that differ from one sending to the next.
std::string Comparable(const std::string& message) {
    // A line is dropped only if the prefix stands at its very start, and this holds for body lines
    // as well as headers. getline removes the line feed and the loop puts it back.
    std::istringstream in(message);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("Date: ", 0) != 0 && line.rfind("Message-ID: ", 0) != 0) out += line + "\n";
    return out;
}

}  // namespace

int main() {
    // The process id keeps benches that run at the same time in separate folders. The closing
    // slash matters, as the paths below are made by plain concatenation.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("tvlo-bench-mailer-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::create_directories(folder + "websites/Website1");
    // Both variables are set before the first call into the product's code, so that whatever reads
    // them finds this run's folder.
    setenv("TVLO_HOME", folder.c_str(), 1);
    setenv("ODBCINI", (folder + "odbc.ini").c_str(), 1);
    // The site whose placeholder texts the templates read, as when the main window sends.
    SetProductGeneration(30, true);
    const std::string site = folder + "websites/Website1/QW_Orders.mdb";
    if (!CopyFile(GetResourceFolder() + "Master/QW_Orders.mdb", site.c_str(), FALSE)) Fail("no master site");
    if (!CreateSiteDsn("Website1", "", 30, "websites\\Website1\\QW_Orders.mdb")) Fail("no data source");
    MakeSiteDatabaseName("Website1", "", "VN", 30);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    {
        // The enclosing block ends the server object before libcurl is shut down and the folder
        // removed.
        CSmtpPeer peer;
        const int port = peer.Start();
        if (port <= 0) Fail("the SMTP server (python3-aiosmtpd) did not start");
        const std::vector<COrderRecord> orders = MakeOrders();
        std::vector<std::string> messages;
        {
            // Building happens once, outside the timing; the five raw runs send these same texts,
            // and this connection is closed before the first run starts.
            CDatabaseConnection site;
            if (!site.IsOpen()) Fail("the site does not open");
            for (const COrderRecord& order : orders) messages.push_back(BuildMessage(order, site));
        }

        std::vector<double> mailerRuns, rawRuns;
        // Messages taken in earlier runs. The server's messages count from 1, so with 2,000
        // received the mailer's are 2,001 to 3,000 and the raw ones 3,001 to 4,000.
        int received = 0;
        for (int run = 0; run < kRuns; ++run) {
            auto start = std::chrono::steady_clock::now();
            SendWithMailer(port, orders);
            mailerRuns.push_back(Seconds(start));
            start = std::chrono::steady_clock::now();
            SendRaw(port, orders, messages);
            rawRuns.push_back(Seconds(start));
            // The count is checked first because one missing message would shift all later pairs.
            // Both clocks have been read by now, so the checks cost neither side time.
            if (peer.MessageCount() != received + 2 * kMails) Fail("the server did not take every message");
            for (int i = 1; i <= kMails; ++i)
                if (Comparable(peer.Message(received + i)) != Comparable(peer.Message(received + kMails + i)))
                    Fail("the two sides sent different messages, first at " + std::to_string(i));
            received += 2 * kMails;
        }
        const Spread raw = SpreadOf(rawRuns), mailer = SpreadOf(mailerRuns);
        std::printf("%d e-mails to a local SMTP server; the server took the same messages from both sides\n", kMails);
        std::printf("%-48s %.3f s (min %.3f, max %.3f)\n", "raw libcurl, pre-built messages, median of 5", raw.median,
                    raw.min, raw.max);
        std::printf("%-48s %.3f s (min %.3f, max %.3f)\n", "CMailer, each filled for its order", mailer.median,
                    mailer.min, mailer.max);
        // The verdict uses the unrounded ratio: 1.504 prints as 1.50 and still reads "missed". A
        // missed goal does not change the exit code.
        std::printf("%-48s %.2f (goal 1.5 or less: %s)\n", "ratio", mailer.median / raw.median,
                    mailer.median / raw.median <= 1.5 ? "met" : "missed");
    }
    curl_global_cleanup();
    std::filesystem::remove_all(folder);
    return 0;
}
