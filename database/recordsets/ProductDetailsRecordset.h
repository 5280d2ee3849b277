// The full product record (CDBProductDetails over TProductMain, TProductMinor
// and TProductMap) and its column table, which both the field exchange and the
// numbered field texts read.
#pragma once

#include <span>
#include <vector>

#include "database/recordsets/SiteRecordset.h"

class CDBProductDetails;

// How GetFieldText writes a column's value.
enum class ProductFieldText {
    Text,    // as stored
    Money,   // two decimals
    Weight,  // four decimals
    Number,  // whole number
    Flag,    // "1" or "0"
};

// When a column is bound.
enum class ProductColumnSet {
    Always,
    FromVersion48,  // sites at schema version 48 and later
    Map,            // with the SKU map columns
};

// One bound column of CDBProductDetails; the table's order is the SELECT list.
struct ProductDetailsColumn {
    const char* name;                     // as bound, e.g. "[TProductMain].[sSKU]"
    RfxKind kind;                         // of the member: Text, Double, Long or Int
    void* (*member)(CDBProductDetails&);  // the bound member of a record
    int maxLength;                        // bound length of a text column; 0 for the others
    int textIndex;                        // its number for GetFieldText; -1 for none
    ProductFieldText text;
    ProductColumnSet set;
};

// The full product record: main and selling columns and, when asked for and
// switched on, the SKU map columns.
class CDBProductDetails : public CSiteRecordset {
public:
    CDBProductDetails(CDatabase* database = nullptr, BOOL mapRequest = FALSE);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;
    // The value of the column with that field-text number, as text; empty for an unknown number.
    CString GetFieldText(UINT index);
    bool MapColumnsOn() const { return m_bMapColumns; }
    int SchemaVersion() const { return m_nSchemaVersion; }
    // Every column the record can bind, in order.
    static std::span<const ProductDetailsColumn> Columns();
    // Before the open: binds only the columns of these field-text numbers,
    // besides the product, its state, selling platform and SKU map keys (the
    // other members keep their defaults); negative numbers are left out. An
    // empty list binds every column.
    void BindOnlyFieldTexts(const std::vector<long>& indexes);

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
    CString m_sCustVal[20];  // sCustVal1 to sCustVal20
    CString m_sActinic, m_sAmazon_mp, m_sAmazon_sc, m_sCube_cart, m_sEdirectory, m_sInterspire, m_sXCart, m_sEbay,
        m_sEbid, m_sTarvello, m_sOscommerce, m_sPlaytrade, m_sRoman_cart;
    long m_nID = 0, m_nState = 0, m_nMinorState = 0, m_nSubID = 0;
    int m_bUseStockDays = 0;
    long m_nLeadTimeDays = 0, m_nReorderDays = 0, m_nStockCalcMode = 0, m_nStockCalcDays = 0, m_nStockPackSize = 0;
    int m_bAddLeadTime = 0;
    long m_nMinimumLevel = 0, m_nSellPackSize = 0;
    CString m_sComponentID, m_sComponentQty;
    int m_bComponentsOnOrder = 0;
    double m_dWidth = 0, m_dHeight = 0, m_dDepth = 0;
    double m_dImageScale[5] = {0, 0, 0, 0, 0};  // dImage1Scale to dImage5Scale
    int m_bUpdateFromComponents = 0;
    long m_nDisplayStockLevel = 0;
    int m_bLogStock = 0;
    CString m_sUpdateDate, m_sHarmonCode;
    // SKU map columns
    int m_nMapSellingPlatform = 0;
    long m_nMapID = 0;
    CString m_sMapSKU, m_sMapItem;
    long m_nMapConnectID = -1;
    CString m_sMapName;

private:
    void SetMapDefaults();
    bool Binds(const ProductDetailsColumn& column) const;
    void ChooseBoundColumns();
    std::vector<bool> m_onlyTexts;  // by field-text number; empty: every column
    std::vector<const ProductDetailsColumn*> m_bound;
    int m_nSchemaVersion = 50;
    bool m_bMapColumns = false;
};
