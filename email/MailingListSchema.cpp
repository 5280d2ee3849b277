// The views and the printing work table that the mailing lists read.
#include "email/MailingListSchema.h"

#include "database/DatabaseConnection.h"

namespace {
// Holds the SQL of the mailing-list views and of the printing work table, and creates them all in
// one pass. CustomerView, OrderView and ProductView each build one layer: customers by type,
// customers joined to their orders, and those joined to the order lines. Every statement keeps a
// %s in place of the object's name until it is handed to CreateTable. Later views select from
// earlier ones, so the order of the list in CreateMailingListObjects matters.
const char kCustomerColumns[] =
    "nCustSeq, sName, sTel, sEmail, sAddress1, sAddress2, sAddress3, sAddress4, sCounty, sPostCode, sCountry, "
    "sBuyerID, sCompany, nType, sFax, sCode, sNotes, bWholesale, bIncMailings";

// The parenthesis opened after AS stays open here; OrderView closes it. nState and nOrderSeq carry
// the TOrder prefix; nState needs it because VN_ML_Person joins the plain TCustomer table, which
// has an nState column too.
const char kOrderViewHead[] =
    "CREATE VIEW %s AS (SELECT TOrder.nOrderSeq As ID, bIncMailings, sName, sTel, sEmail, sAddress1, sAddress2, "
    "sAddress3, sAddress4, sCounty, sPostCode, sCountry, sBuyerID, sCompany, nType, sFax, sCode, sNotes, bWholesale, "
    "sSalesNum, sOrderDate, sInvoiceDate, sDispatchDate, sPaymentDate, sCheckoutDate, nShippedStatus, sImportDate, "
    "nPaymentStatus, dSubTotal AS SubTotal, dGrandTotal AS GrandTotal, dSubTotal + dTotalPnP AS GrandTotalIncTax, "
    "dTotalPnP AS ShipHand, dSubTotalTax + dTotalPnPTax AS Tax, TOrder.nState As nState";

CString CustomerView(const char* type) {
    CString sql;
    // The doubled percent sign comes out of Format as a plain %s, so the name can still be put in
    // later. The type is pasted in as SQL text: "1" gives nType = 1.
    sql.Format("CREATE VIEW %%s AS (SELECT %s FROM TCustomer WHERE nType = %s and TCustomer.nState = 0)",
               kCustomerColumns, type);
    return sql;
}

// Joined with + instead of Format, so the %s in the head stays untouched. The source may carry its
// own WHERE clause, as the one for VN_ML_Person does.
CString OrderView(const char* source) { return CString(kOrderViewHead) + " FROM " + source + ")"; }

CString ProductView(const char* orderView) {
    CString sql;
    // The order view's name is needed twice, as the source and in the join condition. An order
    // with three lines gives three rows here with the same ID, so whoever adds up orders from
    // these views must skip repeats.
    sql.Format(
        "CREATE VIEW %%s AS (SELECT * FROM %s INNER JOIN VN_ML_OrderedProducts ON %s.ID = "
        "VN_ML_OrderedProducts.IDProdTable)",
        orderView, orderView);
    return sql;
}
}  // namespace

bool CreateMailingListObjects(CDatabaseConnection& conn) {
    struct Object {
        const char* name;
        CString sql;
        BOOL view;
    };
    // A new entry must come after every view it reads: the two customer views first, then
    // VN_ML_DiffAddresses, which compares them, and the _Prod views last. VN_ML_DiffAddresses
    // pairs a delivery customer with the invoice customer numbered one lower, such as 8 with 7,
    // and keeps it when the name, post code, country or one of the address lines differs.
    const Object objects[] = {
        {"VN_ML_DeliveryCustomers", CustomerView("1"), TRUE},
        {"VN_ML_InvoiceCustomers", CustomerView("0"), TRUE},
        {"VN_ML_DiffAddresses",
         "CREATE VIEW %s AS (SELECT VN_ML_DeliveryCustomers.nCustSeq AS nCustomerID FROM VN_ML_DeliveryCustomers, "
         "VN_ML_InvoiceCustomers WHERE VN_ML_DeliveryCustomers.nCustSeq=VN_ML_InvoiceCustomers.nCustSeq+1 AND "
         "(VN_ML_DeliveryCustomers.sName<>VN_ML_InvoiceCustomers.sName OR "
         "VN_ML_DeliveryCustomers.sPostCode<>VN_ML_InvoiceCustomers.sPostCode OR "
         "VN_ML_DeliveryCustomers.sCountry<>VN_ML_InvoiceCustomers.sCountry OR "
         "VN_ML_DeliveryCustomers.sAddress1<>VN_ML_InvoiceCustomers.sAddress1 OR "
         "VN_ML_DeliveryCustomers.sAddress2<>VN_ML_InvoiceCustomers.sAddress2 OR "
         "VN_ML_DeliveryCustomers.sAddress3<>VN_ML_InvoiceCustomers.sAddress3 OR "
         "VN_ML_DeliveryCustomers.sAddress4<>VN_ML_InvoiceCustomers.sAddress4))",
         TRUE},
        {"VN_ML_Diff_DeliveryCustomers",
         "CREATE VIEW %s AS (SELECT nCustSeq, sName, sTel, sEmail, sAddress1, sAddress2, sAddress3, sAddress4, "
         "sCounty, sPostCode, sCountry, sBuyerID, sCompany, nType, sFax, sCode, sNotes, bWholesale, bIncMailings "
         "FROM TCustomer INNER JOIN VN_ML_DiffAddresses ON TCustomer.nCustSeq = VN_ML_DiffAddresses.nCustomerID)",
         TRUE},
        // Memo stays text on every engine: the work table holds names and addresses.
        {"VN_ML_TEMP_PRINTING_TABLE",
         "CREATE TABLE %s (Name Memo, AddressLine1 Memo, AddressLine2 Memo, AddressLine3 Memo, AddressLine4 Memo, "
         "PostalCode Varchar(100), AddressCountry Varchar(100), Company Memo, nOrderID long, ID COUNTER)",
         FALSE},
        {"VN_ML_DeliveryAddresses",
         OrderView(
             "VN_ML_DeliveryCustomers AS TCustomer INNER JOIN TOrder ON TCustomer.nCustSeq = TOrder.nDeliverySeq"),
         TRUE},
        {"VN_ML_InvoiceAddresses",
         OrderView("VN_ML_InvoiceCustomers AS TCustomer INNER JOIN TOrder ON TCustomer.nCustSeq = TOrder.nInvoiceSeq"),
         TRUE},
        {"VN_ML_Person",
         OrderView("TCustomer, TOrder WHERE TCustomer.nCustSeq= TOrder.nInvoiceSeq OR "
                   "TCustomer.nCustSeq=TOrder.nDeliverySeq"),
         TRUE},
        {"VN_ML_DiffDeliveryAddresses",
         OrderView("VN_ML_Diff_DeliveryCustomers AS TCustomer INNER JOIN TOrder ON TCustomer.nCustSeq = "
                   "TOrder.nDeliverySeq"),
         TRUE},
        {"VN_ML_OrderedProducts",
         "CREATE VIEW %s AS (SELECT TOrderLine.sSKU, TOrderLine.sItemTitle, TOrder.nOrderSeq AS IDProdTable FROM "
         "TOrder INNER JOIN TOrderLine ON TOrder.nOrderSeq = TOrderLine.nOrderSeq WHERE TOrder.nState=0)",
         TRUE},
        {"VN_ML_Person_Prod", ProductView("VN_ML_Person"), TRUE},
        {"VN_ML_DeliveryAddresses_Prod", ProductView("VN_ML_DeliveryAddresses"), TRUE},
        {"VN_ML_InvoiceAddresses_Prod", ProductView("VN_ML_InvoiceAddresses"), TRUE},
        {"VN_ML_DiffDeliveryAddresses_Prod", ProductView("VN_ML_DiffDeliveryAddresses"), TRUE},
    };
    bool ok = true;
    // Goes on after a failure, so one broken object does not stop the attempt at the others; the
    // result still reports it.
    for (const Object& o : objects)
        if (!conn.CreateTable(o.name, o.sql, TRUE, o.view)) ok = false;
    return ok;
}
