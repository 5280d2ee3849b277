// CNativeOrderImport: the converter of native order files (and of CubeCart
// files and the shop files read through a replacement header).
#pragma once

#include <map>
#include <vector>

#include "import/NativeImportSettings.h"
#include "import/OrderConverter.h"
#include "platform/Collections.h"

struct CWizardOrder;
struct NativeOrder;
class CAllData;
class CDatabaseConnection;

class CNativeOrderImport : public COrderConverter {
public:
    // The settings are those of the import type (record's nImportTypeId), "CC" ones for CubeCart files.
    CNativeOrderImport(const CString& path, CImportSettingsRecord settings, bool cubeCart);

    // Imports the file; false when its layout was not recognised or it could not
    // be read, or read to its end, or an order of it was refused.
    bool ProcessFile() override;
    // Orders written by the run.
    long GetOrderCount() const { return m_nOrderCount; }
    // Orders not imported (failed, without customers) and lines removed.
    long GetNotImportedCount() const { return m_nNotImported; }
    // Orders the reader refused (a line past a limit or holding a NUL).
    long GetRefusedCount() const { return m_nRefused; }

    // "NA" or "CC" + name, with the type's id above 0.
    CString SettingName(const char* name) const;
    // The n-th (from 1) comma-separated item of a text, trimmed; empty when there are fewer.
    static CString GetListItem(const CString& text, int n);
    void SetCustomerManagerMode(bool on) { m_bCustomerManagerMode = on; }

    // A refund of an existing order as a new order with negative amounts: its
    // number, or -1 (nothing of it is then written). Kind 2 or the SKU "SKU": itemised.
    // The new order is of type 1 (a refund), set in the same transaction.
    long CreateRefundOrder(long refundedOrder, double amount, const CString& text, const CString& sku,
                           const CString& prefix, bool copyShipping, long kind);
    // The last CreateRefundOrder was refused only because its order could not be marked a refund.
    bool m_bRefundNotMarked = false;

    // The order of the add-order wizard, customers, order and lines in one
    // transaction: its number, or -1 (nothing of it is then written).
    long AddOrderFromWizard(const CWizardOrder& order);

    // Copy mode ("!" + a list of order numbers, or "!" alone): the orders are read from here.
    CDatabaseConnection* m_pSourceConnection = nullptr;
    // The source order numbers copied whole, comma-separated, in copy order.
    CString m_strCopiedOrders;

    CNativeImportSettings m_native;
    CString m_strPath;
    CString m_strSecondCurrency;
    bool m_bCubeCart;
    bool m_bCubeCartQtyAdjust = false;
    bool m_bIgnoreWeights = false;  // "NativeIgnoreWeights"
    CStringArray m_arrPaidList;
    CStringArray m_arrUnpaidList;

private:
    // The copy mode of ProcessFile: every order of the source list, one transaction each.
    void CopyOrders(const CString& orderList);
    // Writes the order of the current row and its lines; leaves the recordset on the next order.
    bool CopyOneOrder(CAllData& rs, std::map<long, CString>& connectionTexts);
    // The order step: customers, order, custom values, discount and item lines, totals.
    void BuildOrder(const NativeOrder& order);
    // Inside the order's transaction; false when the order is not imported (it is rolled back).
    // counted: the order was written and goes into the run's count.
    bool WriteWholeOrder(const NativeOrder& order, std::vector<CString>& fields, const CString& salesNumber,
                         long& orderSeq, bool& counted);
    bool WriteCustomers(std::vector<CString>& fields, const CString& salesNumber, long& invoiceSeq, long& deliverySeq,
                        struct NativeOrderSums& sums);
    void WriteDiscountLine(std::vector<CString>& fields, long orderSeq, struct NativeOrderSums& sums);
    void WriteItemLines(const NativeOrder& order, long orderSeq, struct NativeOrderSums& sums);
    void FillWizardOrderFields(const CWizardOrder& order, long invoiceSeq, long deliverySeq);
    // The wizard's new lines with their stock; false when one was not written.
    bool WriteWizardLines(const CWizardOrder& order, long orderSeq);

    // CountryNameFromCode, kept for the last code of each customer block (0 invoice, 1 delivery).
    CString CountryName(const CString& code, int block);

    long m_nOrderCount = 0;
    long m_nNotImported = 0;
    long m_nRefused = 0;
    CString m_strWrittenOrders;
    bool m_bSalesSourceLogged = false;
    // Settings read at the run's first order that needs them.
    bool m_bDefaultSalesSourceRead = false;
    CString m_strDefaultSalesSource;
    int m_nBypassCheck = -1;  // "NativeImportBypassCheck" for new orders
    // The last date read of each date column and the last country code of each customer block, with their answers.
    struct LastDate {
        CString text, parsed;
        long code = -1;
    };
    std::map<int, LastDate> m_lastDates;
    struct LastCountry {
        CString code, name;
        bool known = false;
    } m_lastCountries[2];
    // The copy mode's field arrays of one order, kept from order to order for their buffers.
    struct CopiedOrder {
        CStringArray invoice, delivery, order, values;
        std::vector<CStringArray> lines;
        size_t lineCount = 0;
    } m_copied;
};
