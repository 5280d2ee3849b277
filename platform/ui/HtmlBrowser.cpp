// The rich-text browser over QTextBrowser: local pages, the shown location and text.
#include "platform/ui/HtmlBrowser.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiInternal.h"

// Shows local HTML pages in a QTextBrowser placed inside a parent window. Create has to succeed
// first: without a widget Navigate does nothing and the getters return empty strings. Navigate
// keeps the requested path as a property of the widget, and GetLocationURL reads it from there, so
// the location remains the requested one when the page is missing or the reader follows a link.
BOOL CHtmlBrowser::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!parent || !parent->GetWidget()) return FALSE;
    auto* b = new QTextBrowser(parent->GetWidget());
    b->setOpenExternalLinks(true);
    b->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    AttachWidget(b, parent->GetSafeHwnd(), static_cast<int>(id), style, WC_HTMLVIEW);
    if (style & WS_VISIBLE) b->show();
    return TRUE;
}

void CHtmlBrowser::Navigate(const char* path) {
    auto* b = qobject_cast<QTextBrowser*>(m_pWidget);
    if (!b) return;
    QString file = ToQ(path);
    file.replace('\\', '/');
    // Stored before the file is looked for, with forward slashes: help\a.htm is reported as
    // help/a.htm.
    b->setProperty("tvloLocation", file);
    if (QFileInfo::exists(file)) {
        b->setSource(QUrl::fromLocalFile(file));
    } else {
        // A short page of our own: no help page is written for this yet.
        b->setHtml("<h3>No help page</h3><p>There is no help page for this yet.</p>");
    }
}

CString CHtmlBrowser::GetLocationURL() const {
    return m_pWidget ? FromQ(m_pWidget->property("tvloLocation").toString()) : CString();
}

CString CHtmlBrowser::GetPageText() const {
    auto* b = qobject_cast<QTextBrowser*>(m_pWidget);
    return b ? FromQ(b->toPlainText()) : CString();
}
