// WM_ENDSESSION from the session manager's commit request and from SIGTERM (through a pipe the UI thread reads).
#include "platform/ui/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace {

// Turns a SIGTERM or the session manager's commit request into WM_ENDSESSION for one registered
// window. The signal handler only writes a byte to a pipe; a notifier in the Qt event loop reads
// it and does the real work there. The window is kept as a handle and looked up again at each
// send, so a request after the handle stops resolving does nothing.
HWND g_hTarget = nullptr;
int g_pipe[2] = {-1, -1};
QSocketNotifier* g_notifier = nullptr;
bool g_bSessionConnected = false;

// Runs in signal context, where Qt calls and window messages are not allowed but write() is.
void OnTerm(int) {
    const char byte = 1;
    if (g_pipe[1] >= 0) (void)!::write(g_pipe[1], &byte, 1);
}

void SendEndSession() {
    if (CWnd* window = g_hTarget ? CWnd::FromHandle(g_hTarget) : nullptr) window->SendMessage(WM_ENDSESSION, TRUE, 0);
}

void Connect() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    if (g_pipe[0] < 0 && ::pipe(g_pipe) == 0) {
        // Non-blocking on both ends: the draining loop stops once the pipe is empty, and a full
        // pipe cannot hang the signal handler.
        for (int fd : g_pipe) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        g_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, app);
        QObject::connect(g_notifier, &QSocketNotifier::activated, app, [] {
            char buffer[16];
            // Several signals may have queued bytes; draining them together sends one message for
            // the batch.
            while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
            }
            if (g_hTarget) SendEndSession();
            else QCoreApplication::exit(0);
        });
    }
    // Connected once, since a second registration would otherwise send WM_ENDSESSION twice per
    // commit request.
    if (!g_bSessionConnected) {
        g_bSessionConnected = true;
        QObject::connect(app, &QGuiApplication::commitDataRequest, app, [](QSessionManager&) { SendEndSession(); });
    }
}

}  // namespace

void SetEndSessionWindow(CWnd* window) {
    g_hTarget = window ? window->m_hWnd : nullptr;
    if (!window) {
        ::signal(SIGTERM, SIG_DFL);
        return;
    }
    Connect();
    struct sigaction action {};
    action.sa_handler = OnTerm;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
}
