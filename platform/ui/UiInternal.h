// Shared pieces of the widget layer's sources (Qt side).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

#include "platform/ui/Gdi.h"
#include "platform/ui/UiApp.h"

class QAction;
class QMenu;
class QPainter;

inline QString ToQ(const char* s) { return QString::fromUtf8(s ? s : ""); }
inline QString ToQ(const CString& s) { return QString::fromUtf8(s.GetString(), s.GetLength()); }
inline CString FromQ(const QString& s) { return CString(s.toUtf8().toStdString()); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// Win32 "&" prefixes to the shown text ("&&" is one "&").
QString StripMnemonic(const QString& s);
// Copies a text as UTF-8 into a caller's buffer of size bytes, cut to fit and ended with a zero.
void CopyTextToBuffer(const QString& text, WPARAM size, LPARAM buffer);
// A font description over a base font (the face and size it leaves open).
QFont QFontFromLogFont(const LOGFONT& font, const QFont& base);

// Runs on the UI thread: at once when called there, else queued and waited for.
void RunOnUiThread(const std::function<void()>& fn);
void PostToUiThread(std::function<void()> fn);

CWnd* WndFromWidget(QWidget* widget);
void NotifyParent(CWnd* control, UINT code);
void NotifyParentNm(CWnd* control, UINT code, int item, UINT newState, UINT oldState, int subItem = 0);

// The painters of the paint events being handled, innermost last (UI thread).
std::vector<QPainter*>* CurrentPainters();

// The test hooks as installed now (empty when none) and whether nobody can see a window.
ModalDialogHook CurrentModalDialogHook();
FileDialogHook CurrentFileDialogHook();
PopupMenuHook CurrentPopupMenuHook();
ColourDialogHook CurrentColourDialogHook();
bool IsOffscreenPlatform();

// Fills a Qt menu with the items and sub-menus of a menu; ids maps each command action to its command id.
void FillQMenu(QMenu* target, const CMenu& menu, std::map<QAction*, UINT>& ids);
