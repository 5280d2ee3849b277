// CEbayOrderImport: the converter of eBay sales-record files (the file the
// eBay download writes and the English, German and French Selling Manager exports).
#pragma once

#include <vector>

#include "connectors/ebay/EbayOptionsSettings.h"
#include "import/OrderConverter.h"

class CEbayOrderImport : public COrderConverter {
public:
    CEbayOrderImport(const CString& path, CImportSettingsRecord settings);

    bool ProcessFile() override;
    long GetOrderCount() const { return m_nOrderCount; }

    // The header with the names of exported files made the sales-record names;
    // a German or French header also sets the file's separator and number forms.
    CString NormaliseHeader(const CString& header);
    // A double quote inside a field that is followed by a comma becomes character 147.
    static CString FixStrayQuotes(const CString& line);
    // "12,50 EUR" becomes the euro sign and "12,50"; other values stay as they are.
    static CString MoveCurrencyCodeToSymbol(const CString& value, const CString& defaultCurrency);
    // The order's tax or eBay reference taken from the customer's second address line.
    void ExtractTaxReference();

    char Separator() const { return m_cSeparator; }
    bool DecimalComma() const { return m_bDecimalComma; }
    const CString& StoreCurrency() const { return m_strStoreCurrency; }

private:
    // The order's columns (1 to 59 at 0 to 58), then seven texts per item.
    void CleanOrderValues(std::vector<CString>& columns);
    void DetectStoreCurrency(const CString& asRead, const CString& cleaned);
    void WriteOneOrder(std::vector<CString>& columns);
    bool WriteWholeOrder(std::vector<CString>& columns, const CString& salesNum, long& orderSeq, bool& counted);
    // A custom field number of the options, or 0 when it is not one of C1 to C50.
    static long CheckedCustomField(long number);

    CString m_strPath;
    CEbayOptionsSettings m_options;
    char m_cSeparator = ',';
    bool m_bDecimalComma = false;
    bool m_bGermanDates = false;
    bool m_bFrench = false;
    bool m_bNoItemNumber = false;
    bool m_bSellerLine = false;
    CString m_strSellerId;
    double m_dCollectedTax = 0;
    CString m_strStoreCurrency;
    CString m_strTaxReference;
    CString m_strEbayReference;
    long m_nOrderCount = 0;
    long m_nRemoved = 0;
};
