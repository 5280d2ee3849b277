// The Click & Drop background thread.
#include "couriers/webservices/ClickAndDropThread.h"

#include <cstdlib>

#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "couriers/framework/ClickAndDropSettings.h"
#include "couriers/webservices/ClickAndDropFiles.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {
constexpr DWORD kLeastWaitMs = 10000;
constexpr UINT kCommandMessage = 0x0111;  // WM_COMMAND
}  // namespace

CProcessClickAndDrop::CProcessClickAndDrop(HWND window, Poster post) : m_hWindow(window), m_post(std::move(post)) {
    // The setting is read here, on the window's thread.
    m_dwWait = ReadWaitMilliseconds();
    m_hStop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_thread = std::thread([this] { Run(); });
}

CProcessClickAndDrop::~CProcessClickAndDrop() {
    Stop();
    if (m_hStop) CloseHandle(m_hStop);
}

void CProcessClickAndDrop::Stop() {
    if (m_hStop) SetEvent(m_hStop);
    if (m_thread.joinable()) m_thread.join();
}

DWORD CProcessClickAndDrop::ReadWaitMilliseconds() {
    const CString seconds =
        CRegistryKey().ReadString(REG_PRODUCT_TVLO, TVLO_CLICKANDDROP_SECTION, "ClickAndDropMaxWaitBK", "60");
    const long long ms = std::atoll(seconds) * 1000LL;
    return ms < kLeastWaitMs ? kLeastWaitMs : static_cast<DWORD>(ms > 86400000LL ? 86400000LL : ms);
}

void CProcessClickAndDrop::Run() {
    for (;;) {
        if (WaitForSingleObject(m_hStop, m_dwWait) == WAIT_OBJECT_0) return;
        // Only while exported orders wait for their results.
        if (ReadFileText(GetProgramFilePath(TVLO_CAD_ORDERS_FILE)).IsEmpty()) continue;
        if (m_post && m_hWindow) {
            m_post(m_hWindow, kCommandMessage, kRetrieveCommand, 0);
            ++m_nPosted;
        }
    }
}
