// The cells of the Material Database grid on the real window, offscreen:
// entries typed and left with the mouse, Tab and the arrow keys, refusals
// with scripted and with real message boxes, the law pop-up, the jump and
// description boxes, the tab order, and the database file read in part.
#include "support/test_user.h"
#include "material_db_window.h"
#include "real_message_boxes.h"

#include "material/databasefile.h"
#include "materialdb/segment_cells.h"
#include "platform/gui/controls.h"
#include "platform/gui/qt_host.h"
#include "ui/form_show.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include <fstream>
#include <sstream>

namespace zemlo::ui::testing {
namespace {

using materialdb::cellName;
using materialdb::kConstantRow;
using materialdb::kExponentRow;
using materialdb::kGammaRow;
using materialdb::kThresholdRow;

struct Grid : DatabaseWindow {
    // Focus events reach the cells only in the active window.
    Grid()
    {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, zemlo::testing::kWaitMs));
    }
    QWidget *focus() { return w.focusWidget(); }
    // Click the cell, replace its text by typing, and stay in it.
    void type(int row, int column, const QString &text)
    {
        clickCell(row, column);
        QLineEdit *e = cell(row, column);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void key(int row, int column, Qt::Key k) { QTest::keyClick(cell(row, column), k); }
    // Events handled; the window active again after a message box closed,
    // as the desktop makes it.
    void settle() { settleActive(w); }
    model::MaterialDbState &st() { return s.materialDbState; }
    model::MaterialDatabase &db() { return s.materialDatabase; }
};

// A refused entry's LostFocus ends before any Click of the cell that took
// the focus: the press that moved the focus is dropped, the focus comes
// back, one message is shown, and the next attempt to leave the marked set
// is refused once, with a scripted and with a real message box.
TEST(MaterialDbCells, RefusalTakesTheFocusBackAndHoldsTheMarkedSetOnce)
{
    for (bool realBox : {false, true}) {
        SCOPED_TRACE(realBox ? "real message box" : "scripted message box");
        Grid g;
        g.open("chk_Edit_Dbase");
        g.clickCell(1, 0);
        ASSERT_EQ(g.st().set, 0);
        ASSERT_EQ(g.focus(), g.cell(1, 0));
        const std::string clicked = g.st().focusText;
        g.type(1, 0, "0");

        std::unique_ptr<RealMessageBoxes> boxes;
        if (realBox)
            boxes = std::make_unique<RealMessageBoxes>(g.w);
        auto messages = [&]() -> std::vector<std::string> {
            std::vector<std::string> out;
            if (boxes)
                for (const auto &m : boxes->shown)
                    out.push_back(m.text.toStdString());
            else
                for (const auto &m : g.desktop.messages)
                    out.push_back(m.text);
            return out;
        };
        g.clickCell(0, 1);
        g.settle();
        EXPECT_EQ(messages(), std::vector<std::string>{"Sorry, Data Incorrect! (Kc <= 0)"});
        EXPECT_EQ(g.focus(), g.cell(1, 0));
        EXPECT_EQ(g.text(1, 0), " 100");
        EXPECT_EQ(g.db().kc[1][1], 100.0f);
        // The click did not run: no check, the clicked text is the Kc cell's.
        EXPECT_EQ(g.st().set, 0);
        EXPECT_EQ(g.st().setCheck, -1);
        EXPECT_EQ(g.st().focusText, clicked);

        // The next attempt to leave the set is refused once, silently.
        g.clickCell(0, 1);
        g.settle();
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(g.st().set, 0);
        EXPECT_EQ(g.st().setCheck, 0);
        EXPECT_EQ(g.db().kc[1][1], 100.0f); // the put-back value left unaltered
        // The one after that runs the check and moves the mark.
        g.clickCell(1, 1);
        g.settle();
        EXPECT_EQ(g.st().set, 1);
        EXPECT_EQ(g.focus(), g.cell(1, 1));
        EXPECT_EQ(messages().size(), 1u);
    }
}

TEST(MaterialDbCells, ARefusalDropsThePressThatWouldOpenTheLawMenu)
{
    Grid g;
    g.open("chk_Edit_Dbase");
    auto *menu = g.w.findChild<QMenu *>("pop_res");
    ASSERT_NE(menu, nullptr);
    g.type(kConstantRow, 0, "1");
    QTest::mousePress(g.cell(7, 1), Qt::LeftButton);
    QTest::mouseRelease(g.cell(7, 1), Qt::LeftButton);
    g.settle();
    ASSERT_EQ(g.desktop.messages.size(), 1u);
    EXPECT_EQ(g.desktop.messages[0].text, "Sorry, Data Incorrect! (C >= 1E-5)");
    EXPECT_EQ(g.desktop.messages[0].title, "Crack Growth Constant (C)");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(g.focus(), g.cell(kConstantRow, 0));
    EXPECT_EQ(g.text(kConstantRow, 0), "6.9E-12");

    // The next press on another column's law cell is refused by the check,
    // and the menu opens for the marked column (the menu takes the release).
    QTest::mousePress(g.cell(7, 1), Qt::LeftButton);
    g.settle();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(g.s.popupContext.lawMenuColumn, 0.0f);
    EXPECT_EQ(g.st().set, 0);
    menu->hide();
    EXPECT_EQ(g.desktop.messages.size(), 1u);
}

TEST(MaterialDbCells, SegmentCellsTakeEntriesThroughTheWindow)
{
    Grid g;
    g.open("chk_Edit_Dbase");
    g.type(kConstantRow, 0, "abc");
    g.key(kConstantRow, 0, Qt::Key_Tab);
    ASSERT_EQ(g.desktop.messages.size(), 1u);
    EXPECT_EQ(g.desktop.messages[0].text, "Sorry, Data Incorrect! (C <= 1E-100)");
    EXPECT_EQ(g.focus(), g.cell(kConstantRow, 0));
    EXPECT_EQ(g.text(kConstantRow, 0), "6.9E-12");
    EXPECT_EQ(g.st().setCheck, -1);

    g.cell(kConstantRow, 0)->selectAll();
    QTest::keyClicks(g.cell(kConstantRow, 0), "7E-12");
    g.key(kConstantRow, 0, Qt::Key_Tab);
    EXPECT_EQ(g.db().c[1][1][1], 7e-12);
    EXPECT_EQ(g.focus(), g.cell(kExponentRow, 0)); // Tab goes down the column
    g.cell(kExponentRow, 0)->selectAll();
    QTest::keyClicks(g.cell(kExponentRow, 0), "3.3");
    QTest::keyClick(g.cell(kExponentRow, 0), Qt::Key_Up);
    EXPECT_EQ(g.db().n[1][1][1], 3.3f);
    EXPECT_EQ(g.focus(), g.cell(kConstantRow, 0));
    EXPECT_EQ(g.desktop.messages.size(), 1u);

    // Left unaltered, the threshold keeps its value and flags nothing.
    g.st().changed = 0;
    g.clickCell(kThresholdRow, 0);
    g.key(kThresholdRow, 0, Qt::Key_Down);
    EXPECT_EQ(g.focus(), g.cell(3, 0)); // Paris: R follows the threshold
    EXPECT_EQ(g.st().changed, 0);
}

// US units: an entry of n rescales C by f(n old) / f(n new), so that the C
// shown stands for the same number; passing through the C cell afterwards
// keeps the rescaled C and leaves the cell reading the same.
TEST(MaterialDbCells, PassingTheConstantAfterAnExponentEntryKeepsTheRescaledConstant)
{
    Grid g;
    g.w.action(platform::gui::arrayName("mnu_units", 1))->trigger();
    ASSERT_EQ(g.s.units.system, model::UnitSystem::US);
    g.open("chk_Edit_Dbase");
    ASSERT_EQ(g.db().c[1][1][1], 6.9e-12);
    ASSERT_EQ(g.db().n[1][1][1], 3.0f);
    const QString shown = g.text(kConstantRow, 0);
    RealMessageBoxes boxes(g.w);

    g.type(kExponentRow, 0, "3.5");
    g.key(kExponentRow, 0, Qt::Key_Up);
    g.settle();
    ASSERT_EQ(g.focus(), g.cell(kConstantRow, 0));
    const double rescaled = g.db().c[1][1][1];
    // f(3) / f(3.5) = 0.9101^0.5 = 0.95399 (1 MPa.m^0.5 = 0.9101 ksi.in^0.5).
    EXPECT_NEAR(rescaled, 6.9e-12 * 0.95399, 1e-16);
    EXPECT_EQ(g.text(kConstantRow, 0), shown);

    g.key(kConstantRow, 0, Qt::Key_Down);
    g.settle();
    EXPECT_EQ(g.focus(), g.cell(kExponentRow, 0));
    EXPECT_EQ(g.db().c[1][1][1], rescaled);
    EXPECT_EQ(g.text(kConstantRow, 0), shown);
    EXPECT_TRUE(boxes.shown.empty());
}

// A database tag in Edit mode opens the real random-variable panel, which
// hides the Data Services frame. Whichever button closes the panel, the
// frame comes back; Cancel stores nothing.
TEST(MaterialDbCells, TheDistributionPanelGivesBackTheDataServicesFrameWhicheverButtonClosesIt)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Grid g;
        g.open("chk_Edit_Dbase");
        g.clickCell(1, 0);
        g.settle();
        ASSERT_EQ(g.st().set, 0);
        ASSERT_TRUE(g.w.control("frm_data_serv")->isVisibleTo(&g.w));
        const float type = g.db().kcDistrType[1][1], cov = g.db().kcDistrCov[1][1];
        const QString tag = g.caption("dN_distr", 7);
        g.st().changed = 0;

        ui::FormShow &panel = g.forms->show();
        bool hiddenWhileOpen = false;
        QTimer press;
        press.setInterval(20);
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (!panel.isVisible())
                return;
            press.stop();
            hiddenWhileOpen = !g.w.control("frm_data_serv")->isVisibleTo(&g.w);
            QTest::mouseClick(ok ? panel.cmd_ok : panel.cmd_cancel, Qt::LeftButton);
        });
        press.start();
        QTest::mouseClick(g.w.control("dN_distr", 7), Qt::LeftButton);
        zemlo::testing::waitFor([&press] { return !press.isActive(); }, "the panel's button pressed");
        g.settle();
        EXPECT_TRUE(hiddenWhileOpen);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_TRUE(g.w.windowModel.visible("frm_data_serv"));
        EXPECT_TRUE(g.w.control("frm_data_serv")->isVisibleTo(&g.w));
        if (!ok) {
            EXPECT_EQ(g.db().kcDistrType[1][1], type);
            EXPECT_EQ(g.db().kcDistrCov[1][1], cov);
            EXPECT_EQ(g.caption("dN_distr", 7), tag);
            EXPECT_EQ(g.st().changed, 0);
        } else {
            EXPECT_EQ(g.st().changed, 1);
        }
    }
}

// The gamma/p message: its carriage return is a line break on the screen.
TEST(MaterialDbCells, GammaMessageShowsOnTwoLines)
{
    Grid g;
    g.open("chk_Edit_Dbase");
    g.click("cmd_fatigue_Db_Next");
    ASSERT_EQ(g.st().batch, 2);
    ASSERT_EQ(g.text(7, 0), "Walker");
    RealMessageBoxes boxes(g.w);
    boxes.pictureName = "material_db_gamma_message.png";
    g.type(kGammaRow, 0, "1");
    g.key(kGammaRow, 0, Qt::Key_Tab);
    g.settle();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Sorry, Data Incorrect!\n0 < Ga < 1");
    EXPECT_EQ(boxes.shown[0].title, "Material's Constant (Ga)");
    EXPECT_EQ(g.db().gammaP[2][1][1], 0.68f);
    EXPECT_EQ(g.text(kGammaRow, 0), "0.68");
}

TEST(MaterialDbCells, LawPopUpOpensWithTheLeftButtonInEditModeOnly)
{
    Grid g;
    auto *menu = g.w.findChild<QMenu *>("pop_res");
    ASSERT_NE(menu, nullptr);
    // A menu that opens takes the mouse: the release goes to it.
    auto press = [&](int column, Qt::MouseButton button) {
        QTest::mousePress(g.cell(7, column), button);
        if (!menu->isVisible())
            QTest::mouseRelease(g.cell(7, column), button);
        g.settle();
    };
    g.open("chk_Input_Dbase");
    press(0, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());

    g.open("chk_Edit_Dbase");
    // No column marked, a column beyond the batch: nothing to open for.
    press(5, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(g.st().set, -1);
    press(1, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());

    press(1, Qt::LeftButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(g.st().set, 1);
    EXPECT_EQ(g.s.popupContext.lawMenuColumn, 1.0f);
    const QList<QAction *> items = menu->actions();
    QStringList captions;
    for (QAction *a : items)
        if (a->isVisible())
            captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Paris", "Forman", "Walker", "2-Param", "Custom"}));
    EXPECT_TRUE(items.at(0)->isChecked());
    EXPECT_FALSE(items.at(2)->isChecked());

    // The frame with the menu open, as the user sees it.
    QWidget *frame = g.w.control("frm_Fatigue_Dbase");
    QImage picture = frame->grab().toImage();
    {
        QPainter p(&picture);
        // The menu opens at the mouse, over the law cell.
        const QImage items = menu->grab().toImage();
        EXPECT_GT(items.height(), 5 * 10);
        QLineEdit *law = g.cell(7, 1);
        p.drawImage(law->mapTo(frame, QPoint(law->width() / 2, law->height() / 2)), items);
    }
    const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR");
    QTemporaryDir temporary;
    QDir dir(wanted ? QString::fromLocal8Bit(wanted) : temporary.path());
    QDir().mkpath(dir.path());
    EXPECT_TRUE(picture.save(dir.filePath("material_db_edit_law_popup.png")));

    // Closing it without a choice writes nothing.
    g.st().changed = 0;
    menu->hide();
    g.settle();
    EXPECT_EQ(g.db().law[1][2], static_cast<float>(model::GrowthLaw::Paris));
    EXPECT_EQ(g.st().changed, 0);
}

TEST(MaterialDbCells, ArrowRingsSkipADisabledCell)
{
    Grid g;
    g.open("chk_Edit_Dbase");
    // Down the Paris ring of column 0 and back up.
    const int down[] = {0, 1, 2, 3, 4, 5, 7, 0};
    g.clickCell(0, 0);
    for (int i = 0; i + 1 < 8; ++i) {
        g.key(down[i], 0, Qt::Key_Down);
        EXPECT_EQ(g.focus(), g.cell(down[i + 1], 0)) << "Down from row " << down[i];
    }
    for (int i = 7; i > 0; --i) {
        g.key(down[i], 0, Qt::Key_Up);
        EXPECT_EQ(g.focus(), g.cell(down[i - 1], 0)) << "Up from row " << down[i];
    }
    // A two-parameter set shown at segment 2: its threshold cell is
    // disabled, and Down from Kc (Up from C) leaves the focus where it is.
    g.db().law[1][2] = model::GrowthLaw::TwoParam;
    g.db().segmentCount[1][2] = 2;
    g.db().c[1][2][2] = 1.4275e-11; // meets 1.35E-10 K^2.25 at K = 20
    g.db().n[1][2][2] = 3.0f;
    g.db().kthKtr[1][2][2] = 20.0f;
    g.db().gammaP[1][2][1] = g.db().gammaP[1][2][2] = 0.5f;
    g.click("cmd_Fatigue_Db_More");
    g.click("cmd_Fatigue_Db_More");
    g.clickCell(1, 1);
    g.segmentLabel(0, Qt::LeftButton);
    ASSERT_EQ(g.st().set, 1);
    ASSERT_EQ(g.st().shownSegment[2], 2);
    ASSERT_FALSE(g.cell(kThresholdRow, 1)->isEnabled());
    g.clickCell(1, 1);
    g.key(1, 1, Qt::Key_Down);
    EXPECT_EQ(g.focus(), g.cell(1, 1));
    g.clickCell(kConstantRow, 1);
    g.key(kConstantRow, 1, Qt::Key_Up);
    EXPECT_EQ(g.focus(), g.cell(kConstantRow, 1));
    EXPECT_TRUE(g.desktop.messages.empty());
}

TEST(MaterialDbCells, TabOrderGoesDownEachColumnThenToTheButtons)
{
    Grid g;
    g.open("chk_Edit_Dbase");
    QWidget *w = g.cell(0, 0);
    std::vector<std::string> order;
    for (int i = 0; i < 200 && w; ++i) {
        if (w->focusPolicy() & Qt::TabFocus)
            order.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    }
    auto at = [&](const std::string &name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(at(cellName(r, c)), c * 8 + r) << cellName(r, c);
    EXPECT_EQ(at("cmd_Fatigue_Db_Prev"), 48);
    EXPECT_LT(at("cmd_Fatigue_Db_Prev"), at("cmd_Fatigue_Db_Cancel"));
}

TEST(MaterialDbCells, CellsTakeNoTypingInBrowseModeNorInTheCyclicRows)
{
    Grid g;
    g.open("chk_Input_Dbase");
    for (int r = 0; r < 8; ++r)
        EXPECT_TRUE(g.cell(r, 0)->isReadOnly()) << r;
    g.open("chk_Edit_Dbase");
    EXPECT_FALSE(g.cell(kConstantRow, 0)->isReadOnly());
    g.click("cmd_Fatigue_Db_More");
    EXPECT_FALSE(g.cell(0, 0)->isReadOnly());
    for (int r = 1; r <= 6; ++r)
        EXPECT_TRUE(g.cell(r, 0)->isReadOnly()) << r;
    g.click("cmd_Fatigue_Db_More");
    EXPECT_FALSE(g.cell(kConstantRow, 0)->isReadOnly());
}

TEST(MaterialDbCells, JumpAndDescriptionBoxes)
{
    Grid g;
    auto jump = [&](const char *typed) {
        g.click("Label20", 3);
        auto *box = qobject_cast<QLineEdit *>(g.w.control("txt_Fatigue_Db"));
        EXPECT_TRUE(box->isVisible());
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
        g.settle();
    };
    g.open("chk_Input_Dbase");
    jump("2.5");
    EXPECT_EQ(g.st().batch, 2);
    jump("3.5"); // batch 4 of 2
    EXPECT_EQ(g.st().batch, 2);
    jump("100000");
    EXPECT_EQ(g.st().batch, 2);
    EXPECT_EQ(g.caption("txt_Fatigue_Db"), "2");

    g.open("chk_Edit_Dbase");
    jump("1");
    ASSERT_EQ(g.st().batch, 1);
    // Right after a refused cell the batch stays; the next jump goes.
    g.type(1, 0, "-3");
    g.key(1, 0, Qt::Key_Tab);
    ASSERT_EQ(g.st().setCheck, -1);
    jump("2");
    EXPECT_EQ(g.st().batch, 1);
    jump("2");
    EXPECT_EQ(g.st().batch, 2);
    // One past the last batch opens an empty one.
    jump("3");
    EXPECT_EQ(g.st().batch, 3);
    EXPECT_EQ(g.st().batchCount, 3);

    // The description box of the new batch: blanks name it, Edit mode
    // flags the change.
    auto *description = qobject_cast<QLineEdit *>(g.w.control("Txt1_Fatigue_DB"));
    ASSERT_TRUE(description->isVisible());
    g.st().changed = 0;
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, "   ");
    QTest::keyClick(description, Qt::Key_Down);
    g.settle();
    EXPECT_EQ(g.db().batchDescription[3], "Batch 3");
    EXPECT_EQ(g.caption("Label21"), "Description:  Batch 3");
    EXPECT_EQ(g.st().changed, 1);
    EXPECT_FALSE(description->isVisible());
}

// A database of five batches whose file ends inside batch 3.
std::string databaseEndingInsideBatchThree(const std::string &folder)
{
    model::ProgramState full;
    for (int b = 1; b <= 5; ++b) {
        full.materialDatabase.batchDescription[b] = "Batch number " + std::to_string(b);
        full.materialDatabase.setCount[b] = 1;
        full.materialDatabase.setName[b][1] = "Steel, rolled " + std::to_string(b);
        full.materialDatabase.kc[b][1] = 100;
        full.materialDatabase.segmentCount[b][1] = 1;
        full.materialDatabase.c[b][1][1] = 6.9e-12;
        full.materialDatabase.n[b][1][1] = 3;
    }
    full.materialDbState.batchCount = 5;
    full.dataPaths.currentFolder = folder;
    full.dataPaths.folder[model::DataKind::Material] = folder;
    full.materialDbState.fileKnown = 1;
    EXPECT_EQ(material::WriteMaterialDatabase(full), material::WriteOutcome::Written);
    const std::string path = material::materialDatabasePath(folder);
    std::stringstream whole;
    whole << std::ifstream(path, std::ios::binary).rdbuf();
    std::string text = whole.str();
    const std::size_t third = text.find("Steel, rolled 3");
    EXPECT_NE(third, std::string::npos);
    text.resize(third + 40);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return text;
}

// The pointer over form_main at each message of the database file.
class PointerWatchingDesktop : public platform::ScriptedHost {
public:
    QWidget *window = nullptr;
    std::vector<Qt::CursorShape> pointers;
    int messageBox(const std::string &text, platform::Buttons buttons, platform::Icon icon, const std::string &title,
                   platform::DefaultButton defaultButton) override
    {
        pointers.push_back(window->cursor().shape());
        return ScriptedHost::messageBox(text, buttons, icon, title, defaultButton);
    }
};

TEST(MaterialDbCells, DatabaseReadInPartIsNotTheFilesAndSaveAsksFirst)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    Grid g;
    PointerWatchingDesktop desktop;
    desktop.window = &g.w;
    platform::HostScope scope(desktop);
    const std::string folder = scratch.path().string();
    const std::string cut = databaseEndingInsideBatchThree(folder);
    g.s.dataPaths.currentFolder = folder;
    g.s.dataPaths.folder[model::DataKind::Material] = folder;
    g.ds.folderChanged(folder);
    g.open("chk_Read_Dbase");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "The Material Database is corrupted!");
    EXPECT_EQ(desktop.pointers.at(0), Qt::WaitCursor); // the file is open
    EXPECT_EQ(g.w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(g.st().batchCount, 2);
    EXPECT_EQ(g.st().fileKnown, 0);
    EXPECT_EQ(g.db().setName[2][1], "Steel, rolled 2");

    // Save into the same folder asks before it replaces the whole file.
    desktop.messages.clear();
    desktop.answers = {platform::AnswerCancel};
    g.open("chk_Save_Dbase");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].text, "Overwrite the existing Material Database?  ");
    std::stringstream kept;
    kept << std::ifstream(material::materialDatabasePath(folder), std::ios::binary).rdbuf();
    EXPECT_EQ(kept.str(), cut);

    // Saved with consent and read back whole: the next save asks nothing.
    desktop.answers = {platform::AnswerOK};
    g.open("chk_Save_Dbase");
    g.open("chk_Read_Dbase");
    EXPECT_EQ(g.st().fileKnown, 1);
    EXPECT_EQ(g.st().batchCount, 2);
    desktop.messages.clear();
    g.open("chk_Save_Dbase");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST(MaterialDbCells, NamesAndDescriptionsWithCommasAndPastedLineBreaksComeBack)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    std::filesystem::copy_file(std::filesystem::path(ZEMLO_DATA_DIR) / "zemlo.dat", scratch.path() / "zemlo.dat");
    Grid g;
    const std::string folder = scratch.path().string();
    g.s.dataPaths.currentFolder = folder;
    g.s.dataPaths.folder[model::DataKind::Material] = folder;
    g.ds.folderChanged(folder);
    g.open("chk_Read_Dbase");
    g.open("chk_Edit_Dbase");
    g.clickCell(0, 0);
    g.cell(0, 0)->setText("Steel, rolled\nplate"); // pasted
    g.clickCell(0, 1);
    EXPECT_EQ(g.db().setName[1][1], "Steel, rolled plate");
    g.click("Label21");
    auto *description = qobject_cast<QLineEdit *>(g.w.control("Txt1_Fatigue_DB"));
    description->setFocus();
    description->setText("Steels,\nin air"); // pasted
    QTest::keyClick(description, Qt::Key_Down);
    g.click("cmd_Fatigue_Db_Cancel");
    g.desktop.answers = {platform::AnswerOK, platform::AnswerOK};
    g.open("chk_Save_Dbase");
    g.db().setName[1][1] = "";
    g.db().batchDescription[1] = "";
    g.open("chk_Read_Dbase");
    EXPECT_EQ(g.db().setName[1][1], "Steel, rolled plate");
    EXPECT_EQ(g.db().batchDescription[1], "Steels, in air");
}

// The description label clicked while the batch number box holds the focus:
// the box's LostFocus (no jump) must not take the description box away.
TEST(MaterialDbCells, DescriptionBoxStaysOpenAfterTheBatchNumberBox)
{
    Grid g;
    g.open("chk_Edit_Dbase");
    QTest::mouseClick(g.w.control("Label20", 3), Qt::LeftButton);
    g.settle();
    auto *number = qobject_cast<QLineEdit *>(g.w.control("txt_Fatigue_Db"));
    ASSERT_TRUE(number->isVisible());
    number->setFocus();
    g.settle();
    QTest::mouseClick(g.w.control("Label21"), Qt::LeftButton);
    g.settle();
    auto *description = qobject_cast<QLineEdit *>(g.w.control("Txt1_Fatigue_DB"));
    EXPECT_FALSE(number->isVisible());
    EXPECT_TRUE(description->isVisible());
    EXPECT_EQ(g.focus(), description);
    EXPECT_EQ(g.st().batch, 1);

    // The same through the handlers alone, with no pointer events between.
    g.click("Label20", 3);
    g.click("Label21");
    g.settle();
    EXPECT_FALSE(number->isVisible());
    EXPECT_TRUE(description->isVisible());
    EXPECT_EQ(g.focus(), description);
}

} // namespace
} // namespace zemlo::ui::testing
