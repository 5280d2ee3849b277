// The header of an eBay sales-record file made the sales-record column names:
// English, American, German and French exports, in one fixed order of changes.
#include "import/EbayOrderImport.h"

namespace {
using Change = const char* const[2];

// Every header first (its double quotes removed before).
Change kFirst[] = {{"User ID,", "User Id,"},
                   {"Buyer Full Name,", "Buyer Full name,"},
                   {"Buyer City,", "Buyer Town/City,"},
                   {"Buyer State,", "Buyer County,"},
                   {"Buyer Postal Code,", "Buyer Postcode,"},
                   {"Postage and Handling,", "Postage and Pack,"},
                   {"Postage And Handling,", "Postage and Pack,"},
                   {"Postage & Packaging,", "Postage and Pack,"},
                   {"Delivery Service,", "Postage Service,"},
                   {"Invoice Number", "Invoice number"},
                   {"Invoice Date", "Invoice date"},
                   {"Shipped on Date", "Dispatch Date"},
                   {"Shipping Service", "Postage Service"},
                   {"Sales record number,", "Sales Record Number,"},
                   {"Buyer full name,", "Buyer Full name,"},
                   {"Buyer email,", "Buyer Email,"},
                   {"Buyer address 1,", "Buyer Address 1,"},
                   {"Buyer address 2,", "Buyer Address 2,"},
                   {"Buyer city,", "Buyer Town/City,"},
                   {"Buyer state,", "Buyer County,"},
                   {"Buyer postcode,", "Buyer Postcode,"},
                   {"Buyer country,", "Buyer Country,"},
                   {"Item title,", "Item Title,"},
                   {"Sale price,", "Sale Price,"},
                   {"Included VAT rate,", "Included VAT Rate,"}};

// Only when eBay's own collected rate is in the file: it takes the rate's place.
Change kCollectRate[] = {{"Included VAT Rate,", "IgnoreIncluded VAT Rate,"},
                         {"eBay Collect And Remit Tax Rate,", "Included VAT Rate,"}};

// Replace minds case, so each spelling needs its own row, as with the two for "Paid on Date,". The
// comma at the end holds a change to names that end there: "Total price," would leave a column
// called "Total price net" alone. A name in the last column has no comma after it and is not
// changed by these rows.
Change kSecond[] = {{"Postage & packaging,", "Postage and Pack,"},
                    {"Total price,", "Total Price,"},
                    {"Payment method,", "Payment Method,"},
                    {"PayPal transaction ID,", "PayPal Transaction ID,"},
                    {"Sale date,", "Sale Date,"},
                    {"Checkout date,", "Checkout Date,"},
                    {"Paid on date,", "Paid on Date,"},
                    {"Paid On Date,", "Paid on Date,"},
                    {"Dispatch date,", "Dispatch Date,"},
                    {"Postage service,", "Postage Service,"},
                    {"Custom label,", "Custom Label,"},
                    {"Private notes,", "Private Notes,"},
                    {"Variation details,", "Variation Details,"},
                    {"Product reference ID,", "Product Reference ID,"}};

// The rows build on one another, so their order matters. "Adresse 1 des Käufers" first becomes
// "Buyer Address 1 des Käufers" through the short row "Adresse 1", and a later row turns that into
// "Buyer Address 1"; with "des Empfängers" it ends as "Post To Address 1". Where there is no such
// second step, a long name comes before a short one it contains, as "PayPal-Transaktions-ID"
// before "Transaktions-ID", or the short row would change its inside.
Change kGerman[] = {{"Verkaufsprotokollnummer", "Sales Record Number"},
                    {"Mitgliedsname", "User Id"},
                    {"Name des Käufers", "Buyer Full name"},
                    {"Telefonnummer", "Buyer Phone Number"},
                    {"Email", "Buyer Email"},
                    {"E-Mail-Adresse", "Buyer Email"},
                    {"PayPal-Transaktions-ID", "PayPal Transaction ID"},
                    {"Transaktions-ID", "Transaction ID"},
                    {"Versandservice", "Postage Service"},
                    {"Adresse 1", "Buyer Address 1"},
                    {"Adresse 2", "Buyer Address 2"},
                    {"Ort", "Buyer Town/City"},
                    {"Region", "Buyer County"},
                    {"PLZ", "Buyer Postcode"},
                    {"Land", "Buyer Country"},
                    {"Artikelnummer", "Item Number"},
                    {"Artikelbezeichnung", "Item Title"},
                    {"Lagerhaltungsnummer", "Custom Label"},
                    {"Bestandseinheit", "Custom Label"},
                    {"Menge", "Quantity"},
                    {"Stückzahl", "Quantity"},
                    {"Verkaufspreis", "Sale Price"},
                    {"Preis", "Sale Price"},
                    {"MwSt-Satz", "Included VAT Rate"},
                    {"Verpackung und Versand", "Postage and Pack"},
                    {"Versicherung", "Insurance"},
                    {"Nachnahmekosten", "Cash on delivery costs"},
                    {"Gesamtpreis", "Total Price"},
                    {"Zahlungsmethode", "Payment Method"},
                    {"Verkauft am", "Sale Date"},
                    {"Datum der Kaufabwicklung", "Checkout Date"},
                    {"Zahlungsdatum", "Paid on Date"},
                    {"Versanddatum", "Dispatch Date"},
                    {"Rechnungsdatum", "Invoice date"},
                    {"Rechnungsnummer", "Invoice number"},
                    {"Abgegebene Bewertung", "Feedback left"},
                    {"Erhaltene Bewertung", "Feedback received"},
                    {"Notizzettel", "Notes to yourself"},
                    {"Variantendetails", "Variation Details"},
                    {"Bestellnummer", "Order ID"},
                    {"Nutzername des Käufers", "User Id"},
                    {"E-Mail des Käufers", "Buyer Email"},
                    {"Hinweis des Käufers", "Notes to yourself"},
                    {"Buyer Address 1 des Käufers", "Buyer Address 1"},
                    {"Buyer Address 2 des Käufers", "Buyer Address 2"},
                    {"Wohnort des Käufers", "Buyer Town/City"},
                    {"Bundesland des Käufers", "Buyer County"},
                    {"Buyer Postcode des Käufers", "Buyer Postcode"},
                    {"Buyer Country des Käufers", "Buyer Country"},
                    {"Name des Empfängers", "Post to Name"},
                    {"Buyer Phone Number des Empfängers", "Buyer Phone Number"},
                    {"Buyer Address 1 des Empfängers", "Post To Address 1"},
                    {"Buyer Address 2 des Empfängers", "Post To Address 2"},
                    {"Versand nach - Buyer Town/City", "Post To City"},
                    {"Versand nach - Bundesland", "Post To County"},
                    {"Versand nach - Buyer Postcode", "Post To Postcode"},
                    {"Versand nach - Buyer Country", "Post To Country"},
                    {"Verkauft über Anzeigen", "Sold Via Promoted Listings"},
                    {"Anzahl", "Quantity"},
                    {"Verkauft für", "Sale Price"},
                    {"Inklusive MwSt.-Satz,Vom Verkäufer einbehaltene Steuer", ""},
                    {"Von eBay einbehaltene Steuer", "Including VAT rate, Tax withheld by the seller"},
                    {"Gesamtbetrag", "Total Price"},
                    {"Verkaufsdatum", "Sale Date"},
                    {"Verschicken bis - Datum", "Post By Date"},
                    {"Lieferung ca. - frühestens bis", "Delivery approx. - earliest until - date"},
                    {"Lieferung ca. - spätestens bis", "Delivery approx. - at the latest until"},
                    {"Verschickt am - Datum", "Dispatch Date"},
                    {"Bewertung abgegeben", "Review submitted"},
                    {"Bewertung erhalten", "Get rating"},
                    {"Notiz zu meinem Artikel", "Private Notes"},
                    {"PayPal-Transaktionsnummer", "PayPal Transaction ID"},
                    {"Sendungsnummer", "ShipmentTrackingNumber"},
                    {"Transaktionsnummer", "Transaction ID"},
                    {"Inklusive MwSt.-Satz", "Included VAT Rate"},
                    {"Vom Verkäufer einbehaltene Steuer", "Seller Collected Tax"},
                    {"Programm zum weltweiten Versand", "Global Shipping Programme"},
                    {"Referenznummer für weltweiten Versand", "Global Shipping Reference ID"},
                    {"Click & Collect", "Click and Collect"},
                    {"Click and Collect-Referenznummer", "Click and Collect Reference #"}};

// Used only for a header with "Buyer Province". "Shipping and Handling" with a small "and" is
// changed here and in kZip; kThird covers the spelling with "And".
Change kProvince[] = {{"Buyer Fullname", "Buyer Full name"},
                      {"Buyer Province", "Buyer County"},
                      {"Shipping and Handling", "Postage and Pack"}};

// Used only for a header with "Buyer Zip". The "US Tax" column fills the place of the VAT rate in
// the layout, as "Sales Tax" does through kThird.
Change kZip[] = {{"Buyer Fullname", "Buyer Full name"},         {"Buyer Zip", "Buyer Postcode"},
                 {"Shipping and Handling", "Postage and Pack"}, {"US Tax", "Included VAT Rate"},
                 {"Shipped on Date", "Dispatch Date"},          {"Shipping Service", "Postage Service"}};

// Applied to each header whatever its language, after the German and before the French names.
// These rows have no comma at the end, so they also change a name in the last column, and would
// change the same words inside a longer name. Targets such as "Feedback left" and "Notes to
// yourself" keep the small letters they have in kExpectedColumns.
Change kThird[] = {{"Item ID", "Item Number"},
                   {"Sales Tax", "Included VAT Rate"},
                   {"Feedback Left", "Feedback left"},
                   {"Feedback Received", "Feedback received"},
                   {"Notes to Yourself", "Notes to yourself"},
                   {"Shipping And Handling", "Postage and Pack"},
                   {"Buyer Fullname", "Buyer Full name"},
                   {"Posted on Date", "Dispatch Date"},
                   {"Posted On Date", "Dispatch Date"}};

// In the two address names a no-break space stands before the number. The literal is split there
// because a hexadecimal escape takes in all hex digits that follow: written in one piece, the 1 or
// 2 would become part of the escape. "Code de transaction PayPal" has to stand before "Code de
// transaction"; the other way round the header would hold "Transaction ID PayPal", a name the
// layout does not have.
Change kFrench[] = {{"Numéro de la fiche de vente", "Sales Record Number"},
                    {"Pseudo", "User Id"},
                    {"Nom complet de l'acheteur", "Buyer Full name"},
                    {"Numéro de téléphone", "Buyer Phone Number"},
                    {"E-mail", "Buyer Email"},
                    {"Adresse\xC2\xA0"
                     "1",
                     "Buyer Address 1"},
                    {"Adresse\xC2\xA0"
                     "2",
                     "Buyer Address 2"},
                    {"Ville", "Buyer Town/City"},
                    {"Etat", "Buyer County"},
                    {"Code postal", "Buyer Postcode"},
                    {"Pays", "Buyer Country"},
                    {"Numéro de l'objet", "Item Number"},
                    {"Titre de l'objet", "Item Title"},
                    {"Libellé personnalisé", "Custom Label"},
                    {"Quantité", "Quantity"},
                    {"Prix de vente", "Sale Price"},
                    {"TVA incluse", "Included VAT Rate"},
                    {"Livraison et expédition", "Postage and Packaging"},
                    {"Assurance", "Insurance"},
                    {"Frais d'option Contre remboursement", "Cash on delivery fee"},
                    {"Prix total", "Total Price"},
                    {"Mode de paiement", "Payment Method"},
                    {"Date de vente", "Sale Date"},
                    {"Date de la Finalisation de l'achat", "Checkout Date"},
                    {"Date de paiement", "Paid on Date"},
                    {"Date de livraison", "Dispatch Date"},
                    {"Date de facturation", "Invoice date"},
                    {"Numéro de la facture", "Invoice number"},
                    {"Evaluations laissées", "Feedback left"},
                    {"Evaluations reçues", "Feedback received"},
                    {"Mes commentaires", "Notes to yourself"},
                    {"Code de transaction PayPal", "PayPal Transaction ID"},
                    {"Service de livraison", "Postage Service"},
                    {"Option Contre remboursement", "Cash on delivery option"},
                    {"Code de transaction", "Transaction ID"},
                    {"Numéro de commande", "Order ID"}};

// Applied after the other tables, so it also sees the names they produced. Several sources lead to
// one layout name: "Ship To City", "Post to city," and "Delivery city," end as "Post To City".
// ",Phone" has its comma in front so that the "Phone" inside "Buyer Phone Number" is left alone; a
// Phone column in first place is not matched. "Item number" becomes "Item Number" here, which the
// last test of NormaliseHeader relies on.
Change kLast[] = {{"Order Number", "Order ID"},
                  {"Order number", "Order ID"},
                  {"Buyer Username", "User Id"},
                  {"Buyer Name", "Buyer Full name"},
                  {"Buyer Note", "Notes to yourself"},
                  {"Ship To Phone", "Buyer Phone Number"},
                  {"Ship To Address 1", "Post To Address 1"},
                  {"Ship To Address 2", "Post To Address 2"},
                  {"Ship To City", "Post To City"},
                  {"Ship To State", "Post To County"},
                  {"Ship To Zip", "Post To Postcode"},
                  {"Ship To Country", "Post To Country"},
                  {"Shipped On Date", "Dispatch Date"},
                  {"My Item Note", "Private Notes"},
                  {"Tracking Number", "ShipmentTrackingNumber"},
                  {"Global Shipping Program,", "Global Shipping Programme,"},
                  {"Sold For", "Sale Price"},
                  {"Buyer username", "User Id"},
                  {"Buyer name", "Buyer Full name"},
                  {"Buyer note", "Notes to yourself"},
                  {"Sold for", "Sale Price"},
                  {"Dispatched on date", "Dispatch Date"},
                  {"Post to phone", "Buyer Phone Number"},
                  {"Post To Phone", "Buyer Phone Number"},
                  {"Item number", "Item Number"},
                  {"Postage and packaging", "Postage and Packing"},
                  {"Delivery service,", "Postage Service,"},
                  {"Buyer county,", "Buyer County,"},
                  {"Post to name,", "Post to Name,"},
                  {"Post to address 1,", "Post To Address 1,"},
                  {"Post to address 2,", "Post To Address 2,"},
                  {"Post to city,", "Post To City,"},
                  {"Post to county,", "Post To County,"},
                  {"Post to postcode,", "Post To Postcode,"},
                  {"Post to country,", "Post To Country,"},
                  {"My item note", "Private Notes"},
                  {"Tracking number", "ShipmentTrackingNumber"},
                  {"Click and Collect Reference Number", "Click and Collect Reference #"},
                  {",Phone", ",Buyer Phone Number"},
                  {"Delivery address 1,", "Post To Address 1,"},
                  {"Delivery address 2,", "Post To Address 2,"},
                  {"Delivery city,", "Post To City,"},
                  {"Delivery state,", "Post To County,"},
                  {"Post To State,", "Post To County,"},
                  {"Delivery postcode,", "Post To Postcode,"},
                  {"Post To Postal Code,", "Post To Postcode,"},
                  {"Delivery country,", "Post To Country,"},
                  {"Global Postage Reference ID,", "Global Shipping Reference ID,"},
                  {"Click & Collect,", "Click and Collect,"},
                  {"Click & Collect Reference Number,", "Click and Collect Reference #,"},
                  {"eBay collected tax and fees included in total,", "eBay Collected Tax included in total,"}};

// N is deduced from the table, so a row added to a table is applied without a count to keep up.
template <size_t N>
void Apply(CString& text, Change (&changes)[N]) {
    // Each change works on the text left by the changes before it and replaces all places where
    // its words occur.
    for (const auto& change : changes) text.Replace(change[0], change[1]);
}
}  // namespace

// Besides the new header this sets what the file's language means for the rest of the read:
// m_cSeparator for the expected columns and the record reader in ProcessFile, and the comma and
// date flags for CleanOrderValues. It must therefore run before a record is read, which
// ProcessFile sees to by calling it while the working copy is made. The language flags are only
// switched on here, so an English header leaves them as they were.
CString CEbayOrderImport::NormaliseHeader(const CString& header) {
    CString text = header;
    // With the quotes gone a name is directly followed by its comma, which the rows ending in a
    // comma need: "User ID","Buyer City" becomes User ID,Buyer City.
    text.Remove('"');
    Apply(text, kFirst);
    // kFirst has to run before this, since it brings "Included VAT rate," to the spelling that
    // kCollectRate looks for. The file's own rate is renamed first and then eBay's rate gets the
    // free name; in the other order both columns would end as "IgnoreIncluded VAT Rate,".
    if (text.Find("eBay Collect And Remit Tax Rate,") >= 0) Apply(text, kCollectRate);
    Apply(text, kSecond);
    // The test has to precede kGerman, whose first row replaces this very name.
    if (text.Find("Verkaufsprotokollnummer") >= 0) {
        // German files are split at semicolons, which leaves the comma free for amounts such as
        // 12,50.
        m_cSeparator = ';';
        // With these flags CleanOrderValues turns 12,50 into 12.50 and the dots of a date into
        // hyphens.
        m_bDecimalComma = m_bGermanDates = true;
        Apply(text, kGerman);
    }
    if (text.Find("Buyer Province") >= 0) Apply(text, kProvince);
    if (text.Find("Buyer Zip") >= 0) Apply(text, kZip);
    Apply(text, kThird);
    // No table applied before this one changes the French name tested here, so the test still
    // finds it as read.
    if (text.Find("Numéro de la fiche de vente") >= 0) {
        // m_bFrench makes CleanOrderValues take the dots out of dates. The separator is left
        // alone, so a French header changes the reading of amounts and dates but not how lines are
        // split.
        m_bDecimalComma = m_bFrench = true;
        Apply(text, kFrench);
    }
    Apply(text, kLast);
    // Asked last because the name can come from several tables: from "Item ID", "Artikelnummer",
    // "Numéro de l'objet" or "Item number". When it is missing, ProcessFile gives an order's first
    // record an item block even though its item number is empty.
    m_bNoItemNumber = text.Find("Item Number") < 0;
    return text;
}
