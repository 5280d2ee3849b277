// Dialogs from their templates: building the controls, wiring their notifications,
// modal and modeless runs, and dialog data exchange.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>
#include <limits>
#include <type_traits>

#include <map>
#include <mutex>
#include <set>

#include "platform/Utf8.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FittedText.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListBoxStore.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ListCtrlModel.h"
#include "platform/ui/UiInternal.h"

// Turns registered template tables into Qt dialogs, runs them, and moves data between their
// controls and variables. BuildFromTemplate finds a template, makes a widget and a window object
// for each control, and connects Qt signals to parent notifications. DoModal and Create call
// OnInitDialog before showing the window, and DoModal then waits in an event loop of its own. The
// DDX functions copy in the direction m_bSaveAndValidate gives, and bad input leaves through
// CDataExchange::Fail, which throws. One mutex guards the resource maps.
int MulDivInt(int value, int mul, int div);
QDialog* NewDialogWidget(QWidget* parent, CWnd* owner);
void NotifyWindowGeometry(CWnd* wnd);

namespace {

// Guards the three maps below and the set in RegisterResourceTables. It is not recursive, so a
// function holding it must not call another that takes it.
std::mutex g_resourceMutex;
// The maps hold pointers into the registered arrays, not copies, so those arrays must stay alive
// and in place as long as lookups can happen.
std::map<UINT, const DialogTemplateData*> g_dialogs;
std::map<UINT, const MenuTemplateData*> g_menus;
std::map<UINT, const char*> g_strings;

// Radio buttons of one group (from a WS_GROUP control to the next).
std::vector<CWnd*> RadioGroupOf(CWnd* dialog, CWnd* radio) {
    std::vector<CWnd*> all;
    for (HWND h : GetChildWindows(dialog->m_hWnd))
        if (CWnd* w = CWnd::FromHandle(h)) all.push_back(w);
    size_t at = 0;
    while (at < all.size() && all[at] != radio) ++at;
    // A radio button that is not among the dialog's children gives an empty group.
    if (at == all.size()) return {};
    // Walks back to the control that starts the group, or to the first child when none has
    // WS_GROUP. With children A (WS_GROUP), B, C and OK (WS_GROUP), asking for C goes back to A,
    // and the loop below collects A, B and C and stops at OK.
    size_t first = at;
    while (first > 0 && !(all[first]->GetStyle() & WS_GROUP)) --first;
    std::vector<CWnd*> group;
    for (size_t i = first; i < all.size(); ++i) {
        if (i > first && (all[i]->GetStyle() & WS_GROUP)) break;
        // Other controls inside the group are passed over, so positions in the result count radio
        // buttons alone. This also makes the cast to QRadioButton in ConnectNotifications valid.
        if (qobject_cast<QRadioButton*>(all[i]->GetWidget())) group.push_back(all[i]);
    }
    return group;
}

// Picks the widget from the class name, ignoring case, and sets kind to the matching WC_ constant
// so that later comparisons need not care how the template spelled it. A class name that matches
// none of the branches becomes a static. The widget belongs to parent.
QWidget* CreateControlWidget(const DialogControlData& c, QWidget* parent, CString& kind) {
    CString cls(c.className);
    const DWORD style = c.style;
    QWidget* w = nullptr;
    if (cls.CompareNoCase(WC_BUTTON) == 0) {
        kind = WC_BUTTON;
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX: w = new QCheckBox(parent); break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            auto* r = new QRadioButton(parent);
            // Qt would otherwise treat all radio buttons under one parent as a single group, yet
            // every control here is a direct child of the dialog. ConnectNotifications applies the
            // WS_GROUP grouping instead.
            r->setAutoExclusive(false);
            w = r;
            break;
        }
        case BS_GROUPBOX: w = new QGroupBox(parent); break;
        default: {
            auto* b = new QPushButton(parent);
            // Push buttons in a QDialog are auto-default unless told otherwise, and then Enter
            // would press whichever one has the focus. Just the BS_DEFPUSHBUTTON one is made the
            // default.
            b->setAutoDefault(false);
            b->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
            w = b;
            break;
        }
        }
        // A group box is not a QAbstractButton, so its caption is left out of the fitting.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) KeepButtonCaptionFitted(b);
    } else if (cls.CompareNoCase(WC_EDIT) == 0) {
        kind = WC_EDIT;
        if (style & ES_MULTILINE) {
            auto* p = new QPlainTextEdit(parent);
            p->setReadOnly(style & ES_READONLY);
            w = p;
        } else {
            auto* e = new QLineEdit(parent);
            if (style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
            e->setReadOnly(style & ES_READONLY);
            if (style & ES_CENTER) e->setAlignment(Qt::AlignCenter);
            e->setMaxLength(32767);
            w = e;
        }
    } else if (cls.CompareNoCase(WC_LISTBOX) == 0) {
        kind = WC_LISTBOX;
        auto* v = new QListView(parent);
        // The store is the list's model and holds its state; the callbacks below carry changes
        // made in the store over to the view. The opposite direction is wired in
        // ConnectNotifications.
        auto* store = new ListBoxStore(v, style & LBS_SORT);
        v->setModel(store);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setUniformItemSizes(true);
        // A list that scrolls sideways shows its long lines whole, so they must not be cut with an
        // ellipsis.
        if (style & WS_HSCROLL) v->setTextElideMode(Qt::ElideNone);
        store->m_onExtentChanged = [v] { v->doItemsLayout(); };
        store->m_onCurrentChanged = [v](int row) {
            // A negative row means no current line and clears the selection.
            if (row < 0) {
                v->clearSelection();
            } else {
                QModelIndex at = v->model()->index(row, 0);
                v->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
                v->scrollTo(at);
            }
        };
        // With several lines selectable, the callback is replaced: making a row current adds it to
        // the selection, where ClearAndSelect would drop the other rows. A negative row does
        // nothing here.
        if (style & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) {
            v->setSelectionMode(style & LBS_EXTENDEDSEL ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::MultiSelection);
            store->m_onCurrentChanged = [v](int row) {
                if (row >= 0)
                    v->selectionModel()->setCurrentIndex(v->model()->index(row, 0), QItemSelectionModel::Select);
            };
            store->m_onItemSelected = [v](int row, bool on) {
                v->selectionModel()->select(v->model()->index(row, 0),
                                            on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
            };
        }
        w = v;
    } else if (cls.CompareNoCase(WC_COMBOBOX) == 0) {
        kind = WC_COMBOBOX;
        auto* combo = new QComboBox(parent);
        // The low two style bits hold the kind of combo box, and CBS_DROPDOWNLIST sets both of
        // them. It must be compared as a whole value, since the editable kinds share bits with it.
        combo->setEditable((style & 0x3) != CBS_DROPDOWNLIST);
        w = combo;
    } else if (cls.CompareNoCase(WC_LISTVIEW) == 0) {
        kind = WC_LISTVIEW;
        auto* t = new QTableView(parent);
        auto* model = new ListCtrlModel(t);
        t->setModel(model);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                                  : QAbstractItemView::ExtendedSelection);
        t->setShowGrid(false);
        t->setWordWrap(false);
        t->verticalHeader()->hide();
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Fixed row heights follow the font at creation: a font 15 pixels high gives rows of 19.
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
        t->horizontalHeader()->setHighlightSections(false);
        t->horizontalHeader()->setStretchLastSection(true);
        // A heading wider than its column is cut with "...".
        t->horizontalHeader()->setTextElideMode(Qt::ElideRight);
        if (style & LVS_NOCOLUMNHEADER) t->horizontalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w = t;
    } else if (cls.CompareNoCase(WC_DATETIMEPICK) == 0) {
        kind = WC_DATETIMEPICK;
        auto* d = new QDateTimeEdit(parent);
        // In Win32 DTS_TIMEFORMAT is more than one bit and shares one with DTS_UPDOWN, so the full
        // value is compared. A time picker gets no calendar.
        d->setCalendarPopup((style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT);
        d->setDisplayFormat((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT ? "HH:mm:ss"
                            : (style & DTS_LONGDATEFORMAT)             ? "dddd d MMMM yyyy"
                                                                       : "dd/MM/yyyy");
        if (style & DTS_SHOWNONE) {
            // The earliest time stands for "no date".
            d->setMinimumDateTime(QDateTime(QDate(1752, 9, 14), QTime(0, 0)));
            // Qt shows this text in place of the date while the widget stands at its minimum.
            // CDateTimeCtrl relies on the pair: a special value text that is not empty marks a
            // picker with a "none" state, and the minimum is that state.
            d->setSpecialValueText("None");
        }
        // Starts at the present time, so a picker with DTS_SHOWNONE does not begin as "None".
        d->setDateTime(QDateTime::currentDateTime());
        w = d;
    } else if (cls.CompareNoCase(WC_PROGRESS) == 0) {
        kind = WC_PROGRESS;
        auto* p = new QProgressBar(parent);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        w = p;
    } else if (cls.CompareNoCase(WC_HTMLVIEW) == 0) {
        kind = WC_HTMLVIEW;
        auto* b = new QTextBrowser(parent);
        b->setOpenExternalLinks(true);
        w = b;
    } else {
        kind = WC_STATIC;
        if ((style & SS_TYPEMASK) == SS_ETCHEDHORZ) {
            auto* f = new QFrame(parent);
            f->setFrameShape(QFrame::HLine);
            f->setFrameShadow(QFrame::Sunken);
            w = f;
        } else {
            // Text may wrap just for the plain left, centre and right types, whose values are 0 to
            // 2. Higher types, and SS_CENTERIMAGE with its single centred line, stay on one line.
            const bool mayWrap = !(style & SS_CENTERIMAGE) && (style & SS_TYPEMASK) <= SS_RIGHT;
            QLabel* l = NewFittedLabel(parent, mayWrap);
            Qt::Alignment align = (style & SS_TYPEMASK) == SS_CENTER  ? Qt::AlignHCenter
                                  : (style & SS_TYPEMASK) == SS_RIGHT ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
            align |= (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
            l->setAlignment(align);
            if (style & SS_SUNKEN) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
        }
    }
    return w;
}

// Connects each kind of widget to the messages its parent expects. The tests go by widget class,
// and a kind without a branch, such as a group box or label, sends nothing.
void ConnectNotifications(CWnd* control, QWidget* w) {
    // Handlers capture the handle and look the window up when the signal arrives, so a signal that
    // comes after the window object has gone finds null and is dropped.
    HWND hwnd = control->m_hWnd;
    auto notify = [hwnd](UINT code) {
        if (CWnd* c = CWnd::FromHandle(hwnd)) NotifyParent(c, code);
    };
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        QObject::connect(radio, &QAbstractButton::clicked, [hwnd, notify] {
            CWnd* c = CWnd::FromHandle(hwnd);
            if (!c) return;
            // With Qt's own exclusion off, clicking a checked button would uncheck it. Setting
            // every button of the group here keeps the clicked one on and the rest off, and it
            // happens before the notification so that a handler reads the final state.
            if ((c->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
                if (CWnd* dialog = c->GetParent())
                    for (CWnd* other : RadioGroupOf(dialog, c))
                        static_cast<QRadioButton*>(other->GetWidget())->setChecked(other == c);
            }
            notify(BN_CLICKED);
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        QObject::connect(check, &QAbstractButton::clicked, [notify] { notify(BN_CLICKED); });
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        QObject::connect(button, &QAbstractButton::clicked, [notify] { notify(BN_CLICKED); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // textChanged fires for text set by code as well as for typing, so EN_CHANGE handlers must
        // expect both.
        QObject::connect(edit, &QLineEdit::textChanged, [notify] { notify(EN_CHANGE); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(plain, &QPlainTextEdit::textChanged, [notify] { notify(EN_CHANGE); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // activated reports the user's choice, even of the item already shown, and stays silent
        // when code changes the index.
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), [notify] { notify(CBN_SELCHANGE); });
        if (combo->isEditable())
            QObject::connect(combo, &QComboBox::editTextChanged, [notify] { notify(CBN_EDITCHANGE); });
    } else if (auto* list = qobject_cast<QListView*>(w)) {
        auto* store = static_cast<ListBoxStore*>(list->model());
        const bool wants = control->GetStyle() & LBS_NOTIFY;
        // The anchor first, so a notified handler reads the new one.
        WatchListBoxAnchor(list, store);
        // The selection, not the focus frame, is the list box's current line.
        QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, [list, store, notify, wants] {
            QModelIndexList rows = list->selectionModel()->selectedRows();
            int row = rows.isEmpty() ? -1 : rows.first().row();
            // The store learns the new selection before the parent is told, so a handler that asks
            // for the current line gets the new one. With several rows selected, the current line
            // is the first in the returned list.
            bool changed = store->SetCurSelFromView(row);
            if (list->selectionMode() != QAbstractItemView::SingleSelection) {
                std::vector<int> selected;
                for (const QModelIndex& at : rows) selected.push_back(at.row());
                // The call stands left of || on purpose: with changed first, a true value would
                // skip it and the store would miss the new selection.
                changed = store->SetSelectionFromView(selected) || changed;
            }
            if (changed && wants) notify(LBN_SELCHANGE);
        });
        if (wants) QObject::connect(list, &QListView::doubleClicked, [notify] { notify(LBN_DBLCLK); });
    } else if (auto* table = qobject_cast<QTableView*>(w)) {
        auto* model = static_cast<ListCtrlModel*>(table->model());
        // The model needs its window object as owner; this is set before any signal of the table
        // is connected.
        model->m_owner = control;
        QObject::connect(table, &QTableView::clicked, [hwnd](const QModelIndex& i) {
            if (CWnd* c = CWnd::FromHandle(hwnd)) NotifyParentNm(c, NM_CLICK, i.row(), 0, 0, i.column());
        });
        QObject::connect(table, &QTableView::doubleClicked, [hwnd](const QModelIndex& i) {
            if (CWnd* c = CWnd::FromHandle(hwnd)) NotifyParentNm(c, NM_DBLCLK, i.row(), 0, 0, i.column());
        });
        // Rows are selected as a whole, so each row arrives once per column; the test for column 0
        // leaves one notification per row. Rows that lost the selection are reported first, with
        // the selected bit as the old state, and then the rows that gained it, with the bit as the
        // new state.
        QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged,
                         [hwnd](const QItemSelection& on, const QItemSelection& off) {
                             CWnd* c = CWnd::FromHandle(hwnd);
                             if (!c) return;
                             for (const QModelIndex& i : off.indexes())
                                 if (i.column() == 0) NotifyParentNm(c, LVN_ITEMCHANGED, i.row(), 0, LVIS_SELECTED);
                             for (const QModelIndex& i : on.indexes())
                                 if (i.column() == 0) NotifyParentNm(c, LVN_ITEMCHANGED, i.row(), LVIS_SELECTED, 0);
                         });
        QHeaderView* header = table->horizontalHeader();
        // The header emits customContextMenuRequested just under this policy.
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(header, &QHeaderView::customContextMenuRequested, [hwnd, header](const QPoint& at) {
            CWnd* c = CWnd::FromHandle(hwnd);
            if (!c || !c->GetParentHandle()) return;
            NMLISTVIEW nm{};
            nm.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(c->GetDlgCtrlID()), LVN_HEADERRCLICK};
            // No row is involved, so iItem is -1. iSubItem is the logical column, which stays the
            // same when columns are moved, and is -1 for a point beyond the last column.
            nm.iItem = -1;
            nm.iSubItem = header->logicalIndexAt(at);
            const QPoint screen = header->mapToGlobal(at);
            nm.ptAction = POINT{screen.x(), screen.y()};
            ::SendMessage(c->GetParentHandle(), WM_NOTIFY, static_cast<WPARAM>(c->GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(&nm));
        });
        QObject::connect(header, &QHeaderView::sectionClicked, [hwnd](int column) {
            CWnd* c = CWnd::FromHandle(hwnd);
            if (!c || !c->GetParentHandle()) return;
            // nm lives on this stack frame, so the parent must copy whatever it wants to keep
            // after handling the message.
            NMLISTVIEW nm{};
            nm.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(c->GetDlgCtrlID()), LVN_COLUMNCLICK};
            nm.iItem = -1;
            nm.iSubItem = column;
            ::SendMessage(c->GetParentHandle(), WM_NOTIFY, static_cast<WPARAM>(c->GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(&nm));
        });
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(w)) {
        QObject::connect(date, &QDateTimeEdit::dateTimeChanged, [hwnd] {
            CWnd* c = CWnd::FromHandle(hwnd);
            if (!c || !c->GetParentHandle()) return;
            // Carries the plain header and no time, so a handler reads the new value with GetTime.
            NMHDR nm{hwnd, static_cast<UINT_PTR>(c->GetDlgCtrlID()), DTN_DATETIMECHANGE};
            ::SendMessage(c->GetParentHandle(), WM_NOTIFY, static_cast<WPARAM>(c->GetDlgCtrlID()),
                          reinterpret_cast<LPARAM>(&nm));
        });
    }
}

}  // namespace

// A later registration of an id replaces the earlier one.
void RegisterDialogTemplates(const DialogTemplateData* templates, size_t count) {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    for (size_t i = 0; i < count; ++i) g_dialogs[templates[i].id] = &templates[i];
}
const DialogTemplateData* FindDialogTemplate(UINT id) {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    auto it = g_dialogs.find(id);
    return it == g_dialogs.end() ? nullptr : it->second;
}
// The ids come out in ascending order, which is the order of the map.
std::vector<UINT> RegisteredDialogTemplateIds() {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    std::vector<UINT> ids;
    for (const auto& [id, t] : g_dialogs) ids.push_back(id);
    return ids;
}
void RegisterMenuTemplates(const MenuTemplateData* menus, size_t count) {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    for (size_t i = 0; i < count; ++i) g_menus[menus[i].id] = &menus[i];
}
const MenuTemplateData* FindMenuTemplate(UINT id) {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    auto it = g_menus.find(id);
    return it == g_menus.end() ? nullptr : it->second;
}
void RegisterStringTable(const StringResourceData* strings, size_t count) {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    for (size_t i = 0; i < count; ++i) g_strings[strings[i].id] = strings[i].text;
}
// Gives FALSE and leaves text alone for an unknown id or a null entry. Longer strings are cut to a
// length of 255.
BOOL LoadResourceString(UINT id, CString& text) {
    std::lock_guard<std::mutex> lock(g_resourceMutex);
    auto it = g_strings.find(id);
    if (it == g_strings.end() || !it->second) return FALSE;
    text = CString(it->second).Left(255);
    return TRUE;
}
// A command string holds the status text, a newline and then the tip: "Save the file\nSave" gives
// "Save". Without a newline there is no tip and the answer is empty. Tips are cut to a length of
// 80.
CString CommandTipText(const CString& text) {
    const int newline = text.Find('\n');
    return newline < 0 ? CString() : text.Mid(newline + 1).Left(80);
}
// Registers a pair of tables once, told apart by the address of the dialog table. A second call
// with the same dialogs does nothing, even if its menus differ. menus may be null.
void RegisterResourceTables(const DialogTemplateData* dialogs, size_t dialogCount, const MenuTemplateData* menus,
                            size_t menuCount) {
    static std::set<const void*> registered;
    {
        // The lock ends with this block because the two calls below take the same mutex and would
        // otherwise block for good.
        std::lock_guard<std::mutex> lock(g_resourceMutex);
        if (!registered.insert(dialogs).second) return;
    }
    RegisterDialogTemplates(dialogs, dialogCount);
    if (menus) RegisterMenuTemplates(menus, menuCount);
}

// Dialog base units as Windows takes them from the dialog font; the height is
// that of a drawn line, so a static one unit-line tall holds its text whole.
void DialogBaseUnits(const QFont& font, int& x, int& y) {
    QFontMetrics fm(font);
    // Half of the width per 26 letters is the average over all 52, rounded to the nearest pixel: a
    // width of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
    x = (fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    // The integer height can be rounded down: a real height of 15.3 may read as 15, and the
    // ceiling makes it 16.
    y = std::max(fm.height(), static_cast<int>(std::ceil(QFontMetricsF(font).height())));
}

namespace {
// The object of a template's control is of its control class, so code that
// treats GetDlgItem's answer as that class (as dialogs written for MFC do) holds.
CWnd* NewControlObject(const CString& kind) {
    if (kind == WC_COMBOBOX) return new CComboBox();
    if (kind == WC_LISTBOX) return new CListBox();
    if (kind == WC_EDIT) return new CEdit();
    if (kind == WC_DATETIMEPICK) return new CDateTimeCtrl();
    if (kind == WC_LISTVIEW) return new CListCtrl();
    return new CWnd();
}
}  // namespace

bool CDialog::BuildFromTemplate(UINT templateId, CWnd* parent) {
    EnsureUiApplication();
    // The lookup comes before anything is torn down, so an unknown id leaves an existing window as
    // it was.
    const DialogTemplateData* t = FindDialogTemplate(templateId);
    if (!t) return false;
    if (m_hWnd) DestroyWindow();
    DestroyControls();
    m_nIDTemplate = templateId;
    // A null parent keeps the one set earlier.
    if (parent) m_pParentWnd = parent;
    QWidget* parentWidget = m_pParentWnd ? m_pParentWnd->GetWidget() : nullptr;
    // The Qt parent is the top-level window, so a dialog opened from a nested control belongs to
    // the whole window around it.
    if (parentWidget) parentWidget = parentWidget->window();
    QDialog* dialog = NewDialogWidget(parentWidget, this);
    dialog->setSizeGripEnabled(false);
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (t->style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    dialog->setWindowFlags(flags);

    QFont font = QApplication::font();
    font.setPointSize(t->pointSize > 0 ? t->pointSize : 8);
    dialog->setFont(font);
    // Must come before the first MapDialogRect, since template positions are in dialog units that
    // depend on this font.
    DialogBaseUnits(font, m_baseUnitX, m_baseUnitY);

    m_hParent = nullptr;
    AttachWidget(dialog, nullptr, 0, t->style, "Dialog");
    m_bOwnsWidget = true;
    dialog->setProperty("tvloText", ToQ(t->caption));
    dialog->setWindowTitle(ToQ(t->caption));
    CRect client(0, 0, t->cx, t->cy);
    MapDialogRect(&client);
    // Without WS_THICKFRAME the size is fixed and the user cannot resize the dialog.
    if (t->style & WS_THICKFRAME) dialog->resize(client.Width(), client.Height());
    else dialog->setFixedSize(client.Width(), client.Height());

    std::vector<QWidget*> groupBoxes;
    for (size_t i = 0; i < t->controlCount; ++i) {
        const DialogControlData& c = t->controls[i];
        CString kind;
        QWidget* w = CreateControlWidget(c, dialog, kind);
        CRect r(c.x, c.y, c.x + c.cx, c.y + c.cy);
        MapDialogRect(&r);
        // A combo box template gives the height including the dropped list, so it is replaced by
        // the closed height: the widget's own wish, but at least 12 dialog units. With a base
        // height of 16 that minimum is 12 * 16 / 8 = 24 pixels.
        if (kind == WC_COMBOBOX) r.bottom = r.top + std::max(w->sizeHint().height(), MulDivInt(12, m_baseUnitY, 8));
        w->setGeometry(r.left, r.top, r.Width(), r.Height());
        CWnd* control = NewControlObject(kind);
        // The object must be attached to its widget before the text is set and the signals are
        // connected, as both go through the window.
        control->AttachWidget(w, m_hWnd, c.id, c.style, kind);
        m_controls.push_back(control);
        if (c.text && *c.text) {
            if (kind == WC_HTMLVIEW) w->setProperty("tvloText", ToQ(c.text));
            else control->SetWindowText(c.text);
        }
        if (c.style & WS_DISABLED) w->setEnabled(false);
        if (!(c.style & WS_TABSTOP) && (kind == WC_STATIC)) w->setFocusPolicy(Qt::NoFocus);
        // Connected after the template text is set, so filling in the initial text sends the
        // parent no change notification.
        ConnectNotifications(control, w);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
            // The edit part of a combo box is a window of its own.
            CWnd* part = new CEdit();
            // Its parent window is the combo box, not the dialog. It gets no connections of its
            // own, as edits are already reported by the combo box as CBN_EDITCHANGE.
            part->AttachWidget(combo->lineEdit(), control->m_hWnd, 1001, ES_AUTOHSCROLL, WC_EDIT);
            m_controls.push_back(part);
        }
        if (qobject_cast<QGroupBox*>(w)) groupBoxes.push_back(w);
    }
    // Group boxes go to the bottom once all controls exist; one listed after its members would
    // otherwise lie over them and take their clicks.
    for (QWidget* g : groupBoxes) g->lower();
    for (CWnd* control : m_controls)
        if (auto* view = qobject_cast<QListView*>(control->GetWidget()))
            if (auto* store = dynamic_cast<ListBoxStore*>(view->model())) store->SetFont(view->font());
    return true;
}

// Returns the result of the run, or -1 when the window cannot be built or nothing has set a
// result.
INT_PTR CDialog::DoModal() {
    if (!BuildDialogWindow()) return -1;
    QWidget* w = m_pWidget;
    // Set before OnInitDialog, so a handler that ends the dialog during initialisation is noticed
    // below and the window is not shown at all.
    m_bModalRunning = true;
    m_nModalResult = -1;
    HWND previousActive = GetActiveWindow();
    SetActiveWindowHandle(m_hWnd);
    bool positioned = false;
    try {
        QRect before = w->geometry();
        OnInitDialog();
        // A handler that moved the window has chosen its place, so the centring below is skipped.
        // A move to the very same corner does not count.
        positioned = w->geometry().topLeft() != before.topLeft();
    } catch (...) {
        // Undoes the modal state and restores the active window before passing the exception on,
        // so the caller is not left with a half-built dialog.
        m_bModalRunning = false;
        SetActiveWindowHandle(previousActive);
        DestroyWindow();
        DestroyControls();
        throw;
    }
    if (m_bModalRunning && m_pWidget) {
        // Starts as zeros, so a dialog that does not answer the message gets no minimum size.
        MINMAXINFO mmi{};
        SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (mmi.ptMinTrackSize.x > 0 && mmi.ptMinTrackSize.y > 0 && (m_dwStyle & WS_THICKFRAME)) {
            // The frame as GetWindowRect counts it (a hidden window has no frame of its own yet).
            CRect frame, inner;
            GetWindowRect(&frame);
            GetClientRect(&inner);
            // The track size includes the frame, while Qt's minimum covers the inner area. With a
            // minimum of 400 x 300, an outer size of 416 x 339 and an inner size of 400 x 300, the
            // result is 384 x 261.
            w->setMinimumSize(std::max(1, static_cast<int>(mmi.ptMinTrackSize.x) - (frame.Width() - inner.Width())),
                              std::max(1, static_cast<int>(mmi.ptMinTrackSize.y) - (frame.Height() - inner.Height())));
        }
        if (!positioned) {
            QScreen* screen = QGuiApplication::primaryScreen();
            // Centres over the parent's window with its frame, or in the usable area of the
            // primary screen when there is no parent.
            QRect area = w->parentWidget() ? w->parentWidget()->window()->frameGeometry() : screen->availableGeometry();
            w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
        }
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        NotifyWindowGeometry(this);
        if (ModalDialogHook hook = CurrentModalDialogHook()) {
            // Queued so that the hook runs inside the event loop, once the dialog is up. Passing w
            // as context drops the call if the widget is destroyed first. A hook that leaves the
            // dialog open gets it cancelled afterwards.
            QTimer::singleShot(0, w, [this, hook] {
                if (!m_bModalRunning) return;
                hook(*this);
                if (m_bModalRunning) EndDialog(IDCANCEL);
            });
        }
        QEventLoop loop;
        m_pLoop = &loop;
        // The dialog may already have ended while it was being shown. Quitting a loop that is not
        // running has no effect, so starting it then would wait without end.
        if (m_bModalRunning) loop.exec(QEventLoop::DialogExec);
        // The loop is a local object, so the pointer must not outlive this block.
        m_pLoop = nullptr;
    }
    m_bModalRunning = false;
    SetActiveWindowHandle(previousActive);
    if (m_hWnd) {
        // Sent while the controls still exist, so a handler can read them a last time.
        SendMessage(WM_DESTROY);
        QWidget* widget = m_pWidget;
        DestroyControls();
        DetachWidget();
        // Deleted last, through the pointer saved before detaching: the control widgets are its
        // children and go with it, so their window objects have to be gone by then.
        delete widget;
    }
    return m_nModalResult;
}

// Builds and shows a modeless dialog and returns at once.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (!BuildFromTemplate(templateId, parent)) return FALSE;
    OnInitDialog();
    // OnInitDialog may have destroyed the window; the answer is TRUE even then.
    if (m_pWidget) {
        m_pWidget->show();
        NotifyWindowGeometry(this);
    }
    return TRUE;
}

// ---- dialog data exchange ----

HWND CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    return control ? control->m_hWnd : nullptr;
}

// Does not return. The checks below count on the exception to stop the exchange, so the fields
// that follow keep their old values.
void CDataExchange::Fail() { AfxThrowUserException(); }

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // Attaches on the first exchange and does nothing on later ones, whichever direction they run
    // in.
    if (!control.m_hWnd) control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) value = control->GetWindowTextString();
    else control->SetWindowText(value);
}

namespace {
template <typename T>
void DdxNumber(CDataExchange* dx, int id, T& value, const char* format, bool integer) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format(format, value);
        control->SetWindowText(text);
        return;
    }
    CString text = control->GetWindowTextString().Trim();
    char* end = nullptr;
    double number = std::strtod(text, &end);
    // The whole trimmed text has to be one finite number, so "12a", "inf" and an empty field are
    // refused. An integer may be written in any form strtod reads: "1e3" gives 1000, while "2.5"
    // is refused. On refusal value keeps its old content.
    if (text.IsEmpty() || !end || *end || !std::isfinite(number) || (integer && number != std::trunc(number))) {
        AfxMessageBox(integer ? "Please enter an integer." : "Please enter a number.", MB_ICONEXCLAMATION);
        control->SetFocus();
        dx->Fail();
    }
    if constexpr (std::is_integral_v<T>) {
        // A whole number beyond the type's range takes its nearest end, so the
        // range check that follows names the range.
        const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
        // One past the maximum, compared with >=, because the maximum of a 64-bit type has no
        // exact double. For int this is 2147483648, so "3000000000" is stored as 2147483647, and
        // for UINT "-5" becomes 0.
        const double beyond = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (number < lowest) value = std::numeric_limits<T>::lowest();
        else if (number >= beyond) value = std::numeric_limits<T>::max();
        else value = static_cast<T>(number);
    } else {
        value = static_cast<T>(number);
    }
}
}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) { DdxNumber(dx, id, value, "%d", true); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { DdxNumber(dx, id, value, "%u", true); }
void DDX_Text(CDataExchange* dx, int id, long& value) { DdxNumber(dx, id, value, "%ld", true); }
// Fifteen significant digits show 0.1 as "0.1" and not as 0.10000000000000001; digits beyond these
// are lost once the field is saved again.
void DDX_Text(CDataExchange* dx, int id, double& value) { DdxNumber(dx, id, value, "%.15g", false); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    else control->SendMessage(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
}

// value is the position within the group, counted from the group's start even if id names a later
// button, or -1 when none is checked. Loading -1 unchecks them all.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    CWnd* first = dx->m_pDlgWnd->GetDlgItem(id);
    if (!first) return;
    std::vector<CWnd*> group = RadioGroupOf(dx->m_pDlgWnd, first);
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED) value = static_cast<int>(i);
    } else {
        for (size_t i = 0; i < group.size(); ++i)
            group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : 0);
    }
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) {
        int sel = static_cast<int>(control->SendMessage(LB_GETCURSEL));
        value.Empty();
        if (sel >= 0) {
            int len = static_cast<int>(control->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(sel)));
            // Room for the text and its terminating null. A failed length query answers a negative
            // number, which counts as zero here.
            std::string buffer(static_cast<size_t>(std::max(len, 0)) + 1, '\0');
            control->SendMessage(LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buffer.data()));
            value = buffer.c_str();
        }
    } else {
        // Starting at -1 searches from the first line. A text that is not in the list gives -1,
        // and selecting -1 clears the selection.
        int at = static_cast<int>(control->SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(value.GetString())));
        control->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(at));
    }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) value = static_cast<int>(control->SendMessage(LB_GETCURSEL));
    else control->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(value));
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    // Works on the window text, so an entry typed into an editable combo box is saved even when
    // the list does not contain it.
    if (dx->m_bSaveAndValidate) value = control->GetWindowTextString();
    else control->SetWindowText(value);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value) {
    CWnd* control = dx->m_pDlgWnd->GetDlgItem(id);
    if (!control) return;
    if (dx->m_bSaveAndValidate) value = static_cast<int>(control->SendMessage(CB_GETCURSEL));
    else control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(value));
}

// Checks when saving and does nothing when loading. Call it after the DDX_Text of the same field,
// or it tests the value from before the exchange.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    // Characters, not the bytes of the UTF-8 text: "€" takes the room of "e".
    const size_t chars = Utf8CharCount(std::string_view(value.GetString(), static_cast<size_t>(value.GetLength())));
    if (dx->m_bSaveAndValidate && chars > static_cast<size_t>(maxChars)) {
        CString text;
        text.Format("Enter no more than %d characters.", maxChars);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

// Both ends are allowed. A number too large for an int arrives here already clamped by DdxNumber,
// so it fails this check and the message names the range.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        CString text;
        text.Format("Enter an integer between %d and %d.", minValue, maxValue);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
