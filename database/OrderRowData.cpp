// COrderRowData: the item data of one order-list row (its sort keys), and the
// program-wide array of every row made since the list was last cleared.
#include "database/OrderRowData.h"

#include <algorithm>
#include <vector>

#include "core/ObjectArray.h"
#include "core/ProgramState.h"

CArray<COrderRowData*, COrderRowData*> g_arrOrderRowData;
COrderRowData* g_pFirstOrderRowData = nullptr;

namespace {
const bool kStateResetRegistered = RegisterProgramStateReset(FreeOrderRowData);
// Row data of the list's last refill clear, not in g_arrOrderRowData.
std::vector<COrderRowData*> g_spareOrderRowData;
size_t g_nNextSpareOrderRowData = 0;  // the first not yet taken
}  // namespace

COrderRowData::COrderRowData(long orderSeq, int columns)
    : m_nOrderSeq(orderSeq), m_nColumns(columns > 0 ? columns : 0) {}

void COrderRowData::Reset(long orderSeq, int columns) {
    m_nOrderSeq = orderSeq;
    m_nColumns = columns > 0 ? columns : 0;
    m_keys.Empty();
    m_nRowColour = 0xFFFFFF;
    m_nPaymentStatus = 0;
    m_nOrderType = 0;
    m_nOrderLineSeq = -1;
}

CString COrderRowData::GetSortText(int column) const {
    const std::string_view text = column < m_nColumns ? m_keys.Text(column) : std::string_view();
    return CString(text.data(), static_cast<int>(text.size()));
}

double COrderRowData::GetSortValue(int column) const { return column < m_nColumns ? m_keys.Number(column) : 0.0; }

COrderRowData* NewOrderRowData(long orderSeq, int columns) {
    COrderRowData* data;
    if (g_nNextSpareOrderRowData >= g_spareOrderRowData.size()) {
        data = new COrderRowData(orderSeq, columns);
    } else {
        // In the order they were made, which is the order their memory lies in.
        data = g_spareOrderRowData[g_nNextSpareOrderRowData++];
        data->Reset(orderSeq, columns);
    }
    g_arrOrderRowData.Add(data);
    if (!g_pFirstOrderRowData) g_pFirstOrderRowData = data;
    return data;
}

void FreeOrderRowData() {
    DeleteObjectArray(g_arrOrderRowData);
    g_pFirstOrderRowData = nullptr;
    FreeSpareOrderRowData();
}

void KeepOrderRowDataForRefill() {
    FreeSpareOrderRowData();
    g_spareOrderRowData.reserve(static_cast<size_t>(g_arrOrderRowData.GetSize()));
    for (int i = 0; i < g_arrOrderRowData.GetSize(); ++i)
        if (g_arrOrderRowData[i]) g_spareOrderRowData.push_back(g_arrOrderRowData[i]);
    g_arrOrderRowData.RemoveAll();
    g_pFirstOrderRowData = nullptr;
}

void FreeSpareOrderRowData() {
    for (size_t i = g_nNextSpareOrderRowData; i < g_spareOrderRowData.size(); ++i) delete g_spareOrderRowData[i];
    std::vector<COrderRowData*>().swap(g_spareOrderRowData);
    g_nNextSpareOrderRowData = 0;
}

bool FreeOldOrderRowData(int most) {
    const int size = static_cast<int>(g_arrOrderRowData.GetSize());
    if (size == 0) return false;
    const int limit = std::min(size, most);
    int counted = 0;
    for (; counted < limit; ++counted) {
        COrderRowData* data = g_arrOrderRowData[counted];
        if (g_pFirstOrderRowData && data == g_pFirstOrderRowData) break;
        delete data;
    }
    if (counted == 0) return true;
    g_arrOrderRowData.RemoveAt(0, counted);
    return true;
}
