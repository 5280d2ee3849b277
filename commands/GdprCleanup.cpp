// GDPR clean-up: export files and the removal of the customers' personal data.
#include "commands/GdprCleanup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/OrderRecordsets.h"
#include "platform/odbc/Recordset.h"

namespace {

constexpr const char* kSection = "\\GDPR";
constexpr long kLinesPerFile = 1000;

constexpr const char* kClearCustomer =
    "UPDATE TCustomer SET sName = '', sTel = '', sEmail = '', sAddress1 = '', sAddress2 = '', sAddress3 = '', "
    "sAddress4 = '', sPostCode = '', sCounty = '', sCountry = '' WHERE nCustSeq = ?";
constexpr const char* kClearOrder = "UPDATE TOrder SET bPII = 0 WHERE nOrderSeq = ?";

const char* const kHeaders[] = {
    "Order ID", "Transaction ID", "Invoice number", "Sales source", "Listed on", "Order number", "Sub-total",
    "SubTotal tax", "Total P&P", "Total P&P tax", "Insurance", "Insurance Tax", "Grand total", "Fees",
    "Payment method", "Shipping method", "Order date", "Invoice date", "Checkout date", "Payment date",
    "Dispatch date", "Currency", "Paypal ID", "PO num", "VAT Number", "Total weight", "Delivery Instructions",
    "Total items", "Feedback left", "Feedback received"};

CString Money(double v) {
    CString s;
    s.Format("%0.2f", v);
    return s;
}
CString Weight(double v) {
    CString s;
    s.Format("%0.4f", v);
    return s;
}
CString Whole(long v) {
    CString s;
    s.Format("%ld", v);
    return s;
}

void AddCustomer(std::vector<CString>& out, const CAllDataCustomer& c) {
    for (const CString* v : {&c.m_sName, &c.m_sTel, &c.m_sFax, &c.m_sEmail, &c.m_sAddress1, &c.m_sAddress2,
                             &c.m_sAddress3, &c.m_sAddress4, &c.m_sCounty, &c.m_sPostCode, &c.m_sCountry,
                             &c.m_sVATNumber, &c.m_sBuyerID, &c.m_sCompany})
        out.push_back(*v);
}

std::vector<CString> RowValues(const CAllData& r) {
    std::vector<CString> v = {r.m_sOrderID, r.m_sTransactionID, r.m_sInvoiceNumber, r.m_sSalesSource, r.m_sListedOn,
                              r.m_sSalesNum, Money(r.m_dSubTotal), Money(r.m_dSubTotalTax), Money(r.m_dTotalPnP),
                              Money(r.m_dTotalPnPTax), Money(r.m_dInsurance), Money(r.m_dInsuranceTax),
                              Money(r.m_dGrandTotal), Money(r.m_nFees), r.m_sPaymentMethod, r.m_sPostalService,
                              r.m_sOrderDate, r.m_sInvoiceDate, r.m_sCheckoutDate, r.m_sPaymentDate,
                              r.m_sDispatchDate, r.m_sCurrency, r.m_sPaypalID, r.m_sPurchaseOrderNum,
                              r.m_sOrderVATNumber, Weight(r.m_dOrderWeight), r.m_sShippingInstructions,
                              Whole(r.m_nTotalItems), r.m_sFeedbackLeft, r.m_sFeedbackReceived};
    AddCustomer(v, r.m_Invoice);
    AddCustomer(v, r.m_Delivery);
    for (const CString& s : {r.m_sItemID, r.m_sItemTitle, r.m_sSKU, Whole(r.m_nQty), Money(r.m_dPrice),
                             Money(r.m_dTax), Money(r.m_dTotal), Money(r.m_dVAT), Weight(r.m_dLineWeight),
                             Whole(r.m_nShipped)})
        v.push_back(s);
    for (const CString& c : r.m_C) v.push_back(c);
    for (const CString& s :
         {Whole(r.m_nPaymentStatus), Whole(r.m_nColourSeq), r.m_sCourier, r.m_sTrackingID, r.m_sTrackingInfo,
          r.m_sItemField1, r.m_sItemField2, r.m_sItemField3, r.m_sItemField4, r.m_sItemField5, r.m_sMessage,
          r.m_sCourierAct, r.m_sTrackingIDAct, r.m_sTrackingInfoAct, Whole(r.m_nCourier), Whole(r.m_nService),
          r.m_sTrackingImage, r.m_sLabelPrintDate, Whole(r.m_nLabelStatus), r.m_sLabelCourierDate, Money(r.m_dWidth),
          Money(r.m_dHeight), Money(r.m_dDepth), r.m_sTransID})
        v.push_back(s);
    return v;
}

CString CsvLine(const std::vector<CString>& values) {
    CString line;
    for (size_t i = 0; i < values.size(); ++i) {
        CString v = values[i];
        v.Replace("\"", "\"\"");
        if (i) line += ",";
        line += "\"" + v + "\"";
    }
    return line + "\r\n";
}

}  // namespace

bool MakeGdprExportFolder(const CString& folder) {
    CreateFolderPath(folder, false);
    struct stat st {};
    if (stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return chmod(folder, 0700) == 0 || (st.st_mode & 077) == 0;
}

namespace {

CString LocalStamp(time_t now) {
    struct tm t {};
    localtime_r(&now, &t);
    CString s;
    s.Format("%ld-%02d-%02d-%02d%02d%02d", static_cast<long>(t.tm_year + 1900), t.tm_mon + 1, t.tm_mday, t.tm_hour,
             t.tm_min, t.tm_sec);
    return s;
}

// Writes the text to a new owner-only file under a free name ("-2", "-3" before
// ".csv" when the name is taken): a temporary file, synced, then linked to the
// name, which never replaces an existing file. The name written, else empty.
CString WriteNewExportFile(const CString& folder, const CString& base, const CString& text) {
    const CString temp = folder + "/." + base + ".tmp-" + Whole(static_cast<long>(getpid()));
    const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "";
    const char* p = text.GetString();
    size_t left = static_cast<size_t>(text.GetLength());
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) p += n, left -= static_cast<size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    CString written;
    for (int n = 1; ok && n < 10000 && written.IsEmpty(); ++n) {
        const CString name = folder + "/" + base + (n == 1 ? CString() : "-" + Whole(n)) + ".csv";
        if (link(temp, name) == 0)
            written = name;
        else if (errno != EEXIST)
            ok = false;
    }
    unlink(temp);
    if (!written.IsEmpty()) {
        const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) fsync(dir), close(dir);
    }
    return written;
}

struct PendingOrder {
    long seq = 0, invoice = 0, delivery = 0;
    bool complete = false;  // all its lines are in the buffer or written
    bool failed = false;    // a file holding some of its lines was not written
};

// How many orders still holding personal data name each customer (as invoice and as delivery customer).
using CustomerHolders = std::unordered_map<long, int>;

CustomerHolders ReadCustomerHolders(CDatabaseConnection& conn) {
    CustomerHolders holders;
    CRecordset rs(&conn.m_database);
    rs.Open(CRecordset::forwardOnly, "SELECT nInvoiceSeq, nDeliverySeq FROM TOrder WHERE bPII <> 0",
            CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        for (short i = 0; i < 2; ++i) {
            CString v;
            rs.GetFieldValue(i, v);
            ++holders[atol(v)];
        }
    return holders;
}

// One order's customers and flag in one transaction. A customer that another
// order still holding personal data names keeps its data.
bool CleanOrder(CDatabaseConnection& conn, const PendingOrder& order, CustomerHolders& holders) {
    bool ok = false;
    const long customers[] = {order.invoice, order.delivery};
    try {
        if (!conn.m_database.BeginTrans()) return false;
        ok = true;
        for (int i = 0; ok && i < 2; ++i) {
            const long c = customers[i];
            if (i == 1 && c == customers[0]) break;
            const int own = c == order.invoice && c == order.delivery ? 2 : 1;
            if (holders[c] > own) continue;
            ok = ExecuteBound(conn, kClearCustomer, {BoundLong(c)}, TRUE) != FALSE;
        }
        ok = ok && ExecuteBound(conn, kClearOrder, {BoundLong(order.seq)}, TRUE);
        ok = ok && conn.m_database.CommitTrans();
        if (!ok) conn.m_database.Rollback();
    } catch (CException* e) {
        e->Delete();
        try {
            conn.m_database.Rollback();
        } catch (CException* e2) {
            e2->Delete();
        }
        ok = false;
    }
    if (ok) {
        for (long c : customers) --holders[c];
    } else {
        theLog.WriteToFile("GDPR: the personal data of order " + Whole(order.seq) + " could not be removed", true);
    }
    return ok;
}

}  // namespace

void GdprOptions::Load() {
    CRegistryKey reg;
    days = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "GDPRDays", 30);
    all = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GDPRAll", false);
    ebay = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GDPREbay", false);
    amazon = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GDPRAmazon", true);
    shopify = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GDPRShopify", false);
    magento = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GDPRMagento", false);
    warn = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GDPRWarnNoPII", true);
    autoExport = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "GDPRAutoExport", true);
    exportFolder = reg.ReadString(REG_PRODUCT_TVLO, kSection, "GDPRExportLocation", GetProgramFilePath("ExportedPII"));
}

CString GdprPrivacyPolicyPage() {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, kSection, "PrivacyPolicyPage",
                                     "https://www.tarvelloorders.co.uk/privacy-policy/");
}

CString GdprBreachResponsePage() {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, kSection, "DataBreachResponsePage",
                                     "https://www.tarvelloorders.co.uk/data-breach-response-plan/");
}

void GdprOptions::Save() const {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, kSection, "GDPRDays", days);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GDPREbay", ebay);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GDPRAll", all);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GDPRAmazon", amazon);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GDPRMagento", magento);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GDPRShopify", shopify);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GDPRWarnNoPII", warn);
    reg.WriteString(REG_PRODUCT_TVLO, kSection, "GDPRExportLocation", exportFolder);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "GDPRAutoExport", autoExport);
}

CString GdprOptions::ExportFolder() const {
    CString folder = exportFolder.IsEmpty() ? GetProgramFilePath("ExportedPII") : exportFolder;
    folder.Replace('\\', '/');
    while (folder.GetLength() > 1 && folder.Right(1) == "/") folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString GdprCutOff(int days, time_t now) {
    struct tm t {};
    localtime_r(&now, &t);
    t.tm_mday -= days;
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;
    const time_t cut = mktime(&t);
    localtime_r(&cut, &t);
    CString s;
    s.Format("%04d/%02d/%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    return s;
}

CString GdprCondition(const GdprOptions& options, const CString& cutOff, CDBParams& params) {
    CString condition = "TOrder.bPII <> 0 AND TOrder.sDispatchDate <> '' AND TOrder.sDispatchDate < ?";
    params.push_back(BoundText(cutOff));
    if (!options.all) {
        CString markers;
        const std::pair<bool, int> sources[] = {
            {options.ebay, 1}, {options.amazon, 3}, {options.shopify, 21}, {options.magento, 18}};
        for (const auto& [on, type] : sources) {
            if (!on) continue;
            markers += markers.IsEmpty() ? "?" : ", ?";
            params.push_back(BoundText(ReadImportTypes(type)));
        }
        if (!markers.IsEmpty()) condition += " AND TOrder.sSalesSource in (" + markers + ")";
    }
    return condition;
}

long CountOrdersDueForCleanup(CDatabaseConnection& conn, const GdprOptions& options, time_t now) {
    if (!options.AnySource()) return 0;
    CDBParams params;
    const CString condition = GdprCondition(options, GdprCutOff(options.days, now), params);
    const long count = QueryBoundLong(conn, "SELECT COUNT(nOrderSeq) FROM TOrder WHERE " + condition, params);
    return count > 0 ? count : 0;
}

CString GdprExportHeader() {
    std::vector<CString> h(std::begin(kHeaders), std::end(kHeaders));
    for (const char* who : {"Invoice", "Delivery"}) {
        const bool inv = CString(who) == "Invoice";
        for (const char* f : {"Customer", "Telephone", "Fax", "Email"}) h.push_back(CString(who) + " " + f);
        for (int i = 1; i <= 4; ++i) h.push_back(CString(who) + " Address line " + Whole(i));
        for (const char* f : {"County", "Postcode", "Country"}) h.push_back(CString(who) + " " + f);
        h.push_back(CString(who) + (inv ? " VAT number" : " VAT Number"));
        h.push_back(CString(who) + " Buyer ID");
        h.push_back(CString(who) + " Company");
    }
    for (const char* f : {"Item ID", "Item title", "SKU", "Item quantity", "Item price", "Item tax", "Item total",
                          "VAT rate", "Item weight", "Shipped Qty"})
        h.push_back(f);
    for (int i = 1; i <= 50; ++i) h.push_back("Custom:Entered val. " + Whole(i));
    for (const char* f : {"Payment Status", "Colour", "Courier", "Tracking ID", "Tracking Info."}) h.push_back(f);
    for (int i = 1; i <= 5; ++i) h.push_back("Item Field" + Whole(i));
    for (const char* f : {"Item Message", "Actual Courier", "Actual Tracking ID", "Actual Tracking Info.", "nCourier",
                          "nService", "sTrackingImage", "sLabelPrintDate", "nLabelStatus", "sLabelCourierDate",
                          "Width", "Height", "Depth", "Item Trans"})
        h.push_back(f);
    CString line;
    for (size_t i = 0; i < h.size(); ++i) line += (i ? "," : "") + h[i];
    return line + "\r\n";
}

GdprRunResult RemovePersonalData(CDatabaseConnection& conn, const GdprOptions& options, const CString& siteName,
                                 time_t now, long maxRows, const std::function<void(long)>& progress) {
    GdprRunResult result;
    if (!options.AnySource()) return result;
    const bool exporting = options.autoExport;
    const CString folder = options.ExportFolder();
    bool folderOk = true;
    if (exporting && !MakeGdprExportFolder(folder)) {
        theLog.WriteToFile("GDPR: the export folder " + folder + " cannot be used; no personal data was removed", true);
        folderOk = false;
    }

    CustomerHolders holders;
    try {
        holders = ReadCustomerHolders(conn);
    } catch (CException* e) {
        e->Delete();
        return result;
    }
    std::vector<PendingOrder> pending;
    CString buffer;
    long bufferLines = 0;
    auto cleanReady = [&]() {
        std::vector<PendingOrder> keep;
        for (const PendingOrder& o : pending) {
            if (!o.complete) {
                keep.push_back(o);
            } else if (o.failed || !CleanOrder(conn, o, holders)) {
                ++result.failedOrders;
            } else {
                ++result.orders;
            }
        }
        pending.swap(keep);
    };
    auto flush = [&]() {
        if (bufferLines == 0) return;
        CString base = "Orders-" + siteName + "-" + LocalStamp(now);
        base.Replace('/', '_');
        const CString name = folderOk ? WriteNewExportFile(folder, base, GdprExportHeader() + buffer) : CString();
        if (name.IsEmpty()) {
            if (folderOk)
                theLog.WriteToFile("GDPR: the export file " + folder + "/" + base + ".csv could not be written", true);
            for (PendingOrder& o : pending) o.failed = true;
        } else {
            result.files.Add(name);
        }
        buffer.Empty();
        bufferLines = 0;
        cleanReady();
    };

    try {
        CDBParams params;
        CString condition = GdprCondition(options, GdprCutOff(options.days, now), params);
        // The first maxRows due orders with lines hold every row this run can take.
        std::vector<CStringArray> due;
        const CString withLines =
            " AND EXISTS (SELECT 1 FROM TOrderLine WHERE TOrderLine.nOrderSeq = TOrder.nOrderSeq) ORDER BY nOrderSeq";
        if (!QueryBoundRows(conn, "SELECT nOrderSeq FROM TOrder WHERE " + condition + withLines, params,
                            due, static_cast<size_t>(std::max(maxRows, 1L))) ||
            due.empty())
            return result;
        condition += " AND TOrder.nOrderSeq <= ?";
        params.push_back(BoundLong(atol(due.back()[0])));
        CAllData rs(&conn.m_database);
        rs.m_strFilter = condition;
        rs.m_params = params;
        rs.m_strSort = "TOrder.nOrderSeq, TOrderLine.nOrderLineSeq";
        if (!rs.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly)) return result;
        // The lines of one order, read ahead so that an order is taken whole or not at all.
        std::vector<CString> lines;
        PendingOrder current;
        auto takeOrder = [&]() -> bool {
            if (lines.empty()) return true;
            if (result.rows > 0 && result.rows + static_cast<long>(lines.size()) > maxRows) return false;
            current.complete = false;
            pending.push_back(current);
            for (const CString& line : lines) {
                if (exporting) {
                    buffer += line;
                    if (++bufferLines >= kLinesPerFile) {
                        pending.back().complete = &line == &lines.back();
                        flush();
                    }
                }
                ++result.rows;
                if (progress) progress(result.rows);
            }
            if (!pending.empty() && pending.back().seq == current.seq) pending.back().complete = true;
            if (!exporting) cleanReady();
            lines.clear();
            return true;
        };
        bool more = true;
        while (more && !rs.IsEOF()) {
            if (!lines.empty() && rs.m_nOrderSeq != current.seq) more = takeOrder();
            if (!more) break;
            if (lines.empty()) current = {rs.m_nOrderSeq, rs.m_nInvoiceSeq, rs.m_nDeliverySeq};
            lines.push_back(exporting ? CsvLine(RowValues(rs)) : CString());
            rs.MoveNext();
        }
        if (more) takeOrder();
        rs.Close();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
        ReportCurrentException();
    }
    flush();
    cleanReady();
    // An order whose lines were not all read is left as it is.
    result.failedOrders += static_cast<long>(pending.size());
    return result;
}

void CGdprCleanup::RemoveOldPersonalData(int interval, bool busy, time_t now) {
    if (m_nTicks >= interval || busy) return;
    ++m_nTicks;
    if (m_nTicks != interval && m_nTicks != kWarnTick) return;
    GdprOptions options;
    options.Load();
    if (!options.AnySource()) return;
    try {
        CDatabaseConnection conn(TRUE);
        if (!conn.IsOpen()) return;
        long count = CountOrdersDueForCleanup(conn, options, now);
        if (count <= 0) return;
        if (m_nTicks == kWarnTick) {
            if (options.warn && warn) warn(options.days, count);
            return;
        }
        if (count > kMaxRows) {
            m_nTicks = kWarnTick + 1;
            count = kMaxRows;
        }
        if (progress) progress(count, true);
        m_last = RemovePersonalData(conn, options, GetCurrentSiteName(), now, kMaxRows,
                                    [this](long rows) {
                                        if (progress) progress(rows, false);
                                    });
        if (progress) progress(-1, false);
    } catch (...) {
        ReportCurrentException();
    }
}
