// Fitting captions to their buttons and one-line statics to their width.
#include "platform/ui/FittedText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

// Fits captions into the space their widgets really have, breaking them between words where
// several lines fit and ending them in "..." where they do not. For buttons, an event filter calls
// FitButtonCaption again whenever size, font or style changes, and each time it starts from the
// whole caption kept in the "tvloText" property. Labels keep their full text and are shortened
// only while painting. The room for a button's caption is asked of the style, so check box and
// radio indicators are left out of it.
QRect ButtonCaptionRoom(QAbstractButton* b, const QString& text) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement part = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) part = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b)) part = QStyle::SE_RadioButtonContents;
    return b->style()->subElementRect(part, &opt, b);
}

namespace {

// Measures with the mnemonic flag, so the "&" that marks a shortcut letter adds no width.
int CaptionWidth(const QFontMetrics& fm, const QString& text) { return fm.size(Qt::TextShowMnemonic, text).width(); }

// The caption broken between words into lines of the given width, or an empty text
// when a word alone is wider or more lines are needed than the room holds.
QString Wrapped(const QFontMetrics& fm, const QString& text, int width, int lines) {
    QStringList out;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (CaptionWidth(fm, longer) <= width) {
            line = longer;
            continue;
        }
        // Nothing is on the line yet, so this word alone is too wide and wrapping cannot help.
        if (line.isEmpty()) return QString();
        out << line;
        line = word;
        // The word that opens a new line needs its own check, since the test above measured it
        // together with the line before.
        if (CaptionWidth(fm, line) > width) return QString();
    }
    if (!line.isEmpty()) out << line;
    return out.size() <= lines ? out.join('\n') : QString();
}

// As many whole lines as fit before the last, which is cut with "...".
QString CutToLines(const QFontMetrics& fm, const QString& text, int width, int lines) {
    QStringList words = text.split(' ', Qt::SkipEmptyParts);
    QStringList out;
    // Stops one line short of the limit, which leaves the last line for whatever remains, cut if
    // need be.
    while (static_cast<int>(out.size()) < lines - 1 && !words.isEmpty()) {
        QString line = words.takeFirst();
        if (CaptionWidth(fm, line) > width) {
            // A word wider than the line goes back to the list, so that the final line shows it
            // elided.
            words.prepend(line);
            break;
        }
        while (!words.isEmpty() && CaptionWidth(fm, line + ' ' + words.first()) <= width)
            line += ' ' + words.takeFirst();
        out << line;
    }
    out << fm.elidedText(words.join(' '), Qt::ElideRight, width, Qt::TextShowMnemonic);
    return out.join('\n');
}

// Refits a button's caption when its room or its font metrics may have changed. It returns false
// so that the button still handles the event itself, and it must be installed on buttons only,
// because the watched object is cast without a check.
class CaptionFitter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
            event->type() == QEvent::StyleChange)
            FitButtonCaption(static_cast<QAbstractButton*>(watched));
        return false;
    }
};

// A label that wraps while it is tall enough for two lines and otherwise draws its single line
// elided. text() keeps returning the full string, since only the painted copy is cut.
class FittedLabel : public QLabel {
public:
    FittedLabel(QWidget* parent, bool mayWrap) : QLabel(parent), m_bMayWrap(mayWrap) {
        setProperty("tvloElides", true);
        setProperty("tvloMayWrap", mayWrap);
        setWordWrap(mayWrap);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Follow();
        QLabel::resizeEvent(event);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange) Follow();
        QLabel::changeEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        const QString shown = text();
        const QRect room = contentsRect();
        // QLabel paints whatever needs no cut or cannot be elided as one plain line: wrapped,
        // empty, rich or multi-line text, pixmaps, and text that already fits.
        if (wordWrap() || shown.isEmpty() || !pixmap().isNull() || textFormat() == Qt::RichText ||
            (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)) || shown.contains('\n') ||
            fontMetrics().horizontalAdvance(shown) <= room.width())
            return QLabel::paintEvent(event);
        QPainter painter(this);
        // The base paintEvent is bypassed on this path, so the frame has to be drawn here.
        drawFrame(&painter);
        const QString cut = fontMetrics().elidedText(shown, Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), cut, foregroundRole());
    }

private:
    // Wraps while two lines fit its height.
    void Follow() {
        // With a line spacing of 16, a height of 32 wraps and 31 does not.
        const bool wrap = m_bMayWrap && contentsRect().height() >= 2 * fontMetrics().lineSpacing();
        if (wrap != wordWrap()) setWordWrap(wrap);
    }
    bool m_bMayWrap;
};

}  // namespace

void FitButtonCaption(QAbstractButton* b) {
    // The button's own text may already be wrapped or cut, so a larger button could not get its
    // words back from it. Without this property the caption is left alone.
    QString whole = b->property("tvloText").toString();
    if (whole.isEmpty()) return;
    const QFontMetrics fm(b->font());
    const QRect room = ButtonCaptionRoom(b, whole);
    QString shown = whole;
    bool cut = false;
    if (CaptionWidth(fm, whole) > room.width()) {
        // Only push buttons get more than one line: a room 40 high with a line spacing of 16 holds
        // two.
        const int lines = qobject_cast<QPushButton*>(b) ? room.height() / fm.lineSpacing() : 1;
        shown = lines >= 2 ? Wrapped(fm, whole, room.width(), lines) : QString();
        if (fm.size(Qt::TextShowMnemonic, shown).height() > room.height()) shown.clear();
        // Reached when wrapping was not possible or came out too tall; the caption is then cut, on
        // at least one line.
        if (shown.isEmpty()) {
            shown = CutToLines(fm, whole, room.width(), std::max(1, lines));
            cut = true;
        }
    }
    // Setting the text only when it differs spares a needless relayout on each resize.
    if (b->text() != shown) b->setText(shown);
    // The tip shows a cut caption whole; a tip of the program's own is left alone.
    const QString ours = b->property("tvloFitTip").toString();
    // The tip counts as ours only while it still equals the one recorded here, so a tip the
    // program sets later is neither replaced nor cleared.
    const bool tipIsOurs = !ours.isEmpty() && b->toolTip() == ours;
    if (cut && (tipIsOurs || b->toolTip().isEmpty())) {
        QString plain = whole;
        // A tip shows "&" literally, so the markers go and doubled ones become one: "Save &&
        // E&xit" gives "Save & Exit". The placeholder protects the doubled ones while the single
        // ones are removed.
        plain.replace("&&", "\x01").remove('&').replace('\x01', '&');
        b->setToolTip(plain);
        b->setProperty("tvloFitTip", plain);
    } else if (!cut && tipIsOurs) {
        b->setToolTip(QString());
        b->setProperty("tvloFitTip", QString());
    }
}

void KeepButtonCaptionFitted(QAbstractButton* button) {
    // The button is the filter's parent and deletes it, so nobody else has to keep the pointer.
    button->installEventFilter(new CaptionFitter(button));
    // The filter acts only on later events, so the first fit is done here.
    FitButtonCaption(button);
}

QLabel* NewFittedLabel(QWidget* parent, bool mayWrap) { return new FittedLabel(parent, mayWrap); }
