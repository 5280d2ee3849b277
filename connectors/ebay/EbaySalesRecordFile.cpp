// The downloaded eBay orders written as a sales-record file: one summary line
// for an order of several lines, then one item line per order line.
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <clocale>
#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbayShippingLookup.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"

namespace {
const char kHeader[] =
    "Sales Record Number,User Id,Buyer Full name,Buyer Phone Number,Buyer Email,Buyer Address 1,Buyer Address 2,"
    "Buyer Town/City,Buyer County,Buyer Postcode,Buyer Country,Item Number,Item Title,Custom Label,Quantity,Sale "
    "Price,Included VAT Rate,Postage and Pack,Insurance,Total Price,Payment Method,Sale Date,Checkout Date,Paid on "
    "Date,Dispatch Date,Invoice date,Invoice number,Feedback left,Feedback received,Notes to yourself,Listed On,Sold "
    "On,PayPal Transaction ID,Postage Service,Transaction ID,Order ID,Private Notes,Variation Details,Product "
    "Reference ID,Click and Collect,Click and Collect Reference #,Post To Address 1,Post To Address 2,Post To "
    "City,Post To County,Post To Postcode,Post To Country,Global Shipping Programme,Global Shipping Reference "
    "ID,ShipmentTrackingNumber,eBay Plus,Post to Name,CancelStatus,eBay collected tax,eBay Collected Tax included "
    "in total,Seller collected tax,eBay reference name,eBay reference value,Dummy";
constexpr int kFields = 58;
// Orders enough for a part of the file made beside the others.
constexpr size_t kOrdersPerPart = 1000;

// The click-and-collect reference of an address line: from "eCP:" up to the blank after it.
std::string ClickAndCollect(const CString& street2) {
    const int marker = street2.Find("eCP:");
    if (marker < 0) return std::string();
    const int blank = street2.Find(' ', marker);
    if (blank < 0) return std::string();
    return street2.Mid(marker, blank - marker).str();
}

// The line's carrier, else the order's service, as the shipping list describes it.
std::string PostageService(const CEbayOrder& o, const CEbayTransaction& l) {
    return EbayShippingServiceDescription(
        (l.m_sShippingCarrierUsed.IsEmpty() ? o.m_sShippingService : l.m_sShippingCarrierUsed).str());
}

// The rate of an order whose tax eBay collected, in quarter percent steps.
double OrderVatRate(CEbayOrder& o) {
    if (o.m_fSalesTaxPercent == 0 && o.m_dCollectedTax > 0 && o.m_dTotal != 0) {
        double x = o.m_dCollectedTax / o.m_dTotal * 100.0 * 4.0;
        if (x != std::floor(x)) x += 0.25;
        o.m_fSalesTaxPercent = static_cast<float>(static_cast<int>(x) * 0.25);
    }
    return o.m_fSalesTaxPercent;
}
}  // namespace

std::string CEbayApi::FormatSalesRecordDate(time_t t) {
    if (t == 0) return std::string();
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct tm local {};
    if (!localtime_r(&t, &local)) return std::string();
    const int year = local.tm_year % 100;
    const int parts[] = {local.tm_mday, year, local.tm_hour, local.tm_min, local.tm_sec};
    bool twoDigits = local.tm_mon >= 0 && local.tm_mon < 12;
    for (int part : parts) twoDigits = twoDigits && part >= 0 && part < 100;
    if (!twoDigits) {
        char buffer[64];
        snprintf(buffer, sizeof buffer, "%02d-%s-%02d-%02d:%02d:%02d", local.tm_mday, months[local.tm_mon], year,
                 local.tm_hour, local.tm_min, local.tm_sec);
        return buffer;
    }
    // "%02d-%s-%02d-%02d:%02d:%02d" written by hand: this runs several times for each line of the file.
    char text[18];
    auto put = [&](int at, int value) {
        text[at] = static_cast<char>('0' + value / 10);
        text[at + 1] = static_cast<char>('0' + value % 10);
    };
    put(0, local.tm_mday);
    text[2] = '-';
    std::memcpy(text + 3, months[local.tm_mon], 3);
    text[6] = '-';
    put(7, year);
    text[9] = '-';
    put(10, local.tm_hour);
    text[12] = ':';
    put(13, local.tm_min);
    text[15] = ':';
    put(16, local.tm_sec);
    return std::string(text, sizeof text);
}

namespace {
// Whether the decimal mark is a plain point (then amounts are written without printf).
bool DecimalMarkIsPoint() {
    const char* point = localeconv()->decimal_point;
    return point && point[0] == '.' && point[1] == 0;
}

std::string SalesRecordMoney(double amount, const CString& currency, bool pointMark);
}  // namespace

std::string CEbayApi::FormatSalesRecordMoney(double amount, const CString& currency) {
    return SalesRecordMoney(amount, currency, DecimalMarkIsPoint());
}

namespace {
// The amount in whole hundredths, rounded as printf rounds (to the nearest,
// a tie to the even one), for an amount of at most 1e13; the signs of the
// exact differences come from fused multiply-adds, so no rounding of x * 100
// decides it.
long long Hundredths(double magnitude) {
    const double near = std::nearbyint(magnitude * 100.0);
    const double above = std::fma(magnitude, 100.0, -(near + 0.5));
    const double below = std::fma(magnitude, 100.0, -(near - 0.5));
    long long n = static_cast<long long>(near);
    if (above > 0 || (above == 0 && n % 2 != 0)) ++n;
    else if (below < 0 || (below == 0 && n % 2 != 0)) --n;
    return n;
}

std::string SalesRecordMoney(double amount, const CString& currency, bool pointMark) {
    std::string_view prefix = currency.str();
    // Compared as far as a NUL, as the text's own comparison does.
    const std::string_view code(currency.GetString());
    if (code.compare("AUD") == 0) prefix = "AU $";
    else if (code.compare("EUR") == 0) prefix = "EUR ";
    else if (code.compare("CAD") == 0) prefix = "C $";
    else if (code.compare("USD") == 0) prefix = "$";
    else if (code.compare("GBP") == 0) prefix = "\xC2\xA3";
    // What "%01.2f" writes, without printf where the decimal mark is a point.
    if (std::isfinite(amount) && pointMark) {
        char digits[64];
        char* end = digits;
        const double magnitude = std::fabs(amount);
        if (magnitude < 1e13) {
            const long long n = Hundredths(magnitude);
            if (std::signbit(amount)) *end++ = '-';
            end = std::to_chars(end, digits + sizeof digits, n / 100).ptr;
            *end++ = '.';
            *end++ = static_cast<char>('0' + n % 100 / 10);
            *end++ = static_cast<char>('0' + n % 10);
        } else {
            const std::to_chars_result r =
                std::to_chars(digits, digits + sizeof digits, amount, std::chars_format::fixed, 2);
            end = r.ec == std::errc() ? r.ptr : nullptr;
        }
        if (end) {
            std::string text;
            text.reserve(prefix.size() + static_cast<size_t>(end - digits));
            text.append(prefix).append(digits, end);
            return text;
        }
    }
    CString text;
    text.Format("%s%01.2f%s", CString(prefix), amount, "");
    return text.str();
}
}  // namespace

CString CEbayApi::QuoteSalesRecordField(const std::string& value, bool last) {
    std::string field;
    AppendSalesRecordField(field, value, last);
    return CString(field);
}

namespace {
// The bytes that make a field more than its text between quotes.
const std::array<bool, 256> kFieldSpecial = [] {
    std::array<bool, 256> special{};
    for (unsigned char c : {'\0', '&', '"', ',', '\r', '\n'}) special[c] = true;
    return special;
}();
}  // namespace

namespace {
// Whether the value holds none of the bytes that make a field more than its text.
bool PlainField(std::string_view value) {
    const char* p = value.data();
    size_t n = value.size();
#ifdef __SSE2__
    const __m128i nul = _mm_setzero_si128(), amp = _mm_set1_epi8('&'), quote = _mm_set1_epi8('"'),
                  comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; n >= 16; p += 16, n -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, nul), _mm_cmpeq_epi8(v, amp)), _mm_cmpeq_epi8(v, quote)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, lf)));
        if (_mm_movemask_epi8(hit) != 0) return false;
    }
#endif
    for (; n > 0; ++p, --n)
        if (kFieldSpecial[static_cast<unsigned char>(*p)]) return false;
    return true;
}
}  // namespace

void CEbayApi::AppendSalesRecordField(std::string& line, std::string_view value, bool last) {
    if (value.empty()) {
        line.append(last ? "\"\"" : "\"\",", last ? 2 : 3);
        return;
    }
    if (PlainField(value)) {
        line += '"';
        line += value;
        line += last ? "\"" : "\",";
        return;
    }
    // The value as far as a NUL, "&quot;" read as a quote.
    std::string_view text = value.substr(0, value.find('\0'));
    std::string decoded;
    if (text.find("&quot;") != std::string_view::npos) {
        decoded.reserve(text.size());
        for (size_t i = 0; i < text.size();) {
            if (text[i] == '&' && text.compare(i, 6, "&quot;") == 0) {
                decoded += '"';
                i += 6;
            } else {
                decoded += text[i++];
            }
        }
        text = decoded;
    }
    if (text.size() > 1 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    line += '"';
    const size_t from = line.size();
    line += text;
    for (size_t i = from; i < line.size(); ++i) {
        char& c = line[i];
        // Quotes and commas would break the record, and a line break would end it.
        if (c == '"') c = '\'';
        else if (c == ',' || c == '\r' || c == '\n') c = ' ';
    }
    line += '"';
    if (!last) line += ',';
}

// What the lines of one file share: the decimal mark's check and the latest
// text of each kind of date (an order's dates stand on each of its lines).
struct CSalesRecordFile {
    bool pointMark = DecimalMarkIsPoint();
    struct Date {
        time_t t = 0;
        std::string text;
        bool set = false;
        std::string_view Of(time_t value) {
            if (!set || value != t) {
                text = CEbayApi::FormatSalesRecordDate(value);
                t = value;
                set = true;
            }
            return text;
        }
    } created, paid, shipped;
};

namespace {
// A record's fields by their column (1 to 58), each a view of the order's own
// text or of a value made for the line; a field not set is empty.
struct CSalesRecordFields {
    std::string_view f[kFields + 1];
    // The made values: the record number, quantity, amounts, dates and the line's texts.
    std::string made[16];
    int used = 0;
    std::string_view Make(std::string value) {
        made[used] = std::move(value);
        return made[used++];
    }
    // Each field in quotes with its comma, then the line's end: written in
    // place, as no field grows past its text, two quotes and a comma.
    void AppendTo(std::string& text) const {
        size_t room = 2;
        for (int i = 1; i <= kFields; ++i) room += f[i].size() + 3;
        const size_t start = text.size();
        text.resize(start + room);
        char* out = text.data() + start;
        for (int i = 1; i <= kFields; ++i) {
            const std::string_view v = f[i];
            if (PlainField(v)) {
                *out++ = '"';
                if (!v.empty()) std::memcpy(out, v.data(), v.size());
                out += v.size();
                *out++ = '"';
                *out++ = ',';
                continue;
            }
            std::string field;
            CEbayApi::AppendSalesRecordField(field, v, false);
            std::memcpy(out, field.data(), field.size());
            out += field.size();
        }
        *out++ = '\r';
        *out++ = '\n';
        text.resize(static_cast<size_t>(out - text.data()));
    }
};
}  // namespace

void CEbayApi::AppendSalesRecordItemLine(std::string& text, CSalesRecordFile& file, CEbayOrder& o, const CEbayTransaction& l, bool several) {
    CSalesRecordFields r;
    std::string_view* f = r.f;
    auto money = [&](double value) { return r.Make(SalesRecordMoney(value, o.m_sCurrency, file.pointMark)); };
    const CEbayAddress& a = o.m_shippingAddress;
    const CEbayAddress& t = o.m_shipToAddress;
    f[1] = m_bUniqueOrderId ? std::string_view(o.m_sExtendedOrderID.str())
                            : r.Make(IntToStdString(o.m_nSalesRecordNumber));
    f[2] = o.m_sBuyerUserID.str();
    if (!several) {
        f[3] = a.m_sName.str(), f[4] = a.m_sPhone.str(), f[5] = l.m_sBuyerEmail.str();
        f[6] = a.m_sStreet1.str(), f[7] = a.m_sStreet2.str(), f[8] = a.m_sCityName.str();
        f[9] = a.m_sStateOrProvince.str(), f[10] = a.m_sPostalCode.str(), f[11] = a.m_sCountry.str();
        f[42] = t.m_sStreet1.str(), f[43] = t.m_sStreet2.str(), f[44] = t.m_sCityName.str();
        f[45] = t.m_sStateOrProvince.str(), f[46] = t.m_sPostalCode.str(), f[47] = t.m_sCountry.str();
        f[48] = t.m_sStreet2.IsEmpty() ? "No" : "Yes";
        f[49] = t.m_sStreet2.str(), f[52] = t.m_sName.str();
    }
    const std::string_view lineItem = l.m_sOrderLineItemID.str();
    f[12] = lineItem.substr(0, lineItem.find('-'));
    f[13] = l.m_sTitle.str(), f[14] = l.m_sSKU.str();
    f[15] = r.Make(IntToStdString(l.m_nQuantityPurchased));
    f[16] = money(l.m_dTransactionPrice);
    f[17] = r.Make(SalesRecordMoney(OrderVatRate(o), CString(), file.pointMark));
    f[18] = money(o.m_dShippingServiceCost), f[19] = money(o.m_dInsuranceFee);
    f[20] = money(o.m_dTotal + o.m_dCollectedTax);
    f[21] = o.m_sPaymentMethod.str();
    f[22] = file.created.Of(o.m_tCreatedTime);
    f[23] = f[24] = file.paid.Of(o.m_tPaidTime);
    f[25] = file.shipped.Of(l.m_tShippedTime);
    f[30] = o.m_sBuyerCheckoutMessage.str();
    f[33] = o.m_sPayPalReferenceID.str();
    f[34] = r.Make(PostageService(o, l));
    f[35] = l.m_sTransactionID.str(), f[36] = l.m_sOrderID.str(), f[37] = l.m_sPrivateNotes.str();
    f[38] = l.m_sVariation.str();
    f[41] = r.Make(ClickAndCollect(a.m_sStreet2));
    f[40] = f[41].empty() ? "No" : "Yes";
    f[50] = l.m_sShipmentTrackingNumber.str(), f[51] = o.m_sEbayPlus.str(), f[53] = o.m_sCancelStatus.str();
    f[54] = l.m_sTotalTaxAmount.str(), f[55] = l.m_sCollectAndRemit.str();
    f[57] = l.m_sTaxReferenceName.str(), f[58] = l.m_sTaxReference.str();
    r.AppendTo(text);
}

void CEbayApi::AppendSalesRecordSummaryLine(std::string& text, CSalesRecordFile& file, CEbayOrder& o, int quantity) {
    CSalesRecordFields r;
    std::string_view* f = r.f;
    auto money = [&](double value) { return r.Make(SalesRecordMoney(value, o.m_sCurrency, file.pointMark)); };
    const CEbayAddress& a = o.m_shippingAddress;
    const CEbayAddress& t = o.m_shipToAddress;
    const CEbayTransaction& first = o.m_lines.front();
    f[1] = m_bUniqueOrderId ? std::string_view(o.m_sExtendedOrderID.str())
                            : r.Make(IntToStdString(o.m_nSalesRecordNumber));
    f[2] = o.m_sBuyerUserID.str();
    f[3] = a.m_sName.str(), f[4] = a.m_sPhone.str(), f[5] = first.m_sBuyerEmail.str();
    f[6] = a.m_sStreet1.str(), f[7] = a.m_sStreet2.str(), f[8] = a.m_sCityName.str();
    f[9] = a.m_sStateOrProvince.str(), f[10] = a.m_sPostalCode.str(), f[11] = a.m_sCountry.str();
    f[15] = r.Make(IntToStdString(quantity));
    f[16] = money(o.m_dSubtotal);
    f[17] = r.Make(SalesRecordMoney(OrderVatRate(o), CString(), file.pointMark));
    f[18] = money(o.m_dShippingServiceCost), f[19] = money(o.m_dInsuranceFee);
    f[20] = money(o.m_dTotal + o.m_dCollectedTax);
    f[21] = o.m_sPaymentMethod.str();
    f[22] = file.created.Of(o.m_tCreatedTime);
    f[23] = f[24] = file.paid.Of(o.m_tPaidTime);
    f[25] = file.shipped.Of(first.m_tShippedTime);
    f[33] = o.m_sPayPalReferenceID.str();
    f[34] = r.Make(PostageService(o, first));
    f[35] = first.m_sTransactionID.str(), f[36] = first.m_sOrderID.str(), f[37] = first.m_sPrivateNotes.str();
    f[41] = r.Make(ClickAndCollect(a.m_sStreet2));
    f[40] = f[41].empty() ? "No" : "Yes";
    f[42] = t.m_sStreet1.str(), f[43] = t.m_sStreet2.str(), f[44] = t.m_sCityName.str();
    f[45] = t.m_sStateOrProvince.str(), f[46] = t.m_sPostalCode.str(), f[47] = t.m_sCountry.str();
    f[48] = t.m_sStreet2.IsEmpty() ? "No" : "Yes";
    f[49] = t.m_sStreet2.str();
    f[50] = first.m_sShipmentTrackingNumber.str(), f[51] = o.m_sEbayPlus.str(), f[52] = t.m_sName.str();
    f[53] = o.m_sCancelStatus.str();
    f[54] = "0.0", f[55] = first.m_sCollectAndRemit.str();
    f[57] = first.m_sTaxReferenceName.str(), f[58] = first.m_sTaxReference.str();
    r.AppendTo(text);
}

namespace {
// Asks the system to start writing a file's bytes out, so that the flush when
// it is committed has less left to wait for.
class CWriteBehind {
public:
    explicit CWriteBehind(const CString& path) {
#ifdef __linux__
        m_fd = ::open(path, O_RDONLY | O_CLOEXEC);
#endif
    }
    ~CWriteBehind() {
        if (m_fd >= 0) ::close(m_fd);
    }
    CWriteBehind(const CWriteBehind&) = delete;
    CWriteBehind& operator=(const CWriteBehind&) = delete;
    void Start() {
#ifdef __linux__
        if (m_fd >= 0) ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    }

private:
    int m_fd = -1;
};
}  // namespace

int CEbayApi::WriteSalesRecordFile(const std::string& path) {
    try {
        g_nErrorCode = -14141;
        // The lines of many orders are made in runs of orders by a few threads at once, and written in their
        // order as each run is ready, while the later ones are made.
        const size_t count = m_orders.size();
        const unsigned makers =
            count < kOrdersPerPart * 2 ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        const size_t runs = makers == 1 ? 1 : makers * 4;
        CSalesRecordFile shared;
        std::vector<std::string> texts(runs);
        std::vector<std::exception_ptr> failures(runs);
        auto makeRun = [&](size_t run) {
            try {
                const size_t from = count * run / runs, to = count * (run + 1) / runs;
                std::string& text = texts[run];
                if (run == 0) text = std::string(kHeader) + "\r\n";
                // Room for lines of the usual length, so that the text is seldom moved as it grows.
                size_t lineCount = 0;
                for (size_t i = from; i < to; ++i)
                    lineCount += m_orders[i].m_lines.size() + (m_orders[i].m_lines.size() > 1 ? 1 : 0);
                text.reserve(text.size() + lineCount * 400);
                CSalesRecordFile file = shared;
                for (size_t i = from; i < to; ++i) {
                    CEbayOrder& o = m_orders[i];
                    if (o.m_lines.empty()) continue;
                    const bool several = o.m_lines.size() > 1;
                    // The summary line goes before the items, with their quantities added up.
                    if (several) {
                        int quantity = 0;
                        for (const CEbayTransaction& l : o.m_lines) quantity += l.m_nQuantityPurchased;
                        AppendSalesRecordSummaryLine(text, file, o, quantity);
                    }
                    for (const CEbayTransaction& l : o.m_lines) AppendSalesRecordItemLine(text, file, o, l, several);
                }
            } catch (...) {
                failures[run] = std::current_exception();
            }
        };
        // The file gets its name only once it is whole.
        CAtomicFile file;
        auto openFailed = [&] {
            CString line;
            line.Format("Ebay: Error opening %s to save order details", path);
            theLog.AppendLogLine(line, false, true);
            return 51;
        };
        if (!file.Open(path.c_str())) return openFailed();
        bool written = true;
        if (makers == 1) {
            makeRun(0);
            if (failures[0]) std::rethrow_exception(failures[0]);
            written = file.Write(texts[0].data(), texts[0].size());
        } else {
            std::mutex mutex;
            std::condition_variable readyChanged;
            std::vector<char> ready(runs, 0);
            std::atomic<bool> stop{false};
            CWriteBehind behind(file.GetTempFilePath());
            {
                std::vector<std::jthread> helpers;
                for (unsigned maker = 0; maker < makers; ++maker)
                    helpers.emplace_back([&, maker] {
                        for (size_t run = maker; run < runs && !stop; run += makers) {
                            makeRun(run);
                            {
                                std::lock_guard<std::mutex> lock(mutex);
                                ready[run] = 1;
                            }
                            readyChanged.notify_all();
                        }
                    });
                for (size_t run = 0; run < runs && written; ++run) {
                    {
                        std::unique_lock<std::mutex> lock(mutex);
                        readyChanged.wait(lock, [&] { return ready[run] != 0; });
                    }
                    if (failures[run]) break;
                    written = file.Write(texts[run].data(), texts[run].size());
                    std::string().swap(texts[run]);
                    behind.Start();
                }
                stop = true;
            }
            for (const std::exception_ptr& failure : failures)
                if (failure) std::rethrow_exception(failure);
        }
        if (!written || !file.Commit()) return openFailed();
    } catch (...) {
        // Nothing was written: the file is only made once its text is whole.
        ReportCurrentException();
        return 51;
    }
    return 0;
}

int CEbayApi::AddSellerLine(const std::string& path) {
    try {
        g_nErrorCode = -14142;
        CFile file;
        if (!file.Open(path.c_str(),
                       CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::modeAppend)) {
            CString line;
            line.Format("Ebay: Error opening %s for Seller ID", path);
            theLog.AppendLogLine(line, false, true);
            return 51;
        }
        if (!m_orders.empty()) {
            CString line;
            line.Format("Ebay: Adding Ebay Seller (%s)", m_orders.front().m_sSellerUserID);
            theLog.AppendLogLine(line, false, false);
            const std::string seller = "Seller ID: " + m_orders.front().m_sSellerUserID.str() + "\r\n";
            file.Write(seller.data(), static_cast<UINT>(seller.size()));
        }
        file.Close();
    } catch (...) {
        ReportCurrentException();
    }
    return 0;
}
