// Reading the order processor's switches.
#include "orderprocessor/OrderProcessorSwitches.h"

#include <cstdlib>

#include "core/CommandLine.h"
#include "core/ProgramState.h"
#include "platform/CommandLineInfo.h"

// Turns the command line into a struct of switches, returning plain defaults at once when B is
// absent. The result isn't stored here: the shared instance below is filled through the reference
// from TheOrderProcessorSwitches, and the registered reset puts it back to defaults.
OrderProcessorSwitches ReadOrderProcessorSwitches(const CStringArray& args) {
    CPellorisCommandLineInfo info;
    ParseCommandLineArgs(args, info, {"B", "S", "T", "F", "O", "L", "W", "I", "A", "U", "P", "D", "N", "G"});
    OrderProcessorSwitches s;
    CString value;
    s.batch = info.GetOption("B", value);
    if (!s.batch) return s;
    info.GetOption("S", s.site);
    info.GetOption("T", s.toDate);
    info.GetOption("F", s.fromDate);
    info.GetOption("O", s.orderList);
    info.GetOption("L", s.optionsFile);
    if (info.GetOption("W", value)) s.logWindow = atol(value);
    if (info.GetOption("I", value)) s.indent = atoi(value);
    info.GetOption("A", s.dsnBaseName);
    s.hasUser = info.GetOption("U", s.user);
    s.hasPassword = info.GetOption("P", s.password);
    // Replaces the initial true: B alone leaves both rule flags false, and B with D sets only this
    // one.
    s.runDeliveryRules = info.GetOption("D", value);
    s.runOtherRules = info.GetOption("N", value);
    s.editRules = info.GetOption("G", value);
    return s;
}

namespace {
OrderProcessorSwitches g_switches;
void ResetOrderProcessorSwitches() { g_switches = OrderProcessorSwitches(); }
// Exists for its initialiser, which registers the reset during static initialisation.
const bool registered = RegisterProgramStateReset(ResetOrderProcessorSwitches);
}  // namespace

OrderProcessorSwitches& TheOrderProcessorSwitches() { return g_switches; }
