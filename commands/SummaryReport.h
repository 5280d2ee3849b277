// CSummaryReport: the picking list, sales and profit reports of a report run,
// written section by section from the templates in the program folder.
#pragma once

#include <vector>

#include "platform/CString.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;
class CSubstData;

// Report kinds of ProduceReport.
enum : long { kReportPickingList = 8, kReportSales = 9, kReportProfit = 10 };

// The main window's report settings (the "Reports" options page).
struct CSummaryReportSettings {
    bool pickingCompact = false, pickingImages = false, pickingOrders = false, pickingTime = false;
    bool pickingGroupBySku = false;
    bool pickingSelectSupplier = false;  // "PickingListSelectSupplier": by supplier, ask for one
    bool salesOrders = false, salesTime = false;
    bool profitOrders = false;
    // "Group Sales by:": the field's name and its SQL expression (empty: no grouping).
    CString salesGroupingName, salesGroupingSql;
};

// Removes the closing "</body>", "</html>" and "</table>" tags at the end of
// the text only, so another copy can be joined on.
void StripHtmlTail(CString& text);

class CSummaryReport {
public:
    // idCondition: "[TOrderLine].[nOrderSeq] IN (...)" of the run; lineFilter:
    // the run's conditions on order lines; sortBy: "ReportsSortBy".
    CSummaryReport(long kind, const CSummaryReportSettings& settings, const CString& idCondition,
                   const CString& lineFilter, long sortBy, const CString& blankText);

    // Values of the "?" markers of the line filter, in order.
    void SetLineFilterParams(const CDBParams& params) { m_lineParams = params; }
    // One row of the run's recordset (with its product columns).
    void AddRow(CSubstData& rs, CDatabaseConnection& conn, const CString& outputFile);
    // The last line's totals and the footer, one copy per currency.
    void Finish(CDatabaseConnection& conn, const CString& outputFile);
    // Prints the file or opens it ("PrintPreview" of the report's section); true when it got there.
    bool Output(const CString& outputFile) const;
    // Sales grouped by the grouping expression (accepted as one expression).
    bool IsGrouping() const { return m_bGrouping; }
    const CString& GroupingSql() const { return m_settings.salesGroupingSql; }

    // Whether a grouping expression is one expression that only reads: no ";",
    // no second statement or clause; else false with the reason.
    static bool IsGroupingExpression(const CString& sql, CString& reason);

private:
    struct Sums {
        double sales = 0, tax = 0, shipping = 0, shippingTax = 0, cost = 0, shippingCost = 0, profit = 0;
        long quantity = 0, ordered = 0;
        void Add(const Sums& other);
    };
    struct Slot {
        CString currency;
        Sums sums;
    };
    CString Section(const char* name) const;  // the template's text
    void Write(const CString& outputFile, CString text, bool expressions, long productId, bool productValues,
               CDatabaseConnection& conn, const CString& currency);
    void FillRowValues(CString& text, CSubstData& rs, CDatabaseConnection& conn, bool line, long quantity, long ordered,
                       long shipped);
    void WriteLineTotals(CDatabaseConnection& conn, const CString& outputFile);
    bool OrdersShown() const;
    bool RowQuantities() const;
    CString GroupValue(CSubstData& rs, CDatabaseConnection& conn) const;

    long m_nKind;
    CSummaryReportSettings m_settings;
    CString m_strIdCondition, m_strLineFilter, m_strBlank;
    CDBParams m_lineParams;
    long m_nSortBy;
    bool m_bGrouping = false;
    long m_nGroup = 0;  // the field group of the grouping field
    CString m_strPreviousGroup, m_strGroupValue;
    bool m_bStarted = false;
    long m_nRows = 0;
    // The current line: its key, key and product columns, first row's texts, its slot.
    CString m_strKey, m_strKeyColumn, m_strProductColumn, m_strItemTitle, m_strProductTitle;
    long m_nLineType = 0, m_nProductId = 0;
    int m_nSlot = -1;
    double m_dKeyCost = 0, m_dKeyShippingCost = 0;
    Sums m_line;
    std::vector<Slot> m_slots;
};
