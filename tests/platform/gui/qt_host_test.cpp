#include "platform/gui/colour.h"
#include "platform/gui/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
    for (const auto &c : cases) {
        QTimer::singleShot(0, [&c] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Exit Program");
            EXPECT_EQ(box->text(), "Changes will be lost!  ");
            EXPECT_EQ(box->icon(), c.qicon);
            EXPECT_EQ(static_cast<int>(box->buttons().size()), c.count);
            box->defaultButton()->click();
        });
        EXPECT_EQ(qtHost.messageBox("Changes will be lost!  ", c.buttons, c.icon, "Exit Program", c.def), c.answer);
    }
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
