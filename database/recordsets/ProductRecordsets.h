// The recordsets over the product tables other than the full product record:
// SKU and supplier, stock control and prices of a product (TProductMain,
// TProductMinor), the SKU map (TProductMap) and the stock log (TStockLog).
#pragma once

#include "database/recordsets/SiteRecordset.h"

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
    explicit CDBProductDetailsStock(CDatabase* database = nullptr);
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* fx) override;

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
    COleDateTime m_dtDateTime;
    long m_nAutoID = 0;
    long m_lRowLimit = -1;
};
