// CProcessClickAndDrop: the Click & Drop background thread of a main window. It
// waits "ClickAndDropMaxWaitBK" seconds (10 at least) on its stop event and,
// while exported orders wait for their results, posts command 32974 to the
// window it was given. Stop() (and the destructor) ends and joins it.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/Types.h"

class CProcessClickAndDrop {
public:
    using Poster = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
    static constexpr UINT kRetrieveCommand = 32974;

    CProcessClickAndDrop(HWND window, Poster post);
    ~CProcessClickAndDrop();
    CProcessClickAndDrop(const CProcessClickAndDrop&) = delete;
    CProcessClickAndDrop& operator=(const CProcessClickAndDrop&) = delete;

    void Stop();
    // The wait between two looks, in milliseconds.
    static DWORD ReadWaitMilliseconds();
    int PostedCount() const { return m_nPosted; }

private:
    void Run();
    HWND m_hWindow;
    Poster m_post;
    DWORD m_dwWait = 10000;
    HANDLE m_hStop = nullptr;
    std::thread m_thread;
    std::atomic<int> m_nPosted{0};
};
