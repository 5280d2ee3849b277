// The order status commands installed as after-import steps.
#include "commands/ImportStepCommands.h"

#include <ctime>

#include "commands/OrderStatusCommands.h"
#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "import/AfterImportProcessing.h"

namespace {

// Runs one command over the batch's orders and tells the context what changed.
template <typename F>
void OverOrders(const OrderStatusStepContext& c, const F& command) {
    // Connection and order list are asked for when the step runs, not when it is installed, so
    // each run sees the batch of that moment. Without either of them the command is not run and
    // nothing is reported.
    CDatabaseConnection* conn = c.connection ? c.connection() : nullptr;
    const CString orders = c.orders ? c.orders() : CString();
    if (!conn || orders.IsEmpty()) return;
    const bool changed = command(*conn, orders);
    // Reported also when the command returned false; the flag tells the two cases apart.
    if (c.changed) c.changed(changed, orders);
}

}  // namespace

void AddOrderStatusSteps(ImportProcessingCommands& table, const OrderStatusStepContext& context) {
    // The entries outlive this call, so each lambda holds its own copy of the context instead of a
    // reference to the caller's.
    const OrderStatusStepContext c = context;
    if (!table.markPaid)
        table.markPaid = [c] {
            OverOrders(c, [&](CDatabaseConnection& conn, const CString& orders) {
                CString moved;
                const bool ok = MarkOrdersPaid(conn, orders, OrderStatusStamp(), c.moveStockOnPaid, &moved);
                SendStockLevelsToWebsites(conn, moved);
                return ok;
            });
        };
    if (!table.ship)
        table.ship = [c](bool ship) {
            // This entry does not go through OverOrders, because the order list can shrink between
            // the check and the shipping.
            CRegistryKey reg;
            const bool onlyTracked = reg.ReadBool(REG_PRODUCT_TVLO, "", "ShippingOnlyShipIfTrack", false);
            CDatabaseConnection* conn = c.connection ? c.connection() : nullptr;
            CString orders = c.orders ? c.orders() : CString();
            if (!conn || orders.IsEmpty()) return;
            if (ship && AnySellingChannelShipping()) {
                // Quiet: no windows, Amazon awaited; only the orders the shops took are shipped here.
                SendShippingToChannels(*conn, orders, time(nullptr), {}, true);
                // When no order is left, nothing is shipped and the changed callback is not
                // called.
                if (orders.IsEmpty()) return;
            }
            // Taking shipping back passes an empty stamp and has skipped the channels above.
            const bool changed = ShipOrders(*conn, orders, ship, ship ? OrderStatusStamp() : CString(), onlyTracked);
            if (c.changed) c.changed(changed, orders);
        };
    if (!table.setColour)
        table.setColour = [c](long colourId) {
            OverOrders(c, [&](CDatabaseConnection& conn, const CString& orders) {
                // An unknown id returns false before any order is written, so OverOrders reports
                // the batch as unchanged.
                long value = -1;
                if (!HighlightColourValueOf(conn, colourId, value)) {
                    CString line;
                    line.Format("The site has no highlight colour %ld: the orders keep their colour", colourId);
                    theLog.AppendLogLine(line, false, true);
                    return false;
                }
                return ColourUnpaidOrders(conn, orders, value);
            });
        };
}
