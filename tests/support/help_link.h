#pragma once
// Where a link of the help window's page stands, for a test to click it as
// a user does.
#include <QPoint>
#include <QString>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace zemlo::testing {

// The middle of the first link to `href` on the shown page, in the
// browser's viewport (scrolled into view); (-1, -1) when the page has none.
inline QPoint helpLinkPoint(QTextBrowser *browser, const QString &href)
{
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().anchorHref() != href)
                continue;
            QTextCursor c(browser->document());
            c.setPosition(f.position() + f.length() / 2);
            browser->setTextCursor(c);
            browser->ensureCursorVisible();
            return browser->cursorRect(c).center();
        }
    return {-1, -1};
}

} // namespace zemlo::testing
