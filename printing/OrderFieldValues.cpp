// LoadOrderFieldValues: the document join of one order turned into text members.
#include "printing/OrderFieldValues.h"

#include <algorithm>
#include <array>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/ProgramProfile.h"
#include "core/TemplateTextShapers.h"
#include "database/FieldValueFormat.h"
#include "database/FieldValueTexts.h"
#include "database/recordsets/SubstDataRecordset.h"

namespace {

// Loads one order with its lines and turns the columns into the display texts that document tokens
// and print conditions use. LoadOrderFieldValues runs the query, lets FillOrderMembers read the
// order from the first row, builds both address blocks from those members, and then has AppendLine
// add one line per row. The currency set in the first step formats the amounts of the lines, so
// that order has to stay. GetConditionValues later lays the finished record out by position for
// the condition tests.
CString Money(double value, const CString& currency) { return FormatPrice(value, currency); }

CString Number(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

CString DisplayDate(const CString& stored) { return FormatDateForDisplay(stored, 1); }

// Skipping empty parts closes the address up, with no blank line in the middle.
void AddIfNotEmpty(CStringArray& lines, const CString& line) {
    if (!line.IsEmpty()) lines.Add(line);
}

// Reads the current row and does not move the recordset, so the caller can still read the same row
// as the first order line.
void FillOrderMembers(CSubstData& rs, COrderRecord& r, const CViewFieldList& viewFields, bool withTax, long view) {
    const CSubstDataCustomer& inv = rs.m_Invoice;
    const CSubstDataCustomer& del = rs.m_Delivery;
    // Matched by position with the columns in the lambda below, as is delMembers. The order
    // differs from that of the address block, with the company last, so a new entry must take the
    // same place in all the lists.
    CString* invMembers[] = {&r.INV_CUST_NAME, &r.INV_TEL_NUM,   &r.INV_FAX_NUM,   &r.INV_EMAIL,  &r.INV_ADD_LINE1,
                             &r.INV_ADD_LINE2, &r.INV_ADD_LINE3, &r.INV_ADD_LINE4, &r.INV_COUNTY, &r.INV_POSTCODE,
                             &r.INV_COUNTRY,   &r.INV_BUYER_ID,  &r.INV_CODE,      &r.INV_COMPANY};
    CString* delMembers[] = {&r.DEL_CUST_NAME, &r.DEL_TEL_NUM,   &r.DEL_FAX_NUM,   &r.DEL_EMAIL,  &r.DEL_ADD_LINE1,
                             &r.DEL_ADD_LINE2, &r.DEL_ADD_LINE3, &r.DEL_ADD_LINE4, &r.DEL_COUNTY, &r.DEL_POSTCODE,
                             &r.DEL_COUNTRY,   &r.DEL_BUYER_ID,  &r.DEL_CODE,      &r.DEL_COMPANY};
    auto columns = [](const CSubstDataCustomer& c) {
        // Holds pointers into the recordset's customers, not copies. With fewer than 14 entries
        // the rest would be null and the copy loop would dereference them.
        return std::array<const CString*, 14>{
            &c.m_sName,     &c.m_sTel,    &c.m_sFax,      &c.m_sEmail,   &c.m_sAddress1, &c.m_sAddress2, &c.m_sAddress3,
            &c.m_sAddress4, &c.m_sCounty, &c.m_sPostCode, &c.m_sCountry, &c.m_sBuyerID,  &c.m_sCode,     &c.m_sCompany};
    };
    auto invColumns = columns(inv), delColumns = columns(del);
    for (size_t i = 0; i < 14; ++i) {
        *invMembers[i] = *invColumns[i];
        *delMembers[i] = *delColumns[i];
    }
    // The automation takes the custom values as stored and no fixed values: it looks up no view field.
    const bool views = GetProgramProfile() != ProgramProfile::Automation;
    for (int n = 0; n < 50; ++n) {
        // A stored value wins; an empty one falls back on the default of view field 119 + n, so
        // the 50 values use fields 119 to 168.
        r.CUSTOM_ENTERED[n] = rs.m_C[n];
        if (views && r.CUSTOM_ENTERED[n].IsEmpty())
            r.CUSTOM_ENTERED[n] = GetViewFieldDefault(viewFields, 119 + n, view);
    }
    // Fixed values are not stored with the order: they come from view fields 68 to 117 alone.
    for (int n = 0; n < 50; ++n) r.CUSTOM_FIXED[n] = views ? GetViewFieldDefault(viewFields, 68 + n, view) : CString();
    r.SALES_SOURCE = rs.m_sSalesSource;
    r.SALES_NAME = rs.m_sSalesName;
    r.ORD_NUM = rs.m_sSalesNum;
    r.CURRENCY = rs.m_sCurrency;
    // A reference to the member filled just above, so the currency must be assigned before the
    // first amount is formatted.
    const CString& cur = r.CURRENCY;
    // Stored amounts are net. A subtotal of 100 with 20 tax shows 120 when prices include tax,
    // else 100; postage and insurance follow the same rule.
    r.ORD_SUB_TOTAL = Money(rs.m_dSubTotal + (withTax ? rs.m_dSubTotalTax : 0), cur);
    r.ORD_SUB_TOTAL_TAX = Money(rs.m_dSubTotalTax, cur);
    r.ORD_PNP = Money(rs.m_dTotalPnP + (withTax ? rs.m_dTotalPnPTax : 0), cur);
    r.ORD_PNP_TAX = Money(rs.m_dTotalPnPTax, cur);
    r.ORD_INSURANCE = Money(rs.m_dInsurance + (withTax ? rs.m_dInsuranceTax : 0), cur);
    r.ORD_FEES = Money(rs.m_nFees, cur);
    r.ORD_INSURANCE_TAX = Money(rs.m_dInsuranceTax, cur);
    // The sum of the three tax parts, whether or not prices are shown with tax.
    r.ORD_TOTAL_TAX = Money(rs.m_dInsuranceTax + rs.m_dTotalPnPTax + rs.m_dSubTotalTax, cur);
    // Taken as stored, not added up from the parts above.
    r.ORD_GRAND_TOTAL = Money(rs.m_dGrandTotal, cur);
    r.ORD_TOTAL_PAID = Money(rs.m_dTotalPaid, cur);
    // The net counterpart of the total tax: the same three parts without their tax, and without
    // the fees.
    r.ORD_TOTAL_NO_TAX = Money(rs.m_dInsurance + rs.m_dTotalPnP + rs.m_dSubTotal, cur);
    r.PAYMENT_METHOD = rs.m_sPaymentMethod;
    r.PAYMENT_STATUS = GetPaymentStatusText(Number(rs.m_nPaymentStatus), TRUE);
    r.ORD_DATE = DisplayDate(rs.m_sOrderDate);
    r.CHECKOUT_DATE = DisplayDate(rs.m_sCheckoutDate);
    r.PAY_DATE = DisplayDate(rs.m_sPaymentDate);
    r.DISPATCH_DATE = DisplayDate(rs.m_sDispatchDate);
    r.IMPORT_DATE = DisplayDate(rs.m_sImportDate);
    r.INV_DATE = DisplayDate(rs.m_sInvoiceDate);
    r.INVOICE_NUM = rs.m_sInvoiceNumber;
    r.FEEDBACK_LEFT = rs.m_sFeedbackLeft;
    r.FEEDBACK_RECEIVED = rs.m_sFeedbackReceived;
    r.NOTES = rs.m_mNotes;
    r.LISTED_ON = rs.m_sListedOn;
    r.POSTAL_SERVICE = rs.m_sPostalService;
    r.ORD_TRANS_ID = rs.m_sTransactionID;
    r.ORDER_ID = rs.m_sOrderID;
    r.DELIVERY_INSTRUCTIONS = rs.m_sShippingInstructions;
    r.VAT_NUMBER = rs.m_sOrderVATNumber;
    r.INVOICE_VAT_NUMBER = inv.m_sVATNumber;
    r.DELIVERY_VAT_NUMBER = del.m_sVATNumber;
    r.PAYPAL_ID = rs.m_sPaypalID;
    r.PO_NUMBER = rs.m_sPurchaseOrderNum;
    // Weight keeps four decimals, the measures below two.
    r.TOTAL_WEIGHT = FormatValue(rs.m_dOrderWeight, "%.04f");
    r.TOTAL_WIDTH = FormatValue(rs.m_dWidth, "%.02f");
    r.TOTAL_HEIGHT = FormatValue(rs.m_dHeight, "%.02f");
    r.TOTAL_DEPTH = FormatValue(rs.m_dDepth, "%.02f");
    r.COURIER = rs.m_sCourier;
    r.TRACKING_ID = rs.m_sTrackingID;
    r.TRACKING_INFO = rs.m_sTrackingInfo;
    r.COURIER_SENT_WITH = rs.m_sCourierAct;
    r.COURIER_LABEL_ID = rs.m_sTrackingIDAct;
    r.COURIER_SERVICE = rs.m_sTrackingInfoAct;
    r.LabelFileName = rs.m_sTrackingImage;
    r.TOTAL_ORDER_QTY = Number(rs.m_nTotalItems);
    r.TOTAL_ORDER_LINES = Number(rs.m_nTotalLines);
    r.ORD_ID = Number(rs.m_nOrderSeq);
}

// Adds exactly one entry to each line array per call, so index n means the same line in all of
// them. A new line field must be added here unconditionally, or later lines shift against each
// other.
void AppendLine(CSubstData& rs, COrderRecord& r, bool withTax) {
    const CString& cur = r.CURRENCY;
    r.ITEM_TITLE.Add(rs.m_sItemTitle);
    r.ITEM_ID.Add(rs.m_sItemID);
    r.ITEM_SKU.Add(rs.m_sSKU);
    r.ITEM_ORIG_SKU.Add(rs.m_sOrigSKU);
    r.ITEM_HARMON_CODE.Add(rs.m_sHarmonCode);
    r.ProductIds.Add(static_cast<UINT>(rs.m_nProductSeq));
    r.LINE_TYPE.Add(Number(rs.m_nLineType));
    r.ITEM_QTY.Add(Number(rs.m_nQty));
    // An original quantity of 0 counts as not recorded and shows the present quantity instead.
    r.ITEM_ORIG_QTY.Add(Number(rs.m_nOrigQty == 0 ? rs.m_nQty : rs.m_nOrigQty));
    // The stored tax is for the whole line: 6 on a quantity of 3 gives 2 per unit. A quantity
    // below 1 divides by 1, which avoids a division by zero.
    double unitTax = rs.m_dTax / (rs.m_nQty < 1 ? 1 : rs.m_nQty);
    r.ITEM_PRICE.Add(Money(rs.m_dPrice + (withTax ? unitTax : 0), cur));
    // The doubled percent sign prints one, so 20 becomes "20.00%".
    r.ITEM_VAT_RATE.Add(FormatValue(rs.m_dVAT, "%0.2f%%"));
    r.ITEM_TAX.Add(Money(rs.m_dTax, cur));
    // Here the whole line's tax is added, as opposed to the unit tax in the price above.
    r.ITEM_TOTAL.Add(Money(rs.m_dTotal + (withTax ? rs.m_dTax : 0), cur));
    r.ITEM_WEIGHT.Add(FormatValue(rs.m_dLineWeight, "%0.4f"));
    r.ITEM_SHIPPED_QTY.Add(Number(rs.m_nShipped));
    r.ItemSupplier1.Add(rs.m_sSupplier);
    r.ItemSupplier2.Add(rs.m_sSupplier2);
    r.ItemSupplier3.Add(rs.m_sSupplier3);
    r.ORD_ITEM_ID.Add(Number(rs.m_nOrderLineSeq));
    for (int n = 0; n < 5; ++n) r.ITEM_FIELD[n].Add(rs.m_sItemField[n]);
    r.ITEM_MESSAGE.Add(rs.m_sMessage);
}

}  // namespace

// Appends to the lines and does not clear them, so the caller passes an empty array for a new
// block.
void BuildAddressBlock(CStringArray& lines, const CString& name, const CString& company, const CString& line1,
                       const CString& line2, const CString& line3, const CString& line4, const CString& county,
                       const CString& postcode, const CString& country, long countryLineMode, bool euAddressFormat) {
    AddIfNotEmpty(lines, name);
    AddIfNotEmpty(lines, company);
    AddIfNotEmpty(lines, line1);
    AddIfNotEmpty(lines, line2);
    // The listed countries keep one part per line even when the EU format is asked for; without
    // that format all countries do.
    if (MatchesCountryList(country, "KINGDOM#UK#BRITAIN#USA#CANADA#UNITED STATES#") || !euAddressFormat) {
        AddIfNotEmpty(lines, line3);
        // A fourth line that repeats the third is printed once.
        if (line4 != line3) AddIfNotEmpty(lines, line4);
        AddIfNotEmpty(lines, county);
        AddIfNotEmpty(lines, postcode);
        CString c = country;
        c.MakeUpper();
        c.Trim();
        // Mode 0 always prints the country. Any other mode drops names containing "KING", such as
        // "United Kingdom"; mode 2 drops "UK" and "GB" as well, which mode 1 still prints. The
        // test uses a trimmed upper-case copy, while the line shows the stored spelling.
        bool leaveOut =
            countryLineMode != 0 &&
            ((countryLineMode == 2 && c.GetLength() == 2 && (c == "UK" || c == "GB")) || c.Find("KING") >= 0);
        if (!leaveOut) AddIfNotEmpty(lines, country);
    } else {
        AddIfNotEmpty(lines, JoinWithSpaces(postcode, line3, line4, county));
        AddIfNotEmpty(lines, country);
    }
}

// The result does not say whether the order was found: it is true only when the invoice e-mail is
// not blank after trimming. An order without an e-mail gives false with the record filled.
bool LoadOrderFieldValues(long orderSeq, COrderRecord& record, long countryLineMode, const CString& extraCondition,
                          const CViewFieldList& viewFields, bool pricesIncludeTax, bool euAddressFormat,
                          long currentView, const CString& templatePath, bool joinProducts, CDatabase* database,
                          const CDBParams& extraParams, bool keepMissingCustomers) {
    g_nErrorCode = -1341;
    int slash = templatePath.ReverseFind('\\');
    // With neither kind of slash both searches give -1, and the whole path is the name.
    // "C:\t\Inv.htm" becomes "inv.htm" once lowered.
    slash = std::max(slash, templatePath.ReverseFind('/'));
    record.TemplateFileName = templatePath.Mid(slash + 1);
    record.TemplateFileName.MakeLower();
    try {
        CSubstData rs(database);
        // The order number is bound; the extra condition is the caller's own SQL with its own values.
        rs.m_strFilter = "[TOrder].[nOrderSeq] = ? " + extraCondition;
        // The order number belongs to the first "?" of the filter, so it must stand ahead of the
        // values for the extra condition.
        rs.m_params = {CDBValue::FromLong(orderSeq)};
        rs.m_params.insert(rs.m_params.end(), extraParams.begin(), extraParams.end());
        // Sets the order of the lines in all line arrays, and so in the document.
        rs.m_strSort = "TOrderLine.nOrderLineSeq";
        // An extra condition that mentions TProduct needs the product columns even if the caller
        // did not ask for them.
        rs.m_bProductColumns = joinProducts || rs.m_strFilter.Find("TProduct") >= 0;
        rs.m_bKeepMissingCustomers = keepMissingCustomers;
        rs.Open();
        // No row leaves the record as it came in, apart from the template name set above.
        if (rs.IsEOF()) {
            rs.Close();
            return false;
        }
        FillOrderMembers(rs, record, viewFields, pricesIncludeTax, currentView);
        // Both flags can be set only when missing customers are kept; Build uses them to report
        // customer tokens that have no customer behind them.
        record.InvoiceCustomerMissing = keepMissingCustomers && rs.m_nInvoiceCustSeq <= 0;
        record.DeliveryCustomerMissing = keepMissingCustomers && rs.m_nDeliveryCustSeq <= 0;
        // Works from the members FillOrderMembers has just set, so it cannot come before that
        // call.
        BuildAddressBlock(record.InvoiceAddressLines, record.INV_CUST_NAME, record.INV_COMPANY, record.INV_ADD_LINE1,
                          record.INV_ADD_LINE2, record.INV_ADD_LINE3, record.INV_ADD_LINE4, record.INV_COUNTY,
                          record.INV_POSTCODE, record.INV_COUNTRY, countryLineMode, euAddressFormat);
        BuildAddressBlock(record.DeliveryAddressLines, record.DEL_CUST_NAME, record.DEL_COMPANY, record.DEL_ADD_LINE1,
                          record.DEL_ADD_LINE2, record.DEL_ADD_LINE3, record.DEL_ADD_LINE4, record.DEL_COUNTY,
                          record.DEL_POSTCODE, record.DEL_COUNTRY, countryLineMode, euAddressFormat);
        for (; !rs.IsEOF(); rs.MoveNext()) AppendLine(rs, record, pricesIncludeTax);
        rs.Close();
    } catch (...) {
        // Members loaded before the error stay in the record, and the result still depends on the
        // e-mail alone.
        ReportCurrentException();
    }
    // The trimmed address stays in the record, so documents show it without surrounding spaces.
    record.INV_EMAIL.Trim();
    return !record.INV_EMAIL.IsEmpty();
}

// Copies the texts into numbered slots, so the result does not depend on the record afterwards. A
// slot number is the identity of a condition field.
CConditionValues GetConditionValues(const COrderRecord& r) {
    CConditionValues c;
    // The position is the slot number. DEL_COUNTRY stands at 1 and 5 and LISTED_ON at 6 and 52;
    // removing a repeat would shift all slots behind it.
    const CString* fixed[] = {
        &r.POSTAL_SERVICE,    &r.DEL_COUNTRY,     &r.INV_COUNTRY,    &r.PAYMENT_METHOD, &r.DELIVERY_INSTRUCTIONS,
        &r.DEL_COUNTRY,       &r.LISTED_ON,       &r.INV_CUST_NAME,  &r.INV_COMPANY,    &r.INV_TEL_NUM,
        &r.INV_FAX_NUM,       &r.INV_EMAIL,       &r.INV_ADD_LINE1,  &r.INV_ADD_LINE2,  &r.INV_ADD_LINE3,
        &r.INV_ADD_LINE4,     &r.INV_COUNTY,      &r.INV_POSTCODE,   &r.INV_BUYER_ID,   &r.DEL_CUST_NAME,
        &r.DEL_COMPANY,       &r.DEL_TEL_NUM,     &r.DEL_FAX_NUM,    &r.DEL_EMAIL,      &r.DEL_ADD_LINE1,
        &r.DEL_ADD_LINE2,     &r.DEL_ADD_LINE3,   &r.DEL_ADD_LINE4,  &r.DEL_COUNTY,     &r.DEL_POSTCODE,
        &r.DEL_BUYER_ID,      &r.SALES_SOURCE,    &r.SALES_NAME,     &r.ORD_NUM,        &r.ORD_SUB_TOTAL,
        &r.ORD_SUB_TOTAL_TAX, &r.ORD_PNP,         &r.ORD_PNP_TAX,    &r.ORD_INSURANCE,  &r.ORD_INSURANCE_TAX,
        &r.ORD_TOTAL_TAX,     &r.ORD_GRAND_TOTAL, &r.ORD_DATE,       &r.CHECKOUT_DATE,  &r.PAY_DATE,
        &r.DISPATCH_DATE,     &r.INV_DATE,        &r.PAYMENT_STATUS, &r.INVOICE_NUM,    &r.FEEDBACK_LEFT,
        &r.FEEDBACK_RECEIVED, &r.NOTES,           &r.LISTED_ON,      &r.ORD_TRANS_ID,   &r.ORDER_ID,
        &r.CURRENCY,          &r.VAT_NUMBER,      &r.PAYPAL_ID,      &r.PO_NUMBER,      &r.TOTAL_WEIGHT};
    // Catches an entry added or lost, but not two that changed places.
    static_assert(sizeof(fixed) / sizeof(fixed[0]) == 60);
    for (int i = 0; i < 60; ++i) c.values[i] = *fixed[i];
    // The entered custom values follow directly, in slots 60 to 109.
    for (int n = 0; n < 50; ++n) c.values[60 + n] = r.CUSTOM_ENTERED[n];
    c.values[kTemplateNameCondition] = r.TemplateFileName;
    return c;
}
