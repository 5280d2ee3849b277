// The lines and money fields of one order as the order lines page holds them:
// read from the order's own rows, changed in memory slot by slot, and written
// back with the stock moves inside the order details sheet's save.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "orders/OrderTotals.h"
#include "platform/Collections.h"
#include "platform/Types.h"

class CDatabaseConnection;
class COrderSaveSession;
class CProductRecord;

// At most this many lines are loaded or added (slots of deleted lines count).
constexpr int kMaxOrderLines = 200;
// The line number of a new line deleted before it was stored.
constexpr long kDeletedNewLine = 999999999;

struct OrderLineEntry {
    CString m_sItemID, m_sTitle, m_sSKU;
    long m_nQty = 0;
    long m_nQtyLoaded = 0;
    long m_nShipped = 0;
    double m_dPrice = 0, m_dVAT = 0, m_dTax = 0, m_dPnP = 0, m_dPnPTax = 0, m_dTotal = 0, m_dWeight = 0,
           m_dCostPrice = 0;
    // 0 new, negative a stored line deleted, kDeletedNewLine a new line deleted, -1 a free slot.
    long m_nLineSeq = -1;
    bool m_bChanged = false;
    CString m_sMessage;
    CString m_sItemField[5];
    // The stored texts of the written columns as loaded (stored lines only).
    CStringArray m_loaded;

    bool IsDeleted() const { return m_nLineSeq < 0 || m_nLineSeq == kDeletedNewLine; }
};

class COrderLines {
public:
    // Reads the order's row and at most kMaxOrderLines lines; false when the
    // order is not there. newOrder: the lines become new lines (a copy).
    bool Load(CDatabaseConnection& connection, long orderSeq, bool newOrder);
    // No order (a new one started empty).
    void Clear(bool newOrder);

    int SlotsInUse() const { return static_cast<int>(m_slots.size()); }
    // Lines may be added: fewer than kMaxOrderLines slots and all lines loaded.
    bool CanAddLine() const { return !m_bTooManyLines && SlotsInUse() < kMaxOrderLines; }
    // Each returns whether the slot was added, changed or deleted; AddLine gives the new slot in slot.
    bool AddLine(OrderLineEntry line, int* slot = nullptr);
    bool EditLine(int slot, const OrderLineEntry& line);
    bool DeleteLine(int slot);
    // Lines not deleted.
    int LiveLines() const;

    // The writes of the save in the session's transaction: TOrder's changed
    // columns and every changed line with its stock, after checking that
    // nothing of it was changed elsewhere since loading; then the order's
    // counts, P&P spread, product links and weight. False when refused
    // (the session says why). outOfStock: product ids left out of stock.
    bool Save(COrderSaveSession& session, long orderSeq, CString& outOfStock, bool& stockMoved);

    // "&Pay" inside the session: the order paid in full at when ("yyyy/mm/dd hh:mm"); with moveStock, the
    // stock of its linked lines taken as for a paid order. False when refused.
    bool MarkPaid(COrderSaveSession& session, long orderSeq, const CString& when, bool moveStock);

    // The money fields and texts the page edits.
    CString m_strSalesNum, m_strPurchaseOrder, m_strInvoiceNumber, m_strPaymentMethod, m_strCurrency;
    // "yyyy/mm/dd hh:mm" as stored, and as written by the save.
    CString m_strOrderDate;
    CString m_strLoadedCurrency;
    long m_nColour = -1;
    long m_nPaymentStatus = 6;
    COrderTotals m_totals;
    std::vector<OrderLineEntry> m_slots;
    // The order has more lines than kMaxOrderLines: the lines stay read-only.
    bool m_bTooManyLines = false;
    bool m_bNewOrder = false;

private:
    std::vector<double> Rates() const;
    bool AddChange(double value, double tax, double pnp, double pnpTax, double weight, double rate, int extra);
    bool SaveLine(COrderSaveSession& session, long orderSeq, OrderLineEntry& line, CString& outOfStock,
                  bool& stockMoved, const std::map<long, CStringArray>& storedLines,
                  std::unique_ptr<CProductRecord>& product, bool noProduct);
    // The stored texts of the TOrder columns the save writes, as loaded.
    CStringArray m_loadedOrder;
};
