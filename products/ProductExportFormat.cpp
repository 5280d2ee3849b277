// The four product export layouts.
#include "products/ProductExportFormat.h"

#include "database/recordsets/ProductDetailsRecordset.h"

namespace {

// Turns one product into the cells of an export row, in one of four layouts that share a base
// class. MakeProductExportFormat picks the layout from the dialog's choices, and the export writer
// then asks it for the header once and for cells once per row. GetHeader and AddRowCells of a
// layout test the same flags in the same order, and that agreement is what keeps the values under
// their headings. RowFieldTexts has to cover the fields the cells are built from, because the
// product record binds by it.
const char kFullHeader[] =
    "SKU,EAN,Title,Description,Price,ShipCost,VATRate,Weight,Currency,Type,CostPrice,ShipCostPrice,BinLocation,"
    "UseStockControl,CurrentStock,SiteStock,ReorderStockLvl,OutOfStockLvl,Supplier,Notes,SellingPlatform,Brand,"
    "Manufacturer,ProductType,Condition,Image1,Image2,Image3,Image4,Image5,SearchTerms,WebPage,Category,"
    "SellingFormat,Duration,Availability,OriginalPrice,ShippingDest,ASIN,CustVal1,CustVal2,CustVal3,CustVal4,"
    "CustVal5,CustVal6,CustVal7,CustVal8,CustVal9,CustVal10,CustVal11,CustVal12,CustVal13,CustVal14,CustVal15,"
    "CustVal16,CustVal17,CustVal18,CustVal19,CustVal20,sActinic,sAmazon_mp,sAmazon_sc,sCube_cart,sEbay,sEbid,"
    "sTarvello,sOscommerce,sPlaytrade,sRoman_cart,sEdirectory,sInterspire,sXCart,sSupplier2,sSupplier3,"
    "bUseStockDays,nLeadTimeDays,nReorderDays,nStockCalcMode,nStockCalcDays,nStockPackSize,bAddLeadTime,"
    "nMinimumLevel,nSellPackSize,dWidth,dHeight,dDepth,dImage1Scale,dImage2Scale,dImage3Scale,dImage4Scale,"
    "dImage5Scale,bUpdateFromComponents,MaxDisplayStockLvl,bLogStock,sUpdateDate,sComponentID,sComponentQty,"
    "bComponentsOnOrder,ID,sHarmonCode";

// Has to equal the number of names in kFullHeader, which run from SKU as 0 to sHarmonCode as 99. A
// name added there without raising this leaves each row a cell short.
constexpr int kFullColumns = 100;
// The field-text numbers of sInterspire and sEdirectory run the other way
// round from the header's columns.
constexpr int kEdirectoryColumn = 69;
constexpr int kInterspireColumn = 70;

// Maps a header position to the field-text number that holds its value. Column 69 is headed
// sEdirectory, so it reads text 70, and column 70 reads text 69; the others map to themselves.
int FieldTextOfColumn(int column) {
    if (column == kEdirectoryColumn) return kInterspireColumn;
    if (column == kInterspireColumn) return kEdirectoryColumn;
    return column;
}

}  // namespace

CProductExportFormat::CProductExportFormat(bool stockLevels, bool price, bool additionalFields, bool oneRowPerSku,
                                           const CString& additionalHeader, const CString& additionalTemplate)
    : m_bStockLevels(stockLevels),
      m_bPrice(price),
      m_bAdditionalFields(additionalFields),
      m_bOneRowPerSku(oneRowPerSku),
      m_strAdditionalHeader(additionalHeader),
      m_strAdditionalTemplate(additionalTemplate) {}

// Appends at the end, so the order of calls is the column order. The count goes up with the
// vector, and the type travels along for the writer, which quotes Text cells and has the
// Additional ones filled.
void CProductExportFormat::AddCell(std::vector<CExportCell>& cells, long& count, int type, const CString& value) {
    CExportCell cell;
    cell.strValue = value;
    cell.nType = type;
    cells.push_back(cell);
    ++count;
}

void CProductExportFormat::AddStock(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product) {
    CString stock;
    stock.Format("%ld", product.m_nCurrentStock);
    AddCell(cells, count, CExportCell::WholeNumber, stock);
}

void CProductExportFormat::AddPrice(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                                    int type) {
    // Two decimals in any layout, so 9.5 becomes 9.50. The type passed in does not change the
    // number's form, only how the writer treats the cell.
    CString price;
    price.Format("%.2f", product.m_dPrice);
    AddCell(cells, count, type, price);
}

void CProductExportFormat::AddAdditional(std::vector<CExportCell>& cells, long& count) {
    // One cell carries the whole unfilled template. The writer replaces it with the filled text
    // and puts no quotes around the result.
    AddCell(cells, count, CExportCell::Additional, m_strAdditionalTemplate);
}

CString CProductExportFull::GetHeader() { return kFullHeader; }

bool CProductExportFull::AddRowCells(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                                     CDatabaseConnection&) {
    // Walks the header positions and not the field-text numbers, so the swapped pair lands under
    // its own headings.
    for (int i = 0; i < kFullColumns; ++i)
        AddCell(cells, count, CExportCell::Text, product.GetFieldText(static_cast<UINT>(FieldTextOfColumn(i))));
    return true;
}

CProductExportTabbed::CProductExportTabbed(bool stockLevels, bool price, bool additionalFields,
                                           const CString& additionalHeader, const CString& additionalTemplate)
    : CProductExportFormat(stockLevels, price, additionalFields, false, additionalHeader, additionalTemplate) {}

CString CProductExportTabbed::GetHeader() {
    // With price and stock on, the line is sku, price, quantity, parted by tabs. The tab is
    // written out here and has to match GetDelimiter.
    CString header = "sku";
    if (m_bPrice) header += "\tprice";
    if (m_bStockLevels) header += "\tquantity";
    if (m_bAdditionalFields) header += "\t" + m_strAdditionalHeader;
    return header;
}

bool CProductExportTabbed::AddRowCells(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                                       CDatabaseConnection&) {
    AddCell(cells, count, CExportCell::Text, product.m_sSKU);
    // Price comes before stock here, as in this layout's header; the revise layout has them the
    // other way round.
    if (m_bPrice) AddPrice(cells, count, product, CExportCell::WholeNumber);
    if (m_bStockLevels) AddStock(cells, count, product);
    if (m_bAdditionalFields) AddAdditional(cells, count);
    return true;
}

CProductExportRevise::CProductExportRevise(int mode, bool stockLevels, bool price, bool additionalFields,
                                           bool oneRowPerSku, const CString& additionalHeader,
                                           const CString& additionalTemplate)
    : CProductExportFormat(stockLevels, price, additionalFields, oneRowPerSku, additionalHeader, additionalTemplate),
      m_nMode(mode) {}

namespace {
// The field texts of the SKU, the EAN, the price and the current stock.
constexpr long kSkuText = 0, kEanText = 1, kPriceText = 4, kStockText = 14;
}  // namespace

std::vector<long> CProductExportTabbed::RowFieldTexts() {
    // The additional template may name any product field, so an empty list asks for all columns to
    // be bound.
    if (m_bAdditionalFields) return {};
    // Price and stock are listed even when their flags are off, which costs two bound columns and
    // changes nothing in the rows.
    return {kSkuText, kPriceText, kStockText};
}

std::vector<long> CProductExportRevise::RowFieldTexts() {
    if (m_bAdditionalFields) return {};
    // The SKU is bound although no cell of this layout holds it, because the writer falls back on
    // it when a product has no mapped SKUs.
    return {kSkuText, kEanText, kPriceText, kStockText};
}

CString CProductExportRevise::GetHeader() {
    // Mode 2 starts with two columns and mode 3 with one. With stock and price on, mode 3 gives
    // EAN,CurrentStock,Price and mode 2 gives Action(CC=Cp1252),ItemID,Quantity,StartPrice.
    CString header = m_nMode == 2 ? "Action(CC=Cp1252),ItemID" : "EAN";
    if (m_bStockLevels) header += m_nMode == 2 ? ",Quantity" : ",CurrentStock";
    if (m_bPrice) header += m_nMode == 2 ? ",StartPrice" : ",Price";
    if (m_bAdditionalFields) header += "," + m_strAdditionalHeader;
    return header;
}

bool CProductExportRevise::AddRowCells(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                                       CDatabaseConnection&) {
    // Fills the extra first column of mode 2. The EAN that follows goes under ItemID in that mode
    // and under EAN in mode 3.
    if (m_nMode == 2) AddCell(cells, count, CExportCell::Text, "Revise");
    AddCell(cells, count, CExportCell::Text, product.m_sEAN);
    if (m_bStockLevels) AddStock(cells, count, product);
    if (m_bPrice) AddPrice(cells, count, product, CExportCell::Money);
    if (m_bAdditionalFields) AddAdditional(cells, count);
    return true;
}

std::unique_ptr<CProductExportFormat> MakeProductExportFormat(const ProductExportChoices& c) {
    switch (c.nType) {
    case 0: return std::make_unique<CProductExportFull>();
    case 1:
        return std::make_unique<CProductExportTabbed>(c.bStockLevels, c.bPrice, c.bAdditionalFields,
                                                      c.strAdditionalHeader, c.strAdditionalTemplate);
    case 2:
    case 3:
        // The type number is handed on as the mode. The choice of one row per SKU counts for type
        // 3 alone, so a tick left over from another type has no effect on type 2.
        return std::make_unique<CProductExportRevise>(c.nType, c.bStockLevels, c.bPrice, c.bAdditionalFields,
                                                      c.nType == 3 && c.bOneRowPerSku, c.strAdditionalHeader,
                                                      c.strAdditionalTemplate);
    // The caller has to test for null before it hands the layout to the writer, which takes a
    // reference.
    default: return nullptr;
    }
}
