// A site on each engine with the rows a courier object reads: the company
// details, customers, orders and their lines.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include "SiteEngines.h"
#include "core/CurrentSite.h"
#include "database/BoundQuery.h"
#include "platform/Time.h"

struct CourierTestOrder {
    long seq = 1;
    long courier = 0;
    CString salesNum = "S-1", orderId, currency = "£", trackingId, stamps, images, labelPrinted;
    CString invoiceEmail = "buyer@example.com";
    CString notes;
    // Delivery customer
    CString name = "Zoë Müller", company, line1 = "1 High St", line2, line3 = "Leeds", line4, county,
            postcode = "LS1 1AA", country = "UK";
};

class CourierSiteTest : public SiteEngineTest {
protected:
    // The site folder of label files and courier INI files, as the main window sets it.
    void UseSiteFolder() {
        SetUseLocalSites(true);
        SetSiteLocations(Home() + "site folder", "");
    }
    void Insert(const char* sql, const CDBParams& params) {
        CDatabaseConnection conn;
        ASSERT_TRUE(ExecuteBound(conn, sql, params)) << sql;
    }
    // The site's one company row (a new site has an empty one).
    void InsertCompany(const char* country = "United Kingdom") {
        Insert("DELETE FROM TCompany", {});
        Insert(
            "INSERT INTO TCompany (sContactName, sCompany, sPhone, sEmail, sVat, sAddress1, sAddress2, sAddress3, "
            "sAddress4, sPostcode, sCountry, sFax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {BoundText("Ann O'Brien"), BoundText("Tarvello Ltd."), BoundText("0113 496 0000"),
             BoundText("ann@tarvello.example"), BoundText("GB123"), BoundText("Unit 1"), BoundText("Mill Road"),
             BoundText("Bradford"), BoundText("West Yorkshire"), BoundText("BD1 1AA"), BoundText(country),
             BoundText("0113 496 0001")});
    }
    // The order with one line; its invoice customer is 1000 + seq, its delivery customer 2000 + seq.
    void InsertOrder(const CourierTestOrder& o, const char* itemTitle = "Mug") {
        Insert("INSERT INTO TCustomer (nCustSeq, sName, sEmail) VALUES (?, 'Buyer', ?)",
               {BoundLong(1000 + o.seq), BoundText(o.invoiceEmail)});
        Insert(
            "INSERT INTO TCustomer (nCustSeq, sName, sCompany, sAddress1, sAddress2, sAddress3, sAddress4, sCounty, "
            "sPostCode, sCountry, sTel, sEmail, sVATNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0700', "
            "'zoe.m@example.com', 'FR99')",
            {BoundLong(2000 + o.seq), BoundText(o.name), BoundText(o.company), BoundText(o.line1), BoundText(o.line2),
             BoundText(o.line3), BoundText(o.line4), BoundText(o.county), BoundText(o.postcode), BoundText(o.country)});
        Insert(
            "INSERT INTO TOrder (nOrderSeq, sSalesNum, sOrderID, nInvoiceSeq, nDeliverySeq, sCurrency, dGrandTotal, "
            "nCourier, sTrackingID, sTrackingIDAct, sTrackingImage, sLabelPrintDate, dWeight, dWidth, dHeight, "
            "dDepth, sShippingInstructions, sPurchaseOrderNum, mNotes) VALUES (?, ?, ?, ?, ?, ?, 12.5, ?, ?, ?, ?, ?, "
            "1.25, 10, 20, 30, 'Leave in porch', 'PO-7', ?)",
            {BoundLong(o.seq), BoundText(o.salesNum), BoundText(o.orderId), BoundLong(1000 + o.seq),
             BoundLong(2000 + o.seq), BoundText(o.currency), BoundLong(o.courier), BoundText(o.trackingId),
             BoundText(o.stamps), BoundText(o.images), BoundText(o.labelPrinted), BoundText(o.notes)});
        Insert("INSERT INTO TOrderLine (nOrderSeq, nOrderLineSeq, sItemTitle, nQty, dPnP) VALUES (?, ?, ?, 1, 2.5)",
               {BoundLong(o.seq), BoundLong(o.seq * 10), BoundText(itemTitle)});
    }
};

// Local time value of a wall-clock moment in the current zone.
inline time_t LocalMoment(int year, int month, int day, int hour, int minute, int second = 0) {
    return CTime(year, month, day, hour, minute, second).GetTime();
}

// Sets TZ for the test's lifetime.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        const char* old = getenv("TZ");
        m_hadOld = old != nullptr;
        if (old) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest() {
        if (m_hadOld) setenv("TZ", m_old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};
