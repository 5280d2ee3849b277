// Icons from the PNG files of the installed resources, drawn plain or greyed.
#include "platform/ui/Icons.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include "platform/ProgramFolder.h"
#include "platform/ui/UiInternal.h"

// Loads PNG icons, draws them and attaches them to windows. Each HICON is a heap object holding
// the picture and a greyed copy made at load time, and it lives until DestroyIcon. A window keeps
// only the addresses of its big and small icons, as widget properties, and SetWindowIcon reads
// through them again, so an icon must be replaced on its window before it is destroyed.
struct IconHandle {
    QImage image;
    QImage disabled;
};

namespace {

// Grey, lighter copy with the same transparency.
QImage Greyed(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Squeezes the brightness into the upper half: black becomes 128 and white stays 255.
            int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

}  // namespace

HICON LoadIconFile(const char* path) {
    QImage image;
    if (!path || !image.load(ToQ(path), "PNG")) return nullptr;
    auto* icon = new IconHandle;
    icon->image = image.convertToFormat(QImage::Format_ARGB32);
    icon->disabled = Greyed(icon->image);
    return icon;
}

HICON LoadIcon(UINT id) {
    CString folder = GetResourceFolder();
    if (folder.IsEmpty()) return nullptr;
    CString path;
    // The folder is joined without a separator, so it must already end in one.
    path.Format("%sIcons/%u.png", folder, id);
    return LoadIconFile(path);
}

BOOL DestroyIcon(HICON icon) {
    if (!icon) return FALSE;
    delete icon;
    return TRUE;
}

SIZE GetIconSize(HICON icon) { return icon ? SIZE{icon->image.width(), icon->image.height()} : SIZE{0, 0}; }

BOOL DrawIcon(CDC* dc, int x, int y, HICON icon, UINT state) {
    auto* painter = dc ? static_cast<QPainter*>(dc->GetPainter()) : nullptr;
    if (!icon) return FALSE;
    // Without a painter nothing is drawn, yet a valid icon still gives TRUE.
    if (painter) painter->drawImage(x, y, (state & DSS_DISABLED) ? icon->disabled : icon->image);
    return TRUE;
}

namespace {
const char* IconProperty(BOOL bigIcon) { return bigIcon ? "tvloBigIcon" : "tvloSmallIcon"; }
}  // namespace

HICON GetWindowIcon(const CWnd* window, BOOL bigIcon) {
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!widget) return nullptr;
    // A property that was never set reads as 0 and so gives a null icon.
    return reinterpret_cast<HICON>(widget->property(IconProperty(bigIcon)).value<quintptr>());
}

HICON SetWindowIcon(CWnd* window, HICON icon, BOOL bigIcon) {
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!widget) return nullptr;
    // Must be read before the property is overwritten, as it is the return value.
    HICON previous = GetWindowIcon(window, bigIcon);
    widget->setProperty(IconProperty(bigIcon), QVariant::fromValue(reinterpret_cast<quintptr>(icon)));
    // Looked up after the change, so clearing the big icon brings back the small one, and clearing
    // both removes the window's icon.
    HICON shown = GetWindowIcon(window, TRUE);
    if (!shown) shown = GetWindowIcon(window, FALSE);
    widget->setWindowIcon(shown ? QIcon(QPixmap::fromImage(shown->image)) : QIcon());
    return previous;
}
