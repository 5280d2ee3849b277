// Start of the widget layer: the application object, the UI thread, the real
// message box and clipboard, and the test hooks.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/System.h"
#include "platform/WaitCursor.h"
#include "platform/WindowServer.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/UiFonts.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/UiInternal.h"

namespace {

// Brings up the Qt application and connects it to the toolkit-neutral backends for message boxes,
// clipboard and wait cursor. Backend calls may come from other threads and are passed to the UI
// thread, either waited for or just queued. The test hooks are shared state under this mutex:
// setters store them, and users take a copy under the lock and call it after release.
// EnsureUiApplication must run before work can be passed between threads, since without an
// application object the calls run where they are made.
std::mutex g_hookMutex;
ModalDialogHook g_modalHook;
MessageBoxHook g_messageBoxHook;
FileDialogHook g_fileHook;
PopupMenuHook g_menuHook;
ColourDialogHook g_colourHook;
bool g_offscreen = false;

// Tries three answers in order: the test hook, the default button when offscreen, then a real box
// on the UI thread.
int QtMessageBox(HWND, const char* text, const char* caption, UINT type) {
    // Copied so that the hook runs with the mutex free; a hook that sets or clears hooks would
    // otherwise deadlock, as the mutex is not recursive.
    MessageBoxHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_messageBoxHook;
    }
    if (hook) return hook(CString(text), CString(caption), type);
    if (g_offscreen) {
        // Nobody can see a box here: report it and take the default button.
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return DefaultMessageBoxButton(type);
    }
    // Doubles as the choice of default button below and as the answer when the clicked button
    // matches none of those added.
    int result = DefaultMessageBoxButton(type);
    RunOnUiThread([&] {
        QMessageBox box;
        box.setWindowTitle(ToQ(caption));
        box.setText(ToQ(text));
        // The type packs the icon in bits 4 to 7 and the button set in bits 0 to 3: MB_YESNO |
        // MB_ICONQUESTION is 0x24, giving 0x20 here and 4 in the switch below.
        switch (type & 0xF0) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        std::vector<std::pair<QPushButton*, int>> buttons;
        auto add = [&](const char* label, int id, QMessageBox::ButtonRole role) {
            buttons.emplace_back(box.addButton(QString::fromUtf8(label), role), id);
        };
        switch (type & 0x0F) {
        case MB_OKCANCEL:
            add("OK", IDOK, QMessageBox::AcceptRole);
            add("Cancel", IDCANCEL, QMessageBox::RejectRole);
            break;
        case MB_ABORTRETRYIGNORE:
            add("&Abort", IDABORT, QMessageBox::RejectRole);
            add("&Retry", IDRETRY, QMessageBox::AcceptRole);
            add("&Ignore", IDIGNORE, QMessageBox::AcceptRole);
            break;
        case MB_YESNOCANCEL:
            add("&Yes", IDYES, QMessageBox::YesRole);
            add("&No", IDNO, QMessageBox::NoRole);
            add("Cancel", IDCANCEL, QMessageBox::RejectRole);
            break;
        case MB_YESNO:
            add("&Yes", IDYES, QMessageBox::YesRole);
            add("&No", IDNO, QMessageBox::NoRole);
            break;
        case MB_RETRYCANCEL:
            add("&Retry", IDRETRY, QMessageBox::AcceptRole);
            add("Cancel", IDCANCEL, QMessageBox::RejectRole);
            break;
        default: add("OK", IDOK, QMessageBox::AcceptRole); break;
        }
        for (auto& [button, id] : buttons)
            if (id == result) box.setDefaultButton(button);
        box.exec();
        for (auto& [button, id] : buttons)
            if (box.clickedButton() == button) result = id;
    });
    return result;
}

// Publishes the top-level titles for other processes once the events of a title or visibility
// change have run.
class TitleWatcher : public QObject {
public:
    using QObject::QObject;
    // Installed on the application, so it sees the events of widgets and other objects alike,
    // before they handle them. It returns false throughout, so no event is swallowed.
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
            // The widget test must come before the cast. While a publication is pending, further
            // changes are covered by it: a title change followed by a show publishes once.
            if (object->isWidgetType() && static_cast<QWidget*>(object)->isWindow() && !m_bScheduled) {
                m_bScheduled = true;
                QTimer::singleShot(0, this, [this] {
                    // Cleared before publishing, so that a change made during the publication
                    // schedules another one.
                    m_bScheduled = false;
                    PublishTopLevelTitles();
                });
            }
            break;
        default: break;
        }
        return false;
    }

private:
    bool m_bScheduled = false;
};

}  // namespace

void InstallWindowMessageBoxes() { SetMessageBoxBackend(QtMessageBox); }

void EnsureUiApplication() {
    if (QApplication::instance()) return;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // The platform must be chosen before QApplication is constructed, which reads the variable. An
    // explicit choice is kept, and an empty variable counts as unset.
    if ((!platform || !*platform) && (!display || !*display) && (!wayland || !*wayland))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform = std::getenv("QT_QPA_PLATFORM");
    // Tests for a leading "offscreen", so a value with options after the name counts too.
    g_offscreen = platform && CString(platform).Find("offscreen") == 0;
    // Qt keeps references to argc and argv for the life of the application, hence the statics.
    static int argc = 1;
    static char name[] = "tarvello";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // Closing the last window must not end the event loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallUiFonts();
    InstallUiStyle();
    // On Unix the application's constructor adopts the environment's locale, so this has to come
    // after it.
    ApplyNumericLocaleRule();
    SetMessageBoxBackend(QtMessageBox);
    InstallPrintDialog();
    SetClipboardBackend(
        [](const CString& text) {
            RunOnUiThread([&] { QGuiApplication::clipboard()->setText(ToQ(text)); });
            return true;
        },
        [] {
            CString text;
            RunOnUiThread([&] { text = FromQ(QGuiApplication::clipboard()->text()); });
            return text;
        });
    // Queued without waiting, so a busy caller is not held up. Qt stacks override cursors, so each
    // show needs its matching hide.
    SetWaitCursorBackend([](bool show) {
        PostToUiThread([show] {
            if (show) QApplication::setOverrideCursor(Qt::WaitCursor);
            else QApplication::restoreOverrideCursor();
        });
    });
    EnableCrossProcessWindows();
    QApplication::instance()->installEventFilter(new TitleWatcher(QApplication::instance()));
}

bool IsUiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The direct call on the UI thread is essential: a blocking queued call to one's own thread
// deadlocks. Elsewhere the caller waits, so it must not hold a lock that the UI thread needs, and
// fn may capture locals by reference.
void RunOnUiThread(const std::function<void()>& fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(
        app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

// Queued even when called on the UI thread, so fn runs after the current handler returns; it must
// own what it uses, as the caller's locals may be gone by then.
void PostToUiThread(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

// The body runs at least once, so 0 gives a single pass. The time is checked after each pass, so
// PumpMessages(50) may overrun 50 ms by the length of its last pass.
void PumpMessages(int milliseconds) {
    if (!QCoreApplication::instance()) return;
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
        // Gives up the processor between passes, so a timed wait does not spin.
        if (milliseconds > 0) QThread::msleep(1);
    } while (timer.elapsed() < milliseconds);
}

void SetModalDialogHook(ModalDialogHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_modalHook = std::move(hook);
}
void SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_messageBoxHook = std::move(hook);
}
void SetFileDialogHook(FileDialogHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_fileHook = std::move(hook);
}
void SetPopupMenuHook(PopupMenuHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_menuHook = std::move(hook);
}
void SetColourDialogHook(ColourDialogHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_colourHook = std::move(hook);
}
ColourDialogHook CurrentColourDialogHook() {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_colourHook;
}
// One lock covers all five, so no other thread finds some hooks cleared and others still set.
void ClearUiTestHooks() {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_colourHook = nullptr;
    g_modalHook = nullptr;
    g_messageBoxHook = nullptr;
    g_fileHook = nullptr;
    g_menuHook = nullptr;
}

ModalDialogHook CurrentModalDialogHook() {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_modalHook;
}
FileDialogHook CurrentFileDialogHook() {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_fileHook;
}
PopupMenuHook CurrentPopupMenuHook() {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    return g_menuHook;
}
bool IsOffscreenPlatform() { return g_offscreen; }

// Creates the application if needed, so it can be called before any window exists. Without a
// screen it assumes 1024 by 768; an index not handled here gives 0.
int GetSystemMetrics(int index) {
    EnsureUiApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect all = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    // Leaves out panels and task bars: with a 40-pixel panel on a 1080-pixel screen, SM_CYSCREEN
    // gives 1080 and SM_CYFULLSCREEN 1040.
    QRect avail = screen ? screen->availableGeometry() : all;
    switch (index) {
    case SM_CXSCREEN: return all.width();
    case SM_CYSCREEN: return all.height();
    case SM_CXFULLSCREEN: return avail.width();
    case SM_CYFULLSCREEN: return avail.height();
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXVSCROLL: return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    default: return 0;
    }
}
