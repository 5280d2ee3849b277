// COrdersSet: the orders (and, where the selection names TOrderLine, their lines) that one rule selects.
#pragma once

#include "database/recordsets/SiteRecordset.h"

// The joined tables a rule's test may name: TOrder, TOrderLine, the customers as
// Invoice and Delivery, and TCustomValues; one row per order line.
extern const char* const kRuleSelectionSource;
// The same tables without TOrderLine: one row per order, for a rule that reads no line.
extern const char* const kRuleOrderSelectionSource;

class COrdersSet : public CSiteRecordset {
public:
    explicit COrdersSet(CDatabase* database = nullptr);
    CString GetDefaultSQL() override { return m_strSqlText; }
    void DoFieldExchange(CFieldExchange* fx) override;

    long m_nOrderSeq = 0;
    CString m_sOrderID;
    CString m_sSalesNum;
    long m_nOrderLineSeq = 0;
    CString m_strSqlText = "[TOrder]";
};
