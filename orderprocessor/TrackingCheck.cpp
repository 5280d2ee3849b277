// The courier tracking check and its four page layouts.
#include "orderprocessor/TrackingCheck.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/recordsets/OrderRecordsets.h"
#include "orderprocessor/PageDownload.h"
#include "orderprocessor/RuleRun.h"
#include "orderprocessor/TrackingCells.h"

namespace {

// Decides whether a courier's page shows an order as delivered. The tracking address is built from
// the order id and custom values, and the base address found in it selects how the page is read.
// The readers fill one Details record by moving a shared position through the page, so their calls
// must follow the order of the cells. From that record come the log lines, the optional order note
// and the optional update of the order's custom values, whose stored consignment number steers the
// next check of the same order.
const char* const kSection = "\\TarvelloDelivery";
const char* const kLeftCell = "<td align=\"left\">";
const char* const kDeliveryDate = "lblDeliveryDate_0\">";
const char* const kStatus = "<status code=\"";

void Log(const CString& line) { theLog.AppendLogLine(line, false, false); }

CString Formatted(const char* format, const CString& text) {
    CString line;
    line.Format(format, text.GetString());
    return line;
}

// The column number is written into the SQL text because a column name cannot be a bound
// parameter, so callers must pass a checked number; here that is 21 or one tested to lie within 1
// to 50.
CString CustomValue(CDatabaseConnection& db, int column, long orderSeq) {
    CString sql, value;
    sql.Format("SELECT C%d from TCustomValues where nOrderSeq = ?", column);
    QueryBound(db, sql, {BoundLong(orderSeq)}, value, nullptr, TRUE);
    return value;
}

// Website with the order's id and at most one custom value.
CString FirstAddress(CDatabaseConnection& db, const CString& website, long orderSeq, const CString& orderId) {
    CString address = website;
    address.Replace("[%ORD_NUM%]", EncodeAddressValue(orderId));
    const int start = address.Find("[%CUSTOM_ENTERED");
    if (start < 0) return address;
    // 16 is the length of "[%CUSTOM_ENTERED", so "[%CUSTOM_ENTERED7%]" gives the number "7" and
    // column 7.
    const int numberAt = start + 16;
    const int end = address.Find("%]", numberAt);
    if (end < 0) return address;
    const CString number = address.Mid(numberAt, end - numberAt);
    const int column = atoi(number);
    // atoi alone would take "7x" as 7, so every character must be a digit before the column is
    // used.
    bool digits = !number.IsEmpty() && number.GetLength() <= 2;
    for (int i = 0; i < number.GetLength(); ++i) digits = digits && number[i] >= '0' && number[i] <= '9';
    CString value;
    if (digits && column >= 1 && column <= 50) value = EncodeAddressValue(CustomValue(db, column, orderSeq));
    else Log("The custom value of the tracking address is not one of 1 to 50: " + number);
    // A refused number leaves value empty: the placeholder is cut out and the rest of the address
    // is still used. The 2 steps over "%]".
    return address.Left(start) + value + address.Mid(end + 2);
}

struct Details {
    CString consignment, date, time, items, signatory, further;
};

// Stores the columns the layout read (C23 only when it reads an item count); nothing is written when they
// already hold these values.
void StoreDetails(CDatabaseConnection& db, long orderSeq, const Details& d, const CString& dateText, bool items) {
    CZVCustom custom(&db.m_database);
    custom.m_strFilter = "nOrderSeq = ?";
    custom.m_params = {BoundLong(orderSeq)};
    try {
        // An order whose row cannot be opened keeps its old values; the check itself goes on, as
        // nothing is reported back.
        if (!custom.Open()) return;
    } catch (CDBException* e) {
        e->Delete();
        return;
    }
    const bool exists = !custom.IsEOF();
    // m_C counts from 0 while the columns count from C1, so m_C[20] is C21, the consignment that
    // CheckOrderDelivery reads back through CustomValue. The time has no column of its own and is
    // compared as part of dateText.
    const bool same = exists && custom.m_C[20] == d.consignment && custom.m_C[21] == dateText &&
                      (!items || custom.m_C[22] == d.items) && custom.m_C[23] == d.signatory &&
                      custom.m_C[24] == d.further;
    if (!same) {
        if (exists) {
            custom.Edit();
        } else {
            // An order without a custom row gets one here, and the order number must be set on it
            // or the filter above would not find the row next time.
            custom.AddNew();
            custom.m_nOrderSeq = orderSeq;
        }
        custom.m_C[20] = d.consignment;
        custom.m_C[21] = dateText;
        if (items) custom.m_C[22] = d.items;
        custom.m_C[23] = d.signatory;
        custom.m_C[24] = d.further;
        custom.Update();
    }
    custom.Close();
}

// Each layout passes as waiting that its own proof cells are empty; the line is logged only if a
// consignment was read as well, which shows that the courier knows the order.
void NotDeliveredLine(const Details& d, const CString& orderId, bool waiting) {
    if (waiting && !d.consignment.IsEmpty()) Log(Formatted("In Courier system but not delivered [%s]", orderId));
}

// Returns false only when the page lacks its anchor text; single cells may still be empty after
// true. The variable at carries the position from cell to cell, so adding, dropping or moving a
// read changes what every later field receives.
bool ReadUkMail(const CString& page, Details& d, const CString& orderId) {
    int at = page.Find(">More Info</a></td>");
    if (at < 0) {
        Log(Formatted("Not on Courier system (yet) [%s]", orderId));
        return false;
    }
    d.consignment = ExtractHtmlCell(kLeftCell, page, at, "</td>");
    // The result is dropped on purpose: the call moves at past one cell, which would otherwise
    // land in further.
    ExtractHtmlCell(kLeftCell, page, at, "</td>");
    d.further = ExtractHtmlCell(kLeftCell, page, at, "</td>");
    d.date = ExtractHtmlCell(kDeliveryDate, page, at, "</span>");
    ExtractHtmlCell(kLeftCell, page, at, "</td>");
    d.signatory = ExtractHtmlCell(kLeftCell, page, at, "</td>");
    d.items = ExtractHtmlCell(kDeliveryDate, page, at, "</span>");
    return true;
}

// Serves the Dpd and Default layouts. A page fetched by consignment number has one more cell after
// the consignment, which is read and dropped so that the date and all later fields stay in step.
bool ReadFontLayout(const CString& page, Details& d, const CString& orderId, bool consignmentPage) {
    int at = page.Find("Con Items");
    if (at < 0) {
        Log(Formatted("Not on Courier system (yet) [%s]", orderId));
        return false;
    }
    d.consignment = ExtractFontCell(page, at, "<BR>");
    if (consignmentPage) ExtractFontCell(page, at, "/FONT");
    d.date = ExtractFontCell(page, at, "/FONT");
    d.time = ExtractFontCell(page, at, "/FONT");
    d.items = ExtractFontCell(page, at, "/FONT");
    d.signatory = ExtractFontCell(page, at, "/FONT");
    d.further = ExtractFontCell(page, at, "/FONT");
    return true;
}

// The last status text of the event list of a City Link consignment page.
CString LastStatus(const CString& page) {
    // Keeps overwriting last until no further status is found. Each status found moves at forward,
    // so the loop ends; a page without events gives an empty text.
    CString last;
    int at = 0;
    for (;;) {
        CString time = ExtractHtmlCell("<messtime>", page, at, "</messtime>");
        CString date = ExtractHtmlCell("<messdate>", page, at, "</messdate>");
        CString status = ExtractHtmlCell(kStatus, page, at, "</status>");
        // The start marker ends inside the code attribute, so the cell still begins with the code:
        // 12">Delivered is cut to Delivered.
        int quote = status.Find("\">");
        if (quote >= 0) status = status.Mid(quote + 2);
        // An event with an empty status ends the list even when its time or date was read.
        if ((time.IsEmpty() && date.IsEmpty() && status.IsEmpty()) || status.IsEmpty()) break;
        last = status;
    }
    return last;
}

// The two texts are joined without a separator in the note, so second has to begin with its own
// blank.
void Delivered(const DeliveryRuleRecord& rule, long orderSeq, const CString& first, const CString& second) {
    Log(first);
    Log(second);
    if (rule.Memo) AddOrderNote(orderSeq, first + second);
}

}  // namespace

// Percent-encodes every byte except letters, digits and "-._~", so a value cannot add separators
// to the address. A blank (0x20) becomes %20 and "/" (0x2F) becomes %2F; a multi-byte character
// gives one group for each byte.
CString EncodeAddressValue(const CString& text) {
    static const char* const hex = "0123456789ABCDEF";
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Without the unsigned cast a byte above 127 could be negative and index outside hex.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

TrackingCheckSettings LoadTrackingCheckSettings(const CString& website, const CString& website2) {
    CRegistryKey reg;
    const int code = REG_PRODUCT_TVLO;
    TrackingCheckSettings s;
    s.website = website;
    s.website2 = website2;
    // The three courier addresses are not fetched in this check; they are looked for inside the
    // tracking address to choose the layout, and an empty one switches its layout off.
    s.ukMailAddress = reg.ReadString(code, kSection, "UKMailAddress", "https://www.ukmail.com");
    s.cityLinkAddress = reg.ReadString(code, kSection, "CityLinkAddress", "https://www.city-link.co.uk");
    s.dpdAddress = reg.ReadString(code, kSection, "DPDAddress", "https://www.dpd.co.uk");
    // The limits hold whatever the registry contains: a FetchLimit of 0 becomes 1 second and a
    // negative FetchDelay becomes 0.
    s.waitSeconds = std::max(1, reg.ReadInt(code, kSection, "FetchLimit", 30));
    s.delaySeconds = std::max(0, reg.ReadInt(code, kSection, "FetchDelay", 1));
    return s;
}

// Returns true only when all proof cells of the layout were read. A false result covers an unknown
// order, one still on its way and a failed download; only a failure of the first download also
// sets stop.
bool CheckOrderDelivery(CDatabaseConnection& db, const TrackingCheckSettings& s, const DeliveryRuleRecord& rule,
                        long orderSeq, const CString& orderId, bool& stop) {
    enum { UkMail, CityLink, Dpd, Default } layout = Default;
    CString address = FirstAddress(db, s.website, orderSeq, orderId);
    const CString stored = CustomValue(db, 21, orderSeq);
    // The first match wins, and the choice is made on the address built from website, before
    // website2 can replace it below.
    if (!s.ukMailAddress.IsEmpty() && address.Find(s.ukMailAddress) >= 0) layout = UkMail;
    else if (!s.cityLinkAddress.IsEmpty() && address.Find(s.cityLinkAddress) >= 0) layout = CityLink;
    else if (!s.dpdAddress.IsEmpty() && address.Find(s.dpdAddress) >= 0) layout = Dpd;
    // Only the Default layout changes to the consignment address, and only once an earlier check
    // or another source has filled C21.
    const bool consignmentPage = layout == Default && !stored.IsEmpty();
    if (consignmentPage) {
        address = s.website2;
        address.Replace("[%CUSTOM_ENTERED21]", EncodeAddressValue(stored));
        address.Replace("[%ORD_NUM%]", EncodeAddressValue(orderId));
    }
    // A City Link order with a consignment reads only its consignment page; the other layouts fetch their
    // address again, so an order once in the system is found delivered later.
    CString page;
    if (layout != CityLink || stored.IsEmpty()) {
        if (DownloadPage(page, address, s.waitSeconds, s.delaySeconds) != 0) {
            Log("Error contacting courier site.");
            // If the courier site cannot be reached, stop tells the caller not to try further
            // orders.
            stop = true;
            return false;
        }
    }
    Details d;
    bool delivered = false;
    CString line;
    if (layout == UkMail) {
        // Leaving here also skips StoreDetails, so values stored earlier are not overwritten with
        // empty ones.
        if (!ReadUkMail(page, d, orderId)) return false;
        if (!d.date.IsEmpty() && !d.items.IsEmpty() && !d.signatory.IsEmpty()) {
            line.Format("%s (%s) has been delivered on %s", orderId.GetString(), d.consignment.GetString(),
                        d.date.GetString());
            CString second;
            second.Format(" %s signed for %s items", d.signatory.GetString(), d.items.GetString());
            Delivered(rule, orderSeq, line, second);
            delivered = true;
        }
        // Stored whether delivered or not, so the consignment is kept for later checks. This
        // layout reads no time, so the date is followed by a blank alone.
        if (rule.StoreDelivery) StoreDetails(db, orderSeq, d, d.date + " ", true);
        NotDeliveredLine(d, orderId, d.items.IsEmpty() && d.signatory.IsEmpty());
    } else if (layout == CityLink) {
        d.consignment = stored;
        if (d.consignment.IsEmpty()) {
            int at = 0;
            d.consignment = ExtractHtmlCell("<h1>Consignment ", page, at, "</h1>");
        }
        // Without website2 the event page cannot be fetched, so such an order is logged like one
        // without a consignment.
        if (d.consignment.IsEmpty() || s.website2.IsEmpty()) {
            Log(Formatted("Not on Courier system (yet) [%s]", orderId));
            return false;
        }
        CString second = s.website2;
        second.Replace("[%ORD_NUM%]", EncodeAddressValue(orderId));
        second.Replace("[%CONSIGN_NUM%]", EncodeAddressValue(d.consignment));
        CString events;
        // Unlike the first download, a failure here leaves stop as it is, so only this order is
        // given up.
        if (DownloadPage(events, second, s.waitSeconds, s.delaySeconds) != 0) return false;
        // The three cells must follow each other in this order on the page; LastStatus then
        // searches again from the start with a position of its own.
        int at = 0;
        d.date = ExtractHtmlCell("<poddate>", events, at, "</poddate>");
        d.time = ExtractHtmlCell("<podtime>", events, at, "</podtime>");
        d.signatory = ExtractHtmlCell("<signature>", events, at, "</signature>");
        d.further = LastStatus(events);
        if (!d.date.IsEmpty() && !d.time.IsEmpty() && !d.signatory.IsEmpty()) {
            line.Format("%s (%s) has been delivered on %s:%s", orderId.GetString(), d.consignment.GetString(),
                        d.date.GetString(), d.time.GetString());
            Delivered(rule, orderSeq, line, Formatted(" %s signed for", d.signatory));
            delivered = true;
        }
        // No item count is read in this layout, so false leaves C23 as it was.
        if (rule.StoreDelivery) StoreDetails(db, orderSeq, d, d.date + " " + d.time, false);
        NotDeliveredLine(d, orderId, d.signatory.IsEmpty());
    } else {
        if (!ReadFontLayout(page, d, orderId, consignmentPage)) return false;
        // Unlike the UkMail branch, a time is required here too; a page with date, items and
        // signatory but no time does not count as delivered.
        if (!d.date.IsEmpty() && !d.time.IsEmpty() && !d.items.IsEmpty() && !d.signatory.IsEmpty()) {
            line.Format("%s (%s) has been delivered on %s:%s", orderId.GetString(), d.consignment.GetString(),
                        d.date.GetString(), d.time.GetString());
            CString second;
            second.Format(" %s signed for %s items", d.signatory.GetString(), d.items.GetString());
            Delivered(rule, orderSeq, line, second);
            delivered = true;
        }
        if (rule.StoreDelivery) StoreDetails(db, orderSeq, d, d.date + " " + d.time, true);
        NotDeliveredLine(d, orderId, d.items.IsEmpty() && d.signatory.IsEmpty());
    }
    return delivered;
}
