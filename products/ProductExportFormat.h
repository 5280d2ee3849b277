// The product export layouts: what the product export writer asks of a
// layout (line end, delimiter, quoting, header) and the cells of one
// product's row, for the four product types of the Export Products dialog.
#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;
class CDBProductDetails;

// One cell of a product row.
struct CExportCell {
    enum Type { Text = 0, WholeNumber = 1, Money = 2, OpenLevel = 5, CloseLevel = 6, Additional = 7 };
    CString strText;  // not used by the product layouts
    CString strName;  // tagged output only
    CString strValue;
    int nType = Text;
};

class CProductExportFormat {
public:
    CProductExportFormat() = default;
    CProductExportFormat(bool stockLevels, bool price, bool additionalFields, bool oneRowPerSku,
                         const CString& additionalHeader, const CString& additionalTemplate);
    virtual ~CProductExportFormat() = default;

    // 0 delimited text (the only kind these layouts give), 1 spreadsheet, 2 tagged text.
    virtual int GetOutputKind() { return 0; }
    virtual CString GetLineEnd() { return "\r\n"; }
    virtual CString GetDelimiter() { return ","; }
    virtual CString GetQuote() { return "\""; }
    virtual bool QuoteTextCells() { return true; }
    virtual bool WriteHeaderRow() { return true; }
    virtual bool OneRowPerSku() { return m_bOneRowPerSku; }
    virtual CString GetHeader() { return CString(); }
    virtual CString GetExtraText() { return CString(); }
    // The field-text numbers (CDBProductDetails::GetFieldText) the rows read, so that the product record binds
    // only those; empty: every column (a row of all fields, or one whose additional fields may name any).
    virtual std::vector<long> RowFieldTexts() { return {}; }
    // Appends the cells of the product's row (cells of type Additional hold the
    // template, which the writer fills for the product) and adds their number to count.
    virtual bool AddRowCells(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                             CDatabaseConnection& connection) = 0;

    bool m_bStockLevels = false;
    bool m_bPrice = false;
    bool m_bAdditionalFields = false;
    bool m_bOneRowPerSku = false;
    CString m_strAdditionalHeader;
    CString m_strAdditionalTemplate;

protected:
    void AddCell(std::vector<CExportCell>& cells, long& count, int type, const CString& value);
    void AddStock(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product);
    void AddPrice(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product, int type);
    void AddAdditional(std::vector<CExportCell>& cells, long& count);
};

// Type 0: the whole product in the program's own product file columns.
class CProductExportFull : public CProductExportFormat {
public:
    CProductExportFull() = default;
    CString GetHeader() override;
    bool AddRowCells(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                     CDatabaseConnection& connection) override;
};

// Type 1: tab-separated SKU with price, quantity and additional fields.
class CProductExportTabbed : public CProductExportFormat {
public:
    CProductExportTabbed(bool stockLevels, bool price, bool additionalFields, const CString& additionalHeader,
                         const CString& additionalTemplate);
    CString GetDelimiter() override { return "\t"; }
    CString GetHeader() override;
    std::vector<long> RowFieldTexts() override;
    bool AddRowCells(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                     CDatabaseConnection& connection) override;
};

// Types 2 (mode 2, a revise file by EAN) and 3 (mode 3, stock and price by EAN).
class CProductExportRevise : public CProductExportFormat {
public:
    CProductExportRevise(int mode, bool stockLevels, bool price, bool additionalFields, bool oneRowPerSku,
                         const CString& additionalHeader, const CString& additionalTemplate);
    CString GetHeader() override;
    std::vector<long> RowFieldTexts() override;
    bool AddRowCells(std::vector<CExportCell>& cells, long& count, CDBProductDetails& product,
                     CDatabaseConnection& connection) override;

    int m_nMode;
};

// The choices of one product export, as the Export Products dialog holds them.
struct ProductExportChoices {
    int nType = 0;  // 0 to 3
    CString strFile;
    bool bStockLevels = false;
    bool bPrice = false;
    bool bAdditionalFields = false;
    bool bOneRowPerSku = false;
    CString strAdditionalHeader;
    CString strAdditionalTemplate;
};

// The layout of a product type (0 to 3; any other number gives none). Type 2
// never writes one row per SKU.
std::unique_ptr<CProductExportFormat> MakeProductExportFormat(const ProductExportChoices& choices);
