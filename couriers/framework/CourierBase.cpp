// The courier base: the shipment data of one order read from its row, the
// company details and the courier's label section, and the text shaping the
// couriers' services need.
#include "couriers/framework/CourierBase.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/AmazonMarketplaces.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierClock.h"
#include "database/CountryTable.h"
#include "database/RemoveAccents.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "database/recordsets/SubstDataRecordset.h"
#include "platform/Time.h"
#include "platform/Utf8.h"

namespace {

std::string Text(const CString& text) { return std::string(text.GetString()); }

// The ISO code of a country text; empty when the country table knows neither
// the name nor the text as a code.
CString CountryCodeOf(const CString& country) {
    if (country.IsEmpty()) return CString();
    CString code = LookupCountryCode(country);
    if (code.CompareNoCase(country) == 0 && LookupCountryName(code).CompareNoCase(code) == 0) return CString();
    return code;
}

// Today's local time value at hour:minute:second, the zone's summer time applied.
time_t LocalTimeAt(const struct tm& now, int hour, int minute, int second) {
    struct tm t = now;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

// Currency codes of the marketplaces by list position; empty: keep the order's.
const char* const kMarketplaceCurrencies[kAmazonMarketplaceCount] = {
    "GBP", "EUR", "EUR", "EUR", "EUR", "CAD", "USD", "MXN", "BRL", "INR", "AUD", "JPY", "", "", "", ""};

// The currency of an Amazon order from the marketplace its buyer's e-mail
// names; the longest host is tried first, so ".com.mx" is never taken as ".com".
CString MarketplaceCurrency(const CString& email, const CString& currency) {
    std::string upperEmail = Utf8ToUpper(email.GetString());
    if (upperEmail.find("AMAZON") == std::string::npos) return currency;
    std::array<int, kAmazonMarketplaceCount> order;
    for (int i = 0; i < kAmazonMarketplaceCount; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return strlen(kAmazonMarketplaceDomains[a]) > strlen(kAmazonMarketplaceDomains[b]);
    });
    for (int i : order) {
        std::string host = Utf8ToUpper(kAmazonMarketplaceDomains[i] + 4);
        if (upperEmail.find(host) == std::string::npos) continue;
        return *kMarketplaceCurrencies[i] ? CString(kMarketplaceCurrencies[i]) : currency;
    }
    return currency;
}

// A three-letter code is kept; a symbol gives its code; anything else "GBP".
CString CurrencyCodeOf(const CString& stored) {
    CString text = stored;
    text.Trim();
    bool letters = text.GetLength() == 3;
    for (int i = 0; letters && i < 3; ++i)
        letters = (text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z');
    if (letters) {
        text.MakeUpper();
        return text;
    }
    return GetCurrencyCodeOfPrice(stored);
}

// Locality is always empty; town and county are address lines 3 and 4.
void FillAddress(ShipmentAddress& a, const CString& company, const CString& line1, const CString& line2,
                 const CString& line3, const CString& line4, const CString& zip) {
    a.company = Text(company);
    a.building = Text(line1);
    a.street = Text(line2);
    a.town = Text(line3);
    a.county = Text(line4);
    a.zip = Text(zip);
}

// The telephone is also the mobile number; there is no extension.
void FillContact(ShipmentContact& c, const CString& name, const CString& phone, const CString& fax,
                 const CString& email) {
    c.name = Text(name);
    c.telephone = Text(phone);
    c.mobile = Text(phone);
    c.fax = Text(fax);
    c.email = Text(email);
}

void EmptyShortCountryName(std::string& name) {
    size_t length = Utf8CharCount(name);
    if (length >= 1 && length <= 3) name.clear();
}

}  // namespace

CString CourierLabelSection(int courierId) { return AppendNumber("\\CourierLabel", courierId); }

CCourierBase::CCourierBase(CSubstData& row, int courierId) : m_nCourierId(courierId) {
    try {
        g_nErrorCode = -7001;
        ShipmentDetails& d = m_details;
        d.description = Text(row.m_sItemTitle);
        d.reference = Text(courierId == 16 || row.m_sOrderID.IsEmpty() ? row.m_sSalesNum : row.m_sOrderID);
        d.deliveryInstructions = Text(row.m_sShippingInstructions);
        d.weight = row.m_dOrderWeight;
        d.width = row.m_dWidth;
        d.height = row.m_dHeight;
        d.depth = row.m_dDepth;
        d.trackingNumbers = Text(row.m_sTrackingID);
        d.stamps = Text(row.m_sTrackingIDAct);

        // Collection in 70 minutes and the collection close time at the next
        // full hour from 18:00 to 23:00, both by the zone's own clock rules.
        g_nErrorCode = -7002;
        struct tm now = {};
        CTime(GetCourierTime()).GetLocalTm(&now);
        d.collectionTime = LocalTimeAt(now, now.tm_hour, now.tm_min, 0) + 4200;
        d.collectionCloseTime = LocalTimeAt(now, std::clamp(now.tm_hour + 1, 18, 23), 0, 0);

        g_nErrorCode = -7003;
        CCompanyRS company(row.m_pDatabase);
        if (company.Open() && !company.IsAtEnd()) {
            FillAddress(d.collectionAddress, company.m_sCompany, company.m_sAddress1, company.m_sAddress2,
                        company.m_sAddress3, company.m_sAddress4, company.m_sPostcode);
            d.collectionAddress.countryName = Text(company.m_sCountry);
            d.collectionAddress.countryCode = Text(CountryCodeOf(company.m_sCountry));
            d.collectionAddress.vatNumber = Text(company.m_sVat);
            FillContact(d.collectionContact, company.m_sContactName, company.m_sPhone, company.m_sFax,
                        company.m_sEmail);
        }
        company.Close();

        g_nErrorCode = -7004;
        const CSubstDataCustomer& del = row.m_Delivery;
        ShipmentAddress& a = d.deliveryAddress;
        FillAddress(a, del.m_sCompany, del.m_sAddress1, del.m_sAddress2, del.m_sAddress3, del.m_sAddress4,
                    del.m_sPostCode);
        const std::string county = Text(del.m_sCounty);
        if (a.town.empty() && a.county.empty() && !county.empty()) a.town = county;
        if (a.town == a.county) a.county = county;
        if (a.county.empty() && !county.empty()) a.county = county;
        a.countryName = Text(del.m_sCountry);
        CString code = CountryCodeOf(del.m_sCountry);
        a.countryCode = Text(code);
        if (!code.IsEmpty()) a.countryName = Text(LookupCountryName(code));
        a.vatNumber = Text(del.m_sVATNumber);
        FillContact(d.deliveryContact, del.m_sName, del.m_sTel, del.m_sFax, del.m_sEmail);

        g_nErrorCode = -7005;
        m_strLabelFiles = row.m_sTrackingImage;
        m_bLabelPrinted = !row.m_sLabelPrintDate.IsEmpty();
        CRegistryKey reg;
        const CString section = CourierLabelSection(courierId);
        m_strLabelPrinter = reg.ReadString(REG_PRODUCT_TVLO, section, "ReportPrinter", "No Printer - Do not print");
        m_nWeightOption = reg.ReadInt(REG_PRODUCT_TVLO, section, "WeightOption", 1);
        m_nSizeOption = reg.ReadInt(REG_PRODUCT_TVLO, section, "SizeOption", 0);
        m_nOrderSeq = row.m_nOrderSeq;

        EmptyShortCountryName(d.collectionAddress.countryName);
        EmptyShortCountryName(d.deliveryAddress.countryName);

        g_nErrorCode = -7006;
        m_strSalesNum = row.m_sSalesNum;
        m_strPurchaseOrderNum = row.m_sPurchaseOrderNum;
        d.orderValue = row.m_dGrandTotal;
        d.shippingCost = row.m_dPnP;
        d.currency = Text(MarketplaceCurrency(row.m_Invoice.m_sEmail, CurrencyCodeOf(row.m_sCurrency)));
    } catch (...) {
        ReportCurrentException();
    }
}

CCourierBase::~CCourierBase() = default;

void CCourierBase::PrepareShipmentTexts(bool transliterate, bool encode) {
    try {
        g_nErrorCode = -7010;
        ShipmentDetails& d = m_details;
        ShipmentAddress& ca = d.collectionAddress;
        ShipmentAddress& da = d.deliveryAddress;
        ShipmentContact& cc = d.collectionContact;
        ShipmentContact& dc = d.deliveryContact;
        std::string* texts[] = {&ca.company,
                                &ca.building,
                                &ca.street,
                                &ca.locality,
                                &ca.town,
                                &ca.county,
                                &ca.zip,
                                &ca.countryName,
                                &cc.name,
                                &cc.telephone,
                                &cc.extension,
                                &cc.mobile,
                                &cc.fax,
                                &da.company,
                                &da.building,
                                &da.street,
                                &da.locality,
                                &da.town,
                                &da.county,
                                &da.zip,
                                &da.countryName,
                                &da.countryCode,
                                &dc.name,
                                &dc.telephone,
                                &dc.extension,
                                &dc.mobile,
                                &dc.fax,
                                &d.description,
                                &d.reference,
                                &d.deliveryInstructions,
                                &d.nonDeliveryInstruction};
        // Accented letters become plain ones before encoding, so they are never encoded.
        if (transliterate)
            for (std::string* text : texts) *text = Text(RemoveAccents(text->c_str(), true));
        if (encode) {
            for (std::string* text : texts) *text = EncodeText(*text);
            for (std::string* email : {&cc.email, &dc.email}) *email = Text(RemoveAccents(email->c_str(), false));
        }
    } catch (...) {
        ReportCurrentException();
    }
}

bool CCourierBase::HasCourierCode() {
    g_nErrorCode = -7011;
    return !m_details.stamps.empty();
}

bool CCourierBase::CanPrintLabelsNow() { return true; }

bool CCourierBase::IsBatchFull(long&) { return false; }

bool CCourierBase::IsAutoSendToCourier() const {
    CRegistryKey reg;
    return reg.ReadBool(REG_PRODUCT_TVLO, CourierLabelSection(m_nCourierId), "AutoSendToCourier", false);
}

CString CCourierBase::GetTrackingID() const { return m_details.trackingNumbers.c_str(); }

CString CCourierBase::GetCourierCode() const { return m_details.stamps.c_str(); }

int CCourierBase::CountLabelFiles() const { return CountBracketedFields(m_strLabelFiles); }

CString CCourierBase::GetShipmentStampAt(int n) const {
    CString stamps = GetCourierCode();
    if (stamps.Find('[') < 0) return n == 1 ? stamps : CString();
    int position = -2;
    CString item;
    for (int i = 1; i <= n; ++i) {
        item = GetNextDelimited(stamps, position);
        if (position == -1) return CString();
    }
    return n >= 1 ? item : CString();
}

std::string CCourierBase::EncodeText(const std::string& text) {
    CString encoded(text.c_str());
    EncodeHtmlText(encoded);
    return Text(encoded);
}
