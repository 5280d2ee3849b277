// The daily check for news messages from the message service.
#include "core/MessageCheck.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/RemoteTransfer.h"
#include "core/Scrambler.h"
#include "platform/Time.h"

namespace {
long g_nNoMessageDay = 0;

// Channel of every installation.
const char* kAllUsersChannel = "TVAL";

const char* kBuiltInServiceAddress = "https://messages.tarvelloorders.co.uk/news/?m=";

// One channel: the message (may be empty after "X") when the service had one.
bool AskChannel(const CString& channel, const char* counterName, CString& message) {
    CRegistryKey reg;
    const int counter = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", counterName, 1);
    CString number, scrambledNumber, once, twice, url;
    number.Format("%04d", counter < 0 ? 1 : counter);
    ScrambleText(number, scrambledNumber);
    ScrambleText(channel, once);
    ScrambleText(once, twice);
    url.Format("%s%s%s", (const char*)GetMessageServiceAddress(), (const char*)scrambledNumber, (const char*)twice);
    CString reply;
    DWORD responseError = 0;
    if (!FetchUrlText(url, reply, responseError, "") || reply.IsEmpty()) return false;
    reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", counterName, (counter < 0 ? 1 : counter) + 1);
    UnscrambleText(reply.Mid(24), message);
    if (message == "X") message.Empty();
    return true;
}
}  // namespace

void ResetMessageCheck() { g_nNoMessageDay = 0; }

CString GetMessageServiceAddress() {
    CRegistryKey reg;
    CString address = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "MessageServiceAddress", "");
    return address.IsEmpty() ? CString(kBuiltInServiceAddress) : address;
}

CString CheckForMessages() {
    CString message;
    try {
        g_nErrorCode = 112605;
        const long today = static_cast<long>(static_cast<double>(COleDateTime::GetCurrentTime()));
        if (today == g_nNoMessageDay) return message;
        CString installation = GetUserAndComputerName(false) + "    ";
        if (AskChannel(kAllUsersChannel, "PsMsgNumAll", message)) return message;
        if (AskChannel(installation.Left(4), "PsMsgNum", message)) return message;
        g_nNoMessageDay = today;
    } catch (...) {
        ReportCurrentException();
    }
    return message;
}
