// CShopFileConverter: the reading frame of the shop-file converters (a work
// copy, the columns re-mapped by header name, the column check, then one
// record per order handed to the converter, each written whole or not at all).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "import/OrderConverter.h"

// What a shop file's converter fixes about its file.
struct CShopFileLayout {
    const char* header;       // the converter's column names joined by the delimiter
    const char* keyColumn;    // the column that names an order
    char delimiter;           // '\t' or ','
    int columns;              // the number of names in header
    long orderType;           // the order type named in the log and the orders
    bool grouped;             // consecutive lines with the same key form one order
    long sourceCode;          // the base's source number
    std::vector<int> items;   // 0-based columns appended to the item block of every line
};

class CShopFileConverter : public COrderConverter {
public:
    CShopFileConverter(const CString& path, CImportSettingsRecord settings, const CShopFileLayout& layout);

    // Imports the file; false when the file could not be read or its format is not the converter's.
    bool ProcessFile() override;
    long GetOrderCount() const { return m_nOrderCount; }
    long GetRemovedCount() const { return m_nRemoved; }
    bool FormatRecognised() const { return m_bFormatRecognised; }

protected:
    // The record of one order: positions 0 to columns - 1 hold the first line's
    // values, the item block behind them the item columns of every line in file order.
    using Record = std::vector<CString>;
    // A converter's own change of a line of the file before it is read (header: the first line).
    virtual void FilterLine(CString& line, bool header) {
        (void)line;
        (void)header;
    }
    // Sees the private copy of the file before its lines are read; false ends the run.
    virtual bool PrepareCopy(const CString& copy) {
        (void)copy;
        return true;
    }
    // Appends item values the converter takes from the record's own columns.
    virtual void BuildItems(Record& record) { (void)record; }
    // A converter's own clean-up of a value (after the quotes are removed).
    virtual void CleanValue(CString& value) const { (void)value; }
    virtual bool IsPaid(const Record& record) const = 0;
    // Writes the record's customers, order and lines inside the order's
    // transaction; false when a write failed (nothing of it stays). counted: a new
    // order was written (not one that was there already).
    virtual bool WriteRecord(Record& record, bool& counted) = 0;
    // Writes the order row as a new order is stored (no courier yet, not shipped). False when the write
    // failed; orderSeq stays -1 for an order that was there already, else it is the new order's, counted
    // and listed as imported.
    bool WriteShopOrder(long& orderSeq, bool& counted);

    // An order's totals in hundredths, worked out from its lines.
    struct OrderTotals {
        long long quantity = 0;
        long long net = 0;  // items without tax
        long long itemsTax = 0;
        long long postage = 0;
        long long postageTax = 0;
        long long totalTax = 0;
        long long grand = 0;  // the file's total
    };
    // Puts what the totals miss of the grand total on the net items (rounding choice 0) or on the
    // items and total tax, writes the order again with them and finishes it; postage spread over
    // spreadLines lines when that is 0 or more.
    bool WriteFinalTotals(long orderSeq, OrderTotals totals, long spreadLines = -1);
    // The rate as dVAT holds it ("20.00%").
    static CString RateText(double rate);
    static CString Upper(CString text) {
        text.MakeUpper();
        return text;
    }
    // Amounts of the file in hundredths, truncated towards zero.
    static long long Hundredths(const CString& text);
    // "%.2f" of hundredths.
    static CString Money(long long hundredths);
    static CString Whole(long long value);
    // Empties the order, customer and line arrays.
    void ClearOrderFields();
    void ClearCustomerFields();
    void ClearLineFields();
    // The name of the converter's order type.
    const CString& TypeName() const { return m_strTypeName; }
    // The invoice number of a new order: the run's next one, else the given text.
    CString InvoiceNumberOr(const CString& fallback) const;
    // The closing calls of a written order ("Order added for: ..." with the delivery name,
    // then beforeLinks, the products linked, its weight and paid totals).
    void FinishWrittenOrder(long orderSeq, const std::function<void()>& beforeLinks = nullptr);

    // Writes records read by the converter itself, each order whole, in batches on embedded sites;
    // false when an order was not written.
    bool WriteRecords(std::vector<Record>& records);

    const CShopFileLayout& m_layout;
    CString m_strPath;

private:
    void HandleRecord(Record& record);
    // Logs the expected columns that the file's header does not name.
    void LogMissingColumns(const CString& path);

    bool m_bFormatRecognised = false;
    long m_nOrderCount = 0;
    long m_nRemoved = 0;
    long m_nNotImported = 0;
    CString m_strTypeName;
    // The keys of the grouped records read so far.
    std::set<std::string> m_seenKeys;
};
