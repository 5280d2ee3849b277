// The screen's resolution over Qt's primary screen.
#include "platform/ui/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

// Rounds Qt's logical resolution for the chosen axis to the nearest whole number, so 119.6 gives
// 120, and answers 96 when there is no screen or the value is not positive.
int GetScreenPixelsPerInch(bool horizontal) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? static_cast<int>(dpi + 0.5) : 96;
}
