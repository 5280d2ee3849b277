// The order status name table, filled from the current site on first use.
#include "database/OrderStatusTexts.h"

#include <cstdlib>

#include "core/ProductGeneration.h"
#include "core/ProgramState.h"
#include "database/recordsets/ShopCatalogRecordsets.h"
#include "platform/Utf8.h"

namespace {
CString g_arrOrderStatusNames[kOrderStatusCount];
bool g_bOrderStatusesLoaded = false;
const bool kStateResetRegistered = RegisterProgramStateReset(ResetOrderStatusTexts);

void LoadOrderStatuses() {
    // Marked first: a table that cannot be read is reported once, not per cell.
    // Names from older shop catalogs may be Windows-1252.
    g_bOrderStatusesLoaded = true;
    COrderStatus rs;
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (rs.m_StatusID >= 0 && rs.m_StatusID < kOrderStatusCount)
            g_arrOrderStatusNames[rs.m_StatusID] = DecodeAnsiText(rs.m_CustomStatusMessage.GetString()).c_str();
    }
}
}  // namespace

CString GetOrderStatusText(const CString& code) {
    if (!IsSellerDeckV11Plus()) return CString();
    if (!g_bOrderStatusesLoaded) LoadOrderStatuses();
    int number = atoi(code);
    if (number < 0 || number >= kOrderStatusCount) return CString();
    const CString& name = g_arrOrderStatusNames[number];
    if (name.IsEmpty()) {
        CString text;
        text.Format("%d", number);
        return text;
    }
    return name;
}

void ResetOrderStatusTexts() {
    for (CString& name : g_arrOrderStatusNames) name.Empty();
    g_bOrderStatusesLoaded = false;
}
