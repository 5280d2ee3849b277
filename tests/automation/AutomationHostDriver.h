// A stand-in automation window for the runner's tests: timers on the test
// clock, the status lines it was given, captions, tray and status text.
#pragma once

#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "AutomationTestClock.h"
#include "automation/AutomationRunner.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "mainwindow/OrderChangeNotices.h"

// Stands in for the automation window: Host() returns callbacks that record what the runner asks
// for, and Pump moves the test clock and fires the timers the runner started. Tests steer it
// through m_import, m_importRunning and m_orders and check the recorded fields afterwards. The
// callbacks capture this, so the driver must outlive any runner that holds them.
class CAutomationHostDriver {
public:
    explicit CAutomationHostDriver(CManualClock& clock) : m_clock(clock) {}

    CAutomationHost Host() {
        CAutomationHost h;
        // Starting a timer that already runs replaces its period and due time: at clock 1000, a
        // period of 5000 makes it due at 6000.
        h.startTimer = [this](UINT id, UINT ms) { m_timers[id] = {ms, m_clock.MonotonicMs() + ms}; };
        h.killTimer = [this](UINT id) { m_timers.erase(id); };
        h.addStatusLine = [this](const CString& line) {
            m_lines.push_back(line.str());
            theLog.AppendLogLine(line, false, false);
        };
        // A fixed number, not a real window; tests expect it back as the value after -W.
        h.listHandle = [] { return reinterpret_cast<HWND>(static_cast<intptr_t>(4242)); };
        h.setTray = [this](int state, const CString& tip) {
            m_trayState = state;
            m_tip = tip.str();
        };
        h.setCaptions = [this](const CString& scheduler, const CString& run) {
            m_schedulerCaption = scheduler.str();
            m_runCaption = run.str();
        };
        h.showStatus = [this](const CString& status) { m_status = status.str(); };
        h.windowExists = [] { return true; };
        h.ordersToProcess = [this] { return m_orders; };
        h.clearOrdersToProcess = [this] { m_orders.Empty(); };
        h.startImport = [this](const CAutomationImportRequest& r) {
            m_imports.push_back(r);
            // Without an m_import function every import counts as started.
            return m_import ? m_import(r) : true;
        };
        h.importRunning = [this] { return m_importRunning; };
        h.cancelImport = [this](const CAutomationImportRequest&) { ++m_cancelledImports; };
        return h;
    }

    // Fires the timers in the order they come due until the monotonic clock
    // reaches until; a step's child gets real time to run between its polls.
    void Pump(CAutomationRunner& runner, LONGLONG untilMono, LONGLONG maxStepMs = 60000) {
        while (m_clock.MonotonicMs() < untilMono) {
            UINT id = 0;
            LONGLONG due = untilMono;
            // The comparison is strict, so a timer due exactly at untilMono waits for the next
            // call. With one timer of period 3000 due at 3000, pumping from 0 to 10000 fires it at
            // 3000, 6000 and 9000.
            for (const auto& [timer, t] : m_timers)
                if (t.due < due) due = t.due, id = timer;
            // A long gap is crossed in pieces of at most maxStepMs, 150000 as 60000, 60000 and
            // 30000. An overdue timer gives a step of zero or less and fires without moving the
            // clock.
            const LONGLONG step = std::min(due - m_clock.MonotonicMs(), maxStepMs);
            if (step > 0) m_clock.Advance(step);
            if (id == 0 || m_clock.MonotonicMs() < due) continue;
            // Rearmed before OnTimer runs, so that a kill or restart made by the runner in that
            // call is what remains.
            m_timers[id].due = m_clock.MonotonicMs() + m_timers[id].period;
            if (id == TIMER_CHILD_PROCESS) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            runner.OnTimer(id);
        }
    }
    bool HasTimer(UINT id) const { return m_timers.count(id) != 0; }
    UINT Period(UINT id) const { return m_timers.count(id) ? m_timers.at(id).period : 0; }
    bool Saw(const std::string& part) const {
        for (const std::string& l : m_lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: a line that holds part twice adds 1.
    int CountLines(const std::string& part) const {
        int n = 0;
        for (const std::string& l : m_lines) n += l.find(part) != std::string::npos;
        return n;
    }

    static CStringArray QueueTexts() {
        CNoticeFile queue;
        queue.ListNotices(GetProgramFilePath(""));
        return queue.m_arrNames;
    }
    static void PostToQueue(const CString& text) {
        CNoticeFile queue;
        queue.ListNotices(GetProgramFilePath(""));
        queue.PostNotice(text);
        queue.MakeOwnTextHarmless();
    }
    // Returns the queue texts that begin with marker, whole and in queue order; the marker stays
    // in, so callers cut it off themselves.
    static std::vector<std::string> QueueOf(const char* marker) {
        std::vector<std::string> out;
        const CStringArray texts = QueueTexts();
        for (int i = 0; i < texts.GetSize(); ++i)
            if (texts[i].Left(static_cast<int>(strlen(marker))) == marker) out.push_back(texts[i].str());
        return out;
    }

    struct Timer {
        UINT period;
        LONGLONG due;
    };
    CManualClock& m_clock;
    std::map<UINT, Timer> m_timers;
    std::vector<std::string> m_lines;
    int m_trayState = -1;
    std::string m_tip, m_schedulerCaption, m_runCaption, m_status;
    CString m_orders;
    std::function<bool(const CAutomationImportRequest&)> m_import;
    // Set by the test alone: neither startImport nor cancelImport changes it, so a test that wants
    // the download to end must clear it.
    bool m_importRunning = false;
    std::vector<CAutomationImportRequest> m_imports;
    int m_cancelledImports = 0;
};
