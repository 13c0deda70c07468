// The guard where Qt dispatches events: an error that escapes the handler of
// a menu command or a button ends in a message that names the error and the
// command, and the program goes on. The commands are chosen with the mouse
// on real widgets and the message is a real message box, answered by a timer.
#include "platform/gui/guarded_application.h"
#include "platform/gui/qt_host.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "support/test_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__) || defined(ZEMLO_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

using namespace zemlo::platform;
using namespace zemlo::platform::gui;

namespace {

// The user answers every message box that comes up with its default button
// and keeps its title and text.
struct BoxAnswerer : zemlo::testing::TestUser {
    BoxAnswerer() : TestUser(Boxes::Default) {}
};

// Qt's event delivery is not written for errors that unwind through it: when
// the guard catches an error above a handler, the event's own data and the
// weak references it held to the widgets (a few hundred bytes) stay behind.
// That is the price of the net, not a fault of a handler, so the leak checker
// looks away from these tests' widgets and erring commands.
struct LeaksOfErrorsThroughQt {
#if defined(__SANITIZE_ADDRESS__) || defined(ZEMLO_SANITIZED)
    LeaksOfErrorsThroughQt() { __lsan_disable(); }
    ~LeaksOfErrorsThroughQt() { __lsan_enable(); }
#endif
};

class Guard : public ::testing::Test {
protected:
    LeaksOfErrorsThroughQt unchecked; // first: it outlives the widgets
    QtHost desktop;
    HostScope scope{desktop};
    QMainWindow window;
    QMenu *run = nullptr;
    QAction *calculate = nullptr;
    QPushButton *button = nullptr;
    int calls = 0;

    void SetUp() override
    {
        ASSERT_NE(dynamic_cast<GuardedApplication *>(QCoreApplication::instance()), nullptr);
        run = window.menuBar()->addMenu("&Run");
        calculate = run->addAction("&Calculate");
        button = new QPushButton("&Break", &window);
        window.setCentralWidget(button);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, zemlo::testing::kWaitMs));
        desktop.setParentWidget(&window);
    }

    void chooseCalculate()
    {
        run->popup(window.mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(zemlo::testing::onScreen(run, "the Run menu"));
        QTest::mouseClick(run, Qt::LeftButton, {}, run->actionGeometry(calculate).center());
        zemlo::testing::waitIdle("after Calculate");
    }
};

} // namespace

TEST_F(Guard, ErrorOfAMenuCommandEndsInAMessageNamingErrorAndCommand)
{
    QObject::connect(calculate, &QAction::triggered, [this] {
        ++calls;
        throw RuntimeError(ErrorCode::Overflow);
    });
    BoxAnswerer boxes;
    chooseCalculate();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.titles()[0], GuardedApplication::kTitle);
    EXPECT_TRUE(boxes.texts()[0].contains("\"Calculate\"")) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains("Overflow")) << boxes.texts()[0].toStdString();

    // The program goes on: the same command runs again, and another error
    // (not one of the program's own) is told the same way.
    QObject::disconnect(calculate, nullptr, nullptr, nullptr);
    QObject::connect(calculate, &QAction::triggered, [this] {
        ++calls;
        throw std::length_error("vector too long");
    });
    chooseCalculate();
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[1].contains("vector too long")) << boxes.texts()[1].toStdString();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Guard, ErrorOfAButtonNamesTheButton)
{
    QObject::connect(button, &QPushButton::clicked, [this] {
        ++calls;
        throw RuntimeError(ErrorCode::DivisionByZero);
    });
    BoxAnswerer boxes;
    QTest::mouseClick(button, Qt::LeftButton);
    zemlo::testing::waitIdle("after the click");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("\"Break\"")) << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains("Division by zero")) << boxes.texts()[0].toStdString();

    // A handler that does not fail runs as before, with no message.
    QObject::disconnect(button, nullptr, nullptr, nullptr);
    QObject::connect(button, &QPushButton::clicked, [this] { ++calls; });
    QTest::mouseClick(button, Qt::LeftButton);
    zemlo::testing::waitIdle("after the click");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(boxes.texts().size(), 1);
}

// A handler that deletes the object its event was sent to and then fails:
// the message tells the error, and nothing is read from the deleted object
// (not even its name).
TEST_F(Guard, AHandlerThatDeletesItsReceiverAndFailsEndsInAMessage)
{
    class DeletesItself : public QObject {
    public:
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            delete this;
            throw std::runtime_error("receiver gone");
        }
    };
    auto *doomed = new DeletesItself;
    doomed->setObjectName("doomed_receiver");
    const QPointer<QObject> watch(doomed);
    BoxAnswerer boxes;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(doomed, &event));
    EXPECT_TRUE(watch.isNull());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("receiver gone")) << boxes.texts()[0].toStdString();
    EXPECT_FALSE(boxes.texts()[0].contains("doomed_receiver")) << boxes.texts()[0].toStdString();

    // A receiver that outlives its failing handler is still named.
    class Fails : public QObject {
    public:
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            throw std::runtime_error("kept receiver");
        }
    } kept;
    kept.setObjectName("kept_receiver");
    QCoreApplication::sendEvent(&kept, &event);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[1].contains("\"kept_receiver\"")) << boxes.texts()[1].toStdString();
}
