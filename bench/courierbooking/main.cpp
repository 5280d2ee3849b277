// Times 100 Royal Mail bookings (NetDespatch: the job, then its label archive)
// and 100 ParcelHub bookings (sign-in, services, the shipment with its label)
// of an SQLite site against the fakes of the tests on loopback over TLS, label
// files included, against libcurl sending the same request bytes and fetching
// the same labels, with minizip and QImage doing the same label steps, in the
// same run. The tracking numbers and the label pixels of both sides are
// compared before the ratio is printed.
#include <curl/curl.h>
#include <time.h>
#include <unzip.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSite.h"
#include "bench/support/RunSpread.h"
#include "bench/support/ThreadCpu.h"
#include "core/CourierLists.h"
#include "core/ImageOperations.h"
#include "core/LabelImagePaths.h"
#include "core/RegistryKey.h"
#include "core/ui/ImageOperationsInstall.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierFramework.h"
#include "couriers/netdespatch/NetDespatchCourier.h"
#include "couriers/netdespatch/NetDespatchLabels.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "platform/File.h"
#include "platform/ui/UiApp.h"
#include "tests/couriers/netdespatch/FakeNetDespatch.h"
#include "tests/couriers/parcelhub/FakeParcelHub.h"

namespace {

// TVLO_BENCH_BOOKINGS sets another number (for a quick look).
const int kPerCourier = getenv("TVLO_BENCH_BOOKINGS") ? atoi(getenv("TVLO_BENCH_BOOKINGS")) : 100;
// The printed lines below say "median of 5" as fixed text, so change them together with this
// number.
constexpr int kRuns = 5;
constexpr long kParcelHubService = 141;  // "[7][DPD-NEXT]" once the set-up has filled the free entries

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "courierbooking: %s\n", what.c_str());
    std::exit(1);
}
// MakeBenchSite is given a failure function for plain C text; this passes the text on to Fail.
void FailText(const char* what) { Fail(what); }

// The steady clock does not jump when the system time is set, so a span cannot come out negative.
double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
// A 200-dpi label picture (4 x 6 inches) with bars and a coloured corner, so a turn shows in its pixels.
QByteArray LabelPng() {
    QImage image(800, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Bars start every 10 pixels and are 2 to 5 wide, so white stays between them: x = 60 gives 2
    // + 6 % 4 = 4, x = 80 gives 2.
    for (int x = 60; x < 740; x += 10) painter.fillRect(x, 130, 2 + (x / 10) % 4, 200, Qt::black);
    // The red corner also keeps the picture from being grayscale.
    painter.fillRect(0, 0, 120, 60, QColor(200, 30, 30));
    painter.fillRect(60, 600, 600, 30, Qt::black);
    // The painter has to let go of the image before it is saved below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Orders 1 to kPerCourier are Royal Mail and the next kPerCourier are ParcelHub, with 100 each 1
// to 100 and 101 to 200. OurRun, Captured and RawRun all rely on this split and order.
void WriteOrders() {
    CDatabaseConnection db;
    if (!db.IsOpen()) Fail("the site does not open");
    // Any company row the new site came with goes first, so the one inserted next is the only one.
    ExecuteBound(db, "DELETE FROM TCompany", {});
    if (!ExecuteBound(db,
                      "INSERT INTO TCompany (sContactName, sCompany, sPhone, sEmail, sAddress1, sAddress2, sAddress3, "
                      "sPostcode, sCountry) VALUES ('Ann', 'Tarvello', '0113', 'a@t.example', 'Unit 1', 'Mill Road', "
                      "'Bradford', 'BD1 1AA', 'United Kingdom')",
                      {}))
        Fail("no company row");
    for (long seq = 1; seq <= 2 * kPerCourier; ++seq) {
        const bool royalMail = seq <= kPerCourier;
        const CString sales = CString("B-") + std::to_string(seq).c_str();
        ExecuteBound(db,
                     "INSERT INTO TCustomer (nCustSeq, sName, sAddress1, sAddress3, sPostCode, sCountry, sTel, sEmail) "
                     "VALUES (?, ?, '1 High St', 'Leeds', 'LS1 1AA', 'UK', '0700', 'b@example.com')",
                     {BoundLong(seq), BoundText(CString("Buyer ") + std::to_string(seq).c_str())});
        // The order's own number serves as both invoice and delivery number, so the one customer
        // row written above is both addresses.
        if (!ExecuteBound(db,
                          "INSERT INTO TOrder (nOrderSeq, sSalesNum, sOrderID, nInvoiceSeq, nDeliverySeq, sCurrency, "
                          "dGrandTotal, nCourier, nService, dWeight, dWidth, dHeight, dDepth) VALUES (?, ?, ?, ?, ?, "
                          "'GBP', 12.5, ?, ?, 1.25, 10, 20, 30)",
                          {BoundLong(seq), BoundText(sales), BoundText(sales), BoundLong(seq), BoundLong(seq),
                           BoundLong(royalMail ? COURIER_ROYAL_MAIL : kParcelHubCourierId),
                           BoundLong(royalMail ? 1 : kParcelHubService)}))
            Fail("an order was not written");
        ExecuteBound(db,
                     "INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemTitle, nQty, dPnP) VALUES (?, ?, "
                     "'Mug', 1, 2.5)",
                     {BoundLong(seq), BoundLong(seq * 10)});
    }
}

// What a side gave for each order: the tracking number and the label file.
struct Booked {
    // label is a full path ending in a four-character extension. The turned copy is not stored
    // here: Compare derives its name from this one.
    std::string tracking, label;
};

// Our side: each order's courier object booked and its label prepared, as the send run does. royalMail: the
// seconds of the first half, the Royal Mail orders.
std::vector<Booked> OurRun(double& royalMail) {
    std::vector<Booked> out;
    const auto start = std::chrono::steady_clock::now();
    CDatabaseConnection db;
    for (long seq = 1; seq <= 2 * kPerCourier; ++seq) {
        // The first ParcelHub order marks the end of the Royal Mail half. The span also holds the
        // opening of the connection, since the clock starts before it.
        if (seq == kPerCourier + 1) royalMail = Seconds(start);
        // CreateCourier hands over a raw pointer; the unique_ptr deletes the object at the end of
        // each order, so each booking starts with a new one.
        std::unique_ptr<CCourierBase> courier(CreateCourier(&db, std::to_string(seq).c_str()));
        if (!courier) Fail("no courier for an order");
        CString reference, label, error;
        const CString tracking = courier->SendOrders(reference, label, error);
        // A booking without a label counts as failed even when no error text came back. An empty
        // tracking number is left for Compare to catch.
        if (!error.IsEmpty() || label.IsEmpty()) Fail(std::string("a booking failed: ") + error.GetString());
        out.push_back({tracking.GetString(), GetLabelImagePath(label, 1).GetString()});
    }
    return out;
}

// One request of ours, as a fake received it, to send again.
struct Exchange {
    // target is the path and query only; Perform puts the origin in front.
    std::string method, target, body;
    std::vector<std::string> headers;
};

// libcurl calls this once for each piece of a reply, so the data is appended. It must return the
// number of bytes it was given: any other number makes libcurl stop the transfer with an error.
size_t Collect(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

// One easy handle serves a whole raw run, so libcurl can keep its connections open between
// requests instead of making a TLS handshake for each. The object owns the handle, and options set
// on it last from one request to the next, which is why Perform sets each of them again.
class RawClient {
public:
    explicit RawClient(const std::string& caFile) : m_curl(curl_easy_init()), m_ca(caFile) {}
    ~RawClient() { curl_easy_cleanup(m_curl); }
    std::string Perform(const std::string& origin, const Exchange& e) {
        std::string reply;
        curl_slist* headers = nullptr;
        for (const std::string& h : e.headers) headers = curl_slist_append(headers, h.c_str());
        // An empty "Expect:" stops libcurl from adding "Expect: 100-continue" to larger posts,
        // which could make it wait for an interim answer before it sends the body.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(m_curl, CURLOPT_URL, (origin + e.target).c_str());
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_ca.c_str());
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers);
        // This both offers the encodings to the server and makes libcurl unpack the reply, so the
        // caller gets plain text.
        curl_easy_setopt(m_curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &reply);
        if (e.method == "GET") {
            // The handle remembers the last method, so a GET after a POST has to switch it back.
            curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
            // libcurl keeps only the pointer, so the body must live until the transfer ends; it
            // belongs to the caller's Exchange. The size is given as well, so a zero byte does not
            // cut the body short.
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, e.body.data());
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(e.body.size()));
        }
        const CURLcode code = curl_easy_perform(m_curl);
        // The list is read during the transfer and may be freed only after it. The handle's old
        // pointer to it is replaced by the next Perform before it is used again.
        curl_slist_free_all(headers);
        long status = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
        // Only a 200 counts as success; a redirect or any other 2xx status ends the benchmark too.
        if (code != CURLE_OK || status != 200) Fail("a raw request failed: " + e.target);
        return reply;
    }

private:
    CURL* m_curl;
    std::string m_ca;
};

// Gives the text between the first open and the next close after it: "x[12]y" with "[" and "]"
// gives "12". A missing marker gives an empty string, the same as nothing between them.
std::string Between(const std::string& text, const std::string& open, const std::string& close) {
    const size_t a = text.find(open);
    if (a == std::string::npos) return std::string();
    const size_t b = text.find(close, a + open.size());
    return b == std::string::npos ? std::string() : text.substr(a + open.size(), b - a - open.size());
}

// The label steps: the picture saved again as 24-bit or deeper, and its copy turned by 90 degrees.
QImage Deeper(QImage image) {
    // A coloured palette picture of 8 bits becomes RGB888, or ARGB32 if it has transparency.
    // Grayscale pictures and those of 24 bits or more pass unchanged.
    if (!image.isGrayscale() && image.depth() < 24)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    return image;
}
void TurnedCopy(const std::string& label) {
    QImage image = Deeper(QImage(QString::fromStdString(label)));
    if (!image.hasAlphaChannel()) image = image.convertToFormat(QImage::Format_RGB32);
    // A quarter turn swaps the sides: 800 x 1200 becomes 1200 x 800.
    image = image.transformed(QTransform().rotate(90), Qt::SmoothTransformation);
    // The last four characters are taken as the extension, so raw1.PNG gives raw1R.PNG. Compare
    // builds the name in the same way.
    if (!image.save(QString::fromStdString(label.substr(0, label.size() - 4) + "R.PNG"), "PNG"))
        Fail("a raw turned label was not written");
}

// The archive's entries extracted flat into the folder: the text ones deleted, the picture's path.
std::string Extract(const std::string& archive, const std::string& folder) {
    // Returns the path of the last PNG entry, or an empty string if the archive has none. The
    // folder must end in a slash, as names are simply added to it.
    unzFile zip = unzOpen(archive.c_str());
    if (!zip) Fail("a raw archive does not open");
    std::string png;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info info;
        unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        std::string flat = name;
        // Only the part after the last slash is kept, so a/label.png lands as label.png and no
        // subfolder is needed. Entries with the same last part overwrite each other.
        if (flat.find('/') != std::string::npos) flat = flat.substr(flat.rfind('/') + 1);
        const std::string path = folder + flat;
        std::string bytes(info.uncompressed_size, '\0');
        // The buffer has the entry's full unpacked size, so a single read must fill it; a shorter
        // count or an error code fails the run.
        if (unzOpenCurrentFile(zip) != UNZ_OK ||
            unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size())) !=
                static_cast<int>(bytes.size()))
            Fail("a raw entry does not read");
        unzCloseCurrentFile(zip);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) Fail("a raw entry is not written");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::string upper = flat;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The test ignores case and looks at the last three letters. A text entry is written first
        // and then deleted, so its file work is part of the measured time.
        if (upper.size() > 3 && upper.compare(upper.size() - 3, 3, "TXT") == 0) std::filesystem::remove(path);
        else if (upper.size() > 3 && upper.compare(upper.size() - 3, 3, "PNG") == 0) png = path;
    }
    unzClose(zip);
    return png;
}

// The raw side: our requests sent again with libcurl, the same replies read and the same label steps.
std::vector<Booked> RawRun(const std::vector<std::vector<Exchange>>& perOrder, const std::string& netDespatch,
                           const std::string& parcelHub, const std::string& folder, double& royalMail) {
    std::vector<Booked> out;
    const auto start = std::chrono::steady_clock::now();
    // The client is made after the clock starts, so its set-up and first handshakes count.
    RawClient client(CWebPeer::CertificateFile().GetString());
    for (size_t i = 0; i < perOrder.size(); ++i) {
        // i counts from 0, so with 100 per courier the value 100 is order 101, the first ParcelHub
        // one.
        if (i == static_cast<size_t>(kPerCourier)) royalMail = Seconds(start);
        const std::vector<Exchange>& exchanges = perOrder[i];
        // The order's number makes the file names unique within the folder, which is emptied
        // before each run.
        const std::string unique = folder + "raw" + std::to_string(i + 1);
        Booked b;
        if (i < static_cast<size_t>(kPerCourier)) {
            // The job, then its label archive.
            const std::string reply = client.Perform(netDespatch, exchanges.at(0));
            b.tracking = Between(reply, "<consignment number=\"", "\"");
            // The address in the reply is only tested for being there. The archive is fetched with
            // the query captured from our run.
            if (Between(reply, "<labelData>", "</labelData>").empty()) Fail("a raw job has no label address");
            const std::string archive = client.Perform(netDespatch, exchanges.at(1));
            const std::string zip = unique + ".zip";
            FILE* f = std::fopen(zip.c_str(), "wb");
            std::fwrite(archive.data(), 1, archive.size(), f);
            std::fclose(f);
            const std::string png = Extract(zip, folder);
            std::filesystem::remove(zip);
            QImage image = Deeper(QImage(QString::fromStdString(png)));
            b.label = unique + ".PNG";
            if (!image.save(QString::fromStdString(png.substr(0, png.size() - 4) + "N.PNG"), "PNG"))
                Fail("a raw label was not written");
            // Every archive unpacks to the same entry name, so each picture moves to its order's
            // own name before the next archive overwrites it.
            std::filesystem::rename(png.substr(0, png.size() - 4) + "N.PNG", b.label);
            std::filesystem::remove(png);
        } else {
            // Sign-in, services, the shipment with its picture in Base64.
            std::string reply;
            // Only the last reply, the shipment's, is kept. The later requests carry the sign-in
            // headers captured from our run, so nothing has to be read from the earlier replies.
            for (const Exchange& e : exchanges) reply = client.Perform(parcelHub, e);
            b.tracking = Between(reply, "<CourierTrackingNumber>", "</CourierTrackingNumber>");
            std::string data;
            // Line breaks and blanks inside the Base64 text are taken out before it is decoded.
            for (char c : Between(reply, "<LabelData>", "</LabelData>"))
                if (c != '\r' && c != '\n' && c != ' ' && c != '\t') data += c;
            const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(data));
            // The picture is written under one fixed name and then renamed to the order's own, so
            // the next order can use the fixed name again.
            const std::string received = folder + "NDPHUB.PNG";
            FILE* f = std::fopen(received.c_str(), "wb");
            std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), f);
            std::fclose(f);
            b.label = unique + ".PNG";
            std::filesystem::rename(received, b.label);
        }
        TurnedCopy(b.label);
        out.push_back(b);
    }
    return out;
}

// Each order's requests as the fakes received them in our run.
std::vector<std::vector<Exchange>> Captured(CFakeNetDespatch& nd, size_t ndPostsFrom, size_t ndLabelsFrom,
                                            FakeParcelHub& hub, size_t hubFrom) {
    // The fakes keep every request since they started, so the From values mark where our run
    // began. Call this after OurRun and before RawRun: the raw side sends to the same fakes, and
    // its requests would break the count below.
    std::vector<std::vector<Exchange>> perOrder(2 * kPerCourier);
    const std::vector<std::string> labels = nd.LabelQueries();
    const char* xml = "Content-Type: text/xml; charset=utf-8";
    for (int i = 0; i < kPerCourier; ++i) {
        // nd.Post gives only the body, so the path and content type are written out here. The two
        // pushes fix the order RawRun reads: 0 the job, 1 the label.
        perOrder[i].push_back({"POST", "/NDServe/XAServer", nd.Post(ndPostsFrom + i), {xml}});
        perOrder[i].push_back({"GET", labels.at(ndLabelsFrom + i), "", {}});
    }
    const std::vector<PeerRequest> requests = hub.Requests();
    // The count must match exactly, as one extra or repeated request would shift all later ones to
    // the wrong order.
    if (requests.size() != hubFrom + 3 * kPerCourier) Fail("ParcelHub did not get three requests a booking");
    for (int i = 0; i < kPerCourier; ++i)
        for (int k = 0; k < 3; ++k) {
            // Bookings come one after another with three requests each, so request 1 of booking 2
            // is at hubFrom + 7.
            const PeerRequest& r = requests[hubFrom + 3 * i + k];
            Exchange e{r.method, r.target, r.body, {}};
            if (!r.soapAction.empty()) e.headers.push_back("SOAPAction: " + r.soapAction);
            if (!r.authorization.empty()) e.headers.push_back("Authorization: " + r.authorization);
            // The first request, the sign-in, is sent without a username header and as a form; the
            // two after it carry the header and are XML.
            if (k > 0) e.headers.push_back("username: " + r.username);
            e.headers.push_back(k == 0 ? "Content-Type: application/x-www-form-urlencoded" : xml);
            perOrder[kPerCourier + i].push_back(e);
        }
    return perOrder;
}

// Both pictures are brought to one format first, so a different stored depth alone makes no
// difference. A file that does not load gives a null image and never counts as the same.
bool SamePixels(const std::string& a, const std::string& b) {
    const QImage x = QImage(QString::fromStdString(a)).convertToFormat(QImage::Format_ARGB32);
    const QImage y = QImage(QString::fromStdString(b)).convertToFormat(QImage::Format_ARGB32);
    return !x.isNull() && x == y;
}

// Position i is the same order on both sides. Since each request reaches the fakes twice, they
// have to give a repeated request the same tracking number for this to pass.
void Compare(const std::vector<Booked>& ours, const std::vector<Booked>& raw) {
    if (ours.size() != raw.size()) Fail("the sides booked different numbers of orders");
    for (size_t i = 0; i < ours.size(); ++i) {
        if (ours[i].tracking.empty() || ours[i].tracking != raw[i].tracking)
            Fail("tracking numbers differ: " + ours[i].tracking + " and " + raw[i].tracking);
        const std::string o = ours[i].label, r = raw[i].label;
        if (!SamePixels(o, r)) Fail("label pixels differ: " + o + " and " + r + " of order " + std::to_string(i + 1));
        if (!SamePixels(o.substr(0, o.size() - 4) + "R.PNG", r.substr(0, r.size() - 4) + "R.PNG"))
            Fail("turned label pixels differ: " + o);
    }
}

// Errors of the removal are ignored, but a folder that cannot be created throws.
void EmptyFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
}

}  // namespace

int main() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureUiApplication();
    // Comes before the first easy handle is made; the matching cleanup stands at the end of main.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const BenchSite bench = MakeBenchSite(
        "cb", [](const std::string&) {}, FailText);
    WriteOrders();
    // These installs must come before OurRun, which gets its couriers from CreateCourier and stops
    // if there is none.
    InstallImageOperations();
    InstallCourierFunctions();
    InstallNetDespatchCouriers();
    InstallParcelHubCourier();
    // Our side has to accept the certificate of the fakes; RawRun gives libcurl the same file.
    NetSetCaBundle(CWebPeer::CertificateFile());

    const QByteArray png = LabelPng();
    const std::string pngBytes(png.constData(), static_cast<size_t>(png.size()));
    CFakeNetDespatch netDespatch;
    netDespatch.Start(30);
    netDespatch.numberedJobs = true;
    // A text entry next to the picture takes Extract through both of its branches. The same
    // picture goes to ParcelHub as Base64 below.
    netDespatch.labelBody =
        MakeLabelZip((bench.folder + "zip").c_str(), {{"label.txt", "notes"}, {"label.png", pngBytes}});
    FakeParcelHub hub;
    hub.numberedShipments = true;
    hub.labelBase64 = png.toBase64().toStdString();
    WriteNetDespatchAccounts();
    WriteParcelHubAccount(hub, "alice", "secret1", 30);
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(COURIER_ROYAL_MAIL), "WeightOption", 0);
    reg.WriteInt(REG_PRODUCT_TVLO, CourierLabelSection(kParcelHubCourierId), "WeightOption", 0);
    CString error;
    // The set-up fills the service entries that kParcelHubService points into, so it precedes the
    // bookings. Its own requests to the fake come before hubRequests is read and so are not taken
    // for bookings.
    if (!RunParcelHubSetup(error)) Fail(std::string("the ParcelHub set-up failed: ") + error.GetString());

    const std::string ourFolder = NetDespatchLabelFolder().GetString();
    const std::string rawFolder = bench.folder + "rawlabels/";
    std::vector<double> oursWall, rawWall, oursCpu, rawCpu, oursRoyalMail, rawRoyalMail, oursParcelHub, rawParcelHub;
    for (int run = 0; run < kRuns; ++run) {
        // Both folders are emptied before the clocks start, so deleting the last run's labels
        // costs neither side time.
        EmptyFolder(ourFolder);
        EmptyFolder(rawFolder);
        // Read before our side books anything; Captured starts from these positions.
        const size_t ndPosts = static_cast<size_t>(netDespatch.Posts()), ndLabels = netDespatch.LabelQueries().size(),
                     hubRequests = hub.Requests().size();
        auto start = std::chrono::steady_clock::now();
        double cpu = ThreadCpu();
        double royalMail = 0;
        const std::vector<Booked> ours = OurRun(royalMail);
        oursCpu.push_back(ThreadCpu() - cpu);
        oursWall.push_back(Seconds(start));
        oursRoyalMail.push_back(royalMail);
        // The second half is the whole less the first: 3.0 s in all with 1.2 s for Royal Mail
        // leaves 1.8 s.
        oursParcelHub.push_back(oursWall.back() - royalMail);
        // Stands between the two timed stretches, so copying the requests is charged to neither
        // side.
        const auto exchanges = Captured(netDespatch, ndPosts, ndLabels, hub, hubRequests);
        start = std::chrono::steady_clock::now();
        cpu = ThreadCpu();
        // RawRun overwrites royalMail with its own first half, so ours has to be stored before
        // this call.
        const std::vector<Booked> raw = RawRun(exchanges, netDespatch.Origin(),
                                               std::string("https://") + hub.host.GetString(), rawFolder, royalMail);
        rawCpu.push_back(ThreadCpu() - cpu);
        rawWall.push_back(Seconds(start));
        rawRoyalMail.push_back(royalMail);
        rawParcelHub.push_back(rawWall.back() - royalMail);
        Compare(ours, raw);
    }
    const Spread ow = SpreadOf(oursWall), rw = SpreadOf(rawWall), oc = SpreadOf(oursCpu), rc = SpreadOf(rawCpu);
    std::printf(
        "%d Royal Mail and %d ParcelHub bookings with labels; both sides' tracking numbers and label pixels "
        "the same\n",
        kPerCourier, kPerCourier);
    std::printf("%-44s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "raw libcurl + minizip + QImage, median of 5",
                rw.median, rw.min, rw.max, rc.median);
    std::printf("%-44s %.3f s (min %.3f, max %.3f), thread CPU %.3f s\n", "courier objects, median of 5", ow.median,
                ow.min, ow.max, oc.median);
    // Only the wall-clock ratio decides whether the goal is met: medians of 1.2 s and 1.0 s give
    // 1.20 and "met". The CPU ratio is shown beside it.
    std::printf("%-44s %.2f wall, %.2f thread CPU (goal 1.5 or less: %s)\n", "ratio", ow.median / rw.median,
                oc.median / rc.median, ow.median / rw.median <= 1.5 ? "met" : "missed");
    // Each half has its own median, perhaps from different runs, so the two need not add up to the
    // medians above.
    std::printf("%-44s Royal Mail %.3f s against %.3f s (%.2f), ParcelHub %.3f s against %.3f s (%.2f)\n",
                "  of which, medians", SpreadOf(oursRoyalMail).median, SpreadOf(rawRoyalMail).median,
                SpreadOf(oursRoyalMail).median / SpreadOf(rawRoyalMail).median, SpreadOf(oursParcelHub).median,
                SpreadOf(rawParcelHub).median, SpreadOf(oursParcelHub).median / SpreadOf(rawParcelHub).median);
    NetSetCaBundle("");
    curl_global_cleanup();
    std::filesystem::remove_all(bench.folder);
    return 0;
}
