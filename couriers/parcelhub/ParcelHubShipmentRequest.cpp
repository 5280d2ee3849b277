// The ParcelHub Shipment document: collection, sender and delivery addresses,
// references, one package and, for a booking, the chosen service.
#include "couriers/parcelhub/ParcelHubShipmentRequest.h"

#include <cstdlib>
#include <cstring>

#include "core/HttpRequest.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierTexts.h"

namespace {

// The length of the entity at pos ("&name;", "&#123;", "&#x1F;"), 0 when none starts there.
size_t EntityLength(const std::string& text, size_t pos) {
    if (pos >= text.size() || text[pos] != '&') return 0;
    size_t i = pos + 1;
    bool numeric = i < text.size() && text[i] == '#';
    bool hex = false;
    if (numeric) {
        ++i;
        hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
    }
    size_t start = i;
    while (i < text.size() && i - start < 32) {
        char c = text[i];
        bool ok = numeric ? (hex ? isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9'))
                          : (isalnum(static_cast<unsigned char>(c)) != 0);
        if (!ok) break;
        ++i;
    }
    if (i == start || i >= text.size() || text[i] != ';') return 0;
    return i + 1 - pos;
}

size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string Element(const char* name, const std::string& value) {
    return std::string("<") + name + ">" + EscapeXmlTextOnce(value) + "</" + name + ">\r\n";
}

void AddAddress(std::string& xml, const ShipmentAddress& a, const ShipmentContact& c) {
    xml += Element("ContactName", c.name);
    xml += Element("CompanyName", a.company);
    xml += Element("Email", c.email);
    xml += Element("Phone", c.telephone);
    xml += Element("Address1", a.building);
    xml += Element("Address2", a.street);
    xml += Element("City", a.town);
    xml += Element("Postcode", a.zip);
    xml += Element("Country", a.countryCode);
}

std::string Format(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text.GetString();
}

std::string Whole(double value) { return std::to_string(static_cast<long>(value)); }

}  // namespace

std::string EscapeXmlTextOnce(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&' && EntityLength(text, i) == 0) out += "&amp;";
        else out += c;
    }
    return out;
}

std::string CutEncodedText(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < text.size(); ++n) {
        size_t entity = EntityLength(text, pos);
        pos += entity ? entity : Utf8Length(static_cast<unsigned char>(text[pos]));
    }
    return text.substr(0, std::min(pos, text.size()));
}

std::string BuildParcelHubShipment(const ShipmentDetails& d, const CString& serviceCode,
                                   const CString& serviceCustomerUid, bool setup) {
    std::string description = setup ? "goods" : d.description;
    std::string reference = setup ? "1234" : d.reference;
    CString marked = description.c_str();
    double value = atof(ExtractMarkedValue(marked, "TOTAL=&#123;"));
    description = marked.GetString();
    if (value == 0) value = d.orderValue;
    description = CutEncodedText(description, 20);
    reference = CutEncodedText(reference, 10);

    std::string date = FormatTimestamp(d.collectionTime, 1, true);
    date = date.substr(0, date.find('T'));

    std::string xml = "<Shipment xmlns=\"" TVLO_PARCELHUB_SCHEMA_URI "\">\r\n";
    xml += "<CollectionDetails>\r\n";
    xml += Element("CollectionDate", date);
    xml += "<CollectionReadyTime>10:00:00</CollectionReadyTime>\r\n";
    xml += "<LocationCloseTime>19:00:00</LocationCloseTime>\r\n";
    xml += " </CollectionDetails>\r\n";
    xml += "<CollectionAddress>\r\n";
    AddAddress(xml, d.collectionAddress, d.collectionContact);
    xml += "</CollectionAddress>\r\n";
    xml += "<DeliveryAddress>\r\n";
    if (setup) AddAddress(xml, d.collectionAddress, d.collectionContact);
    else AddAddress(xml, d.deliveryAddress, d.deliveryContact);
    xml += "</DeliveryAddress>\r\n";
    xml += Element("Reference1", reference);
    xml += Element("ContentsDescription", description);
    xml += "<Packages>\r\n";
    xml += "<Package>\r\n";
    xml += "<PackageType>Parcel</PackageType>\r\n";
    xml += "<Dimensions>\r\n";
    xml += Element("Length", Whole(d.depth));
    xml += Element("Width", Whole(d.width));
    xml += Element("Height", Whole(d.height));
    xml += "</Dimensions>\r\n";
    xml += Element("Weight", Format("%01.4f", d.weight));
    xml += "<Value Currency=\"GBP\">" + Format("%01.2f", value) + "</Value>\r\n";
    xml += Element("Contents", description);
    xml += "</Package>\r\n";
    xml += "</Packages>\r\n";
    xml += "<Enhancements />\r\n";
    xml += "<ShipmentTags />\r\n";
    if (!serviceCode.IsEmpty()) {
        int position = 0;
        CString provider = GetNextDelimited(serviceCode, position, "[", "]");
        CString service = GetNextDelimited(serviceCode, position, "[", "]");
        xml += "<ServiceInfo>\r\n";
        xml += Element("ServiceId", service.GetString());
        xml += Element("ServiceProviderId", provider.GetString());
        xml += Element("ServiceCustomerUID", serviceCustomerUid.GetString());
        xml += "</ServiceInfo>\r\n";
    }
    xml += "</Shipment>\r\n";
    return xml;
}
