// The requests of the NetDespatch XML service.
#include "couriers/netdespatch/NetDespatchRequests.h"

#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierTexts.h"
#include "couriers/netdespatch/NetDespatchText.h"
#include "platform/ClassicNumbers.h"

namespace {

// Composes the NetDespatch XML requests as text: a credentials block, a cancelJob request and a
// createNewJob request. For createNewJob the courier id selects a row of kForms, and that row
// decides which optional elements, contact fields and international block the shared skeleton
// writes. The helpers append to one string passed by reference, so the order of calls is the order
// of elements, and a helper that opens a tag may leave closing it to its caller. For the Royal
// Mail form, values embedded in the shipment description are read first and handed to the blocks
// that need them.
enum class Notes { WhenTariffListed, Always, Empty };
// Decides both content and place: the first two confirm forms go before the international block,
// ConfirmAfterInternational goes behind it and carries no PODEmail.
enum class Options { None, ConfirmAndPOD, Confirm, ConfirmAfterInternational };
// Selects the block writer in the createNewJob builder. RoyalMail also switches the description
// and weight of the segments to the values read from the markers.
enum class International { None, RoyalMail, YodelInternational, Yodel };
// MobileWithTelephone writes a "mobile" element filled from the telephone field; Mobile uses the
// contact's own mobile field.
enum class Contact { Name, Telephone, Fax, Email, Mobile, MobileWithTelephone, End };

// The contact elements of a segment, in order, up to End.
const Contact kFullContact[] = {Contact::Name,  Contact::Telephone, Contact::Fax,
                                Contact::Email, Contact::Mobile,    Contact::End};
const Contact kNameAndTelephone[] = {Contact::Name, Contact::Telephone, Contact::End};
const Contact kNameTelephoneEmail[] = {Contact::Name, Contact::Telephone, Contact::Email, Contact::End};
const Contact kNameMobileEmail[] = {Contact::Name, Contact::MobileWithTelephone, Contact::Email, Contact::End};

// How one courier's createNewJob request differs from the others'.
struct CourierForm {
    // The key FormOf searches for; the default 0 matches no row of the table.
    int courierId = 0;
    int testAccountIndex = 0;  // of its identity in the courier value file
    // A complete attribute, name and quotes included, pasted unescaped into the request tag,
    // because couriers differ in the attribute name as well ("styleTag" or "style").
    const char* style = "";
    const char* service = "";
    bool bestTariffAsStandard = false;  // "BEST" is sent as "STD"
    bool costCentre = false;
    // Takes the pickup time from the job options instead of the shipment's collection time; the
    // date still comes from the collection time.
    bool pickupTimeFromOptions = false;
    Notes notes = Notes::Always;
    Options options = Options::None;
    International international = International::None;
    bool collectionDescription = false;
    bool deliveryDescription = false;
    // Points to a static list that must finish with Contact::End, since the reader has no other
    // way to find its length.
    const Contact* collectionContact = kNameAndTelephone;
    const Contact* deliveryContact = kNameTelephoneEmail;
    bool dimensions = false;
    bool nonDocs = false;
    bool collectionAlert = false;
    bool deliveryAlert = false;
    bool lastMileDepot = false;
    bool issues = false;
};

// clang-format off
const CourierForm kForms[] = {
    {.courierId = 1, .testAccountIndex = 0, .style = "styleTag=\"ROYALMAIL\"", .service = "ON", .costCentre = true,
     .notes = Notes::WhenTariffListed, .options = Options::ConfirmAndPOD,
     .collectionDescription = true, .deliveryDescription = true,
     .collectionContact = kFullContact, .deliveryContact = kFullContact,
     .collectionAlert = true, .deliveryAlert = true},
    {.courierId = 2, .testAccountIndex = 3, .style = "styleTag=\"VCTYInt\"", .service = "IN", .costCentre = true,
     .notes = Notes::WhenTariffListed, .options = Options::ConfirmAndPOD, .international = International::RoyalMail,
     .collectionDescription = true, .deliveryDescription = true,
     .collectionContact = kFullContact, .deliveryContact = kFullContact,
     .dimensions = true, .nonDocs = true, .collectionAlert = true, .deliveryAlert = true},
    {.courierId = 13, .testAccountIndex = 12, .style = "styleTag=\"Amtrak\"", .service = "ON",
     .pickupTimeFromOptions = true, .notes = Notes::Always, .options = Options::Confirm,
     .collectionDescription = true,
     .collectionContact = kNameAndTelephone, .deliveryContact = kNameTelephoneEmail},
    {.courierId = 4, .testAccountIndex = 9, .style = "style=\"998\"", .service = "IN", .costCentre = true,
     .notes = Notes::Empty, .options = Options::None, .international = International::YodelInternational,
     .collectionContact = kNameAndTelephone, .deliveryContact = kNameMobileEmail,
     .nonDocs = true, .deliveryAlert = true},
    {.courierId = 3, .testAccountIndex = 6, .style = "style=\"11\"", .service = "ON", .bestTariffAsStandard = true,
     .costCentre = true, .notes = Notes::Always, .options = Options::ConfirmAfterInternational,
     .international = International::Yodel, .collectionDescription = true,
     .collectionContact = kNameAndTelephone, .deliveryContact = kNameTelephoneEmail,
     .deliveryAlert = true, .lastMileDepot = true, .issues = true},
};
// clang-format on

const CourierForm* FormOf(int courierId) {
    // Rows are not ordered by id (13 stands before 4 and 3), so the table is searched, not
    // indexed. The returned pointer refers to static data and stays valid.
    for (const CourierForm& form : kForms)
        if (form.courierId == courierId) return &form;
    // Callers must test for null: it becomes -1 for the account index and an empty text for the
    // request.
    return nullptr;
}

// Each code has a "#" on both sides, so a search for "#FR#" can match a whole entry only. The
// comparison is case sensitive.
const char kEuCountries[] = "#BE#BG#CZ#DK#DE#EE#IE#EL#ES#FR#HR#IT#CY#LV#LT#LU#HU#MT#NL#AT#PL#PT#RO#SI#SK#FI#SE#UK#";

// Adds the quotes and nothing else; a value holding a raw quote would end the attribute early, so
// escaping must happen before.
std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

// "<name>value</name>" and LF; the value as it is given.
void Element(std::string& out, const char* name, const std::string& value) {
    out += std::string("<") + name + ">" + value + "</" + name + ">\n";
}

// An empty element with its attributes ("name=\"value\"" texts, already escaped) and LF.
void EmptyElement(std::string& out, const char* name,
                  std::initializer_list<std::pair<const char*, std::string>> attributes,
                  bool spaceBeforeSlash = false) {
    out += std::string("<") + name;
    // Attributes appear in the order the caller lists them, and one with an empty value is still
    // written as name="".
    for (const auto& [attribute, value] : attributes) out += std::string(" ") + attribute + "=" + Quoted(value);
    out += spaceBeforeSlash ? " />\n" : "/>\n";
}

// The date "YYYY-MM-DD" and time "HH:MM:SS" of a moment, by the UK clock rule.
void DateAndTime(time_t moment, std::string& date, std::string& time) {
    // The text is split at "T": the first part is the date, and the second loses its last
    // character, which follows the seconds. Without a "T" the time comes back empty.
    std::vector<std::string> parts = SplitStdString(FormatNetDespatchDate(moment, false, true), "T");
    date = parts.size() > 0 ? parts[0] : std::string();
    time = parts.size() > 1 ? parts[1].substr(0, parts[1].size() - 1) : std::string();
}

void DateTimeElement(std::string& out, const char* name, time_t moment) {
    std::string date, time;
    DateAndTime(moment, date, time);
    EmptyElement(out, name, {{"date", date}, {"time", time}});
}

// The std::string is built from the temporary CString's buffer before that temporary goes away, so
// no pointer outlives it.
std::string Whole(long value) { return WholeClassic(value).GetString(); }

// Centimetres as whole millimetres, cut toward zero.
std::string Millimetres(double centimetres) { return Whole(static_cast<long>(centimetres * 10)); }

// Leaves the ndxml element open. The caller adds its request element next and finishes with
// EndRequest, which closes both.
void Envelope(std::string& out, const NetDespatchAccount& account, const NetDespatchTestAccount& test) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<!DOCTYPE ndxml PUBLIC \"-//NETDESPATCH//ENTITIES/Latin\" \"ndentity.ent\">\n";
    out += "<ndxml version=\"2.0\">\n";
    out += BuildNetDespatchCredentials(account, test);
}

void EndRequest(std::string& out) { out += "</request>\n</ndxml>"; }

// codeEncoded tells whether the country code already carries its XML escapes. Escaping such a code
// again would turn "&amp;" into "&amp;amp;"; leaving a raw one unescaped could break the
// attribute.
void AddressBlock(std::string& out, const ShipmentAddress& a, bool codeEncoded) {
    out += "<address>\n";
    Element(out, "company", a.company);
    Element(out, "building", a.building);
    Element(out, "street", a.street);
    Element(out, "locality", a.locality);
    Element(out, "town", a.town);
    Element(out, "county", a.county);
    Element(out, "zip", a.zip);
    const std::string code = codeEncoded ? a.countryCode : EscapeXmlValue(a.countryCode);
    out += "<country ISOCode=" + Quoted(code) + ">" + a.countryName + "</country>\n";
    out += "</address>\n";
}

void ContactBlock(std::string& out, const ShipmentContact& c, const Contact* elements) {
    out += "<contact>\n";
    // The list alone controls which elements appear and in what order; a list without End would be
    // read past its last entry.
    for (; *elements != Contact::End; ++elements) {
        switch (*elements) {
        // Not reached, as the loop stops at End; it is listed so that the switch names every
        // enumerator.
        case Contact::End: break;
        case Contact::Name: Element(out, "name", c.name); break;
        case Contact::Telephone:
            out += "<telephone ext=" + Quoted(c.extension) + ">" + c.telephone + "</telephone>\n";
            break;
        case Contact::Fax: Element(out, "fax", c.fax); break;
        // The e-mail is escaped here, while the other contact fields go in as they stand because
        // they arrive entity-encoded.
        case Contact::Email: Element(out, "email", EscapeXmlValue(c.email)); break;
        case Contact::Mobile: Element(out, "mobile", c.mobile); break;
        case Contact::MobileWithTelephone: Element(out, "mobile", c.telephone); break;
        }
    }
    out += "</contact>\n";
}

void OptionsBlock(std::string& out, const NetDespatchJobOptions& options, bool withPOD) {
    out += "<options>\n";
    Element(out, "confirmEmail", EscapeXmlValue(options.sConfirmEmail));
    // Left out completely, not sent empty, for forms that confirm without POD.
    if (withPOD) Element(out, "PODEmail", EscapeXmlValue(options.sPODEmail));
    out += "</options>\n";
}

// Royal Mail International's values embedded in the description, and what they make.
struct MarkedValues {
    std::string description;  // with the markers taken out
    std::string signature, hsTariff;
    long quantity = 1;
    double total = 0;
    double unitWeight = 0;
    double weight = 0;  // quantity times the rounded unit weight
};

MarkedValues ReadMarkedValues(const ShipmentDetails& shipment) {
    MarkedValues v;
    // A working copy, because each extraction takes its marker out of the text; the shipment
    // itself is const and keeps the full description.
    CString working = shipment.description.c_str();
    v.signature = ExtractMarkedValue(working, "SIGNATURE=&#123;").GetString();
    v.hsTariff = ExtractMarkedValue(working, "HSTARIF=&#123;").GetString();
    const CString quantity = ExtractMarkedValue(working, "QTY=&#123;");
    const CString total = ExtractMarkedValue(working, "TOTAL=&#123;");
    // Must follow all four extractions, otherwise a marker would remain in the description that is
    // sent.
    v.description = working.GetString();
    // atol gives 0 for text that is empty or does not start with a number, which the test below
    // turns into one piece.
    v.quantity = std::atol(quantity);
    v.total = AtofClassic(total);
    v.weight = v.unitWeight = shipment.weight;
    // A quantity below one (none, not a number, negative) counts as one piece.
    if (v.quantity < 1) {
        v.quantity = 1;
    } else {
        // The unit weight is rounded to the four decimals that are sent, then multiplied back, so
        // that quantity times unit weight agrees with the parcel weight. Weight 1 with quantity 3
        // gives 0.3333 per unit and 0.9999 in total.
        v.unitWeight = AtofClassic(FormatAmount4(shipment.weight / v.quantity).c_str());
        v.weight = v.quantity * v.unitWeight;
    }
    // A total that is absent, unreadable or zero falls back to the order value.
    if (v.total == 0) v.total = shipment.orderValue;
    return v;
}

// The line break inside the tag is legal XML white space. The callers write the closing tag.
void ParcelsStart(std::string& out) { out += "<parcels count=\"1\"\n>"; }

// Sizes come in as text because the callers use different forms: whole millimetres in two of the
// blocks, two-decimal amounts in the third. The parcel element stays open for its content.
void ParcelStart(std::string& out, const std::string& length, const std::string& width, const std::string& height,
                 double weight) {
    out += "<parcel numParcels=\"1\" length=" + Quoted(length) + " width=" + Quoted(width) +
           " height=" + Quoted(height) + "  weight=" + Quoted(FormatAmount4(weight)) + ">\n";
}

// description and hsTariff are written as given, so a caller passing a raw job option must escape
// it first. The collection country serves as the origin.
void ParcelContent(std::string& out, const std::string& description, const std::string& hsTariff,
                   const ShipmentDetails& shipment, long quantity, double unitValue, double unitWeight) {
    EmptyElement(out, "parcelContent",
                 {{"productDes", description},
                  {"HSTariff", hsTariff},
                  {"origin", EscapeXmlValue(shipment.collectionAddress.countryCode)},
                  {"unitQty", Whole(quantity)},
                  {"unitValue", FormatAmount2(unitValue)},
                  {"unitWeight", FormatAmount4(unitWeight)},
                  {"unitCurrency", EscapeXmlValue(shipment.currency)}});
}

void RoyalMailInternationalBlock(std::string& out, const ShipmentDetails& shipment,
                                 const NetDespatchJobOptions& options, const MarkedValues& marked) {
    out += "<international>\n";
    const std::string code = shipment.deliveryAddress.countryCode;
    // Destinations in the list get no exportType: "FR" is found as "#FR#" and skips it, while "US"
    // or an empty code writes it.
    if (code.empty() || std::string(kEuCountries).find("#" + code + "#") == std::string::npos)
        Element(out, "exportType", EscapeXmlValue(options.sExportType));
    Element(out, "nonDeliveryInstruction", shipment.nonDeliveryInstruction);
    // The signature marker wins; without one the collection contact's name is used.
    Element(out, "bookedFor", marked.signature.empty() ? shipment.collectionContact.name : marked.signature);
    ParcelsStart(out);
    // The shipment's depth is sent as the parcel length here and in the other two international
    // blocks.
    ParcelStart(out, Millimetres(shipment.depth), Millimetres(shipment.width), Millimetres(shipment.height),
                marked.weight);
    // Splits the total over the pieces: a total of 10 with quantity 4 is sent as a unit value of
    // 2.50. ReadMarkedValues keeps the quantity at one or more, so the division cannot be by zero.
    ParcelContent(out, marked.description, marked.hsTariff, shipment, marked.quantity, marked.total / marked.quantity,
                  marked.unitWeight);
    out += "</parcel>\n</parcels>\n</international>\n";
}

void YodelInternationalBlock(std::string& out, const ShipmentDetails& shipment) {
    out += "<international>\n";
    Element(out, "exportType", "DAP Permanent Export");
    const std::string& vat = shipment.deliveryAddress.vatNumber;
    // The element is always present in this block, with the literal "NONE" standing for an empty
    // VAT number.
    Element(out, "consigneeVATNumber", vat.empty() ? std::string("NONE") : EscapeXmlValue(vat));
    ParcelsStart(out);
    ParcelStart(out, Millimetres(shipment.depth), Millimetres(shipment.width), Millimetres(shipment.height),
                shipment.weight);
    // The whole shipment counts as one unit, so the order value and full weight serve as unit
    // value and unit weight. No tariff number is given.
    ParcelContent(out, shipment.description, std::string(), shipment, 1, shipment.orderValue, shipment.weight);
    out += "</parcel>\n</parcels>\n</international>\n";
}

void YodelBlock(std::string& out, const ShipmentDetails& shipment, const NetDespatchJobOptions& options) {
    out += "<international>\n";
    Element(out, "exportType", EscapeXmlValue(options.sExportType));
    out += "<parcels>\n";
    ParcelStart(out, FormatAmount2(shipment.depth), FormatAmount2(shipment.width), FormatAmount2(shipment.height),
                shipment.weight);
    // The tariff number comes from the job options, which are raw text, and is therefore escaped
    // here, unlike the one read from the encoded description.
    ParcelContent(out, shipment.description, EscapeXmlValue(options.sHSTariff), shipment, 1, shipment.orderValue,
                  shipment.weight);
    out += "</parcel>\n</parcels>\n";
    // The cast drops the fraction, so a cost of 7.95 is sent as 7. The currency is fixed and does
    // not follow the shipment's.
    out += "<receiverShippingCost currency=\"GBP\">" + Whole(static_cast<long>(shipment.shippingCost)) +
           "</receiverShippingCost>\n";
    out += "</international>\n";
}

// Writes one end of the job: number 1, type "P", for collection and number 2, type "D", for
// delivery. The delivery flag picks the address, contact, description and alert settings together,
// so a new per-end element should follow the same pattern.
void Segment(std::string& out, const CourierForm& form, const ShipmentDetails& shipment,
             const NetDespatchJobOptions& options, const MarkedValues& marked, bool delivery) {
    // True when the marked values were filled; for other forms they hold defaults and must not be
    // used.
    const bool roi = form.international == International::RoyalMail;
    out += delivery ? "<segment number=\"2\" type=\"D\">\n" : "<segment number=\"1\" type=\"P\">\n";
    // Both segments carry the collection time.
    DateTimeElement(out, "orderDateTime", shipment.collectionTime);
    if (delivery ? form.deliveryDescription : form.collectionDescription)
        Element(out, "description", roi ? marked.description : shipment.description);
    // The flag doubles as codeEncoded: the delivery country code goes in as it is, the collection
    // one is escaped.
    AddressBlock(out, delivery ? shipment.deliveryAddress : shipment.collectionAddress, delivery);
    ContactBlock(out, delivery ? shipment.deliveryContact : shipment.collectionContact,
                 delivery ? form.deliveryContact : form.collectionContact);
    Element(out, "pieces", Whole(shipment.pieces));
    // Uses the same recalculated weight as the parcel, so the two figures in the request agree.
    Element(out, "weight", FormatAmount4(roi ? marked.weight : shipment.weight));
    if (form.dimensions)
        EmptyElement(out, "dimensions",
                     {{"x", Millimetres(shipment.width)},
                      {"y", Millimetres(shipment.height)},
                      {"z", Millimetres(shipment.depth)}});
    // Inverted sense: the export type "Documents" gives "false", and anything else, an empty type
    // included, gives "true".
    if (form.nonDocs) EmptyElement(out, "nonDocs", {{"value", options.sExportType == "Documents" ? "false" : "true"}});
    // The element's presence depends on the courier's form, its value on the order: the POD flag
    // for delivery, the confirm flag for collection.
    if (delivery ? form.deliveryAlert : form.collectionAlert)
        EmptyElement(out, "alertEmail",
                     {{"value", FormatBoolText(delivery ? options.bPODEmail : options.bConfirmEmail)}});
    // Filled from the customer notes of the job options, and only in the delivery segment.
    if (delivery && form.lastMileDepot) Element(out, "lastMileDepot", EscapeXmlValue(options.sCustomerNotes));
    out += "</segment>\n";
}

}  // namespace

int NetDespatchTestAccountIndex(int courierId) {
    const CourierForm* form = FormOf(courierId);
    return form ? form->testAccountIndex : -1;
}

std::string BuildNetDespatchCredentials(const NetDespatchAccount& account, const NetDespatchTestAccount& test) {
    std::string out = "<credentials>\n";
    // Test mode swaps identity and password together; the account id is swapped separately where
    // the job is built. The language stays that of the account.
    Element(out, "identity", EscapeXmlValue(account.bTestMode ? test.identity : account.sIdentity));
    Element(out, "password", EscapeXmlValue(account.bTestMode ? test.password : account.sPassword));
    EmptyElement(
        out, "language",
        {{"name", EscapeXmlValue(account.sLanguageName)}, {"modifier", EscapeXmlValue(account.sLanguageModifier)}});
    out += "</credentials>\n";
    return out;
}

std::string BuildNetDespatchCancelJobRequest(const NetDespatchAccount& account, const NetDespatchTestAccount& test,
                                             int requestId, const std::string& uniqueReference,
                                             const std::string& trackingCode, const std::string& detail, time_t now) {
    std::string out;
    Envelope(out, account, test);
    out += "<request id=\"" + Whole(requestId) + "\" function=\"cancelJob\">\n";
    out += "<trackingUpdate>";
    Element(out, "uniqueRef", EscapeXmlValue(uniqueReference));
    Element(out, "code", EscapeXmlValue(trackingCode));
    Element(out, "detail", EscapeXmlValue(detail));
    std::string date, time;
    DateAndTime(now, date, time);
    // The final argument writes " />" in place of "/>", a difference in spacing only.
    EmptyElement(out, "trackingDateTime", {{"date", date}, {"time", time}}, true);
    out += "<carrierCode/>\n";
    out += "</trackingUpdate>\n";
    EndRequest(out);
    return out;
}

std::string BuildNetDespatchCreateJobRequest(int courierId, const ShipmentDetails& shipment,
                                             const NetDespatchAccount& account, const NetDespatchTestAccount& test,
                                             NetDespatchJobOptions options, bool labelURL, int requestId) {
    const CourierForm* found = FormOf(courierId);
    // The empty text is the signal for an id without a form; nothing has been composed at this
    // point.
    if (!found) return std::string();
    const CourierForm& form = *found;
    // The markers are read for the Royal Mail form only. Other couriers send the description
    // untouched, including any marker text in it.
    const MarkedValues marked =
        form.international == International::RoyalMail ? ReadMarkedValues(shipment) : MarkedValues();
    // A reference into the by-value options parameter, valid until this function returns. It keeps
    // the original code, so the "BEST" test further down still works after "STD" has been sent.
    const std::string& tariff = options.sServiceCode;

    std::string out;
    Envelope(out, account, test);
    // The style is inserted as a finished attribute. Without labelURL, just a blank is left before
    // ">", which XML allows.
    out += "<request id=\"" + Whole(requestId) + "\" function=\"createNewJob\" " + form.style + " " +
           (labelURL ? "responseType=\"labelURL\"" : "") + ">\n";
    out += "<job jobType=\"HT\">\n";
    EmptyElement(out, "tariff",
                 {{"code", form.bestTariffAsStandard && tariff == "BEST" ? "STD" : EscapeXmlValue(tariff)}});
    EmptyElement(out, "service", {{"code", form.service}});
    // Must follow the same test-mode switch as the credentials, so that identity and account id
    // come from the same account.
    EmptyElement(out, "account", {{"id", EscapeXmlValue(account.bTestMode ? test.accountId : account.sAccountId)}});
    if (form.pickupTimeFromOptions) {
        std::string date, time;
        DateAndTime(shipment.collectionTime, date, time);
        // The option holds "HH:MM", so seconds are added: "14:30" becomes "14:30:00". The time
        // worked out from the collection moment is not used.
        EmptyElement(out, "pickupDateTime", {{"date", date}, {"time", EscapeXmlValue(options.sPickupTime) + ":00"}});
    } else {
        DateTimeElement(out, "pickupDateTime", shipment.collectionTime);
    }
    Element(out, "reference", shipment.reference);
    if (form.costCentre) Element(out, "costcentre", EscapeXmlValue(options.sCostCentre));
    switch (form.notes) {
    case Notes::WhenTariffListed:
        // With a tariff outside these three the notes element is omitted, whereas Notes::Empty
        // still writes an empty one.
        if (tariff == "TPN01P" || tariff == "TPS01P" || tariff == "TPH01P")
            Element(out, "notes", shipment.deliveryInstructions);
        break;
    case Notes::Always: Element(out, "notes", shipment.deliveryInstructions); break;
    case Notes::Empty: Element(out, "notes", std::string()); break;
    }
    // ConfirmAfterInternational is left out here on purpose of position: its block is written
    // after the international one below.
    if (form.options == Options::ConfirmAndPOD || form.options == Options::Confirm)
        OptionsBlock(out, options, form.options == Options::ConfirmAndPOD);
    switch (form.international) {
    case International::None: break;
    case International::RoyalMail: RoyalMailInternationalBlock(out, shipment, options, marked); break;
    case International::YodelInternational: YodelInternationalBlock(out, shipment); break;
    case International::Yodel: YodelBlock(out, shipment, options); break;
    }
    if (form.options == Options::ConfirmAfterInternational) OptionsBlock(out, options, false);
    // Collection goes first, matching the fixed segment numbers 1 and 2.
    Segment(out, form, shipment, options, marked, false);
    Segment(out, form, shipment, options, marked, true);
    if (form.issues) {
        out += "<issues>\n";
        out += "<issue id=\"65536\">";
        // "1" marks a job whose tariff was "BEST"; for the form that uses this block, the tariff
        // element itself then says "STD".
        out += tariff == "BEST" ? "1" : "0";
        out += "</issue>\n";
        out += "</issues>\n";
    }
    out += "</job>\n";
    EndRequest(out);
    return out;
}
