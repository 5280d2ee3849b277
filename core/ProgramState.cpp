// ResetProgramState: the core's own resets, then those the higher libraries registered.
#include "core/ProgramState.h"

#include <mutex>
#include <vector>

#include "core/AppBase.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/MessageCheck.h"
#include "core/MutexLock.h"
#include "core/NumberFormat.h"
#include "core/ProductGeneration.h"
#include "core/RemoteTransfer.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

namespace {
// Made on first use: registrations run while the program's statics are made.
std::mutex& RegisteredMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<void (*)()>& Registered() {
    static std::vector<void (*)()> resets;
    return resets;
}

void ResetErrorConvention() {
    g_nErrorCode = 0;
    g_bErrorFlag = 0;
}

void ResetMainWindowLinks() {
    g_hMainWindow = nullptr;
    g_strSupportKnowledgeBase.Empty();
    g_strSupportNewTicket.Empty();
    g_strSupportNewTicket2.Empty();
}

void ResetInfoBar() {
    SetInfoBarWindow(nullptr);
    SetInfoBarCountdown(0);
}
}  // namespace

bool RegisterProgramStateReset(void (*reset)()) {
    if (!reset) return false;
    std::lock_guard<std::mutex> lock(RegisteredMutex());
    Registered().push_back(reset);
    return true;
}

void ResetProgramState() {
    // Top down: the libraries above the core first, the platform last.
    std::vector<void (*)()> resets;
    {
        std::lock_guard<std::mutex> lock(RegisteredMutex());
        resets = Registered();
    }
    for (auto reset : resets) reset();

    theLog.Reset();
    ResetErrorConvention();
    ResetCurrentSiteState();
    ResetProductGeneration();
    ClearImportTypes();
    ClearDecimalPlacesCache();
    ResetHelpCheck();
    ResetMessageCheck();
    ResetMainWindowLinks();
    ClearWarnings();
    ResetInfoBar();
    ResetAssistantMessageState();
    SetFtpTransferType(FTP_TRANSFER_TYPE_ASCII);

    CloseRegistryStore();
    ResetProgramFolderCache();
}
