// The computer's addresses and system version for the log header.
#include "core/SystemInfo.h"

#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>

#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "platform/Process.h"
#include "platform/System.h"

namespace {

// A log header waits this long at most for the internet-side address.
constexpr int kHeaderWaitMs = 2000;

// Internet-side address look-up, started with the program and kept for the headers.
std::mutex g_publicMutex;
std::shared_future<CString> g_publicAddress;
bool g_publicStarted = false;

void ResetPublicAddressLookup() {
    std::shared_future<CString> running;
    {
        std::lock_guard<std::mutex> lock(g_publicMutex);
        running = std::move(g_publicAddress);
        g_publicAddress = std::shared_future<CString>();
        g_publicStarted = false;
    }
    if (running.valid()) running.wait();  // the look-up ends by its own time-out
}

const bool kStateResetRegistered = RegisterProgramStateReset(ResetPublicAddressLookup);

}  // namespace

void StartPublicAddressLookup() {
    std::lock_guard<std::mutex> lock(g_publicMutex);
    if (g_publicStarted) return;
    CRegistryKey reg;
    CString name = reg.ReadString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressName", "");
    CString server = reg.ReadString(REG_PRODUCT_TVLO, "\\Log", "PublicAddressServer", "");
    g_publicStarted = true;
    if (name.IsEmpty() || server.IsEmpty()) return;  // no resolver set up: the address is left out
    g_publicAddress =
        std::async(std::launch::async, [name, server] { return QueryPublicAddress(name, server, 3000); }).share();
}

CString GetIpAddresses(const CString& computerName) {
    CString name = computerName.IsEmpty() ? GetUserAndComputerName(false) : computerName;
    CString result;
    CString local = ResolveHostAddress(name);
    if (local.IsEmpty() && computerName.IsEmpty()) local = ResolveHostAddress(GetComputerName(true));
    if (!local.IsEmpty()) result.Format("Local IP: [%s]  ", local);
    // Started with the program; only with a resolver set up is there anything to wait for.
    StartPublicAddressLookup();
    std::shared_future<CString> lookup;
    {
        std::lock_guard<std::mutex> lock(g_publicMutex);
        lookup = g_publicAddress;
    }
    if (lookup.valid() && lookup.wait_for(std::chrono::milliseconds(kHeaderWaitMs)) == std::future_status::ready) {
        CString isp = lookup.get();
        if (!isp.IsEmpty()) result += "ISP IP: [" + isp + "]";
    }
    return result;
}

BOOL GetWindowsVersion(long& major, long& minor) {
    CRegistryKey reg("", "", HKEY_LOCAL_MACHINE);
    const CString key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    major = reg.ReadInt(REG_PRODUCT_WHOLE_PATH, key, "CurrentMajorVersionNumber", -1);
    minor = reg.ReadInt(REG_PRODUCT_WHOLE_PATH, key, "CurrentMinorVersionNumber", -1);
    if (major == -1 || minor == -1) {
        CString version = reg.ReadString(REG_PRODUCT_WHOLE_PATH, key, "CurrentVersion", "");
        int dot = version.Find('.', 1);
        if (dot > 0) {
            major = std::atol(version.Left(dot));
            minor = std::atol(version.Mid(dot + 1));
        }
    }
    if (major == -1 || minor == -1) major = minor = 0;
    return TRUE;
}

CString WindowsVersionName(long major, long minor) {
    if (major == 5 && minor == 0) return "Windows 2000 ";
    if (major == 5 && minor == 1) return "Windows XP ";
    if (major == 5 && minor == 2) return "Windows 2003 Server ";
    if (major == 6 && minor == 0) return "Windows Vista / Server 2008 ";
    if (major == 6 && minor == 1) return "Windows 7 / Server 2008 R2 ";
    if (major == 6 && minor == 2) return "Windows 8 ";
    if (major == 6 && minor == 3) return "Windows 8.1 ";
    if (major == 10) return "Windows 10 ";
    return "";
}
