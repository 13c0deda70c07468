// The window paths of the frame controls a window manager gives the dialogs
// the program waits on: a file, colour or printer dialog can be moved,
// resized and maximised as a plain dialog of the desktop can; a message box
// (fixed in size) can be moved and closed. None of them asks for a minimise.
// Read from the X server as the window manager has the window: the Motif
// hints the program wrote and the actions the window manager then allows.
#include "paths/steps.h"
#include "paths/user.h"
#include "paths/window_manager.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace zemlo::paths {

namespace {

// The Motif functions (the hints' second word).
enum : unsigned { FunctionAll = 1, FunctionResize = 2, FunctionMove = 4, FunctionMinimise = 8, FunctionMaximise = 16 };

struct FrameState {
    bool read = false;
    unsigned hintFlags = 0;
    unsigned functions = 0;
    QStringList allowed; // _NET_WM_ALLOWED_ACTIONS, by their names
};

// The window's hints and allowed actions, as xprop reads them.
FrameState frameState(QWidget *w)
{
    FrameState f;
    QString out;
    if (!zemlo::testing::runXTool("xprop", {"-id", QString::number(w->winId()), "_MOTIF_WM_HINTS",
                                           "_NET_WM_ALLOWED_ACTIONS"},
                                  &out))
        return f;
    for (const QString &line : out.split('\n')) {
        if (line.startsWith("_MOTIF_WM_HINTS") && line.contains('=')) {
            const QStringList words = line.section('=', 1).split(',', Qt::SkipEmptyParts);
            if (words.size() >= 2) {
                bool ok1 = false, ok2 = false;
                f.hintFlags = words[0].trimmed().toUInt(&ok1, 0);
                f.functions = words[1].trimmed().toUInt(&ok2, 0);
                f.read = ok1 && ok2;
            }
        } else if (line.startsWith("_NET_WM_ALLOWED_ACTIONS") && line.contains('=')) {
            for (const QString &a : line.section('=', 1).split(',', Qt::SkipEmptyParts))
                f.allowed << a.trimmed();
        }
    }
    return f;
}

// The checks on `w` once the window manager has taken it on (its allowed
// actions set): `sized` where the user sizes the dialog.
void expectFrameControls(QWidget *w, bool sized, const std::string &what)
{
    FrameState f;
    zemlo::testing::waitFor(
        [&] {
            f = frameState(w);
            return f.read && f.allowed.contains("_NET_WM_ACTION_CLOSE");
        },
        what + ": its hints and the actions the window manager allows");
    ASSERT_TRUE(f.read) << what << ": no Motif hints";
    ASSERT_TRUE(f.hintFlags & 1) << what << ": the hints give no functions";
    EXPECT_FALSE(f.functions & FunctionAll) << what << ": every function offered, the minimise with them";
    EXPECT_FALSE(f.functions & FunctionMinimise) << what << ": a minimise is asked";
    EXPECT_TRUE(f.functions & FunctionMove) << what << ": no move (functions " << f.functions << ")";
    EXPECT_TRUE(f.allowed.contains("_NET_WM_ACTION_MOVE")) << what << ": cannot be moved";
    EXPECT_TRUE(f.allowed.contains("_NET_WM_ACTION_CLOSE")) << what << ": cannot be closed";
    if (sized) {
        EXPECT_TRUE(f.functions & FunctionResize) << what << ": no resize (functions " << f.functions << ")";
        EXPECT_TRUE(f.functions & FunctionMaximise) << what << ": no maximise (functions " << f.functions << ")";
        EXPECT_TRUE(f.allowed.contains("_NET_WM_ACTION_RESIZE"))
            << what << ": cannot be resized: " << f.allowed.join(' ').toStdString();
        EXPECT_TRUE(f.allowed.contains("_NET_WM_ACTION_MAXIMIZE_HORZ") &&
                    f.allowed.contains("_NET_WM_ACTION_MAXIMIZE_VERT"))
            << what << ": cannot be maximised: " << f.allowed.join(' ').toStdString();
    } else {
        EXPECT_FALSE(f.functions & (FunctionResize | FunctionMaximise))
            << what << ": a box of a fixed size offers a resize (functions " << f.functions << ")";
    }
}

// A dialog (not a message box) checked, then left with Esc: one whose size
// the user may change (the file and printer dialogs; Qt's colour dialog
// has a fixed size) keeps its resize and maximise.
Answer checkedDialog(const std::string &what, bool sized = true)
{
    return {what + " with its frame controls, left with Esc",
            [](QWidget *w) { return qobject_cast<QDialog *>(w) && !qobject_cast<QMessageBox *>(w); },
            [what, sized](QWidget *w) {
                EXPECT_EQ(w->minimumSize() != w->maximumSize(), sized) << what << ": sized by the user";
                expectFrameControls(w, sized, what);
                QTest::keyClick(w, Qt::Key_Escape);
            }};
}

// A message box holding `text` checked, then closed with its OK.
Answer checkedMessage(const std::string &text)
{
    Answer a = message(text);
    a.answer = [inner = a.answer, text](QWidget *w) {
        expectFrameControls(w, false, "the message box \"" + text + "\"");
        inner(w);
    };
    return a;
}

} // namespace

void dialogFramePaths(std::vector<Path> &list)
{
    const auto wm = [](Path p) {
        p.needsWindowManager = true;
        return p;
    };
    list.push_back(wm({"File > Open...: moved, resized and maximised by the window manager, no minimise asked > Esc",
                       kPlate, [](Program &p) {
                           command(&p.main(), {"mnu_main(0)"}, "mnu_start(0)", {checkedDialog("the Open dialog")});
                       }}));
    list.push_back(wm({"File > Save...: moved, resized and maximised by the window manager, no minimise asked > Esc",
                       kPlate, [](Program &p) {
                           command(&p.main(), {"mnu_main(0)"}, "mnu_start(1)", {checkedDialog("the Save dialog")});
                       }}));
    list.push_back(wm({"Result > Print Setup...: moved, resized and maximised by the window manager > Esc", kPlate,
                       [](Program &p) {
                           command(&p.main(), {"mnu_main(4)"}, "mnu_prnopt", {checkedDialog("the printer dialog")});
                       }}));
    list.push_back(wm({"Settings > Colors... > colour label: the colour dialog (of a fixed size) moved, no minimise asked > "
                       "Esc > Cancel",
                       kPlate, [](Program &p) {
                           command(&p.main(), {"mnu_main(2)"}, "mnu_settings");
                           act([&] { click(control(p, "Graphics", 1)); }, {checkedDialog("the colour dialog", false)});
                           frame(p, "frm_settings", "cmd_settings_cancel");
                       }}));
    list.push_back(wm({"File > Open... of a named pipe: the message box moved and closed, no resize, no minimise",
                       kPlate, [](Program &p) {
                           const std::string pipe = p.file("pipe.prs");
                           ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
                           command(&p.main(), {"mnu_main(0)"}, "mnu_start(0)",
                                   {chooseFile(pipe), checkedMessage("Not a file that can be read (a named pipe)")});
                       }}));
}

} // namespace zemlo::paths
