// The courier factory: the makers that each courier folder registers by
// courier id, and the courier object of an order built through them.
#include <map>

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "couriers/framework/CourierBase.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/recordsets/SubstDataRecordset.h"

namespace {
struct MakerEntry {
    CourierMaker maker;
    std::function<void()> clearBatchFlags;
};

// Installed at start-up and kept across ResetProgramState, as the other
// start-up tables are; a test registers its own makers over them.
std::map<int, MakerEntry>& Makers() {
    static std::map<int, MakerEntry> makers;
    return makers;
}

// The couriers' batch flags are program state: a reset clears them through their clearers.
const bool kStateResetRegistered = RegisterProgramStateReset(ClearCourierBatchFlags);
}  // namespace

void RegisterCourierMaker(int courierId, CourierMaker maker, std::function<void()> clearBatchFlags) {
    if (!maker) {
        Makers().erase(courierId);
        return;
    }
    Makers()[courierId] = MakerEntry{std::move(maker), std::move(clearBatchFlags)};
}

void ClearCourierBatchFlags() {
    for (auto& [id, entry] : Makers())
        if (entry.clearBatchFlags) entry.clearBatchFlags();
}

CCourierBase* CreateCourier(CDatabaseConnection* connection, const CString& orders) {
    CCourierBase* courier = nullptr;
    try {
        g_nErrorCode = -7020;
        if (!IsSqlIdList(orders)) return nullptr;
        CSubstData rs(connection ? &connection->m_database : nullptr);
        rs.m_strSort = "TOrderLine.nOrderLineSeq";
        rs.m_strFilter = WithIdList("TOrder.nOrderSeq IN (%s)", orders);
        if (!rs.Open()) return nullptr;
        if (!rs.IsEOF()) {
            auto found = Makers().find(static_cast<int>(rs.m_nCourier));
            if (found != Makers().end()) courier = found->second.maker(rs);
        }
        rs.Close();
    } catch (...) {
        ReportCurrentException();
    }
    return courier;
}
