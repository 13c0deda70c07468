// Stored values and the entry boxes that show them, on the real window,
// offscreen: passing through a box with the real focus and keys never
// changes what is stored, in SI or US units, after an entry of n, and after
// a job saved in US units is opened again; a transition that cannot be
// formed is told but does not hold the focus in C. Messages are real
// message boxes, closed by a timer.
#include "real_message_boxes.h"
#include "ui_fixture.h"

#include "material/gui/material_panes.h"
#include "platform/gui/controls.h"
#include "ui/form_main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace zemlo::ui::testing {
namespace {

using platform::gui::arrayName;
namespace fs = std::filesystem;

// US factor of C for an exponent n, by hand: da/dN in in/cycle for dK in
// ksi.in^0.5 from m/cycle for MPa.m^0.5 (1 MPa.m^0.5 = 0.9101 ksi.in^0.5).
double usFactor(double n) { return 1000.0 / 25.4 * std::pow(0.9101, -n); }

struct EntryWindow : ActiveMainWindow {
    QLineEdit *box(const char *name, int index = -1) { return qobject_cast<QLineEdit *>(w.control(name, index)); }
    void units(int i) { w.action(arrayName("mnu_units", i))->trigger(); }
    void showFatiguePane()
    {
        w.windowModel.setVisible("frm_dN", true);
        w.windowModel.setVisible("frm_Cyc", false);
        material::gui::drawMaterialPane(w, s);
    }
    // A click into a box, as the user gives it the focus.
    void enter(const char *name, int index = -1)
    {
        QTest::mouseClick(box(name, index), Qt::LeftButton, {}, QPoint(4, box(name, index)->height() / 2));
        QApplication::processEvents();
    }
    // The box's text replaced by typing.
    void type(const char *name, const char *text)
    {
        enter(name);
        box(name)->selectAll();
        QTest::keyClicks(box(name), text);
    }
    void key(const char *name, Qt::Key k, int index = -1)
    {
        QTest::keyClick(box(name, index), k);
        settle();
    }
    bool focused(const char *name) { return box(name)->hasFocus(); }
    void law(int i)
    {
        QWidget *label = w.control("dN", 6);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, label->height() / 2));
        w.findChild<QAction *>(arrayName("pop_res1", i))->trigger();
        w.findChild<QMenu *>("pop_res")->hide();
        settle();
    }
    void settle() { settleActive(w); }
    void segmentLabel(int i)
    {
        QWidget *c = w.control("dN_CGlaw", i);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(3, c->height() / 2));
        settle();
    }
};

// Default material, US units: n of segment 1 changed through its box, then
// up to C and down again. For every law the C box reads as before: the
// number it shows stands for C at the new n, and passing through the box
// keeps that C.
TEST(EntryValues, CKeepsItsValueWhenPassedAfterAnEntryOfN)
{
    const char *laws[] = {"Paris", "Forman", "Walker", "2-Param", "Custom"};
    for (int l = 0; l < 5; ++l) {
        SCOPED_TRACE(laws[l]);
        EntryWindow x;
        x.showFatiguePane();
        x.units(1);
        x.law(l);
        ASSERT_EQ(x.s.daDnSegments.shown, 1);
        RealMessageBoxes boxes(x.w);
        const double c = x.s.daDnSegments.c[1];
        const float n = x.s.daDnSegments.n[1];
        const QString shown = x.box("dNCt")->text();
        x.type("dNnt", "3.5");
        x.key("dNnt", Qt::Key_Up);
        ASSERT_TRUE(x.focused("dNCt"));
        ASSERT_FLOAT_EQ(x.s.daDnSegments.n[1], 3.5f);
        const double rescaled = x.s.daDnSegments.c[1];
        EXPECT_NEAR(rescaled, c * usFactor(n) / usFactor(3.5), 1e-6 * c);
        x.key("dNCt", Qt::Key_Down);
        EXPECT_TRUE(x.focused("dNnt"));
        EXPECT_EQ(x.s.daDnSegments.c[1], rescaled);
        EXPECT_EQ(x.s.nominal.c, rescaled);
        EXPECT_EQ(x.box("dNCt")->text(), shown);
        EXPECT_TRUE(boxes.shown.empty());
        if (l == 0) {
            // 6.9E-12 m/cycle at n = 3 reads 3.604E-10 in/cycle, which at
            // n = 3.5 stands for 6.9E-12 x 0.9101^0.5 = 6.5825E-12 m/cycle.
            ASSERT_EQ(c, 6.9e-12);
            EXPECT_EQ(shown.toStdString(), "3.604E-10");
            EXPECT_NEAR(rescaled, 6.5825e-12, 0.0001e-12);
        }
    }
}

// A job of the plate sample saved in US units and opened again: the C box
// shows C in US units, and passing through the material, loading and crack
// boxes stores exactly what the job holds.
TEST(EntryValues, AJobSavedInUsUnitsOpensWithItsValuesKeptByEveryBox)
{
    EntryWindow x;
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.enter());
    fs::copy_file(fs::path(ZEMLO_DATA_DIR) / "plate_surface_crack.prs", scratch.path() / "plate.prs");
    x.p.desktop.openAnswers = {scratch.file("plate.prs")};
    x.w.action(arrayName("mnu_start", 0))->trigger();
    ASSERT_TRUE(x.p.desktop.messages.empty());
    x.units(1);
    x.p.desktop.saveAnswers = {scratch.file("us.prs")};
    x.w.action(arrayName("mnu_start", 1))->trigger();
    x.units(0);
    x.p.desktop.openAnswers = {scratch.file("us.prs")};
    x.w.action(arrayName("mnu_start", 0))->trigger();
    ASSERT_TRUE(x.p.desktop.messages.empty());
    ASSERT_EQ(x.s.units.system, model::UnitSystem::US);
    ASSERT_TRUE(x.w.control("dNCt")->isVisibleTo(&x.w));

    // The plate's C, 6.9E-12 at n = 3, in US units: 6.9E-12 x 39.370 x 1.32668.
    ASSERT_NEAR(x.s.nominal.c, 6.9e-12, 1e-20);
    ASSERT_FLOAT_EQ(x.s.nominal.n, 3.0f);
    EXPECT_NEAR(6.9e-12 * usFactor(3.0), 3.6039e-10, 1e-13);
    EXPECT_EQ(x.box("dNCt")->text(), "3.604E-10");

    if (const char *wanted = std::getenv("ZEMLO_SCREENSHOT_DIR"); wanted && *wanted) {
        EXPECT_TRUE(x.w.grab().toImage().save(QDir(wanted).filePath("main_us_job_reopened.png")));
    }

    const model::ProgramState before = x.s;
    RealMessageBoxes boxes(x.w);
    struct Box {
        const char *name;
        int index;
    };
    const Box passed[] = {{"dNCt", -1},  {"dNnt", -1},   {"dNrt", -1},     {"dNktht", -1},   {"dNKct", -1},
                          {"dnEt", -1},  {"SSmaxt", 0},  {"SSmaxt", 1},    {"Crack_aT", 0},  {"Crack_aT", 1},
                          {"Crack_acT", -1}};
    int entered = 0;
    for (const Box &b : passed) {
        QLineEdit *e = x.box(b.name, b.index);
        if (!e || !e->isVisibleTo(&x.w) || !e->isEnabled())
            continue;
        ++entered;
        x.enter(b.name, b.index);
        EXPECT_TRUE(e->hasFocus()) << b.name;
        x.key(b.name, Qt::Key_Tab, b.index);
        EXPECT_FALSE(e->hasFocus()) << b.name;
    }
    EXPECT_GE(entered, 8);
    x.enter("dNCt");
    x.key("dNCt", Qt::Key_Tab);

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(x.s.nominal.c, before.nominal.c);
    EXPECT_EQ(x.s.daDnSegments.c[1], before.daDnSegments.c[1]);
    EXPECT_EQ(x.s.nominal.n, before.nominal.n);
    EXPECT_EQ(x.s.nominal.kth, before.nominal.kth);
    EXPECT_EQ(x.s.daDnSegments.ktr[1], before.daDnSegments.ktr[1]);
    EXPECT_EQ(x.s.nominal.kc, before.nominal.kc);
    EXPECT_EQ(x.s.materialData.youngsModulus, before.materialData.youngsModulus);
    EXPECT_EQ(x.s.materialData.stressRatio, before.materialData.stressRatio);
    EXPECT_EQ(x.s.loadingData.stressRange, before.loadingData.stressRange);
    EXPECT_EQ(x.s.loadingData.meanOrMinStress, before.loadingData.meanOrMinStress);
    EXPECT_EQ(x.s.nominal.initialCrack, before.nominal.initialCrack);
    EXPECT_EQ(x.s.crack.finalDepth, before.crack.finalDepth);
    EXPECT_EQ(x.s.nominal.aspectRatio, before.nominal.aspectRatio);
    // The plate's own numbers: Kth 6, ai 2 mm.
    EXPECT_EQ(x.s.nominal.kth, 6.0f);
    EXPECT_EQ(x.s.nominal.initialCrack, 2.0);
}

// Custom law, four segments, segment 4 a copy of segment 3 (the same n): a
// new C cannot form the transition. The refusal is told once, and the focus
// goes on to n, where a new slope forms the transition.
TEST(EntryValues, ATransitionThatCannotBeFormedDoesNotHoldTheFocusInC)
{
    EntryWindow x;
    x.showFatiguePane();
    x.law(4);
    x.segmentLabel(1); // count 3 -> 4
    for (int i = 0; i < 3; ++i)
        x.segmentLabel(0);
    auto &g = x.s.daDnSegments;
    ASSERT_EQ(g.count, 4);
    ASSERT_EQ(g.shown, 4);
    ASSERT_EQ(g.n[4], g.n[3]);
    RealMessageBoxes boxes(x.w);

    x.type("dNCt", "9E-12");
    x.key("dNCt", Qt::Key_Down);
    x.settle();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Sorry, Data Incorrect!");
    EXPECT_EQ(boxes.shown[0].title, "Crack Growth Constant");
    EXPECT_EQ(g.c[4], 9e-12); // the typed C is kept
    EXPECT_TRUE(x.focused("dNnt"));

    // A new slope forms the transition: no further message.
    x.type("dNnt", "2.5");
    x.key("dNnt", Qt::Key_Up);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_FLOAT_EQ(g.n[4], 2.5f);
    // The transition where C3 K^n3 = C4 K^n4.
    EXPECT_NEAR(g.ktr[4], std::pow(g.c[3] / g.c[4], 1.0 / (2.5 - g.n[3])), 1e-3 * g.ktr[4]);
    EXPECT_TRUE(x.focused("dNCt"));
}

} // namespace
} // namespace zemlo::ui::testing
