// Test drivers of the widget layer: clicks, typing, list choices, resizing,
// context-menu keys and window pictures, sent to the widgets as a user would.
#include "tests/support/ui/UiTestDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableView>

#include <map>

#include "platform/ui/Gdi.h"
#include "platform/ui/ListCtrlHitTest.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiInternal.h"
#include "tests/support/ui/PixelProbe.h"

namespace {
// User actions are played on the Qt widgets behind the CWnd controls. A driver finds its widget
// through a control id, a window or a screen point, then calls the widget, emits its signal or
// sends it a made-up event. Click and key drivers that find no fitting widget return silently, so
// a test has to check the effect and not just make the call. Sent events are handled before the
// driver returns, and processEvents is added where layout, focus or queued work must settle. The
// remaining helpers render a window, menu or drawing to an image, or put a menu into text.
QString Utf8(const char* s) { return QString::fromUtf8(s ? s : ""); }

// Returns null for a missing dialog, control or widget alike. A qobject_cast of null is null as
// well, so callers need a single test.
QWidget* ControlWidget(CWnd* dialog, int id) {
    CWnd* control = dialog ? dialog->GetDlgItem(id) : nullptr;
    return control ? control->GetWidget() : nullptr;
}
}  // namespace

void ClickDlgButton(CWnd* dialog, int id) {
    if (auto* b = qobject_cast<QAbstractButton*>(ControlWidget(dialog, id))) {
        // click() runs the connected handlers before it returns, so if one opens a modal dialog,
        // the call lasts until that dialog closes.
        if (b->isEnabled()) b->click();
    }
}

void TypeDlgItemText(CWnd* dialog, int id, const char* text) {
    QWidget* w = ControlWidget(dialog, id);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setFocus();
        // Inserting over a full selection replaces the old text the way typing does, under the
        // field's validator. An empty or null text clears the field.
        e->selectAll();
        e->insert(Utf8(text));
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(Utf8(text));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A combo box without an edit field takes no typing; SelectListItem is the way to change
        // it.
        if (c->isEditable()) c->setEditText(Utf8(text));
    }
}

void FocusDlgItem(CWnd* dialog, int id) {
    QWidget* w = ControlWidget(dialog, id);
    if (!w) return;
    // Keyboard focus takes effect only in the active window, so the window is activated and the
    // events handled before the control is focused.
    QApplication::setActiveWindow(w->window());
    QCoreApplication::processEvents();
    // The Tab reason matters: a line edit selects its whole text when it is reached by Tab.
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void SelectListItem(CWnd* dialog, int id, int index) {
    if (auto* v = qobject_cast<QAbstractItemView*>(ControlWidget(dialog, id))) {
        // A negative index removes the selection, but the view keeps its current item.
        if (index < 0) v->clearSelection();
        else v->setCurrentIndex(v->model()->index(index, 0));
    } else if (auto* c = qobject_cast<QComboBox*>(ControlWidget(dialog, id))) {
        c->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted here, even when the index was already current.
        emit c->activated(index);
    } else if (auto* t = qobject_cast<QTabBar*>(ControlWidget(dialog, id))) {
        t->setCurrentIndex(index);
    }
}

void DoubleClickListItem(CWnd* dialog, int id, int index) {
    if (auto* v = qobject_cast<QAbstractItemView*>(ControlWidget(dialog, id))) {
        QModelIndex at = v->model()->index(index, 0);
        if (at.isValid()) v->setCurrentIndex(at);
        // The signal goes out even for an index outside the list, then with an invalid model
        // index, so a handler's answer to a double click on no line can be tested.
        emit v->doubleClicked(at);
    }
}

void ClickListLine(CWnd* dialog, int id, int index, bool ctrl, bool shift) {
    auto* v = qobject_cast<QAbstractItemView*>(ControlWidget(dialog, id));
    if (!v) return;
    const QModelIndex at = v->model()->index(index, 0);
    if (!at.isValid()) return;
    // The line is scrolled into view first, so that its rectangle, and the point clicked, lie
    // within the viewport.
    v->scrollTo(at);
    const QPointF point = v->visualRect(at).center();
    Qt::KeyboardModifiers modifiers;
    if (ctrl) modifiers |= Qt::ControlModifier;
    if (shift) modifiers |= Qt::ShiftModifier;
    // Real mouse events are sent, not a selection call, so the view itself applies Ctrl and Shift
    // by its selection mode.
    QMouseEvent press(QEvent::MouseButtonPress, point, v->viewport()->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QApplication::sendEvent(v->viewport(), &press);
    // The release names the left button as its cause but lists no button as held, since it is up
    // by then.
    QMouseEvent release(QEvent::MouseButtonRelease, point, v->viewport()->mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(v->viewport(), &release);
}

void ClickListCell(CWnd* dialog, int id, int row, int column) {
    auto* list = dynamic_cast<CListCtrl*>(dialog ? dialog->GetDlgItem(id) : nullptr);
    // The rectangle only receives the result of the call below; the click itself goes by row and
    // column.
    CRect cell;
    // The list's rows reach its view first.
    if (!list || !list->GetSubItemRect(row, column, LVIR_BOUNDS, cell)) return;
    if (auto* v = qobject_cast<QTableView*>(list->GetWidget())) {
        const QModelIndex at = v->model()->index(row, column);
        if (!at.isValid()) return;
        // The cell is made current before clicked is emitted, so a handler that asks for the
        // current cell finds the one clicked.
        v->setCurrentIndex(at);
        emit v->clicked(at);
    }
}

void ResizeWindowClient(CWnd* window, int clientWidth, int clientHeight) {
    if (!window || !window->GetWidget()) return;
    // The size of a Qt window excludes its title bar and border, so this sets the client area
    // directly.
    window->GetWidget()->resize(clientWidth, clientHeight);
    QCoreApplication::processEvents();
}

void SendContextMenuKey(CWnd* control) {
    if (!control || !control->GetWidget()) return;
    QWidget* w = control->GetWidget();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &event);
}

void TypeCharacter(CWnd* control, UINT character) {
    if (!control || !control->GetWidget()) return;
    QWidget* w = control->GetWidget();
    // Character 8 is backspace and goes out as a key without text. Other characters carry their
    // text plus the code of the upper-case letter, as Qt numbers its keys: "a" is sent as key 65
    // with the text "a".
    QString text = character == 8 ? QString() : QString(QChar(static_cast<char16_t>(character)));
    int key = character == 8 ? Qt::Key_Backspace : (text.isEmpty() ? 0 : text.toUpper()[0].unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

void PressKey(CWnd* control, UINT virtualKey, bool ctrl, bool shift) {
    if (!control || !control->GetWidget()) return;
    QWidget* w = control->GetWidget();
    w->setFocus();
    // A virtual key outside the cases below keeps key 0 and no text, so a new key needs its own
    // branch.
    int key = 0;
    QString text;
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        key = Qt::Key_A + static_cast<int>(virtualKey - 'A');
        // Adding 32 turns the upper-case code into lower case: 'S' is 83 and 's' is 115. With Ctrl
        // the text stays empty, so the key acts as a shortcut and types nothing.
        if (!ctrl) text = QChar(static_cast<char16_t>(shift ? virtualKey : virtualKey + 32));
    } else if (virtualKey >= 0x70 && virtualKey <= 0x7B) {
        // Both number ranges run in the same order, so the distance from the first key carries
        // over: 0x74 is 4 past 0x70 and becomes F5.
        key = Qt::Key_F1 + static_cast<int>(virtualKey - 0x70);
    } else if (virtualKey == 0x0D) {
        key = Qt::Key_Return;
    } else if (virtualKey == 0x09) {
        key = Qt::Key_Tab;
        text = "\t";
    } else if (virtualKey == 0x2E) {
        key = Qt::Key_Delete;
    }
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (ctrl) modifiers |= Qt::ControlModifier;
    if (shift) modifiers |= Qt::ShiftModifier;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
    // The modifiers are let go as well, as a user would: the application keeps the modifiers of the last key it
    // saw, and a later click would otherwise count as one with Ctrl or Shift held.
    if (ctrl || shift) {
        QKeyEvent none(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
        QApplication::sendEvent(w, &none);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier);
        QApplication::sendEvent(w, &up);
    }
}

void ClickListHeader(CWnd* dialog, int id, int column) {
    if (auto* view = qobject_cast<QTableView*>(ControlWidget(dialog, id)))
        emit view->horizontalHeader()->sectionClicked(column);
}

void RightClickListHeader(CWnd* dialog, int id, int column) {
    auto* view = qobject_cast<QTableView*>(ControlWidget(dialog, id));
    if (!view) return;
    QHeaderView* header = view->horizontalHeader();
    // The position is relative to the header's viewport and moves with scrolling. A column
    // starting at 120 is asked for its menu at (122, 2), just inside its left edge.
    emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(column) + 2, 2));
}

void RightClickListCell(CWnd* dialog, int id, int row, int column) {
    auto* view = qobject_cast<QTableView*>(ControlWidget(dialog, id));
    if (!view) return;
    const QModelIndex at = view->model()->index(row, column);
    if (!at.isValid()) return;
    // Unlike ClickListLine, nothing is scrolled here, so the test must have the cell in view. The
    // event goes to the viewport because visualRect uses its coordinates.
    const QPoint local = view->visualRect(at).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, view->viewport()->mapToGlobal(local));
    QApplication::sendEvent(view->viewport(), &event);
}

void RightClickAt(CWnd* window, POINT screen) {
    QWidget* top = window ? window->GetWidget() : nullptr;
    if (!top) return;
    const QPoint global(screen.x, screen.y);
    // childAt finds the innermost visible child at the point and gives null over bare window area,
    // where the window itself becomes the target.
    QWidget* target = top->childAt(top->mapFromGlobal(global));
    if (!target) target = top;
    QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFromGlobal(global), global);
    QApplication::sendEvent(target, &event);
}

void ClickAt(CWnd* window, POINT screen) {
    QWidget* top = window ? window->GetWidget() : nullptr;
    if (!top) return;
    const QPoint global(screen.x, screen.y);
    QWidget* target = top->childAt(top->mapFromGlobal(global));
    if (!target) target = top;
    const QPoint local = target->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    // Work the click has queued is done before the test goes on.
    QCoreApplication::processEvents();
}

void ClickDlgItem(CWnd* dialog, int id) {
    QWidget* w = ControlWidget(dialog, id);
    if (!w) return;
    // The click is aimed at a place, not at the widget, so another control lying over this centre
    // would receive it. ClickDlgButton reaches its button even when it is covered.
    const QPoint centre = w->mapToGlobal(w->rect().center());
    ClickAt(dialog, POINT{centre.x(), centre.y()});
}

bool SaveWindowImage(CWnd* window, const char* pngPath) {
    if (!window || !window->GetWidget()) return false;
    // Outstanding layout and paint work is finished first, so that the picture shows the present
    // state.
    QCoreApplication::processEvents();
    return window->GetWidget()->grab().save(Utf8(pngPath), "PNG");
}

COLORREF PixelAfterDrawing(int width, int height, const std::function<void(CDC&)>& draw, int x, int y) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The painter is pushed before the device context is made and popped after that context is
        // gone, so the order of these nested blocks must stay.
        CurrentPainters()->push_back(&painter);
        {
            CPaintDC dc(nullptr);
            draw(dc);
        }
        CurrentPainters()->pop_back();
    }
    // The image is read only after the painter has ended. The point must lie inside the image.
    const QRgb pixel = image.pixel(x, y);
    // The channels are repacked because the two formats order them differently: pure red is
    // 0xFFFF0000 as a QRgb but 0x000000FF as a COLORREF.
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

bool SaveMenuImage(const CMenu& menu, const char* pngPath) {
    QMenu shown;
    std::map<QAction*, UINT> ids;
    FillQMenu(&shown, menu, ids);
    // The menu is never shown, so its style and size have to be settled by hand before it is
    // grabbed.
    shown.ensurePolished();
    shown.adjustSize();
    return shown.grab().save(Utf8(pngPath), "PNG");
}

// Items are separated by spaces and submenus follow in brackets by recursion. An item Open with id
// 5, a separator and a checked radio item Small with id 7 give "Open(5) - Small(7)*o".
std::string DescribeMenu(const CMenu& menu) {
    std::string out;
    for (const CMenu::Item& item : menu.m_items) {
        if (!out.empty()) out += " ";
        if (item.flags & MF_SEPARATOR) out += "-";
        else out += std::string(item.text) + "(" + std::to_string(item.id) + ")";
        if (item.flags & MF_CHECKED) out += "*";
        if (item.flags & MFT_RADIOCHECK) out += "o";
        if (item.popup) out += "[" + DescribeMenu(*item.popup) + "]";
    }
    return out;
}
