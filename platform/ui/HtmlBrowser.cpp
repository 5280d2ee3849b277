// The rich-text browser over QTextBrowser: local pages, the shown location and text.
#include "platform/ui/HtmlBrowser.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "platform/ui/UiInternal.h"

void CHtmlBrowser::Navigate(const char* path) {
    auto* b = qobject_cast<QTextBrowser*>(m_pWidget);
    if (!b) return;
    QString file = ToQ(path);
    file.replace('\\', '/');
    b->setProperty("tvloLocation", file);
    if (QFileInfo::exists(file)) {
        b->setSource(QUrl::fromLocalFile(file));
    } else {
        b->setHtml("<h3>The page cannot be displayed</h3><p>The file " + file.toHtmlEscaped() + " was not found.</p>");
    }
}

CString CHtmlBrowser::GetLocationURL() const {
    return m_pWidget ? FromQ(m_pWidget->property("tvloLocation").toString()) : CString();
}

CString CHtmlBrowser::GetPageText() const {
    auto* b = qobject_cast<QTextBrowser*>(m_pWidget);
    return b ? FromQ(b->toPlainText()) : CString();
}
