#include "platform/gui/colour.h"
#include "platform/gui/qt_host.h"
#include "support/test_user.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace zemlo::platform;
using namespace zemlo::platform::gui;


TEST(QtHost, MessageBoxShowsButtonsIconTitleAndReturnsTheDefaultAnswer)
{
    struct Case { Buttons buttons; Icon icon; DefaultButton def; int answer; int count; QMessageBox::Icon qicon; };
    const Case cases[] = {
        {Buttons::OK, Icon::Error, DefaultButton::First, AnswerOK, 1, QMessageBox::Critical},
        {Buttons::OKCancel, Icon::Warning, DefaultButton::Second, AnswerCancel, 2, QMessageBox::Warning},
        {Buttons::YesNo, Icon::Question, DefaultButton::Second, AnswerNo, 2, QMessageBox::Question},
        {Buttons::YesNoCancel, Icon::Question, DefaultButton::Second, AnswerNo, 3, QMessageBox::Question},
        {Buttons::RetryCancel, Icon::Information, DefaultButton::First, AnswerRetry, 2, QMessageBox::Information},
    };
    QtHost qtHost;
    zemlo::testing::TestUser user;
    for (const auto &c : cases) {
        zemlo::testing::Answer answer = zemlo::testing::defaultButton();
        answer.answer = [&c, press = answer.answer](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            EXPECT_EQ(box->icon(), c.qicon);
            EXPECT_EQ(static_cast<int>(box->buttons().size()), c.count);
            press(w);
        };
        user.expect(answer);
        EXPECT_EQ(qtHost.messageBox("Changes will be lost!  ", c.buttons, c.icon, "Exit Program", c.def), c.answer);
        ASSERT_TRUE(user.done());
        EXPECT_EQ(user.seen.back().title, "Exit Program");
        EXPECT_EQ(user.seen.back().text, "Changes will be lost!  ");
    }
}

// A short message under a long title: the box is wide enough for the title
// whole in a window manager's title bar (bold, beside its icon and buttons),
// not "MCS Sim...Results".
TEST(QtHost, MessageBoxIsWideEnoughForItsTitle)
{
    QtHost qtHost;
    zemlo::testing::TestUser user;
    zemlo::testing::Answer answer = zemlo::testing::defaultButton();
    int width = 0, needed = 0;
    answer.answer = [&, press = answer.answer](QWidget *w) {
        QFont bold = w->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        width = w->width();
        needed = metrics.horizontalAdvance(w->windowTitle()) + 6 * metrics.height();
        press(w);
    };
    user.expect(answer);
    qtHost.messageBox(" - No of Simulations: 100\r - Failures:      100\r - Suspensions:     0", Buttons::OK,
                      Icon::Information, "MCS Simulation Results");
    ASSERT_TRUE(user.done());
    EXPECT_GE(width, needed) << "the title does not fit the box";
}

TEST(QtHost, ColoursAndFiltersConvert)
{
    EXPECT_EQ(fromQColor(QColor(128, 255, 128)), 8454016);
    EXPECT_EQ(toQColor(16761024), QColor(192, 192, 255));
    EXPECT_EQ(qtFilter("Job Files (*.prs)|*.prs|All Files (*.*)|*.*"), "Job Files (*.prs);;All Files (*.*)");
    EXPECT_EQ(qtFilter("Tables|*.clo;*.sif"), "Tables (*.clo *.sif)");
}

TEST(QtHost, ScreenInTwipsAtFifteenPerPixel)
{
    QtHost qtHost;
    // The offscreen screen has 96 dpi.
    EXPECT_DOUBLE_EQ(twipsPerPixel(), 15.0);
    EXPECT_GT(qtHost.screenWidthTwips(), 0);
    EXPECT_EQ(qtHost.displayColourCount(), -1);
}

// The save dialog answered as a user answers it: a name typed into Qt's own
// dialog and Enter. Without an extension the name takes the filter's, for
// every kind of file the program saves; with one it stays as typed.
TEST(QtHost, SaveDialogAddsTheFiltersExtensionToANameWithoutOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case { const char *filter; const char *typed; const char *saved; };
    const Case cases[] = {
        {"Zemlo Job (*.prs)|*.prs", "myjob", "myjob.prs"},
        {"a-N Results(*.pro)|*.pro", "plate_an", "plate_an.pro"},
        {"MCS-Results (*.ppr)|*.ppr", "life", "life.ppr"},
        {"MCS-Results (*.kpr)|*.kpr", "crack", "crack.kpr"},
        {"ZEMLO Crack Loading (*.clo)|*.clo", "weld", "weld.clo"},
        {"ZEMLO K-Table (*.sif)|*.sif", "edge", "edge.sif"},
        {"ZEMLO Results (*.txt)|*.txt", "summary", "summary.txt"},
        {"Bitmap (*.bmp)|*.bmp", "screen", "screen.bmp"},
        {"Zemlo Job (*.prs)|*.prs", "typed.job", "typed.job"},
        {"Bitmap (*.bmp)|*.bmp", "page.bmp", "page.bmp"},
        {"All Files (*.*)|*.*", "bare", "bare"},
    };
    QtHost qtHost;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        zemlo::testing::TestUser user;
        user.expect(zemlo::testing::fileName(c.typed));
        FileDialogRequest request;
        request.filter = c.filter;
        request.folder = dir.path().toStdString();
        const std::string name = qtHost.saveFileDialog(request);
        EXPECT_EQ(name, QDir(dir.path()).filePath(c.saved).toStdString());
    }
}

TEST(QtHost, ExtensionOfAFilterAndOfAName)
{
    EXPECT_EQ(filterExtension("Zemlo Job (*.prs)"), "prs");
    EXPECT_EQ(filterExtension("Tables (*.clo *.sif)"), "clo");
    EXPECT_EQ(filterExtension("All Files (*.*)"), "");
    EXPECT_EQ(filterExtension("Anything (*)"), "");
    // A PDF file of Print Setup named without an extension.
    EXPECT_EQ(withExtension("/tmp/out/report", "pdf"), "/tmp/out/report.pdf");
    EXPECT_EQ(withExtension("/tmp/out.d/report", "pdf"), "/tmp/out.d/report.pdf");
    EXPECT_EQ(withExtension("/tmp/out/report.PDF", "pdf"), "/tmp/out/report.PDF");
    EXPECT_EQ(withExtension("/tmp/out/report.v1", "pdf"), "/tmp/out/report.v1");
}

// A closed dialog goes a moment after its closing, but not while a question
// asked after it waits for its answer: Qt may be in the middle of handing the
// keyboard on from the dialog's window (a box's GotFocus asking the question
// on the activation of the window under it), and takes that window up again
// once the question is answered.
TEST(QtHost, AClosedDialogOutlivesAQuestionAskedAfterIt)
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    QtHost qtHost(&parent);
    auto isBox = [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; };
    QPointer<QWidget> closed;
    {
        zemlo::testing::TestUser user;
        user.expect({"the first box", isBox, [&](QWidget *w) {
                         closed = w;
                         QTest::keyClick(w, Qt::Key_Return);
                     }});
        EXPECT_EQ(qtHost.messageBox("Saved", Buttons::OK, Icon::Information, "Save"), AnswerOK);
        ASSERT_TRUE(user.done());
    }
    ASSERT_TRUE(closed);
    bool goneMeanwhile = false;
    {
        zemlo::testing::TestUser user;
        user.expect({"the question", isBox, [&](QWidget *w) {
                         // Longer than the moment a closed dialog is kept.
                         QElapsedTimer since;
                         since.start();
                         while (!since.hasExpired(3000) && closed) {
                             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                             zemlo::testing::pause(50);
                         }
                         goneMeanwhile = closed.isNull();
                         QTest::keyClick(w, Qt::Key_Return);
                     }});
        EXPECT_EQ(qtHost.messageBox("Go on?", Buttons::YesNo, Icon::Question, "Question"), AnswerYes);
        ASSERT_TRUE(user.done());
    }
    EXPECT_FALSE(goneMeanwhile) << "the closed box went while the question waited";
    EXPECT_TRUE(zemlo::testing::waitFor([&] { return closed.isNull(); }, "the closed box going once answered", 5000));
}

// A dialog's window outlives its closing for as long as the dialog lives (a
// moment after it closes), whichever way the user leaves it: the window
// system has by then given it the keys typed at once after Enter, and the
// program reads them from that window to hand them on. The dialog goes
// soon after.
TEST(QtHost, ADialogsWindowOutlivesItsClosingUntilTheDialogGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    QtHost qtHost(&parent);
    auto escape = [](QWidget *w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape); };
    auto closeWindow = [](QWidget *w) { w->windowHandle()->close(); };
    auto isMessage = [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; };
    auto isFileDialog = [](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; };
    auto isDialog = [](QWidget *w) { return qobject_cast<QDialog *>(w) != nullptr; };
    FileDialogRequest request;
    request.filter = "Zemlo Job (*.prs)|*.prs";
    request.folder = dir.path().toStdString();
    struct Case {
        const char *way;
        std::function<bool(QWidget *)> matches;
        std::function<void(QWidget *)> answer;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"message box, Enter", isMessage, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); },
         [&] { EXPECT_EQ(qtHost.messageBox("Saved", Buttons::OKCancel, Icon::Information, "Save"), AnswerOK); }},
        {"message box, Esc", isMessage, escape,
         [&] { EXPECT_EQ(qtHost.messageBox("Saved", Buttons::OKCancel, Icon::Information, "Save"), AnswerCancel); }},
        {"message box, its window closed", isMessage, closeWindow,
         [&] { EXPECT_EQ(qtHost.messageBox("Saved", Buttons::OKCancel, Icon::Information, "Save"), AnswerCancel); }},
        {"message box with OK only, its window closed", isMessage, closeWindow,
         [&] { EXPECT_EQ(qtHost.messageBox("Saved", Buttons::OK, Icon::Information, "Save"), AnswerOK); }},
        {"open dialog, Esc", isFileDialog, escape, [&] { EXPECT_EQ(qtHost.openFileDialog(request), ""); }},
        {"save dialog, its window closed", isFileDialog, closeWindow,
         [&] { EXPECT_EQ(qtHost.saveFileDialog(request), ""); }},
        {"colour dialog, Esc", isDialog, escape, [&] { EXPECT_FALSE(qtHost.chooseColour(0).accepted); }},
    };
    std::vector<QPointer<QWidget>> closed;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        QPointer<QWidget> dialog;
        zemlo::testing::TestUser user;
        user.expect({c.way, c.matches, [&](QWidget *w) {
                         dialog = w;
                         c.answer(w);
                     }});
        c.show();
        ASSERT_TRUE(user.done());
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_NE(dialog->windowHandle()->handle(), nullptr) << "the window went with the closing";
        closed.push_back(dialog);
    }
    EXPECT_TRUE(zemlo::testing::waitFor(
        [&] { return std::all_of(closed.begin(), closed.end(), [](const auto &d) { return d.isNull(); }); },
        "the closed dialogs going", 5000));
}
