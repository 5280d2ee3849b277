// CToolBarCtrl over QToolBar.
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>

#include <vector>

#include "platform/ui/ImageList.h"
#include "platform/ui/UiInternal.h"

namespace {
// Wraps a QToolBar whose actions carry their command id in a property, and every call on a single
// button finds its action through that id. A click or a programmatic press triggers the action,
// which posts WM_COMMAND to the parent window. Calls fail quietly with FALSE, zero or an empty
// string when the widget or the command is absent. Tips need extra state, because Qt shows a
// button's text when its tip is empty.
QToolBar* Bar(const CWnd* w) { return w ? qobject_cast<QToolBar*>(w->GetWidget()) : nullptr; }

// Id 0 stands for separators and never matches. With duplicate ids the first action wins.
QAction* ActionOf(const CWnd* w, UINT commandId) {
    QToolBar* bar = Bar(w);
    if (!bar || commandId == 0) return nullptr;
    for (QAction* a : bar->actions())
        if (!a->isSeparator() && a->property("tvloCommand").toUInt() == commandId) return a;
    return nullptr;
}

// Eats the hover tip of the bar's buttons whose action is marked as having none.
class NoTipFilter : public QObject {
public:
    using QObject::QObject;
    // Returning false lets the event go on to the button as usual. The mark is read from the
    // action at each hover, so a tip set later shows again without removing the filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* button = qobject_cast<QWidget*>(watched);
        QToolBar* bar = button ? qobject_cast<QToolBar*>(button->parentWidget()) : nullptr;
        if (!bar) return false;
        for (QAction* a : bar->actions())
            if (bar->widgetForAction(a) == button && a->property("tvloNoTip").toBool()) {
                event->ignore();
                return true;
            }
        return false;
    }
};
}  // namespace

CToolBarCtrl::~CToolBarCtrl() {
    if (m_hWnd) DestroyWindow();
}

BOOL CToolBarCtrl::Create(CWnd* parent, UINT id, const RECT& rect) {
    QWidget* owner = parent ? parent->GetWidget() : nullptr;
    // A bar can't exist without a parent that already has its widget.
    if (!owner) return FALSE;
    auto* bar = new QToolBar(owner);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(bar, parent->m_hWnd, static_cast<int>(id), 0, "ToolbarWindow32");
    bar->show();
    return TRUE;
}

BOOL CToolBarCtrl::AddButton(UINT commandId, const char* text, const char* tip, const char* imagePath) {
    QToolBar* bar = Bar(this);
    if (!bar) return FALSE;
    // Command 0 adds a separator; text, tip and image are ignored.
    if (commandId == 0) {
        bar->addSeparator();
        return TRUE;
    }
    QAction* a = bar->addAction(StripMnemonic(ToQ(text)));
    // This property is the only link between the action and its command; ActionOf depends on it.
    a->setProperty("tvloCommand", commandId);
    if (tip && *tip) a->setToolTip(ToQ(tip));
    if (imagePath && *imagePath) {
        QIcon icon(ToQ(imagePath));
        if (!icon.isNull()) {
            a->setIcon(icon);
            // The style belongs to the whole bar, so one button with a usable icon hides the text
            // of all of them. An image that gives a null icon leaves the style as it was.
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
    // The lambda keeps the parent's handle, not a pointer, and resolves it at each click, so a
    // parent that is gone is simply skipped.
    const HWND owner = m_hParent;
    QObject::connect(a, &QAction::triggered, bar, [owner, commandId] {
        // Posted rather than sent, so the handler runs after Qt has finished with the click.
        if (CWnd* w = CWnd::FromHandle(owner)) w->PostMessage(WM_COMMAND, MAKELONG(commandId, 0), 0);
    });
    return TRUE;
}

BOOL CToolBarCtrl::EnableButton(UINT commandId, BOOL enable) {
    QAction* a = ActionOf(this, commandId);
    if (!a) return FALSE;
    a->setEnabled(enable != FALSE);
    return TRUE;
}

BOOL CToolBarCtrl::IsButtonEnabled(UINT commandId) const {
    // An unknown command counts as disabled, the same answer as for a greyed button.
    QAction* a = ActionOf(this, commandId);
    return a && a->isEnabled();
}

BOOL CToolBarCtrl::ShowButton(UINT commandId, BOOL show) {
    QAction* a = ActionOf(this, commandId);
    if (!a) return FALSE;
    a->setVisible(show != FALSE);
    return TRUE;
}

BOOL CToolBarCtrl::IsButtonVisible(UINT commandId) const {
    QAction* a = ActionOf(this, commandId);
    return a && a->isVisible();
}

int CToolBarCtrl::GetButtonCount() const {
    QToolBar* bar = Bar(this);
    int n = 0;
    // Separators are left out, but hidden buttons still count.
    if (bar)
        for (QAction* a : bar->actions()) n += a->isSeparator() ? 0 : 1;
    return n;
}

BOOL CToolBarCtrl::PressButton(UINT commandId) {
    QAction* a = ActionOf(this, commandId);
    // A disabled button reports FALSE and sends nothing; otherwise the press takes the same route
    // as a click.
    if (!a || !a->isEnabled()) return FALSE;
    a->trigger();
    return TRUE;
}

BOOL CToolBarCtrl::SetButtonImages(const CImageList& normal, const CImageList* disabled) {
    QToolBar* bar = Bar(this);
    if (!bar) return FALSE;
    // Images are matched to buttons by position with separators skipped: for button, separator,
    // button, image 1 goes to the second button.
    std::vector<QAction*> buttons;
    for (QAction* a : bar->actions())
        if (!a->isSeparator()) buttons.push_back(a);
    // Checked before anything changes, so too few images leave the bar untouched; surplus images
    // are ignored.
    if (normal.GetImageCount() < static_cast<int>(buttons.size())) return FALSE;
    QSize size;
    for (size_t k = 0; k < buttons.size(); ++k) {
        const QImage* image = normal.ImageAt(static_cast<int>(k));
        QIcon icon(QPixmap::fromImage(*image));
        const QImage* grey = disabled ? disabled->ImageAt(static_cast<int>(k)) : nullptr;
        // Without a grey image Qt derives the disabled look from the normal one.
        if (grey) icon.addPixmap(QPixmap::fromImage(*grey), QIcon::Disabled);
        buttons[k]->setIcon(icon);
        if (buttons[k]->toolTip().isEmpty()) buttons[k]->setToolTip(buttons[k]->text());
        size = image->size();
    }
    // The last button's image sets the icon size for the whole bar, so the images should share one
    // size.
    if (!buttons.empty()) bar->setIconSize(size);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return TRUE;
}

BOOL CToolBarCtrl::SetButtonTip(UINT commandId, const char* tip) {
    QAction* a = ActionOf(this, commandId);
    if (!a) return FALSE;
    const bool none = !tip || !*tip;
    // An empty tip alone would not silence the button, so the action is marked too; a later real
    // tip clears the mark.
    a->setProperty("tvloNoTip", none);
    a->setToolTip(none ? QString() : ToQ(tip));
    QToolBar* bar = Bar(this);
    // The button's own property keeps repeated calls from stacking filters. The button is the
    // filter's parent and deletes it along with itself.
    if (QWidget* button = bar->widgetForAction(a); button && none && !button->property("tvloTipFiltered").toBool()) {
        button->installEventFilter(new NoTipFilter(button));
        button->setProperty("tvloTipFiltered", true);
    }
    return TRUE;
}

CString CToolBarCtrl::GetButtonTip(UINT commandId) const {
    QAction* a = ActionOf(this, commandId);
    // The mark is checked first because QAction answers with its text when no tip is set.
    if (!a || a->property("tvloNoTip").toBool()) return CString();
    return FromQ(a->toolTip());
}
