// The settings and the run of "Batch Cancel/Hold Orders".
#include "commands/BatchCancelOrders.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "platform/File.h"

namespace {
// Loads and saves the batch cancel settings in the registry and runs the batch itself. The reader
// and the writer use the same value names under this one key, so a setting renamed or added in one
// must be changed in the other. The run takes its settings as a parameter and does not read the
// registry itself, so unsaved choices can be run too.
constexpr const char* kTvlo = "\\TVLO";
}  // namespace

// A value not yet stored gets the default given here, such as port 21 (the usual FTP port), a
// timeout of 30 and a local file.
CCancelOrdersOptions ReadCancelOrdersOptions() {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    CCancelOrdersOptions o;
    o.m_strFile = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionFile", "");
    o.m_strServer = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionServer", "");
    // Must stay the exact reverse of ScrambleTextReversed in the writer, or a stored password no
    // longer reads back.
    UnscrambleTextReversed(reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionPassword", ""), o.m_strPassword);
    o.m_bPassive = reg.ReadBool(p, kTvlo, "OrderProcessingCancelOptionPassive", false);
    o.m_nPort = reg.ReadInt(p, kTvlo, "OrderProcessingCancelOptionPort", 21);
    o.m_nTimeout = reg.ReadInt(p, kTvlo, "OrderProcessingCancelOptionTimeout", 30);
    o.m_strUsername = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionUsername", "");
    o.m_strFolder = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionFolder", "");
    o.m_nAction = reg.ReadInt(p, kTvlo, "OrderProcessingCancelOptionType", 0);
    o.m_bRemote = reg.ReadBool(p, kTvlo, "OrderProcessingCancelOptionRemote", false);
    return o;
}

void WriteCancelOrdersOptions(const CCancelOrdersOptions& o) {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionFile", o.m_strFile);
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionServer", o.m_strServer);
    CString scrambled;
    ScrambleTextReversed(o.m_strPassword, scrambled);
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionPassword", scrambled);
    reg.WriteBool(p, kTvlo, "OrderProcessingCancelOptionPassive", o.m_bPassive);
    reg.WriteInt(p, kTvlo, "OrderProcessingCancelOptionPort", o.m_nPort);
    reg.WriteInt(p, kTvlo, "OrderProcessingCancelOptionTimeout", o.m_nTimeout);
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionUsername", o.m_strUsername);
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionFolder", o.m_strFolder);
    reg.WriteInt(p, kTvlo, "OrderProcessingCancelOptionType", o.m_nAction);
    reg.WriteBool(p, kTvlo, "OrderProcessingCancelOptionRemote", o.m_bRemote);
}

// Each step runs only if the one before gave something: no path or no such file means no search,
// and no order found means no change. An exception is reported, not passed on.
CString RunBatchCancelOrders(const CCancelOrdersOptions& options) {
    CString orders;
    // Declared outside the try so that the clean-up below still knows the path after an exception.
    // A local file is the user's own and is kept.
    CString path;
    try {
        g_nErrorCode = -1198;
        path = RetrieveCancelOrdersFile(options, false, true);
        if (!path.IsEmpty() && PathFileExists(path)) orders = FindOrderBySalesNumber(path);
        if (!orders.IsEmpty()) SetOrderCancelledOrOnHold(options.m_nAction, orders);
    } catch (...) {
        ReportCurrentException();
    }
    // The fetched copy holds the server's data: it goes on every path.
    if (options.m_bRemote && !path.IsEmpty()) DeleteFile(path);
    return orders;
}
