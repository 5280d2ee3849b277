// The order-level tokens of order documents: customers, address blocks,
// custom values, the order's numbers, dates, payment, courier and totals.
#include "printing/OrderDocumentTokens.h"

#include "core/LabelImagePaths.h"
#include "core/TemplateTextShapers.h"
#include "core/TextHelpers.h"
#include "database/EmbeddedExpressions.h"
#include "printing/OrderDocumentParts.h"
#include "printing/OrderRecord.h"

namespace {

// Maps token names to members of the order record by tables, and replaces them in the text table
// by table. FillOrderLevelTokens runs the customers, the address blocks, the custom values, the
// order table, the courier label images and the totals, in that order. Plain values go through
// Put, which escapes them for HTML; address blocks are escaped while they are joined and go in
// directly.
struct OrderToken {
    const char* token;
    CString COrderRecord::*member;
};

using R = COrderRecord;

// A new customer token needs just an entry here, as the fill loop walks the table. The member must
// not be null: only the loop over kOrder tests for that.
const OrderToken kCustomers[] = {
    {"[%INV_CUST_NAME%]", &R::INV_CUST_NAME}, {"[%INV_COMPANY%]", &R::INV_COMPANY},
    {"[%INV_TEL_NUM%]", &R::INV_TEL_NUM},     {"[%INV_FAX_NUM%]", &R::INV_FAX_NUM},
    {"[%INV_EMAIL%]", &R::INV_EMAIL},         {"[%INV_ADD_LINE1%]", &R::INV_ADD_LINE1},
    {"[%INV_ADD_LINE2%]", &R::INV_ADD_LINE2}, {"[%INV_ADD_LINE3%]", &R::INV_ADD_LINE3},
    {"[%INV_ADD_LINE4%]", &R::INV_ADD_LINE4}, {"[%INV_COUNTY%]", &R::INV_COUNTY},
    {"[%INV_POSTCODE%]", &R::INV_POSTCODE},   {"[%INV_COUNTRY%]", &R::INV_COUNTRY},
    {"[%INV_BUYER_ID%]", &R::INV_BUYER_ID},   {"[%INV_CODE%]", &R::INV_CODE},
    {"[%DEL_CUST_NAME%]", &R::DEL_CUST_NAME}, {"[%DEL_COMPANY%]", &R::DEL_COMPANY},
    {"[%DEL_TEL_NUM%]", &R::DEL_TEL_NUM},     {"[%DEL_FAX_NUM%]", &R::DEL_FAX_NUM},
    {"[%DEL_EMAIL%]", &R::DEL_EMAIL},         {"[%DEL_ADD_LINE1%]", &R::DEL_ADD_LINE1},
    {"[%DEL_ADD_LINE2%]", &R::DEL_ADD_LINE2}, {"[%DEL_ADD_LINE3%]", &R::DEL_ADD_LINE3},
    {"[%DEL_ADD_LINE4%]", &R::DEL_ADD_LINE4}, {"[%DEL_COUNTY%]", &R::DEL_COUNTY},
    {"[%DEL_POSTCODE%]", &R::DEL_POSTCODE},   {"[%DEL_COUNTRY%]", &R::DEL_COUNTRY},
    {"[%DEL_BUYER_ID%]", &R::DEL_BUYER_ID},   {"[%DEL_CODE%]", &R::DEL_CODE},
};

// The order tokens between the order number and the courier label images;
// a null member stands for a formatted number.
const OrderToken kOrder[] = {
    {"[%SALES_SOURCE%]", &R::SALES_SOURCE},
    {"[%SALES_NAME%]", &R::SALES_NAME},
    {"[%ORD_NUM%]", &R::ORD_NUM},
    {"[%ORD_NUM_FORMATTED%]", nullptr},
    {"[%ORD_TRANS_ID%]", &R::ORD_TRANS_ID},
    {"[%ORDER_ID%]", &R::ORDER_ID},
    {"[%INVOICE_NUM%]", &R::INVOICE_NUM},
    {"[%INVOICE_NUM_FORMATTED%]", nullptr},
    {"[%CHECKOUT_DATE%]", &R::CHECKOUT_DATE},
    {"[%ORD_DATE%]", &R::ORD_DATE},
    {"[%INV_DATE%]", &R::INV_DATE},
    {"[%PAY_DATE%]", &R::PAY_DATE},
    {"[%DISPATCH_DATE%]", &R::DISPATCH_DATE},
    {"[%IMPORT_DATE%]", &R::IMPORT_DATE},
    {"[%LISTED_ON%]", &R::LISTED_ON},
    {"[%PAYMENT_METHOD%]", &R::PAYMENT_METHOD},
    {"[%PAYMENT_STATUS%]", &R::PAYMENT_STATUS},
    {"[%PAYPAL_ID%]", &R::PAYPAL_ID},
    {"[%VAT_NUMBER%]", &R::VAT_NUMBER},
    {"[%INVOICE_VAT_NUMBER%]", &R::INVOICE_VAT_NUMBER},
    {"[%DELIVERY_VAT_NUMBER%]", &R::DELIVERY_VAT_NUMBER},
    {"[%CURRENCY%]", &R::CURRENCY},
    {"[%PO_NUMBER%]", &R::PO_NUMBER},
    {"[%TOTAL_WEIGHT%]", &R::TOTAL_WEIGHT},
    {"[%TOTAL_WIDTH%]", &R::TOTAL_WIDTH},
    {"[%TOTAL_HEIGHT%]", &R::TOTAL_HEIGHT},
    {"[%TOTAL_DEPTH%]", &R::TOTAL_DEPTH},
    {"[%POSTAL_SERVICE%]", &R::POSTAL_SERVICE},
    {"[%DELIVERY_INSTRUCTIONS%]", &R::DELIVERY_INSTRUCTIONS},
    {"[%ORD_ID%]", &R::ORD_ID},
    {"[%COURIER%]", &R::COURIER},
    {"[%TRACKING_ID%]", &R::TRACKING_ID},
    {"[%TRACKING_INFO%]", &R::TRACKING_INFO},
    {"[%COURIER_SENT_WITH%]", &R::COURIER_SENT_WITH},
    {"[%COURIER_LABEL_ID%]", &R::COURIER_LABEL_ID},
};

// Walked last, after the courier label images. As with the customers, a null member is not allowed
// here.
const OrderToken kTotals[] = {
    {"[%COURIER_SERVICE%]", &R::COURIER_SERVICE},
    {"[%TOTAL_ORDER_QTY%]", &R::TOTAL_ORDER_QTY},
    {"[%TOTAL_ORDER_LINES%]", &R::TOTAL_ORDER_LINES},
    {"[%FEEDBACK_LEFT%]", &R::FEEDBACK_LEFT},
    {"[%FEEDBACK_RECEIVED%]", &R::FEEDBACK_RECEIVED},
    {"[%NOTES%]", &R::NOTES},
    {"[%ORD_SUB_TOTAL%]", &R::ORD_SUB_TOTAL},
    {"[%ORD_SUB_TOTAL_TAX%]", &R::ORD_SUB_TOTAL_TAX},
    {"[%ORD_PNP%]", &R::ORD_PNP},
    {"[%ORD_PNP_TAX%]", &R::ORD_PNP_TAX},
    {"[%ORD_INSURANCE%]", &R::ORD_INSURANCE},
    {"[%ORD_INSURANCE_TAX%]", &R::ORD_INSURANCE_TAX},
    {"[%ORD_FEES%]", &R::ORD_FEES},
    {"[%ORD_TOTAL_TAX%]", &R::ORD_TOTAL_TAX},
    {"[%ORD_TOTAL_NO_TAX%]", &R::ORD_TOTAL_NO_TAX},
    {"[%ORD_GRAND_TOTAL%]", &R::ORD_GRAND_TOTAL},
    {"[%ORD_TOTAL_PAID%]", &R::ORD_TOTAL_PAID},
};

// The one way for a plain value into the text; escaping it beforehand as well would show entities
// to the reader.
void Put(CString& text, const char* token, const CString& value, bool html) {
    ReplaceTemplateToken(text, token, DocumentValue(value, html));
}

void PutAddressBlock(CString& text, const char* token, const CStringArray& lines, bool html, long fillMode,
                     int wrapWidth) {
    // Saves the joining when the template does not use the block.
    if (text.Find(token) < 0) return;
    CString block = JoinAddressLines(lines, wrapWidth, html);
    // Three address lines get five more breaks, which makes 8 lines and keeps what follows at a
    // fixed height. The count is of address lines before wrapping. Above mode 4 the block keeps
    // its natural length.
    if (fillMode <= 4)
        for (int n = static_cast<int>(lines.GetSize()); n < 8; ++n) block += html ? "<br>" : "\r\n";
    // Bypasses Put, since the pieces are escaped already and a second pass would turn the "<br>"
    // joins into visible text.
    ReplaceTemplateToken(text, token, block);
}

}  // namespace

void FillOrderLevelTokens(CString& text, const COrderRecord& r, bool html, long addressFillMode, int wrapWidth) {
    for (const OrderToken& t : kCustomers) Put(text, t.token, r.*t.member, html);
    PutAddressBlock(text, "[%INV_ADD%]", r.InvoiceAddressLines, html, addressFillMode, wrapWidth);
    PutAddressBlock(text, "[%DEL_ADD%]", r.DeliveryAddressLines, html, addressFillMode, wrapWidth);
    // Goes in as raw markup, in plain text documents too.
    text.Replace("[%HORZ_LINE%]", "<hr>");
    CString token;
    // One search for the common prefix spares 50 formatted tokens when the template uses none of
    // them.
    if (text.Find("[%CUSTOM_ENTERED") >= 0)
        for (int n = 0; n < 50; ++n) {
            // Tokens count from 1 and the array from 0, so index 0 fills "[%CUSTOM_ENTERED1%]".
            // The doubled percent signs print as single ones, and the closing "%]" keeps number 1
            // from matching number 10.
            token.Format("[%%CUSTOM_ENTERED%d%%]", n + 1);
            Put(text, token, r.CUSTOM_ENTERED[n], html);
        }
    if (text.Find("[%CUSTOM_FIXED") >= 0)
        for (int n = 0; n < 50; ++n) {
            token.Format("[%%CUSTOM_FIXED%d%%]", n + 1);
            Put(text, token, r.CUSTOM_FIXED[n], html);
        }
    for (const OrderToken& t : kOrder) {
        // A null member marks a number shown in groups of four; the word INVOICE in the token
        // picks the invoice number, otherwise the order number is taken.
        CString value = t.member
                            ? r.*t.member
                            : FormatInGroupsOfFour(CString(t.token).Find("INVOICE") >= 0 ? r.INVOICE_NUM : r.ORD_NUM);
        Put(text, t.token, value, html);
    }
    // The loop below looks for files on disk, so it runs only when a label token is left.
    // [%COURIER_LABEL_ID%] was filled by the loop above.
    if (text.Find("[%COURIER_LABEL") >= 0)
        for (int n = 1; n <= 15; ++n) {
            CString suffix, path = GetLabelImagePath(r.LabelFileName, n);
            // The first label has no suffix, so its token is "[%COURIER_LABEL_IMAGE%]"; the third
            // one's second image is "[%COURIER_LABEL_IMAGE2-3%]".
            if (n > 1) suffix.Format("-%d", n);
            // Must stay in step with the formats below: entry i of one list belongs to entry i of
            // the other.
            const CString images[] = {path, MakeRLabelImageName(path), MakeLabelDocName(path),
                                      MakeDOCRLabelImageName(path)};
            const char* const formats[] = {"[%%COURIER_LABEL_IMAGE%s%%]", "[%%COURIER_LABEL_IMAGE2%s%%]",
                                           "[%%COURIER_LABEL_IMAGE3%s%%]", "[%%COURIER_LABEL_IMAGE4%s%%]"};
            for (int i = 0; i < 4; ++i) {
                token.Format(formats[i], suffix.GetString());
                Put(text, token, images[i], html);
            }
        }
    for (const OrderToken& t : kTotals) Put(text, t.token, r.*t.member, html);
}
