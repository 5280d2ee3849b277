// CActinicData: the FROM text with or without the custom-field table and the
// columns bound in the catalog's order for its version.
#include "import/ActinicData.h"

#include "platform/Utf8.h"

namespace {
// Reads order lines, each joined with its order and both contacts, through one recordset whose
// columns depend on m_nVersion and m_bCustomTable. Bound decides which column groups exist, and
// the column count, the resets and the exchange all ask it. Both members must therefore be set
// before the open and stay unchanged while the recordset is open. GetDefaultSQL supplies the
// tables and the count, DoFieldExchange binds the columns, and DecodeTexts is a separate step for
// the texts of a record already fetched.
enum Condition { kAlways, kFrom6, kFrom7, kFrom9, kFrom10, kFrom11, kCustom };

// Entry i is bound to m_custom[i], so m_custom[0] takes C1 and m_custom[49] takes C50. Reordering
// the entries would move values to other custom fields without any error.
const char* const kCustomColumns[50] = {
    "[VN_ZVP_OrderDetail].[C1]",  "[VN_ZVP_OrderDetail].[C2]",  "[VN_ZVP_OrderDetail].[C3]",
    "[VN_ZVP_OrderDetail].[C4]",  "[VN_ZVP_OrderDetail].[C5]",  "[VN_ZVP_OrderDetail].[C6]",
    "[VN_ZVP_OrderDetail].[C7]",  "[VN_ZVP_OrderDetail].[C8]",  "[VN_ZVP_OrderDetail].[C9]",
    "[VN_ZVP_OrderDetail].[C10]", "[VN_ZVP_OrderDetail].[C11]", "[VN_ZVP_OrderDetail].[C12]",
    "[VN_ZVP_OrderDetail].[C13]", "[VN_ZVP_OrderDetail].[C14]", "[VN_ZVP_OrderDetail].[C15]",
    "[VN_ZVP_OrderDetail].[C16]", "[VN_ZVP_OrderDetail].[C17]", "[VN_ZVP_OrderDetail].[C18]",
    "[VN_ZVP_OrderDetail].[C19]", "[VN_ZVP_OrderDetail].[C20]", "[VN_ZVP_OrderDetail].[C21]",
    "[VN_ZVP_OrderDetail].[C22]", "[VN_ZVP_OrderDetail].[C23]", "[VN_ZVP_OrderDetail].[C24]",
    "[VN_ZVP_OrderDetail].[C25]", "[VN_ZVP_OrderDetail].[C26]", "[VN_ZVP_OrderDetail].[C27]",
    "[VN_ZVP_OrderDetail].[C28]", "[VN_ZVP_OrderDetail].[C29]", "[VN_ZVP_OrderDetail].[C30]",
    "[VN_ZVP_OrderDetail].[C31]", "[VN_ZVP_OrderDetail].[C32]", "[VN_ZVP_OrderDetail].[C33]",
    "[VN_ZVP_OrderDetail].[C34]", "[VN_ZVP_OrderDetail].[C35]", "[VN_ZVP_OrderDetail].[C36]",
    "[VN_ZVP_OrderDetail].[C37]", "[VN_ZVP_OrderDetail].[C38]", "[VN_ZVP_OrderDetail].[C39]",
    "[VN_ZVP_OrderDetail].[C40]", "[VN_ZVP_OrderDetail].[C41]", "[VN_ZVP_OrderDetail].[C42]",
    "[VN_ZVP_OrderDetail].[C43]", "[VN_ZVP_OrderDetail].[C44]", "[VN_ZVP_OrderDetail].[C45]",
    "[VN_ZVP_OrderDetail].[C46]", "[VN_ZVP_OrderDetail].[C47]", "[VN_ZVP_OrderDetail].[C48]",
    "[VN_ZVP_OrderDetail].[C49]", "[VN_ZVP_OrderDetail].[C50]"};
// The position gives the meaning in m_invoice: 0 is the name, 8 the postal code, 12 the email
// address.
const char* const kInvoiceColumns[13] = {
    "[Invoice].[Name]",           "[Invoice].[Salutation]",     "[Invoice].[Title]",
    "[Invoice].[Company]",        "[Invoice].[Address Line 1]", "[Invoice].[Address Line 2]",
    "[Invoice].[Address Line 3]", "[Invoice].[Address Line 4]", "[Invoice].[Postal Code]",
    "[Invoice].[Phone Number]",   "[Invoice].[FAX Number]",     "[Invoice].[Address Country]",
    "[Invoice].[Email Address]"};
// Must keep the order of kInvoiceColumns, so that one index means the same field in m_delivery and
// m_invoice.
const char* const kDeliveryColumns[13] = {
    "[Delivery].[Name]",           "[Delivery].[Salutation]",     "[Delivery].[Title]",
    "[Delivery].[Company]",        "[Delivery].[Address Line 1]", "[Delivery].[Address Line 2]",
    "[Delivery].[Address Line 3]", "[Delivery].[Address Line 4]", "[Delivery].[Postal Code]",
    "[Delivery].[Phone Number]",   "[Delivery].[FAX Number]",     "[Delivery].[Address Country]",
    "[Delivery].[Email Address]"};

// Person is joined twice, and the aliases Invoice and Delivery tell the two contacts apart in the
// column names. The joins are inner: an order without lines, or with a contact ID that matches no
// Person row, yields no record. An order with three lines yields three, each repeating the order's
// own columns.
const char kJoin[] =
    "[OrderDetail] INNER JOIN ([Person] AS Delivery INNER JOIN ([Person] AS Invoice INNER JOIN [Order] ON "
    "[Invoice].[ContactID] = [Order].[InvoiceContactID]) ON [Delivery].[ContactID] = [Order].[DeliverContactID]) "
    "ON [OrderDetail].[OrderSequenceNumber] = [Order].[Order Sequence Number]";
}  // namespace

CActinicData::CActinicData(CDatabase* database) : CRecordset(database) {
    // Records can only be read from first to last, without moving back.
    m_nDefaultType = forwardOnly;
    // The exchange only binds: the members of columns not bound are set once, at the open.
    m_bPlainFieldExchange = true;
}

// Version 75 is numerically above 11 but counts as lying between 7 and 9: it has the kFrom6 and
// kFrom7 columns and none of the later ones. The custom columns depend on the table flag alone,
// not on the version.
bool CActinicData::Bound(int condition) const {
    const long v = m_nVersion;
    switch (condition) {
    case kFrom6: return v >= 6;
    case kFrom7: return v >= 7;
    case kFrom9: return v >= 9 && v != 75;
    case kFrom10: return v >= 10 && v != 75;
    case kFrom11: return v >= 11 && v != 75;
    case kCustom: return m_bCustomTable;
    default: return true;
    }
}

// Must equal the number of RFX calls DoFieldExchange makes for the same version and flag, so a
// column added there has to be added here too. Without the custom table, version 5 gives 65,
// versions 7 and 75 give 70, and version 11 gives 77; the custom table adds 50 to each.
int CActinicData::BoundColumnCount() const {
    // The unconditional columns: 22 of the order, 11 of the line, 26 of the two contacts and 6 at
    // the end.
    int count = 65;
    if (Bound(kFrom6)) count += 2;
    if (Bound(kFrom7)) count += 3;
    if (Bound(kFrom9)) count += 4;
    if (Bound(kFrom10)) count += 1;
    if (Bound(kFrom11)) count += 2;
    if (Bound(kCustom)) count += 50;
    return count;
}

CString CActinicData::GetDefaultSQL() {
    // Set here because the count is known only once the version and the table flag are, which is
    // after construction.
    m_nFields = static_cast<UINT>(BoundColumnCount());
    if (!m_bCustomTable) return kJoin;
    // The order join is on the right side of the RIGHT JOIN, so lines of orders without a
    // custom-field row are kept, with nulls in the custom columns. An inner join would drop them.
    return CString("[VN_ZVP_OrderDetail] RIGHT JOIN (") + kJoin +
           ") ON [VN_ZVP_OrderDetail].[VN_OrderSequenceNumber] = [Order].[Order Sequence Number]";
}

// Gives members whose column is absent a fixed value, so readers need not check the version. Bound
// members are not touched.
void CActinicData::ResetUnbound() {
    if (!Bound(kFrom6)) {
        m_nLineType = 0;
        m_bNoOrderLineForMainProduct = FALSE;
    }
    if (!Bound(kFrom7)) {
        // -1 and not 0, so that a catalog without the column can be told from one that stores 0.
        m_nColor = -1;
        m_bComponentsAsSepOrderLines = FALSE;
    }
    if (!Bound(kFrom9)) {
        m_sDeliveryMobile.Empty();
        m_sInvoiceMobile.Empty();
        m_sInvoiceNumber.Empty();
        m_sTaxPoint.Empty();
    }
    if (!Bound(kFrom10)) m_sBarcode.Empty();
    if (!Bound(kCustom))
        for (CString& c : m_custom) c.Empty();
    if (!Bound(kFrom11)) {
        m_nCustomMessageStatusID = 0;
        m_sTrackingCode.Empty();
    }
}

void CActinicData::DoFieldExchange(CFieldExchange* fx) {
    ResetUnbound();
    // Needed before the first RFX call: it marks the calls that follow as columns of the result.
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(fx, "[Order Sequence Number]", m_nOrderSequenceNumber);
    RFX_Text(fx, "[Order Number]", m_sOrderNumber, 1000);
    RFX_Text(fx, "[Order].[Currency]", m_sCurrency, 1000);
    RFX_Text(fx, "[How Find Site]", m_sHowFindSite, 1000);
    RFX_Text(fx, "[Reason For Purchase]", m_sReasonForPurchase, 1000);
    RFX_Text(fx, "[sUserDefinedGeneral]", m_sUserDefinedGeneral, 1000);
    RFX_Double(fx, "[Total Cost]", m_dTotalCost);
    RFX_Double(fx, "[Shipping Total Cost]", m_dShippingTotalCost);
    RFX_Double(fx, "[Shipping Tax Cost 1]", m_dShippingTaxCost1);
    RFX_Text(fx, "[sUserDefinedShipping]", m_sUserDefinedShipping, 1000);
    RFX_Double(fx, "[Tax Total Cost 1]", m_dTaxTotalCost1);
    RFX_Double(fx, "[Order Total Cost]", m_dOrderTotalCost);
    RFX_Text(fx, "[Date Ordered]", m_sDateOrdered, 1000);
    RFX_Text(fx, "[Date Received]", m_sDateReceived, 1000);
    RFX_Text(fx, "[PO Number]", m_sPONumber, 1000);
    RFX_Text(fx, "[Date Order Finished]", m_sDateOrderFinished, 1000);
    RFX_Text(fx, "[sShippingDescription]", m_sShippingDescription, 1000);
    RFX_Long(fx, "[nPaymentStatus]", m_nPaymentStatus);
    RFX_Long(fx, "[Payment Option]", m_nPaymentOption);
    RFX_Double(fx, "[dHandlingCost]", m_dHandlingCost);
    RFX_Double(fx, "[dHandlingTax1]", m_dHandlingTax1);
    RFX_Text(fx, "[sTax1ExemptionData]", m_sTax1ExemptionData, 1000);
    if (Bound(kFrom6)) {
        RFX_Int(fx, "[nLineType]", m_nLineType);
        RFX_Bool(fx, "[bNoOrderLineForMainProduct]", m_bNoOrderLineForMainProduct);
    }
    // Only two of the three kFrom7 columns are bound here; the third has its place further down,
    // after the tax data.
    if (Bound(kFrom7)) {
        RFX_Long(fx, "[nColor]", m_nColor);
        // The journal and the report description get a far higher length limit than the other
        // texts, 20000 against 1000 or less.
        RFX_Text(fx, "[sJournal]", m_sJournal, 20000);
    }
    RFX_Text(fx, "[ProductReference]", m_sProductReference, 1000);
    RFX_Long(fx, "[QuantityOrdered]", m_nQuantityOrdered);
    RFX_Double(fx, "[Price]", m_dPrice);
    RFX_Double(fx, "[TotalCost]", m_dLineTotalCost);
    RFX_Text(fx, "[InformationInput]", m_sInformationInput, 1000);
    RFX_Text(fx, "[DateInput]", m_sDateInput, 255);
    RFX_Long(fx, "[QuantityShipped]", m_nQuantityShipped);
    RFX_Double(fx, "[Tax 1]", m_dTax1);
    RFX_Text(fx, "[sProductDescription]", m_sProductDescription, 1000);
    RFX_Text(fx, "[sReportDescription]", m_sReportDescription, 20000);
    RFX_Double(fx, "[dTax1Rate]", m_dTax1Rate);
    for (int i = 0; i < 13; ++i) RFX_Text(fx, kInvoiceColumns[i], m_invoice[i], 255);
    for (int i = 0; i < 13; ++i) RFX_Text(fx, kDeliveryColumns[i], m_delivery[i], 255);
    if (Bound(kFrom9)) {
        RFX_Text(fx, "[Delivery].[sMobileNumber]", m_sDeliveryMobile, 255);
        RFX_Text(fx, "[Invoice].[sMobileNumber]", m_sInvoiceMobile, 255);
        RFX_Text(fx, "[sInvoiceNumber]", m_sInvoiceNumber, 30);
        RFX_Text(fx, "[sTaxPoint]", m_sTaxPoint, 16);
    }
    if (Bound(kFrom10)) RFX_Text(fx, "[sBarcode]", m_sBarcode, 255);
    // The same flag adds the table to the FROM text; binding these columns without it would name a
    // table the query does not contain.
    if (Bound(kCustom))
        for (int i = 0; i < 50; ++i) RFX_Text(fx, kCustomColumns[i], m_custom[i], 255);
    RFX_Text(fx, "[OrderDetail].[sTax1OpaqueData]", m_sTax1OpaqueData, 255);
    if (Bound(kFrom7)) RFX_Bool(fx, "[bComponentsAsSepOrderLines]", m_bComponentsAsSepOrderLines);
    RFX_Bool(fx, "[bIsComponent]", m_bIsComponent);
    RFX_Text(fx, "[Delivery].[sUserDefined]", m_sDeliveryUserDefined, 255);
    RFX_Long(fx, "[QuantityCancelled]", m_nQuantityCancelled);
    RFX_Double(fx, "[Discount Cost]", m_dDiscountCost);
    RFX_Text(fx, "[Invoice].[sUserDefined]", m_sInvoiceUserDefined, 255);
    if (Bound(kFrom11)) {
        RFX_Long(fx, "[nCustomMessageStatusID]", m_nCustomMessageStatusID);
        RFX_Text(fx, "[sTrackingCode]", m_sTrackingCode, 255);
    }
}

// Brings texts that are not valid UTF-8 through the ANSI decoder and leaves the others alone. A
// lone byte E9 is not valid UTF-8 and gets decoded, whereas the pair C3 A9 is valid and stays.
// Plain ASCII always passes the test, so it is never changed.
void CActinicData::DecodeTexts() {
    auto decode = [](CString& text) {
        if (!text.IsEmpty() && !IsValidUtf8(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength()))))
            text = DecodeAnsiText(text.GetString()).c_str();
    };
    // The date texts, the tax point and the opaque tax data are not in this list and keep the
    // bytes they were read with.
    for (CString* t : {&m_sOrderNumber,
                       &m_sCurrency,
                       &m_sHowFindSite,
                       &m_sReasonForPurchase,
                       &m_sUserDefinedGeneral,
                       &m_sUserDefinedShipping,
                       &m_sPONumber,
                       &m_sShippingDescription,
                       &m_sTax1ExemptionData,
                       &m_sJournal,
                       &m_sProductReference,
                       &m_sInformationInput,
                       &m_sProductDescription,
                       &m_sReportDescription,
                       &m_sDeliveryMobile,
                       &m_sInvoiceMobile,
                       &m_sInvoiceNumber,
                       &m_sBarcode,
                       &m_sDeliveryUserDefined,
                       &m_sInvoiceUserDefined,
                       &m_sTrackingCode})
        decode(*t);
    for (CString& t : m_invoice) decode(t);
    for (CString& t : m_delivery) decode(t);
    // Without the custom table these are empty, and decode skips empty texts.
    for (CString& t : m_custom) decode(t);
}
