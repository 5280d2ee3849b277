// The layout checks of the dialog tests: placement and fit.
#include "tests/support/ui/DialogLayoutCheck.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>

#include <vector>

#include "platform/Window.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FittedText.h"
#include "platform/ui/UiApp.h"
#include "tests/support/ui/UiTestDriver.h"

namespace {

// Layout checks run over the visible child windows of a live dialog. ExpectSoundLayout compares
// their rectangles with the client area and with one another, then passes the dialog to
// ExpectFittingLayout, which turns the fault strings of LayoutFitFaults into test failures.
// LayoutFitFaults chooses a check by the Qt type of each widget and lets the checks append to one
// fault list, so a single run can report several faults. TemplateFitFaults and PictureAndGrow
// drive these checks at the designed size and again after growing the window. Sizes come from the
// widgets' own fonts and style, so the widgets must exist before a check runs.
struct Placed {
    int id;
    CRect rect;
    bool groupBox;
};

// The visible controls of a dialog, in its client coordinates.
std::vector<Placed> VisibleControls(CWnd& dialog) {
    std::vector<Placed> out;
    for (HWND h : GetChildWindows(dialog.m_hWnd)) {
        CWnd* control = CWnd::FromHandle(h);
        if (!control || !control->IsWindowVisible()) continue;
        CRect r;
        control->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        // A group box is a window of the button class, told apart by the type in its low style
        // bits. The type is a number, not a flag: BS_GROUPBOX is 7, and a plain bit test would
        // also match BS_AUTOCHECKBOX, which is 3.
        const bool group =
            control->GetControlClass() == WC_BUTTON && (control->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
        out.push_back({control->GetDlgCtrlID(), r, group});
    }
    return out;
}

// Shared edges count as inside, so a control may fill its container exactly, and two equal
// rectangles are each inside the other.
bool Inside(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void ExpectSoundLayout(CWnd& dialog, const char* name, const char* step) {
    CRect client;
    dialog.GetClientRect(&client);
    const std::vector<Placed> controls = VisibleControls(dialog);
    // The inner loop starts after i, so a pair is compared once. The expectations do not stop the
    // test, and later controls are still checked after a failure.
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        EXPECT_TRUE(Inside(a.rect, client)) << name << " " << step << ": control " << a.id << " leaves the dialog";
        // A control squeezed to zero width can still pass the Inside test, so its width is tested
        // on its own.
        EXPECT_GT(a.rect.Width(), 0) << name << " " << step << ": control " << a.id;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& b = controls[j];
            // The right and bottom edges lie just outside a rectangle, so touching controls are
            // apart: one ending at 100 and one starting at 100 pass, while one starting at 99
            // shares a pixel column with the first.
            const bool apart = a.rect.right <= b.rect.left || b.rect.right <= a.rect.left ||
                               a.rect.bottom <= b.rect.top || b.rect.bottom <= a.rect.top;
            if (apart) continue;
            // Either control of the pair may be the group box, because the order of the child
            // windows does not say which one holds the other.
            const bool held = (a.groupBox && Inside(b.rect, a.rect)) || (b.groupBox && Inside(a.rect, b.rect));
            EXPECT_TRUE(held) << name << " " << step << ": controls " << a.id << " and " << b.id << " overlap";
        }
    }
    ExpectFittingLayout(dialog, name, step);
}

namespace {

// Names a control in the fault lines. The tvloText property goes before the text the widget shows,
// and line breaks become spaces so that a fault stays on one line: id 12 with "Name", a break and
// "Size" gives 12 "Name Size". Text is cut after 40 characters.
QString Describe(QWidget* w, int id) {
    QString text = w->property("tvloText").toString();
    if (text.isEmpty()) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        else if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    }
    text.replace('\n', ' ');
    return QString("%1 \"%2\"").arg(id).arg(text.left(40));
}

// The rectangle of a widget in the coordinates of the dialog's widget.
QRect RectIn(QWidget* w, QWidget* top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

// Rebuilds the option a group box hands to its style, so that the style can be asked for the
// title's place, or told to draw the frame, outside a paint event. The label part is requested
// only when there is a title.
QStyleOptionGroupBox GroupOption(QGroupBox* box) {
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!box->title().isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

// The width and height a caption takes, "&" marking a mnemonic.
QSize CaptionSize(const QFontMetrics& fm, const QString& text) { return fm.size(Qt::TextShowMnemonic, text); }

// Width and height are compared separately with the room ButtonCaptionRoom gives, so one button
// can yield two faults. A caption 92 pixels wide in a room of 80 is reported with both numbers.
void CheckButtonText(QAbstractButton* b, const QString& who, std::vector<std::string>& faults) {
    const QString text = b->text();
    if (text.isEmpty()) return;
    const QRect room = ButtonCaptionRoom(b, text);
    const QSize need = CaptionSize(QFontMetrics(b->font()), text);
    if (need.width() > room.width())
        faults.push_back(
            QString("%1: text %2 px wide in %3 px").arg(who).arg(need.width()).arg(room.width()).toStdString());
    if (need.height() > room.height())
        faults.push_back(
            QString("%1: text %2 px tall in %3 px").arg(who).arg(need.height()).arg(room.height()).toStdString());
    // A cut caption shows itself whole as the button's tip.
    const QString whole = b->property("tvloText").toString();
    // The text is copied before its breaks are replaced, since replace changes the string in
    // place. Without this step a caption merely broken over two lines would count as cut.
    if (!whole.isEmpty() && QString(text).replace('\n', ' ') != whole && b->toolTip().isEmpty())
        faults.push_back(QString("%1: cut caption without a tip").arg(who).toStdString());
}

void CheckLabelText(QLabel* l, const QString& who, std::vector<std::string>& faults) {
    // Rich text is left out because font metrics would measure its tags as if they were visible
    // characters. With AutoText the label decides by content, so the same guess is made here.
    const QString text = l->text();
    if (text.isEmpty() || l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    const QFontMetrics fm(l->font());
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
        // Wrapping trades width for height, so the height needed at the label's present width is
        // what has to fit.
        const int tall = l->heightForWidth(l->width());
        if (tall > l->height())
            faults.push_back(
                QString("%1: wrapped text %2 px tall in %3 px").arg(who).arg(tall).arg(l->height()).toStdString());
        // Wrapping at spaces cannot help a single word wider than the label, and the height test
        // above does not reveal it. The first such word is enough for a fault.
        for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
            const int wide = fm.horizontalAdvance(word);
            if (wide > room.width()) {
                faults.push_back(QString("%1: word \"%2\" %3 px wide in %4 px")
                                     .arg(who)
                                     .arg(word)
                                     .arg(wide)
                                     .arg(room.width())
                                     .toStdString());
                break;
            }
        }
        return;
    }
    // No flags are passed, so "&" is measured as an ordinary character and line breaks are
    // honoured: the height covers all lines and the width is that of the longest.
    const QSize need = fm.size(0, text);
    // A one-line static may be cut with "..." where its style says so.
    const bool elides = l->property("tvloElides").toBool() && !text.contains('\n');
    // Eliding excuses only the width. The height test below still applies, and a text with a line
    // break gets no excuse at all.
    if (need.width() > room.width() && !elides)
        faults.push_back(
            QString("%1: text %2 px wide in %3 px").arg(who).arg(need.width()).arg(room.width()).toStdString());
    if (need.height() > room.height())
        faults.push_back(
            QString("%1: text %2 px tall in %3 px").arg(who).arg(need.height()).arg(room.height()).toStdString());
}

void CheckGroupTitle(QGroupBox* g, const QString& who, std::vector<std::string>& faults) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt = GroupOption(g);
    // The style supplies where the title starts, but its width is measured from the font, so a
    // label rectangle the style has narrowed cannot hide a long title. A title starting at 9 and
    // 100 pixels wide needs a box of at least 109.
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QSize need = CaptionSize(QFontMetrics(g->font()), g->title());
    if (label.left() < 0 || label.left() + need.width() > g->width())
        faults.push_back(
            QString("%1: title %2 px wide in %3 px").arg(who).arg(need.width()).arg(g->width()).toStdString());
}

// The rectangle of a group's frame lines as its style draws them: the first
// drawn row and column from each side, away from the title.
QRect DrawnFrame(QGroupBox* g, const QRect& label) {
    // The frame is drawn on a transparent image, so any pixel with some alpha belongs to it,
    // whatever its colour.
    QImage image(g->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QStyleOptionGroupBox opt = GroupOption(g);
        // The label part is dropped so that the letters of the title are not found as frame lines.
        opt.subControls = QStyle::SC_GroupBoxFrame;
        // The painter ends with this block, which completes the drawing before the pixels are read
        // below.
        QPainter painter(&image);
        g->style()->drawComplexControl(QStyle::CC_GroupBox, &opt, &painter, g);
    }
    auto drawn = [&](int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };
    const int w = image.width(), h = image.height();
    // Such a box has no room for lines with something between them. The null rectangle tells
    // CheckGroupFrame to skip it.
    if (w < 3 || h < 3) return QRect();
    // A column clear of the title and the corners, and a row half way down.
    int column = label.isNull() ? w / 2 : std::min(w - 3, label.right() + (w - label.right()) / 2);
    const int row = h / 2;
    // Four scans run inward along the chosen column and row until they meet a drawn pixel. In a
    // box 200 wide whose title ends at x 79, the column is 79 + 121 / 2 = 139, well below the
    // limit of 197.
    int top = 0, bottom = h - 1, left = 0, right = w - 1;
    while (top < h && !drawn(column, top)) ++top;
    while (bottom > top && !drawn(column, bottom)) --bottom;
    while (left < w && !drawn(left, row)) ++left;
    while (right > left && !drawn(right, row)) --right;
    // Nothing was drawn on the column or on the row, as with a style that draws only a top line.
    // There is then no closed frame to compare with.
    if (top >= h || left >= w) return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A control that a group's frame line or title runs through.
void CheckGroupFrame(QGroupBox* g, const QString& who, QWidget* top,
                     const std::vector<std::pair<QWidget*, QString>>& all, std::vector<std::string>& faults) {
    QStyleOptionGroupBox opt = GroupOption(g);
    const QPoint at = g->mapTo(top, QPoint(0, 0));
    QRect label;
    if (!g->title().isEmpty())
        label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // DrawnFrame needs the label in the group's own coordinates, so the frame is moved to dialog
    // coordinates first and the label only afterwards. A null frame stays null when moved.
    const QRect frame = DrawnFrame(g, label).translated(at);
    if (!label.isNull()) label.translate(at);
    if (frame.isNull()) return;
    // The room inside the lines (a line may be two pixels, etched).
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    const QRect whole = RectIn(g, top);
    for (const auto& [w, other] : all) {
        if (w == g) continue;
        const QRect r = RectIn(w, top);
        // Two groups in one place are alternatives that the dialog shows one at a time.
        if (qobject_cast<QGroupBox*>(w) && r == whole) continue;
        // The group that holds this one is checked on its own.
        if (qobject_cast<QGroupBox*>(w) && r.contains(whole)) continue;
        // The title is tested first, so a control lying over both the title and the frame line
        // gives one fault, not two.
        if (!label.isNull() && r.intersects(label)) {
            faults.push_back(QString("%1 covers the title of group %2").arg(other, who).toStdString());
        } else if (r.intersects(frame) && !inside.contains(r)) {
            // A group inside another group, or a control beside it, is fine; one across its line is not.
            faults.push_back(QString("the frame of group %1 crosses %2").arg(who, other).toStdString());
        }
    }
}

void CheckColumns(QTableView* view, const QString& who, std::vector<std::string>& faults) {
    QHeaderView* header = view->horizontalHeader();
    // Without a visible header there are no headings to cut.
    if (header->isHidden()) return;
    for (int i = 0; i < header->count(); ++i) {
        // A column that is hidden or has no width shows no heading, so its width is taken as
        // intended.
        if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
        const int need = header->sectionSizeHint(i);
        if (header->sectionSize(i) < need)
            faults.push_back(QString("%1: column %2 \"%3\" %4 px wide, its heading needs %5 px")
                                 .arg(who)
                                 .arg(i)
                                 .arg(view->model()->headerData(i, Qt::Horizontal).toString())
                                 .arg(header->sectionSize(i))
                                 .arg(need)
                                 .toStdString());
    }
}

}  // namespace

std::vector<std::string> LayoutFitFaults(CWnd& dialog) {
    std::vector<std::string> faults;
    // A dialog without a widget gives an empty list, the same answer as a dialog where everything
    // fits.
    QWidget* top = dialog.GetWidget();
    if (!top) return faults;
    // Pending resize and layout events are handled first, otherwise the sizes measured could be
    // those from before a change.
    QCoreApplication::processEvents();
    // The visible controls are gathered before any check because a group's frame is compared with
    // all of them, including those later in the list.
    std::vector<std::pair<QWidget*, QString>> shown;
    for (HWND h : GetChildWindows(dialog.m_hWnd)) {
        CWnd* control = CWnd::FromHandle(h);
        if (!control || !control->IsWindowVisible() || !control->GetWidget()) continue;
        // A control of a pixel or two (a default button kept out of sight) shows nothing.
        if (control->GetWidget()->width() <= 2 || control->GetWidget()->height() <= 2) continue;
        shown.emplace_back(control->GetWidget(), Describe(control->GetWidget(), control->GetDlgCtrlID()));
    }
    // Check boxes and radio buttons are QAbstractButtons too and take the first branch. A widget
    // of another type, such as an edit field, has no text check but still takes part in the frame
    // check of the groups.
    for (const auto& [w, who] : shown) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) CheckButtonText(b, who, faults);
        else if (auto* l = qobject_cast<QLabel*>(w)) CheckLabelText(l, who, faults);
        else if (auto* t = qobject_cast<QTableView*>(w)) CheckColumns(t, who, faults);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            CheckGroupTitle(g, who, faults);
            CheckGroupFrame(g, who, top, shown, faults);
        }
    }
    return faults;
}

void ExpectFittingLayout(CWnd& dialog, const char* name, const char* step) {
    for (const std::string& fault : LayoutFitFaults(dialog)) ADD_FAILURE() << name << " " << step << ": " << fault;
}

std::vector<std::string> TemplateFitFaults(UINT templateId, const char* pictureFolder) {
    std::vector<std::string> faults;
    const DialogTemplateData* t = FindDialogTemplate(templateId);
    // An unknown id is returned as a fault, so the caller does not mistake it for a dialog that
    // fits.
    if (!t) return {std::to_string(templateId) + ": no such template"};
    auto take = [&](CWnd& d, const char* step) {
        for (const std::string& f : LayoutFitFaults(d))
            faults.push_back(std::to_string(templateId) + " " + step + ": " + f);
    };
    bool opened = false;
    CDialog dlg(templateId);
    // The checks run inside DoModal, when the hook receives the open dialog. The flag set here
    // shows afterwards that this really happened.
    SetModalDialogHook([&](CDialog& d) {
        opened = true;
        CString png;
        png.Format("%s/fit-%u.png", pictureFolder, templateId);
        SaveWindowImage(&d, png);
        take(d, "as designed");
        // Only a template with a sizing frame can be resized by the user, so a fixed one is
        // checked at its designed size alone. A client area of 300 x 200 is checked again at 460 x
        // 320.
        if (t->style & WS_THICKFRAME) {
            CRect client;
            d.GetClientRect(&client);
            ResizeWindowClient(&d, client.Width() + 160, client.Height() + 120);
            take(d, "grown");
        }
    });
    dlg.DoModal();
    // The hook holds references to local variables of this function, so it must be removed before
    // they go out of scope.
    SetModalDialogHook(nullptr);
    // Without this line a dialog that never opened would return no faults and seem to fit.
    if (!opened) faults.push_back(std::to_string(templateId) + ": does not open");
    return faults;
}

void PictureAndGrow(CWnd& window, const char* folder, const char* name, int growWidth, int growHeight) {
    EXPECT_TRUE(SaveWindowImage(&window, CString(folder) + "/" + name + ".png")) << name;
    ExpectSoundLayout(window, name, "as designed");
    CRect designed;
    window.GetClientRect(&designed);
    // Growth is added to the client size just read. The window is not shrunk back, so the caller
    // gets it at the larger size.
    ResizeWindowClient(&window, designed.Width() + growWidth, designed.Height() + growHeight);
    ExpectSoundLayout(window, name, "grown");
}
