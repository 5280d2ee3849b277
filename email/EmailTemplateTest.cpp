// The sample order that a template test is filled from, and the filling of
// test texts and sender values.
#include "email/EmailTemplateTest.h"

#include "email/EmailTemplateStore.h"
#include "email/Mailer.h"
#include "printing/OrderDocument.h"
#include "printing/OrderRecord.h"

namespace {
// Fills template texts from an order record through the document engine, so that a template can be
// tried without a real order. FillTemplateForTest takes the message from the store, builds the
// sample order and runs message and subject through FillEmailTextForOrder, which passes them to
// BuildOrderDocument. The address helper rebuilds a line array from the separate address fields,
// so those must be set before it runs.
void FillAddressLines(CStringArray& lines, const CString& company, const CString& l1, const CString& l2,
                      const CString& l3, const CString& l4, const CString& county, const CString& postcode,
                      const CString& country) {
    lines.RemoveAll();
    for (const CString* v : {&company, &l1, &l2, &l3, &l4, &county, &postcode, &country}) lines.Add(*v);
}
}  // namespace

void BuildSampleTestOrder(COrderRecord& r) {
    r.ORD_NUM = "TVL20417B";
    // The bytes C2 A3 are the UTF-8 pound sign. The literal is split because a hex escape takes
    // every hex digit that follows: unsplit, the 4 and 9 would join \xA3. The street name below is
    // split before its "e" for the same reason.
    r.ORD_GRAND_TOTAL =
        "\xC2\xA3"
        "49.95";
    r.ORD_DATE = "14 Nov 2026 10:42";
    r.DISPATCH_DATE = "16 Nov 2026 15:05";
    r.INV_CUST_NAME = "Zo\xC3\xAB M\xC3\xBCller";
    r.INV_EMAIL = "zoe.mueller@example.com";
    r.INV_ADD_LINE1 =
        "Stra\xC3\x9F"
        "e 5";
    r.INV_ADD_LINE2 = "";
    r.INV_ADD_LINE3 = "Much Hadham";
    r.INV_ADD_LINE4 = "Hertford";
    r.INV_COUNTY = "Hertfordshire";
    r.INV_POSTCODE = "SG10 6ZZ";
    r.INV_COUNTRY = "United Kingdom";
    r.DEL_CUST_NAME = "Jonas Baker";
    r.DEL_EMAIL = "jonas.baker@example.org";
    r.DEL_ADD_LINE1 = "12 Mill Lane";
    r.DEL_ADD_LINE2 = "";
    r.DEL_ADD_LINE3 = "Great Shelford";
    r.DEL_ADD_LINE4 = "Cambridge";
    r.DEL_COUNTY = "Cambridgeshire";
    r.DEL_POSTCODE = "CB22 9ZZ";
    r.DEL_COUNTRY = "United Kingdom";
    // Blank parts are added as well, so each array has 8 entries at fixed places: company at 0,
    // county at 5, postcode at 6, country at 7.
    FillAddressLines(r.InvoiceAddressLines, r.INV_COMPANY, r.INV_ADD_LINE1, r.INV_ADD_LINE2, r.INV_ADD_LINE3,
                     r.INV_ADD_LINE4, r.INV_COUNTY, r.INV_POSTCODE, r.INV_COUNTRY);
    FillAddressLines(r.DeliveryAddressLines, r.DEL_COMPANY, r.DEL_ADD_LINE1, r.DEL_ADD_LINE2, r.DEL_ADD_LINE3,
                     r.DEL_ADD_LINE4, r.DEL_COUNTY, r.DEL_POSTCODE, r.DEL_COUNTRY);
}

CString FillEmailTextForOrder(const CString& text, const COrderRecord& order, bool html,
                              CDatabaseConnection* connection, bool* problem) {
    return BuildOrderDocument(text, &order, html, 0, 0, 0, 0, false, false, "", 0, 0, 0, 0, 0, connection, problem);
}

CString FillEmailTextForEmptyOrder(const CString& text) {
    COrderRecord empty;
    return FillEmailTextForOrder(text, empty, false);
}

bool FillTemplateForTest(const CEmailTemplateStore& store, int index, CString& subject, CString& message) {
    if (index < 0 || index >= store.m_nTemplateCount) return false;
    message = store.GetTemplateText(index);
    COrderRecord order;
    BuildSampleTestOrder(order);
    // Decided on the unfilled template text. A message file that cannot be read gives an empty
    // text, which counts as plain.
    const bool html = IsHtmlText(message);
    message = FillEmailTextForOrder(message, order, html);
    subject = FillEmailTextForOrder(store.m_Templates[static_cast<size_t>(index)].Subject, order, html);
    return true;
}
