// Property sheets over Qt widgets: the sheet's window with its tab strip or wizard
// header, the pages' activation, apply and cancel rules, and the wizard steps.
#include "platform/ui/PropertySheet.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

#include "platform/ProgramFolder.h"
#include "platform/ui/UiInternal.h"

// Runs a set of pages inside one Qt dialog, behind a tab strip or as the steps of a wizard.
// BuildDialogWindow makes the frame, tabs and buttons, OnInitDialog then activates the start page,
// and ActivatePage creates a page's window when it is first shown. Buttons, tab clicks and PSM
// messages lead to ActivatePage, ApplyPages and UpdateButtons, which question the pages through
// NotifyPage and refresh the layout after a change. They share m_pages, a list of plain pointers,
// the index m_nActive and the list m_changed; DestroyPages resets the last two when the window
// goes.
int MulDivInt(int value, int mul, int div);
QDialog* NewDialogWidget(QWidget* parent, CWnd* owner);
void NotifyWindowGeometry(CWnd* wnd);
void DialogBaseUnits(const QFont& font, int& x, int& y);

namespace {

// Bitmaps are PNG files named by their id, so id 12 is Bitmaps/12.png in the resource folder. Id
// 0, no folder or a file that does not load gives a null image, which the painting code below
// skips.
QImage LoadBitmapImage(UINT id) {
    QImage image;
    CString folder = GetResourceFolder();
    if (id == 0 || folder.IsEmpty()) return image;
    CString path;
    path.Format("%sBitmaps/%u.png", folder, id);
    image.load(ToQ(path), "PNG");
    return image;
}

// The Wizard 97 header band: the page's title and subtitle on white, the header bitmap at the right.
class WizardHeader : public QWidget {
public:
    explicit WizardHeader(QWidget* parent) : QWidget(parent) {}
    QString m_title, m_subTitle;
    QImage m_image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int pad = fontMetrics().height() / 2;
        int right = width() - pad;
        if (!m_image.isNull()) {
            QImage scaled = m_image.scaledToHeight(height() - 2 * pad, Qt::SmoothTransformation);
            // The image is fitted to the height first and to a third of the width only if it is
            // still too wide. A 300x100 image with 60 pixels of inner height becomes 180x60; that
            // fits a header 600 wide (limit 200), but in one 450 wide (limit 150) it becomes
            // 150x50.
            if (scaled.width() > width() / 3) scaled = m_image.scaledToWidth(width() / 3, Qt::SmoothTransformation);
            // Moves the right limit of the text, so that title and subtitle end before the image.
            right -= scaled.width() + pad;
            p.drawImage(width() - pad - scaled.width(), (height() - scaled.height()) / 2, scaled);
        }
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(Qt::black);
        const int line = QFontMetrics(bold).height();
        p.drawText(QRect(2 * pad, pad, right - 2 * pad, line), Qt::AlignLeft | Qt::AlignVCenter, m_title);
        p.setFont(font());
        p.drawText(QRect(4 * pad, pad + line + 2, right - 4 * pad, height() - 2 * pad - line - 2),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_subTitle);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// The Wizard 97 watermark beside the pages that hide the header.
class WizardWatermark : public QWidget {
public:
    explicit WizardWatermark(QWidget* parent) : QWidget(parent) {}
    QImage m_image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // Keeping the aspect ratio can leave part of the widget uncovered; it stays white from the
        // fill above.
        if (!m_image.isNull()) p.drawImage(0, 0, m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
};

}  // namespace

// Besides real clicks, PSM_PRESSBUTTON and the OK or Cancel a page forwards arrive through these
// entries.
BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_COMMAND(IDOK, OnOkButton)
ON_COMMAND(IDCANCEL, OnCancelButton)
ON_COMMAND(ID_APPLY_NOW, OnApplyButton)
ON_COMMAND(IDHELP, OnHelpButton)
ON_COMMAND(ID_WIZBACK, OnBackButton)
ON_COMMAND(ID_WIZNEXT, OnNextButton)
ON_COMMAND(ID_WIZFINISH, OnFinishButton)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() : CDialog(0) { Construct(nullptr); }

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage) : CDialog(0, parent) {
    Construct(caption, parent, selectPage);
}

CPropertySheet::~CPropertySheet() {
    // An open window is closed here and not left to the base destructor: by then virtual calls no
    // longer reach this class's WindowProc, and DestroyPages would not run.
    if (m_hWnd) {
        m_bModalRunning = false;
        DestroyWindow();
    }
}

void CPropertySheet::Construct(const char* caption, CWnd* parent, UINT selectPage) {
    m_strCaption = caption ? caption : "";
    if (parent) m_pParentWnd = parent;
    // The caption pointer refers to m_strCaption, so the two change together, as they do in
    // SetTitle.
    m_psh = PROPSHEETHEADER{sizeof(PROPSHEETHEADER), PSH_DEFAULT, m_strCaption.GetString(), 0, selectPage, 0, 0};
}

// Null and pages already in the list are ignored. The sheet does not delete its pages, so a page
// has to live until it is removed or the sheet is gone. With a window open, the new page also gets
// a tab and the sheet is measured again.
void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page || GetPageIndex(page) >= 0) return;
    m_pages.push_back(page);
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (!m_hWnd) return;
    if (m_pTab) static_cast<QTabBar*>(m_pTab->GetWidget())->addTab(ToQ(page->GetPageTitle()));
    PlaceControls();
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    int index = GetPageIndex(page);
    if (index >= 0) RemovePage(index);
}

// Takes out the page with its window, its tab and its entry in m_changed. With page 2 active,
// removing page 0 makes the active index 1; removing page 2 itself activates the page that moves
// into its place, or the new last page.
void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (page->m_hWnd) page->DestroyPageWindow();
    m_pages.erase(m_pages.begin() + index);
    m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), page), m_changed.end());
    m_psh.nPages = static_cast<UINT>(m_pages.size());
    if (!m_hWnd) return;
    if (m_pTab) {
        auto* bar = static_cast<QTabBar*>(m_pTab->GetWidget());
        // Removing the current tab would otherwise emit currentChanged and start an activation
        // before m_nActive is corrected.
        QSignalBlocker block(bar);
        bar->removeTab(index);
    }
    if (index < m_nActive) {
        --m_nActive;
    } else if (index == m_nActive) {
        // With -1 ActivatePage sees no page to leave, so it neither notifies nor hides the one
        // just removed.
        m_nActive = -1;
        if (!m_pages.empty()) ActivatePage(std::min(index, GetPageCount() - 1), 1);
    }
    UpdateButtons();
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page) return static_cast<int>(i);
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

// Without a window or an active page this is the start page, which DestroyPages sets to the page
// last shown. The index can therefore lie outside an empty list, where GetPage answers null.
int CPropertySheet::GetActiveIndex() const {
    return m_hWnd && m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        // Only remembered here; OnInitDialog activates it once the window exists. With a window,
        // the active page can still refuse the change.
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

void CPropertySheet::SetTitle(const char* text, UINT style) {
    CString title = text ? text : "";
    // The text "Printer" with PSH_PROPTITLE gives the title "Properties for Printer".
    if (style & PSH_PROPTITLE) title = "Properties for " + title;
    m_strCaption = title;
    m_psh.pszCaption = m_strCaption.GetString();
    if (m_hWnd) SetWindowText(m_strCaption);
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
    // With a window the message also refreshes the buttons; without one the flags wait for the
    // first UpdateButtons.
    if (m_hWnd) SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags));
    else m_wizardButtons = flags;
}

void CPropertySheet::SetFinishText(const char* text) {
    if (m_hWnd) SendMessage(PSM_SETFINISHTEXT, 0, reinterpret_cast<LPARAM>(text));
    else m_strFinishText = text ? text : "";
}

BOOL CPropertySheet::PressButton(int button) {
    return m_hWnd ? static_cast<BOOL>(SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0)) : FALSE;
}

// ---- the window ----

bool CPropertySheet::BuildDialogWindow() {
    EnsureUiApplication();
    if (m_hWnd) DestroyWindow();
    DestroyControls();
    QWidget* parentWidget = m_pParentWnd && m_pParentWnd->GetWidget() ? m_pParentWnd->GetWidget()->window() : nullptr;
    QDialog* dialog = NewDialogWidget(parentWidget, this);
    dialog->setSizeGripEnabled(false);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont font = QApplication::font();
    font.setPointSize(8);
    dialog->setFont(font);
    // Base units of the 8-point font, from which PlaceControls works out the margins and button
    // sizes in pixels.
    DialogBaseUnits(font, m_baseUnitX, m_baseUnitY);
    m_hParent = nullptr;
    AttachWidget(dialog, nullptr, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Dialog");
    m_bOwnsWidget = true;
    if (m_bChild && m_pParentWnd && m_pParentWnd->GetWidget()) {
        // Inside its parent's window, at its top left, without buttons of its own.
        dialog->setParent(m_pParentWnd->GetWidget(), Qt::Widget);
        dialog->move(0, 0);
        m_dwStyle = WS_CHILD | WS_VISIBLE;
        m_hParent = m_pParentWnd->m_hWnd;
    }
    SetWindowText(m_strCaption);
    // The state of a run starts afresh, while the page list and the start page stay, so the same
    // sheet can be shown repeatedly.
    m_nActive = -1;
    m_changed.clear();
    m_bCancelToClose = false;

    auto* frame = new QFrame(dialog);
    m_pFrame = frame;
    if (IsWizard()) {
        frame->setFrameShape(QFrame::HLine);
        frame->setFrameShadow(QFrame::Sunken);
    } else {
        frame->setFrameShape(QFrame::StyledPanel);
        auto* bar = new QTabBar(dialog);
        bar->setExpanding(false);
        bar->setDrawBase(false);
        for (CPropertyPage* page : m_pages) bar->addTab(ToQ(page->GetPageTitle()));
        m_pTab = new CWnd();
        m_pTab->AttachWidget(bar, m_hWnd, AFX_IDC_TAB_CONTROL, WS_TABSTOP, WC_TABCONTROL);
        // The tab control joins the buttons in m_controls, which is why ChainTabOrder has to skip
        // it there.
        m_controls.push_back(m_pTab);
        HWND hwnd = m_hWnd;
        // Connected after the tabs are added, because the first addTab already makes a tab current
        // and would emit the signal. The lambda keeps the window handle and looks the sheet up on
        // each call; if no sheet is found, it does nothing.
        QObject::connect(bar, &QTabBar::currentChanged, [hwnd, bar](int index) {
            auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(hwnd));
            if (!sheet || index == sheet->m_nActive) return;
            if (!sheet->ActivatePage(index, 0)) {
                // Qt has already switched the tab by now, so a refusal switches it back, with
                // signals blocked to keep that from starting another activation.
                QSignalBlocker block(bar);
                bar->setCurrentIndex(sheet->m_nActive);
            }
        });
    }
    if (IsWizard97()) {
        auto* header = new WizardHeader(dialog);
        header->m_image = LoadBitmapImage(m_psh.nBmHeader);
        header->hide();
        m_pHeader = header;
        auto* watermark = new WizardWatermark(dialog);
        watermark->m_image = LoadBitmapImage(m_psh.nBmWatermark);
        watermark->hide();
        m_pWatermark = watermark;
    }
    // A child sheet has no buttons, so the later code checks what GetDlgItem finds before using
    // it.
    if (m_bChild) return true;
    if (IsWizard()) {
        // ChainTabOrder walks m_controls in this order, so the order of creation is also the order
        // of the Tab key.
        AddButton(ID_WIZBACK, "< &Back", false);
        AddButton(ID_WIZNEXT, "&Next >", true);
        AddButton(ID_WIZFINISH, "Finish", false);
        AddButton(IDCANCEL, "Cancel", false);
    } else {
        AddButton(IDOK, "OK", true);
        AddButton(IDCANCEL, "Cancel", false);
        AddButton(ID_APPLY_NOW, "&Apply", false);
    }
    AddButton(IDHELP, "Help", false);
    return true;
}

CWnd* CPropertySheet::AddButton(int id, const char* text, bool isDefault) {
    auto* button = new QPushButton(m_pWidget);
    // With auto-default on, a focused button would take over Enter; this leaves the default to the
    // choice made here and in UpdateButtons.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    auto* control = new CWnd();
    control->AttachWidget(button, m_hWnd, id, WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), WC_BUTTON);
    control->SetWindowText(text);
    m_controls.push_back(control);
    HWND hwnd = control->m_hWnd;
    // The click looks the control up by its handle and does nothing when no control is found.
    QObject::connect(button, &QAbstractButton::clicked, [hwnd] {
        if (CWnd* c = CWnd::FromHandle(hwnd)) NotifyParent(c, BN_CLICKED);
    });
    return control;
}

// One page with PSP_HASHELP is enough to show the button throughout; UpdateButtons then enables it
// only while such a page is active, unless the sheet itself has PSH_HASHELP.
bool CPropertySheet::HelpShown() const {
    if (m_psh.dwFlags & PSH_HASHELP) return true;
    for (const CPropertyPage* page : m_pages)
        if (page->m_psp.dwFlags & PSP_HASHELP) return true;
    return false;
}

// The sheet takes the size of its largest page: the tab strip (or the Wizard 97 header) above the
// pages, the buttons below, right-aligned.
void CPropertySheet::PlaceControls() {
    if (!m_pWidget) return;
    const int bx = m_baseUnitX, by = m_baseUnitY;
    // Sizes are in dialog units, 4 to a horizontal and 8 to a vertical base unit. With base units
    // of 8 by 16, the margins are 14 pixels, the gap is 8 and a button is 100 by 28.
    const int mx = MulDivInt(7, bx, 4), my = MulDivInt(7, by, 8), gap = MulDivInt(4, bx, 4);
    const int bw = MulDivInt(50, bx, 4), bh = MulDivInt(14, by, 8);
    int cx = 0, cy = 0, extCx = 0, extCy = 0;
    bool anyExterior = false;
    // Pages are measured from their templates and not their windows, so those not yet created
    // count too and the sheet does not grow when they are first shown.
    for (CPropertyPage* page : m_pages) {
        const DialogTemplateData* t = FindDialogTemplate(page->m_nIDTemplate);
        if (!t) continue;
        QFont font = QApplication::font();
        font.setPointSize(t->pointSize > 0 ? t->pointSize : 8);
        int ux = 0, uy = 0;
        DialogBaseUnits(font, ux, uy);
        const int w = MulDivInt(t->cx, ux, 4), h = MulDivInt(t->cy, uy, 8);
        // Pages without the header stand beside the watermark, so their largest size is kept
        // apart.
        if (IsWizard97() && (page->m_psp.dwFlags & PSP_HIDEHEADER)) {
            anyExterior = true;
            extCx = std::max(extCx, w);
            extCy = std::max(extCy, h);
        } else {
            cx = std::max(cx, w);
            cy = std::max(cy, h);
        }
    }
    std::vector<CWnd*> buttons;
    // Only visible buttons get a place, which is why UpdateButtons sets their visibility before
    // calling this function.
    for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP})
        if (CWnd* b = GetDlgItem(id); b && b->IsWindowVisible()) buttons.push_back(b);
    const int buttonsWidth = static_cast<int>(buttons.size()) * (bw + gap);

    auto* frame = static_cast<QFrame*>(m_pFrame);
    int clientCx = 0, buttonsTop = 0;
    if (m_pTab) {
        QWidget* bar = m_pTab->GetWidget();
        const int pad = gap, tabCy = bar->sizeHint().height();
        // Tabs wider than the pages widen the sheet up to the screen's width; beyond it the tabs scroll.
        int tabsCx = bar->sizeHint().width() - 2 * pad;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            tabsCx = std::min(tabsCx, screen->availableGeometry().width() * 9 / 10 - 2 * mx - 2 * pad);
        // The frame is wider than the pages by a pad on each side, so the buttons' width is
        // compared without those pads. Pages of 400, buttons of 324 with a pad of 8 (308) and tabs
        // of 450 give 450, and with margins of 14 a client width of 494.
        cx = std::max({cx, buttonsWidth - 2 * pad, tabsCx});
        clientCx = 2 * mx + cx + 2 * pad;
        bar->setGeometry(mx, my, cx + 2 * pad, tabCy);
        frame->setGeometry(mx, my + tabCy, cx + 2 * pad, cy + 2 * pad);
        m_pageX = mx + pad, m_pageY = my + tabCy + pad, m_pageCx = cx, m_pageCy = cy;
        buttonsTop = my + tabCy + cy + 2 * pad + my;
    } else {
        const int headerCy = IsWizard97() ? MulDivInt(36, by, 8) : 0;
        const int markCx = anyExterior ? MulDivInt(82, bx, 4) : 0;
        // The widest of three rows wins: inner pages, watermark with outer pages, and buttons.
        // With margins of 14, inner pages of 500, a watermark of 164, outer pages of 350 and
        // buttons taking 432, these are 528, 542 and 460, so the sheet is 542 wide.
        clientCx = std::max({2 * mx + cx, markCx + 2 * mx + extCx, 2 * mx + buttonsWidth});
        // Here top is the line above the buttons, low enough for both kinds of page. With a header
        // of 72, margins of 14, inner pages 200 high and outer ones 260, the larger of 300 and 288
        // is 300; inner pages then get 200 and outer ones 272.
        const int top = std::max(headerCy + (headerCy ? my : 0) + cy + my, my + extCy + my);
        m_pageX = mx, m_pageY = headerCy + my, m_pageCx = clientCx - 2 * mx;
        m_pageCy = top - m_pageY - my;
        m_outerX = markCx + mx, m_outerY = my, m_outerCx = clientCx - markCx - 2 * mx, m_outerCy = top - 2 * my;
        if (m_pHeader) static_cast<QWidget*>(m_pHeader)->setGeometry(0, 0, clientCx, headerCy);
        if (m_pWatermark) static_cast<QWidget*>(m_pWatermark)->setGeometry(0, 0, markCx, top);
        frame->setGeometry(0, top, clientCx, 2);
        buttonsTop = top + my;
    }
    // Buttons are laid from the right edge leftwards, so the list is walked backwards. With a
    // right edge at 528, buttons of 100 and a gap of 8, Cancel starts at 428, Finish at 320, Next
    // at 212 and Back at 112.
    int x = clientCx - mx;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        x -= bw;
        (*it)->MoveWindow(x, buttonsTop, bw, bh);
        // Back and Next sit side by side.
        x -= (*it)->GetDlgCtrlID() == ID_WIZNEXT ? 0 : gap;
    }
    // The size is fixed, so the user cannot resize the sheet; a child sheet ends where the button
    // row would begin.
    m_pWidget->setFixedSize(clientCx, m_bChild ? buttonsTop : buttonsTop + bh + my);
    // The page area may just have changed, so pages that already have windows are fitted to it
    // again.
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd) PlacePage(page);
}

// Uses the areas computed by the last PlaceControls, so that has to have run before a page is
// placed.
void CPropertySheet::PlacePage(CPropertyPage* page) {
    QWidget* w = page->GetWidget();
    if (!w) return;
    const bool exterior = IsWizard97() && (page->m_psp.dwFlags & PSP_HIDEHEADER);
    int cx = exterior ? m_outerCx : m_pageCx, x = exterior ? m_outerX : m_pageX;
    const int cy = exterior ? m_outerCy : m_pageCy;
    // A tab's page narrower than the sheet stands in its middle, not against its left edge.
    if (m_pTab) {
        if (const DialogTemplateData* t = FindDialogTemplate(page->m_nIDTemplate)) {
            QFont font = QApplication::font();
            font.setPointSize(t->pointSize > 0 ? t->pointSize : 8);
            int ux = 0, uy = 0;
            DialogBaseUnits(font, ux, uy);
            const int own = MulDivInt(t->cx, ux, 4);
            // A page 300 wide in an area of 450 keeps its width and moves 75 pixels to the right.
            if (own > 0 && own < cx) x += (cx - own) / 2, cx = own;
        }
    }
    w->setFixedSize(std::max(cx, 1), std::max(cy, 1));
    // Pages beside the watermark are white, as the watermark is.
    if (exterior) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, Qt::white);
        w->setPalette(palette);
    }
    w->move(x, exterior ? m_outerY : m_pageY);
}

// Builds one Tab key order: the tab strip, the focusable direct children of each created page,
// then the buttons. Qt links only two widgets per call, so the chain is tied pair by pair.
// ActivatePage runs this again whenever it creates a page, to put the new controls before the
// buttons.
void CPropertySheet::ChainTabOrder() {
    std::vector<QWidget*> chain;
    if (m_pTab) chain.push_back(m_pTab->GetWidget());
    for (CPropertyPage* page : m_pages) {
        if (!page->GetWidget()) continue;
        for (QWidget* child : page->GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->focusPolicy() & Qt::TabFocus) chain.push_back(child);
    }
    for (CWnd* control : m_controls)
        if (control != m_pTab) chain.push_back(control->GetWidget());
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void CPropertySheet::UpdateButtons() {
    auto show = [this](int id, bool shown, bool enabled) {
        if (CWnd* b = GetDlgItem(id)) {
            b->ShowWindow(shown ? SW_SHOW : SW_HIDE);
            b->EnableWindow(enabled);
        }
    };
    CPropertyPage* active = m_nActive >= 0 ? m_pages[static_cast<size_t>(m_nActive)] : nullptr;
    show(IDHELP, HelpShown(), (m_psh.dwFlags & PSH_HASHELP) || (active && (active->m_psp.dwFlags & PSP_HASHELP)));
    if (!IsWizard()) {
        // Apply is enabled only while some page is listed as changed.
        show(ID_APPLY_NOW, !(m_psh.dwFlags & PSH_NOAPPLYNOW), !m_changed.empty());
        show(IDCANCEL, true, !m_bCancelToClose);
        SetDlgItemText(IDOK, m_bCancelToClose ? "Close" : "OK");
    } else {
        const DWORD f = m_wizardButtons;
        const bool hasFinish = m_psh.dwFlags & PSH_WIZARDHASFINISH;
        // A finish text replaces the usual buttons: Back and Next disappear and an enabled Finish
        // carries the text, whatever the wizard flags say.
        if (!m_strFinishText.IsEmpty()) {
            show(ID_WIZBACK, false, false);
            show(ID_WIZNEXT, false, false);
            show(ID_WIZFINISH, true, true);
            SetDlgItemText(ID_WIZFINISH, m_strFinishText);
        } else {
            // Without PSH_WIZARDHASFINISH, Finish takes the place of Next. Flags of PSWIZB_BACK |
            // PSWIZB_FINISH hide Next and enable Finish; with PSWIZB_DISABLEDFINISH alone, Finish
            // is shown but disabled, and so is Back.
            const bool finishInstead = !hasFinish && (f & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH));
            show(ID_WIZBACK, true, f & PSWIZB_BACK);
            show(ID_WIZNEXT, !finishInstead, f & PSWIZB_NEXT);
            show(ID_WIZFINISH, hasFinish || finishInstead, f & PSWIZB_FINISH);
        }
        CWnd* next = GetDlgItem(ID_WIZNEXT);
        // Enter presses Next while it can be used and Finish otherwise.
        const bool nextDefault = next && next->IsWindowVisible() && next->IsWindowEnabled();
        if (next) static_cast<QPushButton*>(next->GetWidget())->setDefault(nextDefault);
        if (CWnd* finish = GetDlgItem(ID_WIZFINISH))
            static_cast<QPushButton*>(finish->GetWidget())->setDefault(!nextDefault);
    }
    // Comes last because the row is laid out from the buttons visible now, and a changed row can
    // change the sheet's width.
    PlaceControls();
}

BOOL CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    // Also lays out the sheet, which gives the first PlacePage its area.
    UpdateButtons();
    if (!m_pages.empty()) {
        // A start page beyond the list becomes the last one: 5 with three pages gives 2.
        const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
        // The first try only moves forward, so if every page from the start page on refuses, the
        // search begins again at page 0.
        if (!ActivatePage(start, 1)) ActivatePage(0, 1);
    }
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD) {
    if (parent) m_pParentWnd = parent;
    // A style of -1 means the default; all its bits are set, WS_CHILD among them, so it has to be
    // ruled out before that bit is tested.
    m_bChild = style != static_cast<DWORD>(-1) && (style & WS_CHILD) && parent;
    m_psh.dwFlags |= PSH_MODELESS;
    if (!BuildDialogWindow()) return FALSE;
    // The start page is activated while the dialog is still hidden, so the sheet appears complete.
    OnInitDialog();
    if (m_pWidget) {
        m_pWidget->show();
        NotifyWindowGeometry(this);
    }
    return TRUE;
}

// ---- pages ----

LRESULT CPropertySheet::NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam) {
    // A page without a window answers 0, which the callers read as consent, so a page never shown
    // cannot hold up a cancel or an apply.
    if (!page || !page->m_hWnd) return 0;
    // The sheet's handle has to be the sender, because CPropertyPage::OnNotify treats only
    // messages from its parent as the sheet's.
    PSHNOTIFY notify{NMHDR{m_hWnd, 0, code}, lParam};
    return page->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// Leaves the active page, then shows the page at index, created on its first showing; a page that
// refuses to be shown (-1) is passed over in the direction of travel.
bool CPropertySheet::ActivatePage(int index, int direction) {
    if (!m_hWnd || index < 0 || index >= GetPageCount()) return false;
    const int old = m_nActive;
    if (old == index) return true;
    CPropertyPage* leaving = old >= 0 ? m_pages[static_cast<size_t>(old)] : nullptr;
    // The leaving page is asked before anything changes; a nonzero answer, such as after a failed
    // data exchange, ends the activation.
    if (leaving && NotifyPage(leaving, PSN_KILLACTIVE)) return false;
    const int step = direction < 0 ? -1 : 1;
    for (; index >= 0 && index < GetPageCount(); index += step) {
        // The search has come back to the page being left. From page 2 with page 0 requested, if 0
        // and 1 both refuse, the step reaches 2 and gives up.
        if (index == old) return false;
        CPropertyPage* page = m_pages[static_cast<size_t>(index)];
        if (!page->m_hWnd) {
            // A page whose window cannot be built is passed over like one that refuses.
            if (!page->CreatePageWindow(this)) continue;
            ChainTabOrder();
        }
        PlacePage(page);
        if (NotifyPage(page, PSN_SETACTIVE) != -1) break;
    }
    if (index < 0 || index >= GetPageCount()) return false;
    // The old page is hidden only now that another has accepted, so a search that runs off the end
    // leaves it on screen.
    if (leaving && leaving->m_hWnd) leaving->ShowWindow(SW_HIDE);
    m_nActive = index;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (m_pTab) {
        auto* bar = static_cast<QTabBar*>(m_pTab->GetWidget());
        // Moves the tab for activations that did not begin with a click, without the signal coming
        // back here.
        QSignalBlocker block(bar);
        bar->setCurrentIndex(index);
    }
    const bool exterior = page->m_psp.dwFlags & PSP_HIDEHEADER;
    if (auto* header = static_cast<WizardHeader*>(m_pHeader)) {
        // A page without its own header text gets an empty one, so the previous page's title does
        // not remain.
        header->m_title = ToQ(page->m_psp.dwFlags & PSP_USEHEADERTITLE ? page->m_psp.pszHeaderTitle : "");
        header->m_subTitle = ToQ(page->m_psp.dwFlags & PSP_USEHEADERSUBTITLE ? page->m_psp.pszHeaderSubTitle : "");
        header->setVisible(!exterior);
        header->update();
    }
    if (auto* watermark = static_cast<WizardWatermark*>(m_pWatermark)) watermark->setVisible(exterior);
    page->ShowWindow(SW_SHOW);
    // Help and the layout depend on the active page, so this follows the change of m_nActive.
    UpdateButtons();
    return true;
}

bool CPropertySheet::ApplyPages(bool okPressed) {
    CPropertyPage* active = GetPage(m_nActive);
    // The active page may hold typed values not yet in its members; by default PSN_KILLACTIVE
    // reads them in, so it has to come before PSN_APPLY.
    if (active && NotifyPage(active, PSN_KILLACTIVE)) return false;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* page = m_pages[i];
        // A page never shown has no window and is not asked to apply anything.
        if (!page->m_hWnd) continue;
        const LRESULT answer = NotifyPage(page, PSN_APPLY, okPressed);
        // Only PSNRET_INVALID brings the refusing page forward. Either refusal ends the loop:
        // earlier pages have already applied, later ones are not asked, and the changed marks
        // stay.
        if (answer == PSNRET_INVALID) ActivatePage(static_cast<int>(i), 0);
        if (answer != PSNRET_NOERROR) return false;
    }
    for (CPropertyPage* page : m_pages) page->m_bModified = false;
    m_changed.clear();
    UpdateButtons();
    return true;
}

void CPropertySheet::OnOkButton() {
    // OnPagesApplied is asked only after the pages have accepted, and it too can keep the sheet
    // open.
    if (ApplyPages(true) && OnPagesApplied()) EndDialog(IDOK);
}

void CPropertySheet::OnCancelButton() {
    // A nonzero answer from the active page keeps the sheet open before any page is told to reset.
    if (NotifyPage(GetPage(m_nActive), PSN_QUERYCANCEL)) return;
    for (CPropertyPage* page : m_pages) NotifyPage(page, PSN_RESET);
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyButton() { ApplyPages(false); }

void CPropertySheet::OnHelpButton() { NotifyPage(GetPage(m_nActive), PSN_HELP); }

void CPropertySheet::OnBackButton() { GoToWizardStep(NotifyPage(GetPage(m_nActive), PSN_WIZBACK), -1); }

void CPropertySheet::OnNextButton() { GoToWizardStep(NotifyPage(GetPage(m_nActive), PSN_WIZNEXT), 1); }

// The page's answer: -1 stays, 0 takes the next page in the direction, else the template id of the page to show.
void CPropertySheet::GoToWizardStep(LRESULT answer, int direction) {
    if (answer == -1 || m_nActive < 0) return;
    int target = m_nActive + direction;
    if (answer != 0) {
        // An id that no page has leaves -1, which ActivatePage rejects, so the wizard stays where
        // it is. If several pages share a template, the last of them is taken.
        target = -1;
        for (size_t i = 0; i < m_pages.size(); ++i)
            if (m_pages[i]->m_nIDTemplate == static_cast<UINT>(answer)) target = static_cast<int>(i);
    }
    // Next on the last page and Back on the first give an index outside the list and change
    // nothing. The direction also decides which way refusing pages are passed over.
    ActivatePage(target, direction);
}

void CPropertySheet::OnFinishButton() {
    CPropertyPage* active = GetPage(m_nActive);
    // Finish sends no PSN_APPLY, so pages store their data on PSN_KILLACTIVE, PSN_WIZNEXT or
    // PSN_WIZFINISH.
    if (active && NotifyPage(active, PSN_KILLACTIVE)) return;
    if (NotifyPage(active, PSN_WIZFINISH)) return;
    // A finished wizard ends with ID_WIZFINISH and not IDOK.
    EndDialog(ID_WIZFINISH);
}

void CPropertySheet::DestroyPages() {
    // Has to be saved before m_nActive is cleared: the next run opens on this page, and
    // GetActiveIndex keeps answering it after the window closes.
    if (m_nActive >= 0) m_psh.nStartPage = static_cast<UINT>(m_nActive);
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd) page->DestroyPageWindow();
    m_nActive = -1;
    m_changed.clear();
    // The next run starts with the wizard's buttons as new.
    m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    m_strFinishText.Empty();
    // PlaceControls and ActivatePage test these pointers before use, so none may outlast the
    // window they belong to.
    m_pTab = nullptr;
    m_pHeader = m_pWatermark = m_pFrame = nullptr;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    // The pages' windows end with the sheet's, after its own WM_DESTROY.
    if (message == WM_DESTROY) DestroyPages();
    return result;
}

LRESULT CPropertySheet::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    auto pageOf = [this](WPARAM hwnd) -> CPropertyPage* {
        for (CPropertyPage* page : m_pages)
            if (page->m_hWnd == reinterpret_cast<HWND>(hwnd)) return page;
        return nullptr;
    };
    switch (message) {
    case PSM_CHANGED:
        if (CPropertyPage* page = pageOf(wParam)) {
            page->m_bModified = true;
            if (std::find(m_changed.begin(), m_changed.end(), page) == m_changed.end()) m_changed.push_back(page);
            UpdateButtons();
        }
        return 0;
    case PSM_UNCHANGED:
        if (CPropertyPage* page = pageOf(wParam)) {
            page->m_bModified = false;
            // Apply is disabled again only when the last changed page has left the list.
            m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), page), m_changed.end());
            UpdateButtons();
        }
        return 0;
    case PSM_QUERYSIBLINGS:
        for (CPropertyPage* page : m_pages) {
            // The page that asked is not left out, so its own handler gets the query as well.
            if (!page->m_hWnd) continue;
            if (LRESULT answer = page->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam)) return answer;
        }
        return 0;
    case PSM_CANCELTOCLOSE:
        m_bCancelToClose = true;
        UpdateButtons();
        return 0;
    case PSM_SETWIZBUTTONS:
        m_wizardButtons = static_cast<DWORD>(lParam);
        UpdateButtons();
        return 0;
    case PSM_SETFINISHTEXT:
        // Null or empty text brings back the usual wizard buttons, since UpdateButtons tests the
        // string for being empty.
        m_strFinishText = lParam ? reinterpret_cast<const char*>(lParam) : "";
        UpdateButtons();
        return 0;
    case PSM_SETCURSEL: return ActivatePage(static_cast<int>(wParam), 0);
    case PSM_SETCURSELID:
        for (size_t i = 0; i < m_pages.size(); ++i)
            if (m_pages[i]->m_nIDTemplate == static_cast<UINT>(lParam)) return ActivatePage(static_cast<int>(i), 0);
        return FALSE;
    case PSM_SETTITLE: SetTitle(reinterpret_cast<const char*>(lParam), static_cast<UINT>(wParam)); return 0;
    case PSM_APPLY: return ApplyPages(false);
    case PSM_PRESSBUTTON: {
        // The order matches the PSBTN values, so wParam is the index: PSBTN_OK is 3 and gives
        // IDOK.
        static const int kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
        if (wParam >= std::size(kIds)) return FALSE;
        CWnd* button = GetDlgItem(kIds[wParam]);
        // A button that is missing or disabled is not pressed and answers FALSE; otherwise the
        // command below takes the same way as a click.
        if (!button || !button->IsWindowEnabled()) return FALSE;
        SendMessage(WM_COMMAND, MAKELONG(kIds[wParam], BN_CLICKED), reinterpret_cast<LPARAM>(button->m_hWnd));
        return TRUE;
    }
    case PSM_GETCURRENTPAGEHWND: {
        CPropertyPage* active = GetPage(m_nActive);
        return active ? reinterpret_cast<LRESULT>(active->m_hWnd) : 0;
    }
    case PSM_GETTABCONTROL: return m_pTab ? reinterpret_cast<LRESULT>(m_pTab->m_hWnd) : 0;
    case PSM_SETHEADERTITLE:
    case PSM_SETHEADERSUBTITLE: {
        // Here wParam is the page's index, not its window handle as in PSM_CHANGED.
        CPropertyPage* page = GetPage(static_cast<int>(wParam));
        if (!page) return 0;
        CString text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (message == PSM_SETHEADERTITLE) {
            page->m_strHeaderTitle = text;
            // The pointer is taken anew after each assignment, since the string's buffer may have
            // moved.
            page->m_psp.pszHeaderTitle = page->m_strHeaderTitle.GetString();
            page->m_psp.dwFlags |= PSP_USEHEADERTITLE;
        } else {
            page->m_strHeaderSubTitle = text;
            page->m_psp.pszHeaderSubTitle = page->m_strHeaderSubTitle.GetString();
            page->m_psp.dwFlags |= PSP_USEHEADERSUBTITLE;
        }
        // Only the active page's text is on screen; for another page the stored text appears when
        // ActivatePage shows it.
        if (auto* header = static_cast<WizardHeader*>(m_pHeader); header && page == GetPage(m_nActive)) {
            (message == PSM_SETHEADERTITLE ? header->m_title : header->m_subTitle) = ToQ(text);
            header->update();
        }
        return 0;
    }
    case WM_HELP:
        // F1 anywhere in the sheet is the active page's help.
        if (CPropertyPage* active = GetPage(m_nActive)) return active->SendMessage(WM_HELP, wParam, lParam);
        return 0;
    default: return CDialog::DefWindowProc(message, wParam, lParam);
    }
}

CPropertySheetEx::CPropertySheetEx(const char* caption, CWnd* parent, UINT selectPage, UINT watermarkBitmap,
                                   UINT headerBitmap)
    : CPropertySheet(caption, parent, selectPage) {
    // Only the ids are stored here; BuildDialogWindow loads the images, and only for a Wizard 97
    // sheet. An id of 0 sets no flag and gives no image.
    m_psh.nBmWatermark = watermarkBitmap;
    m_psh.nBmHeader = headerBitmap;
    if (watermarkBitmap) m_psh.dwFlags |= PSH_WATERMARK;
    if (headerBitmap) m_psh.dwFlags |= PSH_HEADER;
}
