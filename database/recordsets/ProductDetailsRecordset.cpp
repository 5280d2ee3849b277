// CDBProductDetails: its column table, and the field exchange, field count and
// field texts read from it.
#include "database/recordsets/ProductDetailsRecordset.h"

#include <array>
#include <type_traits>

#include "core/RegistryKey.h"
#include "database/SchemaVersion.h"

namespace {

using P = CDBProductDetails;
using enum ProductFieldText;
using enum ProductColumnSet;

template <class T>
constexpr RfxKind KindOf() {
    if constexpr (std::is_same_v<T, CString>) return RfxKind::Text;
    else if constexpr (std::is_same_v<T, double>) return RfxKind::Double;
    else if constexpr (std::is_same_v<T, long>) return RfxKind::Long;
    else {
        static_assert(std::is_same_v<T, int>, "a product column is text, double, long or int");
        return RfxKind::Int;
    }
}

template <class>
struct MemberOf;
template <class T>
struct MemberOf<T P::*> {
    using type = T;
};

template <auto M>
void* Plain(P& record) {
    return &(record.*M);
}
template <auto A, int I>
void* Element(P& record) {
    return &(record.*A)[I];
}

template <class T>
constexpr ProductDetailsColumn Make(const char* name, void* (*member)(P&), int textIndex, ProductFieldText text,
                                    int length, ProductColumnSet set) {
    constexpr RfxKind kind = KindOf<T>();
    return {name, kind, member, kind == RfxKind::Text ? (length > 0 ? length : 255) : 0, textIndex, text, set};
}

// A column bound to a member.
template <auto M>
constexpr ProductDetailsColumn Col(const char* name, int textIndex, ProductFieldText text, int length = 0,
                                   ProductColumnSet set = Always) {
    return Make<typename MemberOf<decltype(M)>::type>(name, &Plain<M>, textIndex, text, length, set);
}

// A column bound to one element of an array member.
template <auto A, int I>
constexpr ProductDetailsColumn Elem(const char* name, int textIndex, ProductFieldText text, int length = 0) {
    return Make<std::remove_extent_t<typename MemberOf<decltype(A)>::type>>(name, &Element<A, I>, textIndex, text,
                                                                            length, Always);
}

constexpr ProductDetailsColumn kColumns[] = {
    Col<&P::m_sSKU>("[TProductMain].[sSKU]", 0, Text),
    Col<&P::m_sEAN>("[sEAN]", 1, Text),
    Col<&P::m_sTitle>("[sTitle]", 2, Text),
    Col<&P::m_sDescription>("[sDescription]", 3, Text, 20000),
    Col<&P::m_dPrice>("[dPrice]", 4, Money),
    Col<&P::m_dShipCost>("[dShipCost]", 5, Money),
    Col<&P::m_dVATRate>("[dVATRate]", 6, Money),
    Col<&P::m_dWeight>("[dWeight]", 7, Weight),
    Col<&P::m_sCurrency>("[sCurrency]", 8, Text),
    Col<&P::m_sType>("[sType]", 9, Text),
    Col<&P::m_dCostPrice>("[dCostPrice]", 10, Money),
    Col<&P::m_dShipCostPrice>("[dShipCostPrice]", 11, Money),
    Col<&P::m_sBinLocation>("[sBinLocation]", 12, Text),
    Col<&P::m_bUseStockControl>("[bUseStockControl]", 13, Flag),
    Col<&P::m_nCurrentStock>("[nCurrentStock]", 14, Number),
    Col<&P::m_nSiteStock>("[nSiteStock]", 15, Number),
    Col<&P::m_nReorderStockLvl>("[nReorderStockLvl]", 16, Number),
    Col<&P::m_nOutOfStockLvl>("[nOutOfStockLvl]", 17, Number),
    Col<&P::m_sSupplier>("[sSupplier]", 18, Text),
    Col<&P::m_sSupplier2>("[sSupplier2]", 72, Text),
    Col<&P::m_sSupplier3>("[sSupplier3]", 73, Text),
    Col<&P::m_sNotes>("[sNotes]", 19, Text, 20000),
    Col<&P::m_nSellingPlatform>("[TProductMinor].[nSellingPlatform]", 20, Number),
    Col<&P::m_sBrand>("[sBrand]", 21, Text),
    Col<&P::m_sManufacturer>("[sManufacturer]", 22, Text),
    Col<&P::m_sProductType>("[sProductType]", 23, Text),
    Col<&P::m_sCondition>("[sCondition]", 24, Text),
    Elem<&P::m_sImage, 0>("[sImage1]", 25, Text, 2000),
    Elem<&P::m_sImage, 1>("[sImage2]", 26, Text, 2000),
    Elem<&P::m_sImage, 2>("[sImage3]", 27, Text, 2000),
    Elem<&P::m_sImage, 3>("[sImage4]", 28, Text, 2000),
    Elem<&P::m_sImage, 4>("[sImage5]", 29, Text, 2000),
    Col<&P::m_sSearchTerms>("[sSearchTerms]", 30, Text, 2000),
    Col<&P::m_sWebPage>("[sWebPage]", 31, Text, 2000),
    Col<&P::m_sCategory>("[sCategory]", 32, Text),
    Col<&P::m_sSellingFormat>("[sSellingFormat]", 33, Text),
    Col<&P::m_sDuration>("[sDuration]", 34, Text),
    Col<&P::m_sAvailability>("[sAvailability]", 35, Text),
    Col<&P::m_dOriginalPrice>("[dOriginalPrice]", 36, Money),
    Col<&P::m_sShippingDest>("[sShippingDest]", 37, Text),
    Col<&P::m_sASIN>("[ASIN]", 38, Text),
    Elem<&P::m_sCustVal, 0>("[sCustVal1]", 39, Text, 2000),
    Elem<&P::m_sCustVal, 1>("[sCustVal2]", 40, Text, 2000),
    Elem<&P::m_sCustVal, 2>("[sCustVal3]", 41, Text, 2000),
    Elem<&P::m_sCustVal, 3>("[sCustVal4]", 42, Text, 2000),
    Elem<&P::m_sCustVal, 4>("[sCustVal5]", 43, Text, 2000),
    Elem<&P::m_sCustVal, 5>("[sCustVal6]", 44, Text, 2000),
    Elem<&P::m_sCustVal, 6>("[sCustVal7]", 45, Text, 2000),
    Elem<&P::m_sCustVal, 7>("[sCustVal8]", 46, Text, 2000),
    Elem<&P::m_sCustVal, 8>("[sCustVal9]", 47, Text, 2000),
    Elem<&P::m_sCustVal, 9>("[sCustVal10]", 48, Text, 2000),
    Elem<&P::m_sCustVal, 10>("[sCustVal11]", 49, Text, 2000),
    Elem<&P::m_sCustVal, 11>("[sCustVal12]", 50, Text, 2000),
    Elem<&P::m_sCustVal, 12>("[sCustVal13]", 51, Text, 2000),
    Elem<&P::m_sCustVal, 13>("[sCustVal14]", 52, Text, 2000),
    Elem<&P::m_sCustVal, 14>("[sCustVal15]", 53, Text, 2000),
    Elem<&P::m_sCustVal, 15>("[sCustVal16]", 54, Text, 2000),
    Elem<&P::m_sCustVal, 16>("[sCustVal17]", 55, Text, 2000),
    Elem<&P::m_sCustVal, 17>("[sCustVal18]", 56, Text, 2000),
    Elem<&P::m_sCustVal, 18>("[sCustVal19]", 57, Text, 2000),
    Elem<&P::m_sCustVal, 19>("[sCustVal20]", 58, Text, 2000),
    Col<&P::m_sActinic>("[sActinic]", 59, Text),
    Col<&P::m_sAmazon_mp>("[sAmazon_mp]", 60, Text),
    Col<&P::m_sAmazon_sc>("[sAmazon_sc]", 61, Text),
    Col<&P::m_sCube_cart>("[sCube_cart]", 62, Text),
    Col<&P::m_sEdirectory>("[sEdirectory]", 70, Text),
    Col<&P::m_sInterspire>("[sInterspire]", 69, Text),
    Col<&P::m_sXCart>("[sXCart]", 71, Text),
    Col<&P::m_sEbay>("[sEbay]", 63, Text),
    Col<&P::m_sEbid>("[sEbid]", 64, Text),
    Col<&P::m_sTarvello>("[sTarvello]", 65, Text),
    Col<&P::m_sOscommerce>("[sOscommerce]", 66, Text),
    Col<&P::m_sPlaytrade>("[sPlaytrade]", 67, Text),
    Col<&P::m_sRoman_cart>("[sRoman_cart]", 68, Text),
    Col<&P::m_nID>("[TProductMain].[nID]", 98, Number),
    Col<&P::m_nState>("[TProductMain].[nState]", -1, Number),
    Col<&P::m_nMinorState>("[TProductMinor].[nState]", -1, Number),
    Col<&P::m_nSubID>("[nSubID]", -1, Number),
    Col<&P::m_bUseStockDays>("[bUseStockDays]", 74, Flag),
    Col<&P::m_nLeadTimeDays>("[nLeadTimeDays]", 75, Number),
    Col<&P::m_nReorderDays>("[nReorderDays]", 76, Number),
    Col<&P::m_nStockCalcMode>("[nStockCalcMode]", 77, Number),
    Col<&P::m_nStockCalcDays>("[nStockCalcDays]", 78, Number),
    Col<&P::m_nStockPackSize>("[nStockPackSize]", 79, Number),
    Col<&P::m_bAddLeadTime>("[bAddLeadTime]", 80, Number),
    Col<&P::m_nMinimumLevel>("[nMinimumLevel]", 81, Number),
    Col<&P::m_nSellPackSize>("[nSellPackSize]", 82, Number),
    Col<&P::m_sComponentID>("[sComponentID]", 95, Text),
    Col<&P::m_sComponentQty>("[sComponentQty]", 96, Text),
    Col<&P::m_bComponentsOnOrder>("[bComponentsOnOrder]", 97, Flag),
    Col<&P::m_dWidth>("[dWidth]", 83, Money),
    Col<&P::m_dHeight>("[dHeight]", 84, Money),
    Col<&P::m_dDepth>("[dDepth]", 85, Money),
    Elem<&P::m_dImageScale, 0>("[dImage1Scale]", 86, Money),
    Elem<&P::m_dImageScale, 1>("[dImage2Scale]", 87, Money),
    Elem<&P::m_dImageScale, 2>("[dImage3Scale]", 88, Money),
    Elem<&P::m_dImageScale, 3>("[dImage4Scale]", 89, Money),
    Elem<&P::m_dImageScale, 4>("[dImage5Scale]", 90, Money),
    Col<&P::m_bUpdateFromComponents>("[bUpdateFromComponents]", 91, Flag, 0, FromVersion48),
    Col<&P::m_nDisplayStockLevel>("[nDisplayStockLevel]", 92, Number, 0, FromVersion48),
    Col<&P::m_bLogStock>("[bLogStock]", 93, Flag, 0, FromVersion48),
    Col<&P::m_sUpdateDate>("[sUpdateDate]", 94, Text, 0, FromVersion48),
    Col<&P::m_sHarmonCode>("[sHarmonCode]", 99, Text, 0, FromVersion48),
    Col<&P::m_nMapSellingPlatform>("[TProductMap].[nSellingPlatform]", 101, Number, 0, Map),
    Col<&P::m_nMapID>("[TProductMap].[nID]", 103, Number, 0, Map),
    Col<&P::m_sMapSKU>("[TProductMap].[sSKU]", 104, Text, 0, Map),
    Col<&P::m_sMapItem>("[TProductMap].[sItem]", 105, Text, 0, Map),
    Col<&P::m_nMapConnectID>("[TProductMap].[nConnectID]", 100, Number, 0, Map),
    Col<&P::m_sMapName>("[TProductMap].[sName]", 102, Text, 0, Map),
};

constexpr int TextNumbers() {
    int n = 0;
    for (const ProductDetailsColumn& c : kColumns)
        if (c.textIndex >= n) n = c.textIndex + 1;
    return n;
}

// The column of each field-text number.
const std::array<const ProductDetailsColumn*, TextNumbers()>& ColumnsByText() {
    static const auto byText = [] {
        std::array<const ProductDetailsColumn*, TextNumbers()> a{};
        for (const ProductDetailsColumn& c : kColumns)
            if (c.textIndex >= 0) a[c.textIndex] = &c;
        return a;
    }();
    return byText;
}

// The columns a record always needs to be a list row: its product, state,
// selling platform and SKU map (whose selling platform tells a missing map row).
bool IsRowKey(const ProductDetailsColumn& column) {
    const auto member = column.member;
    return member == &Plain<&P::m_nID> || member == &Plain<&P::m_nState> || member == &Plain<&P::m_nSellingPlatform> ||
           member == &Plain<&P::m_nMapID> || member == &Plain<&P::m_nMapSellingPlatform>;
}

long WholeNumber(const ProductDetailsColumn& column, const void* member) {
    if (column.kind == RfxKind::Int) return *static_cast<const int*>(member);
    return *static_cast<const long*>(member);
}

}  // namespace

std::span<const ProductDetailsColumn> CDBProductDetails::Columns() { return kColumns; }

CDBProductDetails::CDBProductDetails(CDatabase* database, BOOL mapRequest) : CSiteRecordset(database) {
    SetMapDefaults();
    {
        CSchemaVersion version;
        m_nSchemaVersion = version.GetVersion("TVLO", 50);
    }
    CRegistryKey reg;
    m_bMapColumns = mapRequest && reg.ReadInt(REG_PRODUCT_TVLO, "", "ShowOrderTypeSKUFields", 0) == 1;
    ChooseBoundColumns();
    m_nDefaultType = snapshot;
}

void CDBProductDetails::ChooseBoundColumns() {
    m_bound.clear();
    for (const ProductDetailsColumn& c : kColumns)
        if (Binds(c)) m_bound.push_back(&c);
    m_nFields = static_cast<UINT>(m_bound.size());
}

void CDBProductDetails::BindOnlyFieldTexts(const std::vector<long>& indexes) {
    m_onlyTexts.clear();
    if (!indexes.empty()) {
        m_onlyTexts.assign(ColumnsByText().size(), false);
        for (long index : indexes)
            if (index >= 0 && static_cast<size_t>(index) < m_onlyTexts.size()) m_onlyTexts[static_cast<size_t>(index)] = true;
    }
    ChooseBoundColumns();
}

bool CDBProductDetails::Binds(const ProductDetailsColumn& column) const {
    if (!m_onlyTexts.empty() && !IsRowKey(column) &&
        (column.textIndex < 0 || !m_onlyTexts[static_cast<size_t>(column.textIndex)]))
        return false;
    switch (column.set) {
    case Always: return true;
    case FromVersion48: return m_nSchemaVersion >= 48;
    case Map: return m_bMapColumns;
    }
    return false;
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
        return "(TProductMain INNER JOIN TProductMinor ON TProductMain.nID = TProductMinor.nID) LEFT JOIN TProductMap "
               "ON "
               "TProductMain.nID = TProductMap.nProductID";
    return "TProductMain INNER JOIN TProductMinor ON [TProductMain].[nID] = [TProductMinor].[nID]";
}

void CDBProductDetails::DoFieldExchange(CFieldExchange* fx) {
    fx->SetFieldType(CFieldExchange::outputColumn);
    for (const ProductDetailsColumn* column : m_bound) {
        const ProductDetailsColumn& c = *column;
        void* member = c.member(*this);
        switch (c.kind) {
        case RfxKind::Text: RFX_Text(fx, c.name, *static_cast<CString*>(member), c.maxLength); break;
        case RfxKind::Double: RFX_Double(fx, c.name, *static_cast<double*>(member)); break;
        case RfxKind::Long: RFX_Long(fx, c.name, *static_cast<long*>(member)); break;
        case RfxKind::Int: RFX_Int(fx, c.name, *static_cast<int*>(member)); break;
        default: break;
        }
    }
    if (!m_bMapColumns) {
        SetMapDefaults();
        return;
    }
    // A product without a map row: the map columns come back empty.
    if (fx->m_nOperation == CFieldExchange::Fixup && IsFieldNull(&m_nMapSellingPlatform)) SetMapDefaults();
}

CString CDBProductDetails::GetFieldText(UINT index) {
    CString t;
    if (index >= ColumnsByText().size() || !ColumnsByText()[index]) return t;
    const ProductDetailsColumn& c = *ColumnsByText()[index];
    const void* member = c.member(*this);
    switch (c.text) {
    case Text: return *static_cast<const CString*>(member);
    case Money: t.Format("%.02f", *static_cast<const double*>(member)); break;
    case Weight: t.Format("%.04f", *static_cast<const double*>(member)); break;
    case Number: t.Format("%ld", WholeNumber(c, member)); break;
    case Flag: return WholeNumber(c, member) ? "1" : "0";
    }
    return t;
}
