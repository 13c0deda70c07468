// The help window: Help > Contents opens the guide's contents page in the
// program's own window; a click on a link shows its page, Back and Forward
// retrace it, Contents comes home, and a link that leaves the guide is not
// followed.
#include "platform/gui/help_window.h"
#include "platform/gui/qt_host.h"
#include "support/help_link.h"
#include "support/test_user.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using zemlo::platform::gui::HelpWindow;

namespace {

// Clicks the first link whose target is `href`, where it stands on the screen.
bool clickLink(QTextBrowser *browser, const QString &href)
{
    // A negative x is the helper's answer for a link it could not place, so the caller fails on
    // the missing link and not on a click that hit nothing.
    const QPoint at = zemlo::testing::helpLinkPoint(browser, href);
    if (at.x() < 0)
        return false;
    // The click goes to the viewport, the child widget that receives a scroll area's mouse events,
    // with the point in its coordinates.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    return true;
}

QString page(const QTextBrowser *b) { return QFileInfo(b->source().toLocalFile()).fileName(); }

// A failed ASSERT leaves only this helper and the calling test goes on. The file is flushed and
// closed when `f` goes out of scope, so the text is on disk on return.
void write(const QString &file, const QByteArray &text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(HelpWindow, TheShippedGuideOpensAtItsContentsAndFollowsALink)
{
    const QString contents = QCoreApplication::applicationDirPath() + "/help/index.md";
    ASSERT_TRUE(QFileInfo::exists(contents)) << "the build ships the guide beside the program";
    zemlo::platform::gui::QtHost host;
    host.showHelp(contents.toStdString(), 11);
    HelpWindow *w = HelpWindow::current();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, zemlo::testing::kWaitMs));
    QTextBrowser *b = w->browser();
    EXPECT_EQ(page(b), "index.md");
    EXPECT_TRUE(b->toPlainText().contains("Contents"));

    ASSERT_TRUE(clickLink(b, "first-run.md"));
    EXPECT_EQ(page(b), "first-run.md");
    EXPECT_TRUE(b->toPlainText().contains("Your first run"));
    // Its pictures fit the window: nothing to scroll sideways.
    int pictures = 0;
    // A picture is a text fragment with an image format, so every fragment of every block is
    // looked at.
    for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++pictures;
                EXPECT_LE(it.fragment().charFormat().toImageFormat().width(), b->viewport()->width());
            }
    // Without the count, a page that lost its pictures would pass the loop unchecked.
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(b->horizontalScrollBar()->maximum(), 0);
    // The history now holds index.md and first-run.md: Back goes to the first, Forward to the
    // second again.
    w->findChild<QPushButton *>("cmd_help_back")->click();
    EXPECT_EQ(page(b), "index.md");
    w->findChild<QPushButton *>("cmd_help_forward")->click();
    EXPECT_EQ(page(b), "first-run.md");
    w->findChild<QPushButton *>("cmd_help_contents")->click();
    EXPECT_EQ(page(b), "index.md");

    // Asked again, the same window comes forward.
    host.showHelp(contents.toStdString(), 11);
    EXPECT_EQ(HelpWindow::current(), w);
    w->findChild<QPushButton *>("cmd_help_close")->click();
    // Deferred deletions wait for an event loop, and none runs here; they are carried out now,
    // before current() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpWindow::current(), nullptr);
}

TEST(HelpWindow, ALinkOutOfTheGuideIsNotFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir("help");
    // This page exists one folder above the guide, so its link is refused for where it leads,
    // while gone.md lies inside the guide but has no file.
    write(dir.path() + "/secret.md", "# Not help\n");
    write(dir.path() + "/help/index.md", "# Guide\n\n[web](https://example.invalid/x) and [up](../secret.md) and "
                                         "[missing](gone.md)\n");
    HelpWindow *w = HelpWindow::showContents(dir.path() + "/help/index.md");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, zemlo::testing::kWaitMs));
    QTextBrowser *b = w->browser();
    auto *status = w->findChild<QLabel *>("lbl_help_status");
    // Each refused link leaves index.md open, so the next one can be clicked on the same page.
    for (const char *href : {"https://example.invalid/x", "../secret.md", "gone.md"}) {
        SCOPED_TRACE(href);
        ASSERT_TRUE(clickLink(b, href));
        EXPECT_EQ(page(b), "index.md");
        EXPECT_TRUE(status->text().contains(QUrl(href).fileName())) << status->text().toStdString();
    }
    w->close();
    // The window must be gone before the next test, which expects current() to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpWindow, AMissingGuideIsSaid)
{
    zemlo::platform::gui::QtHost host;
    // The answering user is in place before the call, since a modal message box would otherwise
    // wait for an answer inside showHelp.
    zemlo::testing::TestUser user(zemlo::testing::TestUser::Boxes::Default);
    host.showHelp("/no_such_folder/help/index.md", 11);
    ASSERT_EQ(user.texts().size(), 1);
    EXPECT_TRUE(user.texts()[0].contains("no_such_folder")) << user.texts()[0].toStdString();
    EXPECT_EQ(HelpWindow::current(), nullptr);
}

} // namespace
