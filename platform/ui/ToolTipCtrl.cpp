// The tool-tip control over the widgets' own tips, wrapped at word ends.
#include "platform/ui/ToolTipCtrl.h"

#include <QFontMetrics>
#include <QStringList>
#include <QToolTip>

#include "platform/ui/UiInternal.h"

namespace {
// Breaks a text into lines no wider than the width (a longer word keeps a line of its own).
QString Wrapped(const QString& text, int width) {
    // Zero or less means no wrapping, so the default width of -1 leaves the text untouched.
    if (width <= 0) return text;
    const QFontMetrics fm(QToolTip::font());
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        // Runs of spaces collapse to one; an empty paragraph has no words but still yields its
        // empty line.
        for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            // At 10 pixels a character and a width of 60, "ab cd" (50) fits, and adding "ef" (80)
            // starts a new line.
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join('\n');
}
}  // namespace

BOOL CToolTipCtrl::Create(CWnd* parent) {
    if (!parent || !parent->m_hWnd) return FALSE;
    m_bCreated = true;
    return TRUE;
}

// Needs Create first. The control holds one tool and one text, and the tip stays empty until
// Activate(TRUE).
BOOL CToolTipCtrl::AddTool(CWnd* tool, const char* text) {
    if (!m_bCreated || !tool || !tool->m_hWnd) return FALSE;
    m_hTool = tool->m_hWnd;
    m_strText = text ? text : "";
    Apply();
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* tool) {
    if (!m_bCreated || !tool || tool->m_hWnd != m_hTool) return;
    m_strText = text ? text : "";
    Apply();
}

void CToolTipCtrl::Activate(BOOL active) {
    m_bActive = active != FALSE;
    Apply();
}

int CToolTipCtrl::SetMaxTipWidth(int width) {
    const int previous = m_nMaxWidth;
    m_nMaxWidth = width;
    Apply();
    return previous;
}

CString CToolTipCtrl::GetShownText(CWnd* tool) const {
    CWnd* wnd = tool && tool->m_hWnd == m_hTool ? CWnd::FromHandle(m_hTool) : nullptr;
    return wnd && wnd->GetWidget() ? FromQ(wnd->GetWidget()->toolTip()) : CString();
}

// Pushes the stored state to the widget, so activity and width may be set before or after the tool
// is added. The handle is looked up on each call; without a window or widget nothing happens.
void CToolTipCtrl::Apply() const {
    CWnd* tool = m_hTool ? CWnd::FromHandle(m_hTool) : nullptr;
    if (!tool || !tool->GetWidget()) return;
    tool->GetWidget()->setToolTip(m_bActive ? Wrapped(ToQ(m_strText), m_nMaxWidth) : QString());
}
