// Key-down pre-translation over an application-wide event filter.
#include "platform/ui/KeyPreTranslation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <map>

#include "platform/ui/UiInternal.h"

namespace {

UINT VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<UINT>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    default: return 0;
    }
}

HWND HandleOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (CWnd* wnd = WndFromWidget(w)) return wnd->m_hWnd;
    return nullptr;
}

class KeyFilter : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        auto it = translators.find(HandleOf(widget->window()));
        if (it == translators.end()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        KeyDownMessage message;
        message.key = VirtualKey(key->key());
        if (!message.key) return false;
        message.control = key->modifiers() & Qt::ControlModifier;
        message.shift = key->modifiers() & Qt::ShiftModifier;
        message.focus = HandleOf(widget);
        KeyPreTranslator translator = it->second;  // it may remove itself
        return translator(message);
    }
    std::map<HWND, KeyPreTranslator> translators;
};

KeyFilter* Filter() {
    static KeyFilter* filter = [] {
        auto* f = new KeyFilter();
        qApp->installEventFilter(f);
        return f;
    }();
    return filter;
}

}  // namespace

void SetKeyPreTranslator(CWnd* window, KeyPreTranslator translator) {
    if (!window || !window->m_hWnd) return;
    EnsureUiApplication();
    if (translator) Filter()->translators[window->m_hWnd] = std::move(translator);
    else Filter()->translators.erase(window->m_hWnd);
}
