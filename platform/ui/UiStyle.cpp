// The window layer's style over the toolkit's default one.
#include "platform/ui/UiStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// Overrides the default style in two places: fixed sizes for check boxes, radio buttons and button
// margins, and the layout and drawing of group boxes. The drawing asks subControlRect for the
// frame and title areas, so layout and picture share one geometry and a change there moves both.
// Everything else goes on to the base style.
class LayerStyle : public QProxyStyle {
public:
    // These metrics ignore the font and the widget, so the indicators keep their size whatever the
    // text beside them.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight: return 13;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing: return 4;
        case PM_ButtonMargin: return 3;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_GroupBox) return QProxyStyle::subControlRect(control, option, part, widget);
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // The cast gives null when the option is not a group box's, and the base style then
        // answers.
        if (!box) return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect all = box->rect;
        const bool titled = !box->text.isEmpty();
        // Example for a box at y 0 with a 16-pixel font: the frame starts at 8, running through
        // the middle of the title, and the contents at 16. Without a title they start at 0 and 2.
        const int tall = titled ? box->fontMetrics.height() : 0;
        switch (part) {
        case SC_GroupBoxFrame: return all.adjusted(0, tall / 2, 0, 0);
        case SC_GroupBoxContents: return all.adjusted(2, std::max(tall, 2), -2, -2);
        case SC_GroupBoxLabel: {
            if (!titled) return QRect();
            // Over the line, a character's width in from the left, with a little room each side.
            const int indent = box->fontMetrics.averageCharWidth();
            const int wide = box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width() + 4;
            // Limited to the room right of the indent: with an indent of 7, a 44-pixel label keeps
            // its width in a box of 100 but is cut to 23 in a box of 30.
            QRect label(all.left() + indent, all.top(), std::min(wide, std::max(0, all.width() - indent)), tall);
            // Mirrors the label to the right side for right-to-left layouts.
            return visualRect(box->direction, all, label);
        }
        case SC_GroupBoxCheckBox: return QRect();
        default: return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        if (box->subControls & SC_GroupBoxFrame) {
            // An etched line from the frame's top, stopping either side of the title.
            const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
            painter->save();
            QRegion clip(box->rect);
            // Cutting the title out of the clip leaves the gap in the line, so nothing has to be
            // painted behind the text.
            if (!label.isEmpty()) clip -= QRegion(label);
            painter->setClipRegion(clip);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(box->palette.color(QPalette::Light));
            // The light rectangle lies one pixel right of and below the dark one, which gives the
            // etched look; the dark one is drawn second and wins where they cross.
            painter->drawRect(frame.adjusted(1, 1, -1, -1));
            painter->setPen(box->palette.color(QPalette::Mid));
            painter->drawRect(frame.adjusted(0, 0, -2, -2));
            painter->restore();
        }
        if ((box->subControls & SC_GroupBoxLabel) && !label.isEmpty()) {
            int align = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic;
            // Where the style does not underline shortcuts, the "&" is still taken out of the text
            // but no line is drawn.
            if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget)) align |= Qt::TextHideMnemonic;
            proxy()->drawItemText(painter, label, align, box->palette, box->state & State_Enabled, box->text,
                                  QPalette::WindowText);
        }
    }
};

}  // namespace

// The application takes ownership of the style object.
void InstallUiStyle() { QApplication::setStyle(new LayerStyle()); }
