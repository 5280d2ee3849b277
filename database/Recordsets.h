// The recordset classes over the tables of the site database. Each binds a
// fixed list of columns, whose order is the SELECT list of its statement, and
// opens on the current site's data source when it is given no open database.
#pragma once

#include "platform/odbc/Recordset.h"

// The shared base: the current site's connect string.
class CSiteRecordset : public CRecordset {
public:
    // A null pointer is a valid argument here: the base then has to find its own data source, and
    // GetDefaultConnect supplies it. The constructor is explicit so that a CDatabase pointer is
    // never turned into a recordset unnoticed.
    explicit CSiteRecordset(CDatabase* database = nullptr) : CRecordset(database) {}
    // No class further down overrides this again, so a change here moves all of them to another
    // data source at once, including those meant for a shop catalog.
    CString GetDefaultConnect() override;
};

// A plain value holder, not a recordset: it can't be opened by itself. CAllData embeds it twice,
// so one field added here needs two more columns in that statement and two more exchange calls,
// one for each customer.
struct CAllDataCustomer {
    CString m_sName, m_sTel, m_sFax, m_sEmail, m_sAddress1, m_sAddress2, m_sAddress3, m_sAddress4, m_sCounty, m_sPostCode,
        m_sCountry, m_sVATNumber;
    long m_nState = 0;
    CString m_sArchive, m_sBuyerID, m_sCompany;
    long m_nType = 0;
};

// An order with its lines, invoice and delivery customers and custom values; one row per line.
class CAllData : public CSiteRecordset {
public:
    explicit CAllData(CDatabase* database = nullptr);
    // The statement is settled when the recordset opens, so m_bOuterJoin has to be set before
    // Open; changing it on an open recordset doesn't bring in more orders. With an outer join, an
    // order without lines or customers still gives a row, and its line and customer columns are
    // NULL.
    CString GetDefaultSQL() override;
    // Columns are matched to members by position as well as by name. A column inserted in the
    // middle of the statement must be inserted at the same place here, or the values after it land
    // in the wrong members.
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sSalesSource;
    CString m_sSalesNum;
    // Amounts are binary doubles, so sums can be off in the last digits: 0.1 + 0.2 gives
    // 0.30000000000000004. Round, or compare with a tolerance, instead of using ==.
    double m_dSubTotal = 0;
    double m_dSubTotalTax = 0;
    double m_dTotalPnP = 0;
    double m_dTotalPnPTax = 0;
    double m_dInsurance = 0;
    double m_dInsuranceTax = 0;
    // An order value, repeated on every line of the order. Adding it up over the rows counts it
    // once per line: an order of 30.00 with three lines would add 90.00. Take it from one row per
    // order.
    double m_dGrandTotal = 0;
    double m_dTotalPaid = 0;
    CString m_sPaymentMethod;
    // Dates in this class are held as text. Comparing two of them as strings gives the order in
    // time only if the text starts with the year, then month, then day, so parse them before
    // sorting or subtracting.
    CString m_sOrderDate;
    CString m_sCheckoutDate;
    CString m_sPaymentDate;
    CString m_sDispatchDate;
    CString m_sInvoiceDate;
    CString m_sInvoiceNumber;
    CString m_sFeedbackLeft;
    CString m_sFeedbackReceived;
    CString m_mNotes;
    CString m_sListedOn;
    CString m_sPostalService;
    CString m_sTransactionID;
    CString m_sOrderID;
    CString m_sOrigOrderID;
    CString m_sCurrency;
    CString m_sShippingInstructions;
    CString m_sOrderVATNumber;
    long m_nColourSeq = 0;
    CString m_sPaypalID;
    CString m_sPurchaseOrderNum;
    double m_dOrderWeight = 0;
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dDepth = 0;
    long m_nOrderState = 0;
    CString m_sOrderArchive;
    long m_nPaymentStatus = 0;
    long m_nShippedStatus = 0;
    long m_nInvoiceStatus = 0;
    long m_nPackingListStatus = 0;
    long m_nTotalItems = 0;
    long m_nTotalLines = 0;
    // A double in spite of the n in its name. Storing it in a long drops the fraction, so 1.75
    // becomes 1.
    double m_nFees = 0;
    double m_dTotalTax = 0;
    CString m_sItemID;
    CString m_sItemTitle;
    CString m_sSKU;
    CString m_sOrigSKU;
    long m_nQty = 0;
    long m_nOrigQty = 0;
    double m_dPrice = 0;
    double m_dVAT = 0;
    double m_dTax = 0;
    double m_dPnP = 0;
    double m_dPnPTax = 0;
    double m_dTotal = 0;
    double m_dLineWeight = 0;
    long m_nShipped = 0;
    long m_nOrderSeq = 0;
    long m_nProductSeq = 0;
    CString m_sTransID;
    CString m_sCourier;
    CString m_sTrackingID;
    CString m_sTrackingInfo;
    CString m_sCourierAct;
    CString m_sTrackingIDAct;
    CString m_sTrackingImage;
    CString m_sTrackingInfoAct;
    long m_nLabelStatus = 0;
    CString m_sLabelPrintDate;
    CString m_sLabelCourierDate;
    long m_nCourier = 0;
    long m_nService = 0;
    long m_nConnectID = 0;
    long m_nConnectID2 = 0;
    CString m_sMessage;
    CString m_sItemField1;
    CString m_sItemField2;
    CString m_sItemField3;
    CString m_sItemField4;
    CString m_sItemField5;
    long m_nOrderType2 = 0;
    long m_nLineType = 0;
    long m_nInvoiceSeq = 0;
    long m_nDeliverySeq = 0;
    // Invoice and delivery customer come from the same row and have the same set of fields, so
    // their columns need a table alias in the statement to be told apart.
    CAllDataCustomer m_Invoice;
    CAllDataCustomer m_Delivery;
    // The array counts from 0 and the columns from 1: C1 is m_C[0], C50 is m_C[49], and m_C[50] is
    // out of bounds.
    CString m_C[50];  // C1 to C50
    // Every order, also those without lines or customers.
    BOOL m_bOuterJoin = FALSE;
};

// Key columns of an order.
class COrderData : public CSiteRecordset {
public:
    explicit COrderData(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sSalesSource;
    CString m_sSalesNum;
    CString m_sTrackingID;
    CString m_sOrderID;
    long m_nShippedStatus = 0;
    CString m_sPurchaseOrderNum;
};

// The shop connections.
class CConnectionTable : public CSiteRecordset {
public:
    explicit CConnectionTable(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nID = 0;
    long m_nConnectID = 0;
    CString m_sConnect;
};

// SKU and supplier of a product.
class CDBProductDetailsSmall : public CSiteRecordset {
public:
    explicit CDBProductDetailsSmall(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sSKU;
    CString m_sSupplier;
};

// The stock-control columns of a product.
class CDBProductDetailsStock : public CSiteRecordset {
public:
    // The members here also exist in CDBProductDetails with the same names and types, but the two
    // classes share no code. When a stock column is renamed or changes type, both have to be
    // altered.
    explicit CDBProductDetailsStock(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    // The flags of this class are ints, not bools. Test them for non-zero: if a column stores true
    // as -1, a comparison with TRUE, which is 1, fails.
    int m_bUseStockControl = 0;
    int m_bUseStockDays = 0;
    long m_nReorderStockLvl = 0;
    long m_nDisplayStockLevel = 0;
    long m_nMinimumLevel = 0;
    long m_nOutOfStockLvl = 0;
    long m_nLeadTimeDays = 0;
    long m_nStockPackSize = 0;
    long m_nStockCalcMode = 0;
    int m_bAddLeadTime = 0;
    long m_nReorderDays = 0;
    long m_nStockCalcDays = 0;
    long m_nID = 0;
    long m_nCurrentStock = 0;
    // Component id and quantity are text even though the other stock figures are numbers, so they
    // have to be parsed before any arithmetic.
    CString m_sComponentID;
    CString m_sComponentQty;
    int m_bComponentsOnOrder = 0;
    CString m_sSKU;
    int m_bUpdateFromComponents = 0;
    int m_bLogStock = 0;
};

// Prices of a product.
class CDBProductDetailsPricing : public CSiteRecordset {
public:
    explicit CDBProductDetailsPricing(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    double m_dVATRate = 0;
    double m_dPrice = 0;
    double m_dShipCost = 0;
    long m_nID = 0;
};

// SKU map rows.
class CDBProductMapping : public CSiteRecordset {
public:
    explicit CDBProductMapping(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nConnectID = 0;
    long m_nID = 0;
    long m_nProductID = 0;
    // An int among longs. C++ treats these as different types even where they have the same size,
    // so changing the type here means changing the exchange call that takes the member by
    // reference.
    int m_nSellingPlatform = 0;
    CString m_sItem;
    CString m_sSKU;
    CString m_sName;
};

// Map rows with their product.
class CDBProductMappingAndProduct : public CSiteRecordset {
public:
    explicit CDBProductMappingAndProduct(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    // Identifies the map row, while m_nProductID identifies the product. A product with three map
    // rows appears three times, with the same m_nProductID and three different values here, so
    // count products by m_nProductID.
    long m_nMapID = 0;
    long m_nProductID = 0;
    int m_nSellingPlatform = 0;
    CString m_sMapSKU;
    CString m_sProductSKU;
    CString m_sName;
    CString m_sTitle;
    CString m_sEbay;
    CString m_sAmazon_sc;
    CString m_sTarvello;
};

// Order lines.
class COrderItemRec : public CSiteRecordset {
public:
    explicit COrderItemRec(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sItemID;
    CString m_sItemTitle;
    CString m_sSKU;
    long m_nQty = 0;
    long m_nOrigQty = 0;
    long m_nShipped = 0;
    double m_dPrice = 0;
    double m_dVAT = 0;
    double m_dTax = 0;
    double m_dPnP = 0;
    double m_dPnPTax = 0;
    double m_dTotal = 0;
    long m_nOrderSeq = 0;
    long m_nOrderLineSeq = 0;
    long m_nProductSeq = 0;
    double m_dWeight = 0;
    double m_dPCostPrice = 0;
    CString m_sMessage;
    CString m_sItemField1;
    CString m_sItemField2;
    CString m_sItemField3;
    CString m_sItemField4;
    CString m_sItemField5;
    long m_nLineType = 0;
};

// An order with its lines; the join condition goes into the filter.
class COrderLineDetail : public CSiteRecordset {
public:
    explicit COrderLineDetail(CDatabase* database = nullptr);
    // The statement by itself doesn't tie lines to orders. If a caller replaces the filter and
    // loses the join condition, every order is paired with every line: 100 orders and 250 lines
    // give 25,000 rows. Add further conditions to the join condition with AND.
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    long m_nOrderLineSeq = 0;
    CString m_sItemTitle;
    CString m_sItemID;
    CString m_sSKU;
    long m_nQty = 0;
    double m_dPrice = 0;
    double m_dTotal = 0;
    double m_dTax = 0;
    long m_nShipped = 0;
    CString m_sPostalService;
    double m_dTotalPnP = 0;
    double m_dInsurance = 0;
    double m_dTotalPnPTax = 0;
    double m_dInsuranceTax = 0;
    double m_dTotalTax = 0;
    // Repeated for each line of the order, as are the other order totals here; m_dTotal is the
    // value of the single line.
    double m_dGrandTotal = 0;
    double m_dTotalPaid = 0;
    long m_nPaymentStatus = 0;
    CString m_sPurchaseOrderNum;
    double m_dSubTotal = 0;
    CString m_sOrderDate;
    CString m_sDispatchDate;
    CString m_sSalesNum;
    CString m_sShippingInstructions;
    CString m_sCurrency;
    double m_dSubTotalTax = 0;
    double m_dPnP = 0;
    double m_dPnPTax = 0;
    CString m_sInvoiceNumber;
    CString m_sPaymentMethod;
    long m_nTotalItems = 0;
    double m_dWeight = 0;
    long m_nColourSeq = 0;
    CString m_sCourier;
    CString m_sTrackingID;
    CString m_sTrackingInfo;
    CString m_sMessage;
    CString m_sItemField1;
    CString m_sItemField2;
    CString m_sItemField3;
    CString m_sItemField4;
    CString m_sItemField5;
    CString m_sCourierAct;
    CString m_sTrackingIDAct;
    CString m_sTrackingImage;
    CString m_sTrackingInfoAct;
    long m_nCourier = 0;
    long m_nService = 0;
    CString m_sLabelPrintDate;
    long m_nLabelStatus = 0;
    CString m_sLabelCourierDate;
    double m_dWidth = 0;
    double m_dHeight = 0;
    double m_dDepth = 0;
    double m_nFees = 0;
};

// The notes of an order (the order number read as text).
class COrderMemo : public CSiteRecordset {
public:
    explicit COrderMemo(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_mNotes;
    // The other recordsets hold this number as a long, so convert one side before comparing. As
    // text, "10" sorts before "9".
    CString m_nOrderSeq;
};

// Order status texts of a shop catalog database.
class COrderStatus : public CSiteRecordset {
public:
    // The inherited default connect string is that of the site, not of a catalog, so pass an open
    // database of the catalog; with null the statement would run against the site database.
    explicit COrderStatus(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_StatusID = 0;
    CString m_Message;
    CString m_CustomStatusMessage;
    CString m_Status;
};

// Payment methods of a shop catalog database.
class CPaymentMethodsSet : public CSiteRecordset {
public:
    // As with COrderStatus, the caller has to supply the open catalog database, since the
    // inherited default leads to the site.
    explicit CPaymentMethodsSet(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nID = 0;
    BOOL m_bInBuilt = FALSE;
    BOOL m_bEnabled = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bAllLocations = FALSE;
    long m_nSort = 0;
    BOOL m_bDescriptionInPrompts = FALSE;
    long m_nPromptPhase = 0;
    long m_nPromptID = 0;
    CString m_sDescription;
    BOOL m_bCustomerUseOnly = FALSE;
    CString m_sPreprocessedMethodName;
};

// The custom values of an order.
class CZVCustom : public CSiteRecordset {
public:
    explicit CZVCustom(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    // Same layout as CAllData::m_C: column Cn is at index n - 1, so C7 is m_C[6]. Keep both arrays
    // the same size if values are passed between them.
    CString m_C[50];  // C1 to C50
};

// The customer links of an order.
class CPelloriRS : public CSiteRecordset {
public:
    explicit CPelloriRS(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    CString m_sSalesNum;
    long m_nInvoiceSeq = 0;
    long m_nDeliverySeq = 0;
};

// Order number, state and id.
class CPelloriSet : public CSiteRecordset {
public:
    explicit CPelloriSet(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    long m_nState = 0;
    CString m_sOrderID;
};

// Order number, state, id, source and connection.
class CPelloriSet2 : public CSiteRecordset {
public:
    // Not derived from CPelloriSet, although its first three members are the same. A column added
    // to one doesn't reach the other.
    explicit CPelloriSet2(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    long m_nState = 0;
    CString m_sOrderID;
    CString m_sSalesSource;
    long m_nConnectID = 0;
};

// The mailing-list printing work table.
class CTempPrintingWorkerSet : public CSiteRecordset {
public:
    explicit CTempPrintingWorkerSet(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sName;
    CString m_sAddress1;
    CString m_sAddress2;
    CString m_sAddress3;
    CString m_sAddress4;
    CString m_sPostalCode;
    CString m_sAddressCountry;
    CString m_sCompany;
    // A number here, whereas m_sOrderID in the order recordsets is text; the two can't be compared
    // without conversion.
    long m_nOrderID = 0;
};

// The stock log; with a row limit the statement reads only that many rows.
class CDBStockLog : public CSiteRecordset {
public:
    explicit CDBStockLog(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    CString m_sSKU;
    long m_nID = 0;
    int m_nChangeCode = 0;
    CString m_sMsg;
    long m_nCurrentStock = 0;
    long m_nStockChange = 0;
    // The one date in these classes held as a real date value. A default-constructed COleDateTime
    // is midnight on 30 December 1899 with a valid status, so before a row has been read it
    // already looks like a date.
    COleDateTime m_dtDateTime;
    long m_nAutoID = 0;
    // Not a column but a setting for GetDefaultSQL, so it must be set before Open and must stay
    // out of the field exchange. The default of -1 means no limit.
    long m_lRowLimit = -1;
};

// Highlight colours (of the site, or of an older shop catalog).
class COrderColours : public CSiteRecordset {
public:
    // The database passed in decides whose colours are read: null gives those of the site, and an
    // open catalog database is needed for the older shop colours.
    explicit COrderColours(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nColourSeq = 0;
    long m_nRGB = 0;
    CString m_sStatus;
    CString m_sName;
};

// The seller's company details, with one cached copy of the row for the
// process: ordinary opens after the first are served from the cache.
class CCompanyRS : public CSiteRecordset {
public:
    // The live flag sets objects that need the table row itself apart from ordinary ones, which
    // may receive the cached copy. Objects are ordinary unless the caller asks otherwise.
    explicit CCompanyRS(CDatabase* database = nullptr, bool live = false);
    // Default arguments are chosen by the declared type of the pointer, not by the object, so
    // these must stay equal to those of the base; otherwise the same call through a CRecordset
    // pointer would open differently.
    BOOL Open(UINT openType = AFX_DB_USE_DEFAULT_TYPE, const char* sql = nullptr, DWORD options = none) override;
    void Close() override;
    // A written row makes the cached copy outdated. Code that changes the company table by another
    // route has to call ReleaseCompanyRS, or later ordinary opens still get the old values.
    BOOL Update() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;
    // Introduced with virtual where its neighbours say override, so hold the object as a
    // CCompanyRS to call it. An object filled from the cache has no need of a cursor of its own,
    // so the base's end-of-data state is no guide there.
    virtual BOOL IsAtEnd();

    // A new field has to be added in three places: the statement, the field exchange and
    // CopyValuesFrom. If the last is forgotten, the field is filled when the row is read from the
    // table but empty when it comes from the cache.
    CString m_sSellerID, m_sContactName, m_sCompany, m_sPhone, m_sFax, m_sEmail, m_sWebsite, m_sVat, m_sReg, m_sAddress1,
        m_sAddress2, m_sAddress3, m_sAddress4, m_sCounty, m_sPostcode, m_sCountry, m_sInvoiceID, m_sProductID;
    bool m_bLive = false;
    // Kept apart from the base's own open state, because an open served from the cache doesn't
    // need to run a statement.
    bool m_bOpened = false;

private:
    // Copies field by field, since an MFC recordset can't be copied as a whole object.
    void CopyValuesFrom(const CCompanyRS& other);
};
// Deletes the cached company row; whether there was one.
BOOL ReleaseCompanyRS();

// The full product record: main and selling columns and, when asked for and
// switched on, the SKU map columns.
class CDBProductDetails : public CSiteRecordset {
public:
    CDBProductDetails(CDatabase* database = nullptr, BOOL mapRequest = FALSE);
    // The column list depends on whether the map columns are on, and DoFieldExchange has to make
    // the same choice. That choice must therefore be fixed before Open and not change while the
    // recordset is open.
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;
    // The index is unsigned, so a -1 from a failed search arrives as 4294967295 and not as a
    // negative number. Check for it before the call.
    CString GetFieldText(UINT index);
    // Asking for the map columns in the constructor isn't enough, as they must also be switched
    // on. Check this before relying on the m_sMap and m_nMap members; when it is false they aren't
    // read from the database.
    bool MapColumnsOn() const { return m_bMapColumns; }
    int SchemaVersion() const { return m_nSchemaVersion; }

    CString m_sSKU, m_sEAN, m_sTitle, m_sDescription;
    double m_dPrice = 0, m_dShipCost = 0, m_dVATRate = 0, m_dWeight = 0;
    CString m_sCurrency, m_sType;
    double m_dCostPrice = 0, m_dShipCostPrice = 0;
    CString m_sBinLocation;
    int m_bUseStockControl = 0;
    long m_nCurrentStock = 0, m_nSiteStock = 0, m_nReorderStockLvl = 0, m_nOutOfStockLvl = 0;
    CString m_sSupplier, m_sSupplier2, m_sSupplier3, m_sNotes;
    int m_nSellingPlatform = 0;
    CString m_sBrand, m_sManufacturer, m_sProductType, m_sCondition;
    CString m_sImage[5];  // sImage1 to sImage5
    CString m_sSearchTerms, m_sWebPage, m_sCategory, m_sSellingFormat, m_sDuration, m_sAvailability;
    double m_dOriginalPrice = 0;
    CString m_sShippingDest, m_sASIN;
    // sCustVal1 is m_sCustVal[0] and sCustVal20 is m_sCustVal[19].
    CString m_sCustVal[20];  // sCustVal1 to sCustVal20
    CString m_sActinic, m_sAmazon_mp, m_sAmazon_sc, m_sCube_cart, m_sEdirectory, m_sInterspire, m_sXCart, m_sEbay, m_sEbid,
        m_sTarvello, m_sOscommerce, m_sPlaytrade, m_sRoman_cart;
    long m_nID = 0, m_nState = 0, m_nMinorState = 0, m_nSubID = 0;
    int m_bUseStockDays = 0;
    long m_nLeadTimeDays = 0, m_nReorderDays = 0, m_nStockCalcMode = 0, m_nStockCalcDays = 0, m_nStockPackSize = 0;
    int m_bAddLeadTime = 0;
    long m_nMinimumLevel = 0, m_nSellPackSize = 0;
    CString m_sComponentID, m_sComponentQty;
    int m_bComponentsOnOrder = 0;
    double m_dWidth = 0, m_dHeight = 0, m_dDepth = 0;
    // Runs parallel to m_sImage: index 2 here is the scale of sImage3, which is m_sImage[2]. Both
    // arrays must keep the same length.
    double m_dImageScale[5] = {0, 0, 0, 0, 0};  // dImage1Scale to dImage5Scale
    int m_bUpdateFromComponents = 0;
    long m_nDisplayStockLevel = 0;
    int m_bLogStock = 0;
    CString m_sUpdateDate, m_sHarmonCode;
    // SKU map columns
    int m_nMapSellingPlatform = 0;
    long m_nMapID = 0;
    CString m_sMapSKU, m_sMapItem;
    // Starts at -1, not 0 like the other map numbers, so a connection id of 0 can be told from no
    // value.
    long m_nMapConnectID = -1;
    CString m_sMapName;

private:
    // With the map columns off, the exchange doesn't fill their members, so they need defined
    // values from elsewhere. A map member added above belongs here too.
    void SetMapDefaults();
    int m_nSchemaVersion = 50;
    bool m_bMapColumns = false;
};
