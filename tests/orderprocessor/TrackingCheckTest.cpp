// The courier tracking check against a fake tracking service on 127.0.0.1 with the four page layouts:
// the cell readers, the fetch and its limit, and the details noted and stored on the right orders only.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

#include "SiteEngines.h"
#include "WebPeer.h"
#include "core/Log.h"
#include "database/BoundQuery.h"
#include "orderprocessor/OrdersSet.h"
#include "orderprocessor/PageDownload.h"
#include "orderprocessor/RuleRun.h"
#include "orderprocessor/TrackingCells.h"
#include "orderprocessor/TrackingCheck.h"

namespace {

// Pages of the default layout: a proof-of-delivery search and a consignment page (one more cell).
std::string FontPage(const char* consignment, const char* date, const char* time, const char* items,
                     const char* signatory, bool consignmentPage = false) {
    // The consignment ends at <BR> and the later cells at </FONT>, so a reader needs a different
    // end marker for the first cell. The extra cell of a consignment page sits right after it and
    // shifts the date and all that follows by one.
    std::string page = "<HTML><BODY><TABLE><TR><TD>Con Items</TD></TR><TR><TD><FONT SIZE=2>" +
                       std::string(consignment) + "<BR></FONT></TD>";
    if (consignmentPage) page += "<TD><FONT SIZE=2>skipped</FONT></TD>";
    for (const char* cell : {date, time, items, signatory, "Left with neighbour"})
        page += "<TD><FONT SIZE=2>" + std::string(cell) + "</FONT></TD>";
    return page + "</TR></TABLE></BODY></HTML>";
}

std::string UkMailPage(const char* consignment, const char* date, const char* signatory, const char* items) {
    std::string c = "<td align=\"left\">";
    // The date and the item count sit in spans with the same id, so only their order tells them
    // apart. The status text comes before the date and is expected back without its &nbsp;.
    return "<table><tr><td><a href=x>More Info</a></td>" + c + consignment + "</td>" + c + "unused</td>" + c +
           "Out for delivery&nbsp;</td><span id=\"lblDeliveryDate_0\">" + date + "</span>" + c + "x</td>" + c +
           signatory + "</td><span id=\"lblDeliveryDate_0\">" + items + "</span></tr></table>";
}

// Runs CheckOrderDelivery against a site database with eight open orders and a local web server
// that answers from the pages map. Each test sets up pages and courier addresses, calls Check for
// an order, then compares the result and stop flag with the log, the order's note and its stored
// values C21 to C25. Later checks of an order build on what earlier ones stored, so the order of
// calls within a test matters.
class TrackingCheckTest : public SiteEngineTest {
protected:
    void SetUp() override {
        SiteEngineTest::SetUp();
        if (Skipped()) return;
        OpenSite();
        db = std::make_unique<CDatabaseConnection>();
        ASSERT_TRUE(db->IsOpen());
        const char* ids[] = {"DEL", "WAIT", "UNK", "BAD", "404", "SLOW", "NEXT", "O'Hara & Co"};
        // Order numbers, ids and dates run in step: order 1 is DEL of 2024/03/01, order 6 is SLOW
        // of 2024/03/06. A run that goes by date therefore meets the orders in number order, which
        // the colour check of the slow-reply test relies on.
        for (long seq = 1; seq <= 8; ++seq) {
            CString sql;
            sql.Format(
                "INSERT INTO TOrder (nOrderSeq, sOrderID, sSalesNum, sOrderDate, nState, nColourSeq, mNotes) "
                "VALUES (%ld, '', '', '2024/03/%02ld', 0, 0, '')",
                seq, seq);
            ASSERT_TRUE(db->ExecuteSQL(sql));
            // The id is bound, not formatted into the statement, because the quote in O'Hara & Co
            // would end an SQL literal.
            ASSERT_TRUE(ExecuteBound(*db, "UPDATE TOrder SET sOrderID = ? WHERE nOrderSeq = ?",
                                     {BoundText(ids[seq - 1]), BoundLong(seq)}));
            // Tests set C7 and C23 with plain UPDATE statements, which need the row to be there
            // already.
            sql.Format("INSERT INTO TCustomValues (nOrderSeq) VALUES (%ld)", seq);
            ASSERT_TRUE(db->ExecuteSQL(sql));
        }
        pages["/pod/DEL"] = FontPage("CN1", "2024/03/02", "10:15", "2", "O'Brien \\");
        // A consignment number with an empty date stands for a parcel the courier knows but has
        // not delivered.
        pages["/pod/WAIT"] = FontPage("CN2", "", "", "", "");
        pages["/pod/UNK"] = "<html>No such consignment</html>";
        pages["/pod/BAD"] = "<html>Con Items<TD><FONT SIZE=2>CN4<BR";  // cut short
        pages["/pod/NEXT"] = FontPage("CN7", "2024/03/03", "09:00", "1", "NEXT SIGNER");
        pages["/pod/O%27Hara%20%26%20Co"] = FontPage("CN8", "2024/03/04", "08:00", "3", "Encoded");
        pages["/con/CN2"] = FontPage("CN2", "2024/03/05", "11:00", "4", "LATER", true);
        // The handler looks the page up at each request, so tests may add or drop pages after the
        // server has started. SLOW is looked up only after its sleep, so the map must not change
        // while that request is open.
        peer.Server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/pod/SLOW") std::this_thread::sleep_for(std::chrono::milliseconds(3500));
            // The lookup uses the raw target, not the decoded path, so the keys are
            // percent-encoded and an address sent unencoded finds no page.
            auto page = pages.find(req.target);
            if (page == pages.end()) {
                res.status = 404;
                return;
            }
            res.set_content(page->second, "text/html");
        });
        host = "http://" + peer.Start();
        settings.website = host + "/pod/[%ORD_NUM%]";
        settings.website2 = host + "/con/[%CUSTOM_ENTERED21]";
        // A website that starts with one of these addresses is read in that courier's layout; the
        // /pod/ address matches none of them and gets the default one.
        settings.ukMailAddress = host + "/ukmail/";
        settings.cityLinkAddress = host + "/citylink/";
        settings.dpdAddress = host + "/dpd/";
        // Two seconds is shorter than the 3.5 seconds SLOW takes, so that order runs into the
        // limit while the other pages answer at once.
        settings.waitSeconds = 2;
        settings.delaySeconds = 0;
        theLog.SetListBox(box.GetSafeHwnd());
        theLog.SetBufferOnly(true);
    }
    void TearDown() override {
        // The log must let go of the list box before the fixture, which owns it, is destroyed.
        theLog.SetListBox(nullptr);
        db.reset();
        // Members are destroyed in reverse order, so pages would go before peer. Stopping the
        // server here keeps its handler from reading a destroyed map.
        peer.Stop();
        SiteEngineTest::TearDown();
    }
    // With memo false the details are still looked up, but no note is added to the order's mNotes.
    bool Check(long seq, const char* id, bool& stop, bool memo = true) {
        DeliveryRuleRecord rule;
        rule.Memo = memo;
        return CheckOrderDelivery(*db, settings, rule, seq, id, stop);
    }
    CString Value(const char* sql) {
        CString value;
        db->QueryString(sql, value, TRUE);
        return value;
    }
    CString Custom(long seq) {
        CString sql;
        // COALESCE turns a NULL column into an empty text, as one NULL would make the whole joined
        // text NULL. A row with nothing stored thus reads "||||".
        sql.Format(
            "SELECT COALESCE(C21, '') || '|' || COALESCE(C22, '') || '|' || COALESCE(C23, '') || '|' || "
            "COALESCE(C24, '') || '|' || COALESCE(C25, '') FROM TCustomValues WHERE nOrderSeq = %ld",
            seq);
        return Value(sql);
    }
    // Searches the whole buffer, not just the lines of the last Check, so a text should name its
    // order, as "[WAIT]" does.
    bool Logged(const char* text) const {
        for (const CString& line : theLog.GetBufferedLines())
            if (line.Find(text) >= 0) return true;
        return false;
    }
    std::unique_ptr<CDatabaseConnection> db;
    CWebPeer peer{false};
    std::map<std::string, std::string> pages;
    CString host;
    TrackingCheckSettings settings;
    CMemoryListBox box;
};

TEST(TrackingCells, MarkersPositionsAndCleaning) {
    CString page = "<td>A&nbsp;B  <</td><td>second</td>";
    int at = 0;
    EXPECT_EQ(ExtractHtmlCell("<td>", page, at, "</td>"), "AB");
    // The position stops at the start of the end marker, not behind it: 4 characters of <td> plus
    // 11 of content give 15. The &nbsp;, the blanks and the stray "<" are cleaned from the result
    // only.
    EXPECT_EQ(at, 15);
    EXPECT_EQ(ExtractHtmlCell("<td>", page, at, "</td>"), "second");
    int kept = at;
    EXPECT_EQ(ExtractHtmlCell("<td>", page, at, "</td>"), "");  // no further start marker
    EXPECT_EQ(at, kept);
    at = 0;
    EXPECT_EQ(ExtractHtmlCell("<td>", page, at, "</missing>"), "");
    // The start marker is found here but the end marker is not; the position still stays put, so a
    // caller can try another marker from the same place.
    EXPECT_EQ(at, 0);

    CString font = "<TD><FONT SIZE=2>12 <BR></FONT></TD><TD><FONT SIZE=2>x</FONT>";
    at = 0;
    EXPECT_EQ(ExtractFontCell(font, at, "<BR>"), "12");
    EXPECT_EQ(ExtractFontCell(font, at, "/FONT"), "x");  // the final "<" of "</FONT" goes
    kept = at;
    EXPECT_EQ(ExtractFontCell(font, at, "/FONT"), "");
    EXPECT_EQ(at, kept);
}

TEST_P(TrackingCheckTest, DefaultLayoutNotesAndStoresOnTheRightOrdersOnly) {
    SKIP_SITE_WITHOUT_MARIADB();
    bool stop = false;
    EXPECT_TRUE(Check(1, "DEL", stop));
    EXPECT_TRUE(Logged("DEL (CN1) has been delivered on 2024/03/02:10:15"));
    EXPECT_TRUE(Logged(" O'Brien \\ signed for 2 items"));
    EXPECT_EQ(Custom(1), "CN1|2024/03/02 10:15|2|O'Brien \\|Left with neighbour");
    EXPECT_NE(Value("SELECT mNotes FROM TOrder WHERE nOrderSeq = 1").Find("O'Brien \\ signed for 2 items\r\n"), -1);

    // The result is false, yet the consignment number is stored, which is what sends the later
    // check of this order to the consignment page.
    EXPECT_FALSE(Check(2, "WAIT", stop));
    EXPECT_TRUE(Logged("In Courier system but not delivered [WAIT]"));
    EXPECT_EQ(Custom(2), "CN2| |||Left with neighbour");  // the date, a blank and the time
    EXPECT_FALSE(Check(3, "UNK", stop));
    EXPECT_TRUE(Logged("Not on Courier system (yet) [UNK]"));
    EXPECT_FALSE(Check(4, "BAD", stop, false));
    EXPECT_FALSE(Check(5, "404", stop));
    EXPECT_TRUE(Logged("Can't find file : " + host + "/pod/404"));
    // Unknown, cut short and missing pages fail only their own order; none of them may end the
    // run.
    EXPECT_FALSE(stop);
    // The order id goes into the address percent-encoded.
    EXPECT_TRUE(Check(8, "O'Hara & Co", stop));
    EXPECT_EQ(Custom(8).Left(4), "CN8|");

    // A custom value names the order in the address, encoded; only C1 to C50 are taken.
    pages["/by/R%2F1%26x"] = pages["/pod/DEL"];
    // Order 3's own id leads to the unknown page, so a true result shows that the address came
    // from C7. The slash becomes %2F and stays inside one path segment.
    ASSERT_TRUE(db->ExecuteSQL("UPDATE TCustomValues SET C7 = 'R/1&x' WHERE nOrderSeq = 3"));
    settings.website = host + "/by/[%CUSTOM_ENTERED7%]";
    EXPECT_TRUE(Check(3, "UNK", stop, false));
    settings.website = host + "/by/[%CUSTOM_ENTERED0%]";
    EXPECT_FALSE(Check(3, "UNK", stop, false));
    EXPECT_TRUE(Logged("The custom value of the tracking address is not one of 1 to 50: 0"));
    settings.website = host + "/pod/[%ORD_NUM%]";
    // The check through C7 stored DEL's details on order 3; they are cleared again.
    ASSERT_TRUE(
        db->ExecuteSQL("UPDATE TCustomValues SET C21 = NULL, C22 = NULL, C23 = NULL, C24 = NULL, C25 = NULL "
                       "WHERE nOrderSeq = 3"));

    // With its consignment stored the order is looked up on the consignment page, and found delivered now.
    EXPECT_TRUE(Check(2, "WAIT", stop));
    EXPECT_EQ(Custom(2), "CN2|2024/03/05 11:00|4|LATER|Left with neighbour");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TOrder WHERE mNotes <> ''"), "3");  // 1, 2 and 8; 4 had no memo
    // Still one row per order: storing updates the existing row and adds none.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TCustomValues"), "8");
    EXPECT_EQ(Custom(6), "||||");
}

TEST_P(TrackingCheckTest, SlowReplyStopsTheRunAndNeverLandsOnTheNextOrder) {
    SKIP_SITE_WITHOUT_MARIADB();
    bool stop = false;
    EXPECT_FALSE(Check(6, "SLOW", stop));
    EXPECT_TRUE(stop);
    EXPECT_TRUE(Logged("Error contacting courier site."));
    // The next fetch starts while the slow reply is still on its way: each gets its own page.
    stop = false;
    EXPECT_TRUE(Check(7, "NEXT", stop));
    // About two seconds went by waiting and two more pass here, beyond the 3.5 of the slow reply,
    // so a late reply would have done its damage before the values are read.
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    EXPECT_EQ(Custom(7), "CN7|2024/03/03 09:00|1|NEXT SIGNER|Left with neighbour");
    EXPECT_EQ(Custom(6), "||||");

    // In a run the stop ends the rule after the slow order: orders after it keep their colour.
    DeliveryRuleRecord rule;
    rule.Name = "delivered";
    rule.Test = 99;  // every open order, by date
    rule.DelAction = 1;
    rule.DelActionValue = "77";
    RuleFileLists lists;
    // DelAction counts from 0, so 1 picks the second entry, whose template becomes nColourSeq =
    // 77. The list of tests stays empty, so index 99 finds none.
    lists.actions = {RuleFileEntry{1, "none", "", 3}, RuleFileEntry{2, "colour", "nColourSeq = %s", 1}};
    RuleRunOptions options;
    options.pauseAfterCustomRows = 0;
    options.deliveryCheck = [this](const DeliveryRuleRecord& r, COrdersSet& order, bool& s) {
        return CheckOrderDelivery(*db, settings, r, order.m_nOrderSeq, order.m_sOrderID, s);
    };
    RunDeliveryRules(*db, {rule, rule}, lists, options);
    CStringArray colours;
    db->QueryStringList("SELECT nColourSeq FROM TOrder ORDER BY nOrderSeq", colours);
    CString all;
    for (int i = 0; i < colours.GetSize(); ++i) all += colours[i] + ",";
    // Order 1 is delivered and coloured, 2 to 5 are not delivered, and 6 stops the run. Order 8
    // has a delivered page, so its 0 shows that it was not reached.
    EXPECT_EQ(all, "77,0,0,0,0,0,0,0,");
}

TEST_P(TrackingCheckTest, UkMailCityLinkAndDpdLayouts) {
    SKIP_SITE_WITHOUT_MARIADB();
    pages["/ukmail/DEL"] = UkMailPage("UK1", "02/03/2024", "J SMITH", "2");
    pages["/ukmail/WAIT"] = UkMailPage("UK2", "", "", "");
    pages["/dpd/DEL"] = FontPage("DP1", "2024/03/02", "12:00", "1", "DPD SIGNER");
    pages["/citylink/DEL"] = "<html><h1>Consignment CL9</h1></html>";
    // City Link takes two steps: the first page gives only the consignment CL9, which fills the
    // second address to /clcon/DEL/CL9. The details come from there.
    pages["/clcon/DEL/CL9"] =
        "<poddate>2024/03/06</poddate><podtime>13:30</podtime><signature>CL SIGNER</signature>"
        "<messtime>09:00</messtime><messdate>05/03</messdate><status code=\"A\">Collected</status>"
        "<messtime>13:30</messtime><messdate>06/03</messdate><status code=\"D\">Delivered</status>";
    bool stop = false;
    settings.website = host + "/ukmail/[%ORD_NUM%]";
    EXPECT_TRUE(Check(1, "DEL", stop));
    EXPECT_TRUE(Logged("DEL (UK1) has been delivered on 02/03/2024"));
    // This layout has no time, so the blank between date and time is left at the end of the date.
    EXPECT_EQ(Custom(1), "UK1|02/03/2024 |2|J SMITH|Out for delivery");
    EXPECT_FALSE(Check(2, "WAIT", stop));
    EXPECT_TRUE(Logged("In Courier system but not delivered [WAIT]"));
    // With a consignment stored UK Mail fetches the order's address again: found delivered later.
    pages["/ukmail/WAIT"] = UkMailPage("UK2", "03/03/2024", "LATE SIGNER", "1");
    EXPECT_TRUE(Check(2, "WAIT", stop));

    settings.website = host + "/dpd/[%ORD_NUM%]";
    EXPECT_TRUE(Check(3, "DEL", stop));
    EXPECT_EQ(Custom(3), "DP1|2024/03/02 12:00|1|DPD SIGNER|Left with neighbour");

    settings.website = host + "/citylink/[%ORD_NUM%]";
    settings.website2.Empty();
    EXPECT_FALSE(Check(4, "DEL", stop));
    // Without a second address the consignment number alone is not enough, and the order counts as
    // unknown.
    EXPECT_TRUE(Logged("Not on Courier system (yet) [DEL]"));
    settings.website2 = host + "/clcon/[%ORD_NUM%]/[%CONSIGN_NUM%]";
    // The City Link page carries no item count, so a value already in C23 must survive the store.
    ASSERT_TRUE(db->ExecuteSQL("UPDATE TCustomValues SET C23 = 'kept' WHERE nOrderSeq = 4"));
    EXPECT_TRUE(Check(4, "DEL", stop));
    EXPECT_TRUE(Logged("DEL (CL9) has been delivered on 2024/03/06:13:30"));
    EXPECT_EQ(Custom(4), "CL9|2024/03/06 13:30|kept|CL SIGNER|Delivered");
    // Stored details equal to the new ones are not written again.
    pages.erase("/citylink/DEL");  // a stored consignment needs only the consignment page
    EXPECT_TRUE(Check(4, "DEL", stop));
    EXPECT_FALSE(stop);
}

TEST(PageDownload, RepliesAsUtf8AndErrorStatusesAsFailures) {
    CWebPeer peer(false);
    peer.Server().Get("/latin", [](const httplib::Request&, httplib::Response& res) {
        // The byte E9 is é in Latin-1 and not valid UTF-8 here, and the content type names no
        // charset, so the download has to convert it.
        res.set_content(std::string("caf\xe9 ") + std::string(100000, 'x'), "text/html");
    });
    peer.Server().Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    const CString host = "http://" + peer.Start();
    CString page;
    EXPECT_EQ(DownloadPage(page, host + "/latin", 5, 0), 0);
    EXPECT_EQ(page.Find("caf\xc3\xa9 x"), 0);
    // 100005 bytes are sent and é grows from one byte to two: 3 + 2 + 1 + 100000 = 100006.
    EXPECT_EQ(page.GetLength(), 100006);  // the whole reply, not its first piece
    EXPECT_EQ(DownloadPage(page, host + "/gone", 5, 0), 0);
    // The return value is 0 for an error status too, so callers must tell failure by the empty
    // page. The text of the earlier download must be gone.
    EXPECT_TRUE(page.IsEmpty());
    EXPECT_EQ(DownloadPage(page, "http://127.0.0.1:1/none", 5, 0), 0);
    EXPECT_TRUE(page.IsEmpty());
}

// Runs each TEST_P above once per engine; the plain TEST cases need no site and run once.
INSTANTIATE_TEST_SUITE_P(Engines, TrackingCheckTest, ALL_ENGINES, EngineName);

}  // namespace
