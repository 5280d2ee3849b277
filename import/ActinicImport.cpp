// CActinicImport: each ticked SellerDeck site row opened read-only through the
// "QWOPACT" data source, its order lines read in order and written order by
// order, every catalog value bound in its look-ups.
#include "import/ActinicImport.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextHelpers.h"
#include "core/TypeSettings.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/PaymentMethodNames.h"
#include "import/ActinicData.h"
#include "import/AllDataFields.h"
#include "platform/odbc/ConnectString.h"

namespace {
// Each site row registers its own catalog under this one name, so a row has to create the data
// source before it opens a connection.
const char kDsn[] = "QWOPACT";

void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// The catalog's money columns hold hundredths, so 1999 becomes 19.99.
CString Amount(double hundredths) { return MoneyText(hundredths * 0.01); }

CString Number(long long value) {
    CString text;
    text.Format("%lld", value);
    return text;
}

// Days since 1970-01-01 of a date, and back.
long long DaysOf(int y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end. 1970-01-01 becomes year 1969 with day 306 of that year, and the
    // final subtraction of 719468 brings it to 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + static_cast<long long>(yoe * 365 + yoe / 4 - yoe / 100 + doy) - 719468;
}
// The inverse of DaysOf, with the given time text put after the date. Day 0 gives era 4, year 369
// of that era and day 306; month index 10 then means January, which moves the year on to 1970.
// Because the work is done on day numbers, a range that crosses a month or year end needs no
// special case.
CString Stamp(long long days, const char* time) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
    CString text;
    text.Format("%04lld/%02d/%02d %s", y, m, d, time);
    return text;
}

// The tax rate of a line from its opaque tax text "code=rate=amount".
CString LineTaxRate(const CString& opaque, double lineTotal) {
    // The text is cut at each equals sign into code, rate and amount, with missing parts read as
    // zero. "1=1750=350" gives rate 1750 * 0.01 = 17.5.
    CString text = opaque;
    text.Replace("==", "= =");
    CStringArray parts;
    int start = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != '=') continue;
        parts.Add(text.Mid(start, i - start));
        start = i + 1;
    }
    const double rate = parts.GetSize() > 1 ? std::atof(parts[1]) * 0.01 : 0.0;
    CString code;
    code.Format("%03ld", std::atol(parts.GetSize() > 0 ? parts[0] : CString()));
    // For these two codes the rate is worked out from the amount instead of being read from the
    // text: amount 350 on a line total of 2000 gives 350 * 0.01 * 10000 / 2000 = 17.5. A zero line
    // total falls through to the stated rate, which avoids the division by zero.
    if ((code == "005" || code == "006") && lineTotal != 0)
        return MoneyText((parts.GetSize() > 2 ? std::atof(parts[2]) : 0.0) * 0.01 * 10000 / lineTotal);
    return MoneyText(rate);
}

// "YYYY-MM-DD" shown as "DD-MM-YYYY".
CString DayFirst(const CString& date) { return date.Right(2) + "-" + date.Mid(5, 2) + "-" + date.Left(4); }

// Joins the description, the customer's text and the date with " : ", leaving out the last two
// when empty. It reads the current row, so it must be called before the recordset moves on.
CString TitlePart(const CActinicData& rs) {
    CString text = rs.m_sProductDescription;
    if (!rs.m_sInformationInput.IsEmpty()) text += " : " + rs.m_sInformationInput;
    if (!rs.m_sDateInput.IsEmpty()) text += " : " + DayFirst(rs.m_sDateInput);
    return text;
}

// The option text a component adds to a unique item ID.
CString OptionText(const CString& description, const CString& separator, bool wholeNames) {
    // With whole names the description is added as it stands. Otherwise only the values between a
    // colon and the next comma are taken: "Size:Large, Colour:Red" with separator "-" gives
    // "-Large-Red", and a description without a colon gives nothing.
    if (wholeNames) return separator + description;
    CString out;
    for (int colon = description.Find(':'); colon >= 0; colon = description.Find(':', colon + 1)) {
        int comma = description.Find(',', colon + 1);
        CString value = comma < 0 ? description.Mid(colon + 1) : description.Mid(colon + 1, comma - colon - 1);
        value.Trim();
        out += separator + value;
    }
    return out;
}

// The import moves the recordset only through here, so each row after the first has its texts
// decoded before anything reads them. At the end there is no row to decode.
void Next(CActinicData& rs) {
    rs.MoveNext();
    if (!rs.IsEOF()) rs.DecodeTexts();
}
}  // namespace

// Returns true only when there are bounds to apply. Choice 11 returns false with its name filled
// in, so the caller can still log it but adds no date condition; a choice outside 0 to 11 returns
// false with an empty range.
bool GetActinicDateRange(int choice, const CTime& today, CActinicDateRange& range) {
    static const char* const kNames[] = {"Today's",      "Yesterday's",   "this Week's",  "last Week's",
                                         "last 7 Day's", "last 10 Day's", "this Month's", "last 30 Day's",
                                         "last Month's", "this Year's",   "last Year's",  "All"};
    range = CActinicDateRange();
    if (choice < 0 || choice > 11) return false;
    range.name = kNames[choice];
    const int y = today.GetYear(), m = today.GetMonth();
    const long long day = DaysOf(y, m, today.GetDay());
    // Sunday is 1, so the weeks below start on a Sunday. On a Wednesday, weekday 4, this week
    // starts 3 days back and last week 10 days back.
    const long long weekday = today.GetDayOfWeek();
    long long from = 0, to = 0;
    // Ranges of whole days end on their last day at 23:59, included. Week, month and year ranges
    // end at 00:00 of the first day after them, excluded.
    bool wholeDays = true;
    switch (choice) {
    case 0: from = to = day; break;
    case 1: from = to = day - 1; break;
    case 2: from = day - (weekday - 1), to = from + 7, wholeDays = false; break;
    case 3: from = day - (weekday + 6), to = from + 7, wholeDays = false; break;
    case 4: from = day - 6, to = day; break;
    case 5: from = day - 9, to = day; break;
    case 6:
        from = DaysOf(y, m, 1);
        // December has no month 13 to end at, so its end is 1 January of the next year.
        to = m == 12 ? DaysOf(y + 1, 1, 1) : DaysOf(y, m + 1, 1);
        wholeDays = false;
        break;
    case 7: from = day - 29, to = day; break;
    case 8:
        from = m == 1 ? DaysOf(y - 1, 12, 1) : DaysOf(y, m - 1, 1);
        to = DaysOf(y, m, 1);
        wholeDays = false;
        break;
    case 9: from = DaysOf(y, 1, 1), to = DaysOf(y + 1, 1, 1), wholeDays = false; break;
    case 10: from = DaysOf(y - 1, 1, 1), to = DaysOf(y, 1, 1), wholeDays = false; break;
    default: return false;
    }
    range.start = Stamp(from, "00:00");
    range.end = Stamp(to, wholeDays ? "23:59" : "00:00");
    range.endIncluded = wholeDays;
    return true;
}

// Brings a catalog date to the form used in the order fields: "2019-03-05 14:30:10" becomes
// "2019/03/05 14:30". Without both hour and minute the time is 00:00. Text that does not start
// with a date using the same separator twice, empty text included, comes back unchanged.
CString ActinicSiteDate(const CString& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char a = 0, b = 0;
    const int n = std::sscanf(text, "%4d%c%2d%c%2d %2d:%2d", &y, &a, &mo, &b, &d, &h, &mi);
    if (n < 5 || a != b || (a != '-' && a != '/')) return text;
    CString out;
    out.Format("%04d/%02d/%02d %02d:%02d", y, mo, d, n >= 7 ? h : 0, n >= 7 ? mi : 0);
    return out;
}

CString ActinicServerConnectString(const CActinicSiteRow& row) {
    CString text = CString("ODBC;DSN=") + kDsn;
    // The login is added only for SQL Server authorisation; ImportSiteRow turns away rows with the
    // other setting before it gets here.
    if (row.nSqlAuth == 0) text += ";" + MakeConnectLogin(row.strSqlUser, row.strSqlPassword);
    return text;
}

CActinicImport::CActinicImport(CImportSettingsRecord settings)
    : COrderConverter(std::move(settings)), m_today(CTime::GetCurrentTime()) {
    // Between an order's two writes only its lines and custom values are written.
    m_bOrderRowAtLastWrite = true;
}

// Gives the first column of the first row, or empty text when there is no row or the query fails.
// The flag is set on failure and never cleared, so one flag can serve several look-ups in turn.
// The exception is caught here, so a failed look-up does not end the import.
CString CActinicImport::QueryCatalogText(CDatabase& db, const char* sql, const CDBParams& params, bool& failed) {
    CString value;
    try {
        CRecordset rs(&db);
        // The values must be in place before the open, which runs the statement with them.
        rs.m_params = params;
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rs.IsEOF()) rs.GetFieldValue(0, value);
    } catch (CDBException* e) {
        Log(CString("SellerDeck look-up failed: ") + e->m_strError, true);
        e->Delete();
        failed = true;
    }
    return value;
}

// Needs m_strTypeName, which ProcessFile sets first, as only orders of that sales source are
// listed. The list is built anew for each site row; ImportOrder adds the numbers it writes in
// between.
bool CActinicImport::ReadExistingOrders() {
    m_existing.clear();
    Log("Get list of existing Actinic/SellerDeck orders");
    CLogIndentScope deeper(theLog);
    std::vector<CStringArray> rows;
    if (!QueryBoundRows(*Connection(), "SELECT sSalesNum FROM TOrder WHERE sSalesSource = ?",
                        {BoundText(m_strTypeName)}, rows))
        return false;
    for (const CStringArray& r : rows) m_existing.insert(r[0].GetString());
    CString line;
    line.Format("%ld existing Actinic/SellerDeck orders found", static_cast<long>(m_existing.size()));
    Log(line);
    return true;
}

// Runs the site rows in turn inside order batches. A skipped row lets the next one run, while a
// failed row ends the loop. The result is true only if no row failed, the last commit worked and
// no order was left out.
bool CActinicImport::ProcessFile() {
    try {
        g_nErrorCode = -14300;
        Log(CString());
        Log("Importing Actinic/SellerDeck orders");
        CLogIndentScope indent(theLog);
        m_options.Load(m_nImportTypeId, "");
        m_strTypeName = ReadImportTypes(9, -1, -1);
        CActinicDateRange range;
        // The result is not needed here, since only the name is used; each site row works out the
        // bounds again from the same m_today, so a run past midnight keeps one range.
        GetActinicDateRange(m_options.nOrdersToImport, m_today, range);
        Log("Importing " + range.name + " orders");
        EnableOrderBatches(true);
        TrackOrderBatch(&m_nOrderCount, &m_nNotImported, {});
        bool whole = true;
        for (int row = 0; row < CActinicOptionsSettings::kRows && whole; ++row)
            whole = ImportSiteRow(row) != RowResult::Failed;
        // Also runs after a failed row, so the orders finished before the failure are still
        // committed.
        if (!CommitOrderBatch()) whole = false;
        EnableOrderBatches(false);
        return whole && m_nNotImported == 0;
    } catch (...) {
        ReportCurrentException();
        // An order still open when the exception came is closed as failed first, before the commit
        // below.
        if (InImportedOrder()) FinishImportedOrder(false);
        // The orders written before the failure stay.
        CommitOrderBatch();
        EnableOrderBatches(false);
        return false;
    }
}

// Registers and opens one catalog, builds the filter and sort for its version, then hands the rows
// to ImportOrder order by order. Skipped means the row is not wanted or cannot be reached; Failed
// stops the rows after it. Exceptions from opening the catalog or its orders are left to
// ProcessFile.
CActinicImport::RowResult CActinicImport::ImportSiteRow(int row) {
    const CActinicSiteRow& site = m_options.rows[row];
    if (!site.bInclude || site.strFolder.IsEmpty() || site.strSite.IsEmpty()) return RowResult::Skipped;
    if (m_options.bUseSameSite && site.strSite != m_strSiteName) return RowResult::Skipped;
    const CString versionName = CTypeSettings(m_nImportTypeId).Text(AppendNumber("ActinicOptionsVersion", row), "9");
    // A server catalog needs both an enterprise version and a server name; any other row is read
    // from the Access file in the site's folder.
    m_bServer = IsEnterpriseVersion(versionName) && !site.strSqlServer.IsEmpty();
    CString path = site.strFolder;
    if (path.Right(1) != "\\" && path.Right(1) != "/") path += "/";
    path += site.strSite;
    CString connect, line;
    if (m_bServer) {
        if (site.nSqlAuth != 0) {
            line.Format(
                "SellerDeck site %d (%s): Windows authorisation is not available here; use SQL Server "
                "authorisation",
                row + 1, site.strSite);
            Log(line, true);
            return RowResult::Skipped;
        }
        if (!CreateSqlServerDsn(kDsn, site.strSqlServer, site.strSite, FALSE)) {
            line.Format("SellerDeck site %d (%s): the data source could not be registered", row + 1, site.strSite);
            Log(line, true);
            return RowResult::Skipped;
        }
        connect = ActinicServerConnectString(site);
    } else {
        path += "/ActinicCatalog.mdb";
        if (!CreateAccessDsn(kDsn, path, "")) {
            line.Format("SellerDeck site %d (%s): the data source could not be registered", row + 1, site.strSite);
            Log(line, true);
            return RowResult::Skipped;
        }
        connect = CString("ODBC;DSN=") + kDsn;
    }
    m_nVersion = ParseSellerDeckVersion(versionName);
    ClearValueMap();
    // Both caches are keyed by values of one catalog, where the same status ID or product
    // reference may mean something else in the next, so they start empty for each site.
    m_statusMessages.clear();
    m_costPrices.clear();
    Log(CString());
    Log("Processing " + path + "...");
    Log("Opening Actinic/SellerDeck database...");
    g_nErrorCode = -14301;
    // The catalog belongs to SellerDeck: it is only ever read.
    CDatabase catalog;
    catalog.OpenEx(connect, CDatabase::openReadOnly | CDatabase::noOdbcDialog);
    Log("SellerDeck database opened");
    // A SQL Server connection normally carries one open result set at a time, and the order rows
    // stay open during the whole loop. The look-ups made between them therefore need a connection
    // of their own; an Access catalog shares the first.
    std::unique_ptr<CDatabase> second;
    if (m_bServer) {
        second = std::make_unique<CDatabase>();
        second->OpenEx(connect, CDatabase::openReadOnly | CDatabase::noOdbcDialog);
    }
    CDatabase& lookups = second ? *second : catalog;

    CActinicData rs(&catalog);
    // The order matters: ImportOrder takes an order to end where the sequence number changes, and
    // WriteOrderLines expects component rows right after their main line. The two texts differ
    // because the column names depend on the version.
    rs.m_strSort = m_nVersion > 5
                       ? "OrderDetail.OrderSequenceNumber, OrderDetail.nSequenceNumber, OrderDetail.OrderDetailID"
                       : "[Order].[Order Sequence Number], [OrderDetail].[OrderDetailID]";
    // Each connection's own literals: Jet's false and its date comparison, or the server's.
    CString condition;
    CActinicDateRange range;
    // When the choice is "All" the condition stays empty and orders of any date are read.
    if (GetActinicDateRange(m_options.nOrdersToImport, m_today, range)) {
        const char* end = range.endIncluded ? "<=" : "<";
        if (m_bServer)
            condition.Format(" AND [Date Ordered] >= '%s' AND [Date Ordered] %s '%s'", range.start, end, range.end);
        else
            condition.Format(" AND [Date Ordered] >= CDate('%s') AND [Date Ordered] %s CDate('%s')", range.start, end,
                             range.end);
    }
    rs.m_strFilter.Format("[Order].[bOrderIsDeleted] = %s%s", m_bServer ? "0" : "False", condition);
    // Confirming each order takes precedence: bImportPspOrders is looked at only when that setting
    // is off.
    if (m_bConfirmEachOrder) rs.m_strFilter += " AND [Order].[nPaymentStatus] = 10";
    else if (!m_options.bImportPspOrders) rs.m_strFilter += " AND [Order].[nPaymentStatus] <> 0";

    Log("Checking to see if Tarvello Order Processing for Actinic/SellerDeck Custom fields required");
    {
        // Only whether the query opens counts, so an empty table is enough to bind its columns.
        // The block closes the probe before the orders are opened on the same connection.
        CRecordset probe(&catalog);
        try {
            probe.Open(CRecordset::forwardOnly, "SELECT TOP 1 C1 FROM VN_ZVP_OrderDetail", CRecordset::readOnly);
            rs.m_bCustomTable = true;
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    Log(CString("...") + (rs.m_bCustomTable ? "" : " Not") + " Required");
    // Only the logged number changes: 12 is shown as 2013 and 14 as 2014, while 9 and 75 are shown
    // as they are.
    line.Format("SellerDeck version being used: %ld", m_nVersion == 12                      ? 2013L
                                                      : m_nVersion > 13 && m_nVersion != 75 ? m_nVersion + 2000
                                                                                            : m_nVersion);
    Log(line);
    rs.m_nVersion = m_nVersion;
    // Without the list ImportOrder could not tell which orders are stored already, so failing to
    // read it ends the run. When overwriting, the list is not needed.
    if (!m_bOverwrite && !ReadExistingOrders()) return RowResult::Failed;
    Log("Retrieving Actinic/SellerDeck orders");
    g_nErrorCode = -14302;
    // With no statement given, the recordset uses GetDefaultSQL with the filter and sort set
    // above. The version and the custom table flag must be set by now, as they decide which
    // columns are bound.
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    Log("Orders retrieved. Now processing...");
    Log(m_bOverwrite ? "Existing orders will be overwritten" : "Existing orders won't be overwritten");
    // The open already stands on the first row, which Next never passes over, so it is decoded
    // here.
    if (!rs.IsEOF()) rs.DecodeTexts();
    // m_nOrderCount runs on over all site rows; the difference gives this site's share.
    const long before = m_nOrderCount;
    long errors = 0, ignored = 0;
    // Each call moves past at least the row it starts on, so the loop comes to an end.
    while (!rs.IsEOF())
        if (!ImportOrder(rs, lookups, site.strSite, errors, ignored)) return RowResult::Failed;
    rs.Close();
    line.Format("%ld items successfully processed. %ld errors", m_nOrderCount - before, errors);
    Log(line);
    line.Format("%ld items ignored.", ignored);
    Log(line);
    if (!CommitOrderBatch()) return RowResult::Failed;
    CheckImportedOrderTotals();
    return RowResult::Done;
}

// The number is taken from the row the recordset stands on, so it is that row's order that is
// passed over. It stops on the first row of the next order or at the end.
void CActinicImport::SkipOrderRows(CActinicData& rs) {
    const long seq = rs.m_nOrderSequenceNumber;
    while (!rs.IsEOF() && rs.m_nOrderSequenceNumber == seq) Next(rs);
}

// Entered on the first row of an order. The order, contact and custom columns repeat on each
// joined row, so all but the lines is taken from that first row before WriteOrderLines moves on. A
// failed order is counted and the result is still true, which lets the following orders run.
bool CActinicImport::ImportOrder(CActinicData& rs, CDatabase& lookups, const CString& siteName, long& errors,
                                 long& ignored) {
    // The catalog's own key for the order, used to find its rows and payments; orderSeq further
    // down is the key of the order as stored here.
    const long catalogSeq = rs.m_nOrderSequenceNumber;
    // Copied because the number is needed again after the lines are read, when the recordset holds
    // another row.
    const CString number = rs.m_sOrderNumber;
    // An order is there when its number equals a stored one.
    if (!m_bOverwrite && m_existing.count(number.GetString())) {
        for (; !rs.IsEOF() && rs.m_nOrderSequenceNumber == catalogSeq; Next(rs))
            if (++ignored % 1000 == 0) Log(Number(ignored) + " existing orders ignored");
        return true;
    }
    if (!BeginImportedOrder(number)) {
        ++errors;
        ++m_nNotImported;
        SkipOrderRows(rs);
        return true;
    }
    auto fail = [&]() {
        FinishImportedOrder(false);
        ++errors;
        ++m_nNotImported;
        SkipOrderRows(rs);
        return true;
    };
    // The two customers.
    long customers[2] = {-1, -1};
    for (int type = 0; type < 2; ++type) {
        const CString* p = type == 0 ? rs.m_invoice : rs.m_delivery;
        const CString& mobile = type == 0 ? rs.m_sInvoiceMobile : rs.m_sDeliveryMobile;
        CStringArray& c = m_arrCustomerFields;
        // The field array is shared by both customers and by all orders, so it is emptied first;
        // otherwise a field not set below, such as c[6], would keep an old value.
        for (int i = 0; i < kCustomerFieldCount; ++i) c[i].Empty();
        c[0] = p[kPersonName];
        c[1] = p[kPersonPhone] + (mobile.IsEmpty() ? CString() : " / " + mobile);
        c[2] = p[kPersonEmail];
        c[3] = p[kPersonAddress1];
        c[4] = p[kPersonAddress2];
        c[5] = p[kPersonAddress3];
        c[7] = p[kPersonAddress4];
        c[8] = p[kPersonPostalCode];
        c[9] = p[kPersonCountry];
        c[10] = rs.m_sTax1ExemptionData;
        // Both customers get the invoice contact's email here, next to their own in c[2].
        c[11] = rs.m_invoice[kPersonEmail];
        c[12] = p[kPersonCompany];
        c[13] = p[kPersonFax];
        c[14] = type == 0 ? rs.m_sInvoiceUserDefined : rs.m_sDeliveryUserDefined;
        customers[type] = WriteCustomer(type, -1);
        if (customers[type] == -1) return fail();
    }
    // Kept for the log line at the end, when the recordset has already moved past this order.
    const CString deliveryName = rs.m_delivery[kPersonName];
    // The order.
    bool lookFailed = false;
    CStringArray& o = m_arrOrderFields;
    for (int i = 0; i < kOrderFieldCount; ++i) o[i].Empty();
    const double postageTax = rs.m_dHandlingTax1 + rs.m_dShippingTaxCost1;
    o[0] = m_strTypeName;
    o[1] = o[19] = o[20] = number;
    // The goods tax is the total tax less the tax on postage and handling: a total of 2000 with
    // 300 and 100 gives 16.00 here and 4.00 in o[4].
    o[2] = Amount(rs.m_dTaxTotalCost1 - postageTax);
    o[3] = Amount(rs.m_dHandlingCost + rs.m_dShippingTotalCost);
    o[4] = Amount(postageTax);
    o[5] = o[31] = o[33] = "0.00";
    o[6] = Amount(rs.m_dOrderTotalCost);
    try {
        o[7] = LookupValueText(Number(rs.m_nPaymentOption), &lookups, static_cast<int>(m_nVersion));
    } catch (...) {
        g_bErrorFlag = 1;
        // If the payment method cannot be looked up, its number stands in for the name.
        o[7] = Number(rs.m_nPaymentOption);
    }
    o[8] = o[9] = ActinicSiteDate(rs.m_sDateOrdered);
    // The newest payment of the order gives this date; with no payment it stays empty.
    o[10] = ActinicSiteDate(QueryCatalogText(
        lookups, "SELECT TOP 1 DateTimeCreated FROM PaymentHistory WHERE OrderNumber = ? ORDER BY DateTimeCreated DESC",
        {BoundLong(catalogSeq)}, lookFailed));
    o[11] = ActinicSiteDate(rs.m_sDateOrderFinished);
    o[12] = ActinicSiteDate(rs.m_sTaxPoint.IsEmpty() ? rs.m_sDateReceived : rs.m_sTaxPoint);
    // The invoice number comes from the running number when there is one, then from the catalog,
    // and last from the order number, so it is empty only if all three are.
    if (m_pNextInvoiceNumber && !m_pNextInvoiceNumber->IsEmpty()) o[13] = *m_pNextInvoiceNumber;
    else o[13] = rs.m_sInvoiceNumber.IsEmpty() ? number : rs.m_sInvoiceNumber;
    o[14] = rs.m_sUserDefinedGeneral;
    o[15] = rs.m_sHowFindSite + " " + rs.m_sReasonForPurchase;
    o[15].Remove('\'');
    o[16] = rs.m_sJournal;
    o[17] = siteName;
    o[18] = rs.m_sShippingDescription;
    o[21] = LookupCurrencySymbol(rs.m_sCurrency, m_strCurrency);
    o[22] = rs.m_sTax1ExemptionData;
    o[24] = rs.m_sPONumber;
    o[26] = Number(rs.m_nPaymentStatus);
    // This total and the item count in o[32] are provisional: both are replaced once the lines
    // have been read.
    o[27] = rs.m_sDateOrderFinished.IsEmpty() ? "0" : "1";
    o[28] = Amount(rs.m_dTotalCost);
    o[29] = Number(customers[0]);
    o[30] = Number(customers[1]);
    o[32] = "0";
    o[34] = Amount(rs.m_dTaxTotalCost1);
    o[35] = rs.m_sUserDefinedShipping;
    o[36] = Number(rs.m_nColor);
    o[37] = o[38] = "0";
    bool already = false;
    const long orderSeq = WriteOrder(already, -1);
    if (orderSeq == -1) return fail();
    // An order reported as already there is closed and passed over without counting as an error.
    if (already) {
        FinishImportedOrder(false);
        SkipOrderRows(rs);
        return true;
    }
    AddImportedOrder(orderSeq);
    // Its custom values.
    const bool statusColumns = m_nVersion > 10 && m_nVersion != 75;
    CStringArray& cv = m_arrCustomValues;
    for (int i = 0; i < kCustomValueCount; ++i) cv[i].Empty();
    cv[0] = Number(orderSeq);
    bool anyCustom = false;
    for (int i = 0; i < 50; ++i) {
        // The 50 custom values go one place up, since cv[0] holds the order's key.
        cv[i + 1] = rs.m_custom[i];
        anyCustom = anyCustom || !cv[i + 1].IsEmpty();
    }
    if (statusColumns) {
        // Each status ID is asked for once per site; an empty answer is kept too.
        auto known = m_statusMessages.find(rs.m_nCustomMessageStatusID);
        if (known == m_statusMessages.end()) {
            const CString message =
                QueryCatalogText(lookups, "SELECT CustomStatusMessage FROM OrderStatusMessage WHERE StatusID = ?",
                                 {BoundLong(rs.m_nCustomMessageStatusID)}, lookFailed);
            known = m_statusMessages.emplace(rs.m_nCustomMessageStatusID, message).first;
        }
        // Versions with status columns put the message and the tracking code in places 11 and 13,
        // over m_custom[10] and m_custom[12], so this has to follow the loop above.
        cv[11] = known->second;
        cv[13] = rs.m_sTrackingCode;
    }
    // The row is written when a custom value is filled, and for versions with status columns even
    // when all are empty.
    if ((anyCustom || statusColumns) && WriteCustomValues() == -1) return fail();
    // A discount comes first as a line of its own.
    double subtotal = rs.m_dTotalCost * 0.01;
    CStringArray& l = m_arrLineFields;
    if (rs.m_dDiscountCost != 0) {
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
        l[0] = l[2] = l[22] = "DSCNT";
        l[1] = "Surcharge/Discount";
        l[3] = l[13] = l[21] = "1";
        l[4] = l[9] = Amount(rs.m_dDiscountCost);
        l[5] = l[6] = "0.00";
        l[7] = l[8] = "0.0";
        l[10] = Number(orderSeq);
        l[12] = "0.0000";
        l[25] = "2";
        l[26] = "0";
        LookupProduct(-1.0, -1);
        if (WriteOrderLine() < 0) return fail();
        // The amount is added with its own sign: a goods total of 5000 and a discount of -500 give
        // 45.00. The line counts neither in items nor in lines.
        subtotal += rs.m_dDiscountCost * 0.01;
    }
    long long items = 0;
    long lines = 0;
    if (!WriteOrderLines(rs, lookups, orderSeq, subtotal, items, lines)) {
        FinishImportedOrder(false);
        ++errors;
        ++m_nNotImported;
        SkipOrderRows(rs);
        return true;
    }
    // The order's totals from its lines.
    o[28] = MoneyText(subtotal);
    o[32] = Number(items);
    // The second write passes orderSeq, so it goes to the order written above, now with the
    // subtotal and item count from the lines. The o array must therefore stay untouched in
    // between.
    if (WriteOrder(already, orderSeq, true) == -1) return fail();
    CString line;
    line.Format("Order added for: [%s]%s", siteName, deliveryName);
    Log(line);
    // Postage and its tax are shared out over the lines with a quantity above zero, so this has to
    // wait until those are written and counted.
    SpreadPostageOverLines(orderSeq, std::atof(o[3]), std::atof(o[4]), lines);
    LinkLinesToProducts(orderSeq);
    GetOrderWeight(orderSeq);
    if (!m_bPaidTotalsWritten) SetPaidTotals(orderSeq);
    if (OrderFailed() || !FinishImportedOrder(true)) {
        ++errors;
        ++m_nNotImported;
        return true;
    }
    // In a run that does not overwrite, a later order with the same number is then ignored.
    m_existing.insert(number.GetString());
    ++m_nOrderCount;
    return true;
}

// Reads rows until the order changes and writes one line for each main row, with its component
// rows folded in or as lines of their own. The subtotal is added to, not set, so the caller's
// goods total and discount stay in it. False means a line failed and the order must be closed as
// failed.
bool CActinicImport::WriteOrderLines(CActinicData& rs, CDatabase& lookups, long orderSeq, double& subtotal,
                                     long long& items, long& lines) {
    const long catalogSeq = rs.m_nOrderSequenceNumber;
    CStringArray& l = m_arrLineFields;
    bool lookFailed = false;
    while (!rs.IsEOF() && rs.m_nOrderSequenceNumber == catalogSeq) {
        // A row with this reference raises the subtotal by its price and is still written as a
        // line, unless the next test drops it.
        if (rs.m_sProductReference == ":::::") subtotal += rs.m_dPrice * 0.01;
        // A main product that SellerDeck keeps without a line of its own gives none.
        if (!rs.m_bIsComponent && !rs.m_bComponentsAsSepOrderLines && rs.m_bNoOrderLineForMainProduct) {
            // The move has to be made here, since continue skips the one further down. The row
            // after it is then read as the head of a line.
            Next(rs);
            continue;
        }
        for (int i = 0; i < kLineFieldCount; ++i) l[i].Empty();
        // The code in l[0] is the report description if that option is on and the text is filled,
        // else the barcode, else the product reference.
        const bool fromReport = m_options.bUseReportDesc && !rs.m_sReportDescription.IsEmpty();
        const bool fromBarcode = !fromReport && !rs.m_sBarcode.IsEmpty();
        l[0] = fromReport ? rs.m_sReportDescription : fromBarcode ? rs.m_sBarcode : rs.m_sProductReference;
        // Such a main row gives no title of its own, so the title is built from the component rows
        // alone.
        CString title = rs.m_bNoOrderLineForMainProduct && rs.m_nLineType == 0 ? CString() : TitlePart(rs);
        if (!m_options.bUseReportDesc && !rs.m_sReportDescription.IsEmpty()) title += " - " + rs.m_sReportDescription;
        l[2] = rs.m_sProductReference;
        long quantity = rs.m_nQuantityOrdered - rs.m_nQuantityCancelled;
        // A priced row with no quantity counts as one piece. A row cancelled in full, such as 3
        // ordered and 3 cancelled, stays at 0.
        if (quantity == 0 && rs.m_nQuantityCancelled == 0 && rs.m_dPrice != 0 && rs.m_nLineType != 2) quantity = 1;
        l[3] = Number(quantity);
        double price = rs.m_dPrice, tax = rs.m_dTax1, total = rs.m_dLineTotalCost;
        l[5] = LineTaxRate(rs.m_sTax1OpaqueData, rs.m_dLineTotalCost);
        l[7] = l[8] = "0.00";
        l[10] = Number(orderSeq);
        l[12] = "0.0000";
        l[13] = Number(rs.m_nQuantityShipped);
        // From here the recordset holds the following row, perhaps of the next order or none at
        // all. Whatever the line needs from its main row has to be copied above.
        Next(rs);
        // Component rows folded into the line.
        const bool separate = !rs.IsEOF() && rs.m_bComponentsAsSepOrderLines && !m_options.bIgnoreComponentAsSepLine;
        if (!separate) {
            // The sequence number is checked as well as the line type, so components of the next
            // order are not drawn in. A main price of 1000 with a component of 250 gives a line
            // price of 12.50.
            for (; !rs.IsEOF() && rs.m_nOrderSequenceNumber == catalogSeq && rs.m_nLineType == 1; Next(rs)) {
                title += (title.IsEmpty() ? "" : " - ") + TitlePart(rs);
                price += rs.m_dPrice;
                tax += rs.m_dTax1;
                total += rs.m_dLineTotalCost;
                if (!m_options.bCreateUniqueId) continue;
                const CString option =
                    OptionText(rs.m_sProductDescription, m_options.strUniqueIdSeparator, m_options.bIncludeOptionNames);
                if (option.IsEmpty()) continue;
                // Reference "45" with the option "Size:Large" and separator "-" becomes
                // "45-Large". The code in l[0] follows only when it was taken from the product
                // reference.
                l[2] += option;
                if (!fromBarcode && !m_options.bUseReportDesc) l[0] += option;
            }
        }
        l[1] = title;
        l[4] = Amount(price);
        l[6] = Amount(tax);
        l[9] = Amount(total);
        // -1 stands for an unknown cost, and is used both for versions without the look-up and for
        // products with no cost found.
        double cost = -1;
        // Version 75 is above 8 as a number but is treated like the older ones, as it is for the
        // status columns.
        if (m_nVersion > 8 && m_nVersion != 75) {
            auto known = m_costPrices.find(l[2].GetString());
            if (known == m_costPrices.end()) {
                const CString found =
                    QueryCatalogText(lookups, "SELECT [nCostPrice] FROM Product WHERE [Product Reference] = ?",
                                     {BoundText(l[2])}, lookFailed);
                known = m_costPrices.emplace(l[2].GetString(), found.IsEmpty() ? -1 : std::atof(found) * 0.01).first;
            }
            cost = known->second;
        }
        LookupProduct(cost, -1);
        AdjustStockForLine(false, orderSeq);
        if (WriteOrderLine() < 0) return false;
        // Lines without a positive quantity are written but take no share of the postage.
        if (quantity > 0) ++lines;
        items += quantity;
        ExpandLineComponents();
        if (OrderFailed()) return false;
    }
    return true;
}
