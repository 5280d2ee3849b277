// CDBProductDetails: the bound columns, the field count and the field texts.
#include "database/recordsets/ProductDetailsRecordset.h"

#include "core/RegistryKey.h"
#include "database/SchemaVersion.h"

CDBProductDetails::CDBProductDetails(CDatabase* database, BOOL mapRequest) : CSiteRecordset(database) {
    SetMapDefaults();
    {
        CSchemaVersion version;
        m_nSchemaVersion = version.GetVersion("TVLO", 50);
    }
    m_nFields = m_nSchemaVersion < 48 ? 98 : 103;
    CRegistryKey reg;
    m_bMapColumns = mapRequest && reg.ReadInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", 0) == 1;
    if (m_bMapColumns) m_nFields += 6;
    m_nDefaultType = snapshot;
}

void CDBProductDetails::SetMapDefaults() {
    m_nMapSellingPlatform = 0;
    m_nMapID = 0;
    m_nMapConnectID = -1;
    m_sMapSKU.Empty();
    m_sMapItem.Empty();
    m_sMapName.Empty();
}

CString CDBProductDetails::GetDefaultSQL() {
    if (m_bMapColumns)
        return "(TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID) LEFT JOIN TProductMap ON "
               "TProductMain.nID = TProductMap.nProductID";
    return "TProductMain INNER JOIN TProductMinor ON [TProductMain].[nID] = [TProductMinor].[nID]";
}

void CDBProductDetails::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(fx, "[TProductMain].[sSKU]", m_sSKU);
    RFX_Text(fx, "[sEAN]", m_sEAN);
    RFX_Text(fx, "[sTitle]", m_sTitle);
    RFX_Text(fx, "[sDescription]", m_sDescription, 20000);
    RFX_Double(fx, "[dPrice]", m_dPrice);
    RFX_Double(fx, "[dShipCost]", m_dShipCost);
    RFX_Double(fx, "[dVATRate]", m_dVATRate);
    RFX_Double(fx, "[dWeight]", m_dWeight);
    RFX_Text(fx, "[sCurrency]", m_sCurrency);
    RFX_Text(fx, "[sType]", m_sType);
    RFX_Double(fx, "[dCostPrice]", m_dCostPrice);
    RFX_Double(fx, "[dShipCostPrice]", m_dShipCostPrice);
    RFX_Text(fx, "[sBinLocation]", m_sBinLocation);
    RFX_Int(fx, "[bUseStockControl]", m_bUseStockControl);
    RFX_Long(fx, "[nCurrentStock]", m_nCurrentStock);
    RFX_Long(fx, "[nSiteStock]", m_nSiteStock);
    RFX_Long(fx, "[nReorderStockLvl]", m_nReorderStockLvl);
    RFX_Long(fx, "[nOutOfStockLvl]", m_nOutOfStockLvl);
    RFX_Text(fx, "[sSupplier]", m_sSupplier);
    RFX_Text(fx, "[sSupplier2]", m_sSupplier2);
    RFX_Text(fx, "[sSupplier3]", m_sSupplier3);
    RFX_Text(fx, "[sNotes]", m_sNotes, 20000);
    RFX_Int(fx, "[TProductMinor].[nSellingPlatform]", m_nSellingPlatform);
    RFX_Text(fx, "[sBrand]", m_sBrand);
    RFX_Text(fx, "[sManufacturer]", m_sManufacturer);
    RFX_Text(fx, "[sProductType]", m_sProductType);
    RFX_Text(fx, "[sCondition]", m_sCondition);
    static const char* images[] = {"[sImage1]", "[sImage2]", "[sImage3]", "[sImage4]", "[sImage5]"};
    for (int i = 0; i < 5; ++i) RFX_Text(fx, images[i], m_sImage[i], 2000);
    RFX_Text(fx, "[sSearchTerms]", m_sSearchTerms, 2000);
    RFX_Text(fx, "[sWebPage]", m_sWebPage, 2000);
    RFX_Text(fx, "[sCategory]", m_sCategory);
    RFX_Text(fx, "[sSellingFormat]", m_sSellingFormat);
    RFX_Text(fx, "[sDuration]", m_sDuration);
    RFX_Text(fx, "[sAvailability]", m_sAvailability);
    RFX_Double(fx, "[dOriginalPrice]", m_dOriginalPrice);
    RFX_Text(fx, "[sShippingDest]", m_sShippingDest);
    RFX_Text(fx, "[ASIN]", m_sASIN);
    static const char* custom[] = {"[sCustVal1]",  "[sCustVal2]",  "[sCustVal3]",  "[sCustVal4]",  "[sCustVal5]",
                                   "[sCustVal6]",  "[sCustVal7]",  "[sCustVal8]",  "[sCustVal9]",  "[sCustVal10]",
                                   "[sCustVal11]", "[sCustVal12]", "[sCustVal13]", "[sCustVal14]", "[sCustVal15]",
                                   "[sCustVal16]", "[sCustVal17]", "[sCustVal18]", "[sCustVal19]", "[sCustVal20]"};
    for (int i = 0; i < 20; ++i) RFX_Text(fx, custom[i], m_sCustVal[i], 2000);
    RFX_Text(fx, "[sActinic]", m_sActinic);
    RFX_Text(fx, "[sAmazon_mp]", m_sAmazon_mp);
    RFX_Text(fx, "[sAmazon_sc]", m_sAmazon_sc);
    RFX_Text(fx, "[sCube_cart]", m_sCube_cart);
    RFX_Text(fx, "[sEdirectory]", m_sEdirectory);
    RFX_Text(fx, "[sInterspire]", m_sInterspire);
    RFX_Text(fx, "[sXCart]", m_sXCart);
    RFX_Text(fx, "[sEbay]", m_sEbay);
    RFX_Text(fx, "[sEbid]", m_sEbid);
    RFX_Text(fx, "[sTarvello]", m_sTarvello);
    RFX_Text(fx, "[sOscommerce]", m_sOscommerce);
    RFX_Text(fx, "[sPlaytrade]", m_sPlaytrade);
    RFX_Text(fx, "[sRoman_cart]", m_sRoman_cart);
    RFX_Long(fx, "[TProductMain].[nID]", m_nID);
    RFX_Long(fx, "[TProductMain].[nState]", m_nState);
    RFX_Long(fx, "[TProductMinor].[nState]", m_nMinorState);
    RFX_Long(fx, "[nSubID]", m_nSubID);
    RFX_Int(fx, "[bUseStockDays]", m_bUseStockDays);
    RFX_Long(fx, "[nLeadTimeDays]", m_nLeadTimeDays);
    RFX_Long(fx, "[nReorderDays]", m_nReorderDays);
    RFX_Long(fx, "[nStockCalcMode]", m_nStockCalcMode);
    RFX_Long(fx, "[nStockCalcDays]", m_nStockCalcDays);
    RFX_Long(fx, "[nStockPackSize]", m_nStockPackSize);
    RFX_Int(fx, "[bAddLeadTime]", m_bAddLeadTime);
    RFX_Long(fx, "[nMinimumLevel]", m_nMinimumLevel);
    RFX_Long(fx, "[nSellPackSize]", m_nSellPackSize);
    RFX_Text(fx, "[sComponentID]", m_sComponentID);
    RFX_Text(fx, "[sComponentQty]", m_sComponentQty);
    RFX_Int(fx, "[bComponentsOnOrder]", m_bComponentsOnOrder);
    RFX_Double(fx, "[dWidth]", m_dWidth);
    RFX_Double(fx, "[dHeight]", m_dHeight);
    RFX_Double(fx, "[dDepth]", m_dDepth);
    static const char* scales[] = {"[dImage1Scale]", "[dImage2Scale]", "[dImage3Scale]", "[dImage4Scale]", "[dImage5Scale]"};
    for (int i = 0; i < 5; ++i) RFX_Double(fx, scales[i], m_dImageScale[i]);
    if (m_nSchemaVersion >= 48) {
        RFX_Int(fx, "[bUpdateFromComponents]", m_bUpdateFromComponents);
        RFX_Long(fx, "[nDisplayStockLevel]", m_nDisplayStockLevel);
        RFX_Int(fx, "[bLogStock]", m_bLogStock);
        RFX_Text(fx, "[sUpdateDate]", m_sUpdateDate);
        RFX_Text(fx, "[sHarmonCode]", m_sHarmonCode);
    }
    if (!m_bMapColumns) {
        SetMapDefaults();
        return;
    }
    RFX_Int(fx, "[TProductMap].[nSellingPlatform]", m_nMapSellingPlatform);
    RFX_Long(fx, "[TProductMap].[nID]", m_nMapID);
    RFX_Text(fx, "[TProductMap].[sSKU]", m_sMapSKU);
    RFX_Text(fx, "[TProductMap].[sItem]", m_sMapItem);
    RFX_Long(fx, "[TProductMap].[nConnectID]", m_nMapConnectID);
    RFX_Text(fx, "[TProductMap].[sName]", m_sMapName);
    // A product without a map row: the map columns come back empty.
    if (fx->m_nOperation == CFieldExchange::Fixup && IsFieldNull(&m_nMapSellingPlatform)) SetMapDefaults();
}

CString CDBProductDetails::GetFieldText(UINT index) {
    CString t;
    auto money = [&](double d) { t.Format("%.02f", d); };
    auto number = [&](long n) { t.Format("%ld", n); };
    auto flag = [&](long n) { t = n ? "1" : "0"; };
    if (index >= 25 && index <= 29) return m_sImage[index - 25];
    if (index >= 39 && index <= 58) return m_sCustVal[index - 39];
    if (index >= 86 && index <= 90) {
        money(m_dImageScale[index - 86]);
        return t;
    }
    switch (index) {
    case 0: return m_sSKU;
    case 1: return m_sEAN;
    case 2: return m_sTitle;
    case 3: return m_sDescription;
    case 4: money(m_dPrice); break;
    case 5: money(m_dShipCost); break;
    case 6: money(m_dVATRate); break;
    case 7: t.Format("%.04f", m_dWeight); break;
    case 8: return m_sCurrency;
    case 9: return m_sType;
    case 10: money(m_dCostPrice); break;
    case 11: money(m_dShipCostPrice); break;
    case 12: return m_sBinLocation;
    case 13: flag(m_bUseStockControl); break;
    case 14: number(m_nCurrentStock); break;
    case 15: number(m_nSiteStock); break;
    case 16: number(m_nReorderStockLvl); break;
    case 17: number(m_nOutOfStockLvl); break;
    case 18: return m_sSupplier;
    case 19: return m_sNotes;
    case 20: number(m_nSellingPlatform); break;
    case 21: return m_sBrand;
    case 22: return m_sManufacturer;
    case 23: return m_sProductType;
    case 24: return m_sCondition;
    case 30: return m_sSearchTerms;
    case 31: return m_sWebPage;
    case 32: return m_sCategory;
    case 33: return m_sSellingFormat;
    case 34: return m_sDuration;
    case 35: return m_sAvailability;
    case 36: money(m_dOriginalPrice); break;
    case 37: return m_sShippingDest;
    case 38: return m_sASIN;
    case 59: return m_sActinic;
    case 60: return m_sAmazon_mp;
    case 61: return m_sAmazon_sc;
    case 62: return m_sCube_cart;
    case 63: return m_sEbay;
    case 64: return m_sEbid;
    case 65: return m_sTarvello;
    case 66: return m_sOscommerce;
    case 67: return m_sPlaytrade;
    case 68: return m_sRoman_cart;
    case 69: return m_sInterspire;
    case 70: return m_sEdirectory;
    case 71: return m_sXCart;
    case 72: return m_sSupplier2;
    case 73: return m_sSupplier3;
    case 74: flag(m_bUseStockDays); break;
    case 75: number(m_nLeadTimeDays); break;
    case 76: number(m_nReorderDays); break;
    case 77: number(m_nStockCalcMode); break;
    case 78: number(m_nStockCalcDays); break;
    case 79: number(m_nStockPackSize); break;
    case 80: number(m_bAddLeadTime); break;
    case 81: number(m_nMinimumLevel); break;
    case 82: number(m_nSellPackSize); break;
    case 83: money(m_dWidth); break;
    case 84: money(m_dHeight); break;
    case 85: money(m_dDepth); break;
    case 91: flag(m_bUpdateFromComponents); break;
    case 92: number(m_nDisplayStockLevel); break;
    case 93: flag(m_bLogStock); break;
    case 94: return m_sUpdateDate;
    case 95: return m_sComponentID;
    case 96: return m_sComponentQty;
    case 97: flag(m_bComponentsOnOrder); break;
    case 98: number(m_nID); break;
    case 99: return m_sHarmonCode;
    case 100: number(m_nMapConnectID); break;
    case 101: number(m_nMapSellingPlatform); break;
    case 102: return m_sMapName;
    case 103: number(m_nMapID); break;
    case 104: return m_sMapSKU;
    case 105: return m_sMapItem;
    default: break;
    }
    return t;
}
