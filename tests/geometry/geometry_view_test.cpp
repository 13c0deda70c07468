// The geometry view's controller: its opening, the t/Ri list, OK against the
// frame's OK, Cancel, and the dispatch of OK and Cancel by the panel shown,
// on a main-window model and a recording second window.
#include "geometry/geometry_view.h"
#include "platform/numbers/numtext.h"
#include "problem/problem_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace zemlo::geometry {
namespace {

using model::CylinderCrackCase;
using model::EffectOption;
using model::GeometryClass;

// The second window as a map of control states; the modal wait returns at once.
struct RecordingWindow : SecondWindow {
    std::map<std::string, bool> shownControls, enabledControls;
    std::map<std::string, std::string> captions;
    std::map<std::string, int> backColours;
    std::map<std::string, std::pair<float, float>> places;
    std::string defaultButton;
    float placement[4] = {};
    bool normal = false, windowShown = false;
    int modalOpenings = 0, sketches = 0;
    int list = -1;
    int entries = 4; // Comb_geom's entries (a through crack's list holds one)
    std::vector<int> quietSelections;
    std::map<int, std::string> boxes;

    void setBackColour(int colour) override { backColours["form_show"] = colour; }
    void setVisible(const std::string &c, bool v) override { shownControls[c] = v; }
    bool visible(const std::string &c) override { return shownControls.count(c) && shownControls[c]; }
    void setEnabled(const std::string &c, bool e) override { enabledControls[c] = e; }
    bool enabled(const std::string &c) override { return !enabledControls.count(c) || enabledControls[c]; }
    void setCaption(const std::string &c, const std::string &t) override { captions[c] = t; }
    void setControlBackColour(const std::string &c, int colour) override { backColours[c] = colour; }
    void setDefaultButton(const std::string &c) override { defaultButton = c; }
    void placeControl(const std::string &c, float l, float t) override { places[c] = {l, t}; }
    void placeWindow(float l, float t, float w, float h) override
    {
        placement[0] = l, placement[1] = t, placement[2] = w, placement[3] = h;
    }
    void setNormalState() override { normal = true; }
    bool shown() override { return windowShown; }
    void hide() override { windowShown = false; }
    void showModal() override { windowShown = true, ++modalOpenings; }
    void mainPlacement(float &l, float &t, float &w, float &h) override { l = 1000, t = 500, w = 12000, h = 9000; }
    void drawSketch(model::ProgramState &) override { ++sketches; }
    int listIndex() override { return list; }
    int listCount() override { return entries; }
    void selectListQuietly(int index) override { list = index, quietSelections.push_back(index); }
    void setBoxText(int box, const std::string &text) override { boxes[box] = text; }
};

struct View : problem::testing::Problem {
    GeometryFrame frame{s, w, d, seams};
    RecordingWindow window;
    GeometryView view{s, w, frame, window, seams};
    std::string coorCaption;

    View()
    {
        frame.activate();
        frame.geometrySeams.setShowCaption = [this](const std::string &c, const std::string &text) {
            if (c == "chk_Coor(1)")
                coorCaption = text;
        };
    }
    void choose(std::initializer_list<const char *> buttons)
    {
        frame.clickMenu();
        for (const char *b : buttons)
            frame.click(b);
    }
    // The user picks an entry of Comb_geom.
    void pick(int index)
    {
        window.list = index;
        view.listClick();
    }
};

// What a commit leaves behind, as "name=value" lines: the state the
// computation and the windows read, the main window's controls, the
// messages and the seam calls.
std::map<std::string, std::string> snapshot(View &v)
{
    std::map<std::string, std::string> out;
    const auto &s = v.s;
    auto put = [&](const std::string &k, auto value) {
        std::ostringstream o;
        o << value;
        out[k] = o.str();
    };
    put("geometry.class", s.geometry.componentClass);
    put("geometry.crackCase", s.geometry.crackCase);
    put("geometry.cylinderCase", s.geometry.cylinderCase);
    put("geometry.tOverRi", s.geometry.tOverRi);
    put("geometry.tOverRiIndex", s.geometry.tOverRiIndex);
    put("geometry.width", s.geometry.width);
    put("geometry.loadScale", s.geometry.loadScale);
    put("geometry.ellipticalCrack", s.geometry.ellipticalCrack);
    put("sifMethod", s.crackLoading.sifMethod);
    put("crackLoading.count", s.crackLoading.count);
    put("embedded.width", s.dimensions.width[GeometryClass::EmbeddedCrack]);
    put("cylinder.width", s.dimensions.width[GeometryClass::Cylinder]);
    put("names.cylinderCrack2", s.geometryNames.cylinderCrack[2]);
    put("relativeXCaption", s.tableEditor.relativeXCaption);
    put("chk_Coor(1)", v.coorCaption);
    put("crack.sizeWord", s.crack.sizeWord);
    put("initialCrack", s.nominal.initialCrack);
    put("redefineProblem", s.geometryEdit.redefineProblem);
    std::string messages;
    for (const auto &m : v.desktop.messages)
        messages += m.text + "|" + std::to_string(static_cast<int>(m.buttons)) + "|" +
                    std::to_string(static_cast<int>(m.icon)) + ";";
    put("messages", messages);
    std::string calls;
    for (const auto &c : v.calls)
        calls += c + ";";
    put("calls", calls);
    put("secondWindow.shown", v.window.windowShown);
    return out;
}

std::set<std::string> differences(const std::map<std::string, std::string> &a,
                                  const std::map<std::string, std::string> &b)
{
    std::set<std::string> out;
    for (const auto &[k, value] : a) {
        auto it = b.find(k);
        if (it == b.end() || it->second != value)
            out.insert(k);
    }
    for (const auto &[k, value] : b)
        if (!a.count(k))
            out.insert(k);
    return out;
}

} // namespace

TEST(GeometryView, OpeningReadsTheFrameChoiceAndLaysOutTheWindow)
{
    View v;
    v.s.colours.geometry = 0xC0FFFF;
    v.choose({"chk_der1(1)", "chk_der(3)", "chk_weld(1)"}); // a gusset, edge crack
    v.s.uiState.showMode = 0;
    v.s.geometryEdit.dimensionChanged = 1;
    v.frame.show();
    const auto &d = v.s.displayGeometry;
    EXPECT_EQ(d.componentClass, GeometryClass::WeldedJoint);
    EXPECT_EQ(d.weldType, model::WeldType::Gusset);
    EXPECT_EQ(d.crackCase, model::CrackCase::Edge);
    EXPECT_EQ(v.s.geometry.componentClass, GeometryClass::Plate); // nothing committed
    EXPECT_EQ(v.s.uiState.showMode, model::ShowMode::GeometryView);
    EXPECT_EQ(v.s.uiState.drawTarget, model::DrawTarget::GeometryView);
    EXPECT_EQ(v.s.geometryEdit.dimensionChanged, 0);
    RecordingWindow &r = v.window;
    EXPECT_EQ(r.backColours["form_show"], 0x808000);
    EXPECT_EQ(r.backColours["pic_geom"], 0xC0FFFF);
    EXPECT_EQ(r.captions["mnu_prt1"], "&Print");
    for (const char *hidden : {"frm_diag", "frm_diag1", "frm_diag2", "frm_rand", "Label1", "List1", "Res_probT(0)",
                               "Res_probT(2)", "Res_prob(1)", "cmd_draw", "mnu_prt_res", "mnu_an_show", "mnu_an_list",
                               "sepbar1"})
        EXPECT_FALSE(r.shownControls.at(hidden)) << hidden;
    for (const char *shown : {"frm_geom", "pic_geom", "cmd_ok", "cmd_cancel", "mnu_prt_form"})
        EXPECT_TRUE(r.shownControls.at(shown)) << shown;
    EXPECT_TRUE(r.enabledControls.at("cmd_cancel"));
    EXPECT_TRUE(r.enabledControls.at("mnu_prt_form"));
    EXPECT_EQ(r.defaultButton, "cmd_cancel");
    // 0.1 and 0.8 of the main window (1000, 500, 12000, 9000).
    EXPECT_FLOAT_EQ(r.placement[0], 2200);
    EXPECT_FLOAT_EQ(r.placement[1], 1400);
    EXPECT_FLOAT_EQ(r.placement[2], 9600);
    EXPECT_FLOAT_EQ(r.placement[3], 7200);
    EXPECT_FLOAT_EQ(r.places["cmd_ok"].first, 0.34f * 9600);
    EXPECT_FLOAT_EQ(r.places["cmd_ok"].second, 0.82f * 7200);
    EXPECT_FLOAT_EQ(r.places["cmd_cancel"].first, 0.56f * 9600);
    EXPECT_TRUE(r.normal);
    EXPECT_EQ(r.sketches, 1);
    EXPECT_EQ(r.modalOpenings, 1);
    // Opened again while shown: not modal a second time.
    v.view.show();
    EXPECT_EQ(r.modalOpenings, 1);
}

TEST(GeometryView, OpeningDerivesNothingButTheCodes)
{
    View v;
    v.s.crackLoading.sifMethod = model::SifMethod::WeightFunction;
    v.s.geometry.ellipticalCrack = 1;
    v.s.geometry.loadScale = 1;
    v.choose({"chk_szc(1)", "chk_corn(3)", "chk_corn(1)"}); // edge crack, front constrained, K-table
    v.frame.show();
    EXPECT_EQ(v.s.displayGeometry.crackCase, model::CrackCase::Edge);
    EXPECT_EQ(v.s.displayGeometry.cornerPlane, 2);
    EXPECT_EQ(v.s.displayGeometry.edgeSupport, 1);
    EXPECT_EQ(v.s.crackLoading.sifMethod, model::SifMethod::WeightFunction);
    EXPECT_EQ(v.s.geometry.ellipticalCrack, 1);
    // The cylinder's upper-case name of case 2 by its side.
    View c;
    c.choose({"chk_der1(2)", "chk_der2(1)"});
    c.frame.show();
    EXPECT_EQ(c.s.geometryNames.cylinderCrackUpper[2], "AXIAL");
}

TEST(GeometryView, ShowActsOnlyWhileIdle)
{
    View v;
    v.s.uiState.idle = 0;
    v.frame.show();
    v.frame.doubleClickPane();
    EXPECT_EQ(v.window.modalOpenings, 0);
    EXPECT_EQ(v.desktop.beeps, 2);
    v.s.uiState.idle = 1;
    v.frame.doubleClickPane();
    EXPECT_EQ(v.window.modalOpenings, 1);
}

TEST(GeometryView, TheListSetsTOverRiAndShowsRi)
{
    struct Case {
        int cylinderCase, index;
        float tOverRi;
    };
    const Case cases[] = {{1, 0, 0.1f}, {1, 1, 0.25f}, {1, 2, 0.5f}, {1, 3, 1.0f}, {3, 0, 0.1f},
                          {3, 1, 0.2f}, {3, 2, 0.4f},  {3, 3, 0.6f}, {3, -1, 0.6f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cylinderCase << "/" << c.index);
        View v;
        v.choose({"chk_der1(2)", c.cylinderCase == 1 ? "chk_der3(0)" : "chk_der3(2)"});
        v.frame.show();
        v.pick(c.index);
        EXPECT_EQ(v.s.geometry.tOverRi, c.tOverRi);
        // Ri = t / (t/Ri) with t = 10 mm, in the display unit.
        EXPECT_EQ(v.window.boxes[0], platform::formatNumber(10.0 / c.tOverRi * v.s.units.lengthFactor,
                                                            v.s.units.lengthFormat));
        EXPECT_EQ(v.s.dimensions.width[GeometryClass::Cylinder], 100.0); // only at OK
    }
    // The through cracks: nothing.
    View v;
    v.choose({"chk_der1(2)", "chk_der3(1)"});
    v.frame.show();
    const float before = v.s.geometry.tOverRi;
    v.pick(1);
    EXPECT_EQ(v.s.geometry.tOverRi, before);
    EXPECT_TRUE(v.window.boxes.empty());
}

// The view's OK against the frame's OK on the same choices: each row lists
// what differs, and nothing else may.
TEST(GeometryView, OkDiffersFromTheFrameOkOnlyWhereItShould)
{
    struct Case {
        const char *name;
        std::vector<const char *> buttons;
        std::function<void(View &)> prepare;
        int list; // Comb_geom's index at OK
        std::set<std::string> expected;
    };
    // Differences of every case: the view refreshes the crack boxes, draws
    // the crack-loading pane, closes the second window, and runs neither
    // the Next-button update nor enables the calculations menu.
    const std::set<std::string> always = {"calls",
                                          "Crack_aT(0).caption",
                                          "Crack_aT(1).caption",
                                          "secondWindow.shown",
                                          "cmd_analysis_next.caption",
                                          "cmd_analysis_next.toolTip",
                                          "cmd_data_next.caption",
                                          "cmd_data_next.toolTip",
                                          "mnu_calculations.enabled"};
    auto with = [&](std::set<std::string> extra) {
        extra.insert(always.begin(), always.end());
        return extra;
    };
    const Case cases[] = {
        {"semi-elliptical plate", {"chk_szc(0)"}, nullptr, -1, with({"chk_Coor(1)", "relativeXCaption"})},
        {"plate edge crack, K-table", {"chk_szc(1)", "chk_corn(1)"}, nullptr, -1,
         with({"chk_Coor(1)", "relativeXCaption", "sifMethod", "mnu_crack_load.caption"})},
        {"in-plane corner crack", {"chk_szc(4)", "chk_corn(1)"}, nullptr, -1, with({"chk_Coor(1)", "relativeXCaption"})},
        {"through crack", {"chk_szc(2)"}, nullptr, -1, with({"chk_Coor(1)", "relativeXCaption"})},
        {"external cylinder, axial through crack, keeps t/Ri",
         {"chk_der1(2)", "chk_der2(1)", "chk_der3(1)"},
         [](View &v) { v.s.geometry.tOverRi = 0.25f; },
         -1,
         with({"chk_Coor(1)", "relativeXCaption", "geometry.tOverRi", "cylinder.width", "geometry.width",
               "names.cylinderCrack2"})},
        {"embedded crack keeps its width",
         {"chk_der1(4)"},
         nullptr,
         -1,
         with({"chk_Coor(1)", "relativeXCaption", "embedded.width", "geometry.width"})},
        {"welded joint with residual stress pending",
         {"chk_der1(1)"},
         [](View &v) {
             v.s.analysisOptions.residualStress = EffectOption::Account;
             v.s.pendingOptions.residualStress = EffectOption::Account;
             v.desktop.answers = {platform::AnswerOK};
         },
         -1,
         with({"relativeXCaption", "messages", "redefineProblem", "frm_analysis.visible"})},
        {"target above 3 without the material pane: only the frame shows the crack-loading pane",
         {"chk_szc(0)"},
         [](View &v) { v.s.analysisOptions.target = 4; },
         -1,
         with({"chk_Coor(1)", "relativeXCaption", "frm_CLO.visible"})},
    };
    // One commit on a fresh program (each with its own scripted desktop):
    // the snapshot without the controls, and the controls.
    struct Outcome {
        std::map<std::string, std::string> state;
        std::map<std::string, mainwindow::ControlState> controls;
    };
    auto run = [](const Case &c, bool byView) {
        View v;
        v.window.list = c.list;
        v.frame.clickMenu();
        for (const char *b : c.buttons)
            v.frame.click(b);
        if (c.prepare)
            c.prepare(v);
        if (byView) {
            v.frame.show();
            v.calls.clear();
            v.view.okClick();
        } else {
            v.frame.commit();
        }
        return Outcome{snapshot(v), v.w.controls()};
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Outcome byFrame = run(c, false), byView = run(c, true);
        std::set<std::string> names;
        for (const Outcome *o : {&byFrame, &byView})
            for (const auto &entry : o->controls)
                names.insert(entry.first);
        auto controlSnap = [&](const Outcome &o) {
            std::map<std::string, std::string> out = o.state;
            const mainwindow::ControlState none;
            for (const std::string &name : names) {
                auto it = o.controls.find(name);
                const mainwindow::ControlState &k = it == o.controls.end() ? none : it->second;
                out[name + ".enabled"] = std::to_string(k.enabled);
                out[name + ".visible"] = std::to_string(k.visible);
                out[name + ".checked"] = std::to_string(k.checked);
                out[name + ".caption"] = k.caption;
                out[name + ".pointer"] = std::to_string(static_cast<int>(k.pointer));
                out[name + ".toolTip"] = k.toolTip;
            }
            return out;
        };
        const auto frameSnap = controlSnap(byFrame), viewSnap = controlSnap(byView);
        std::set<std::string> found = differences(frameSnap, viewSnap);
        // What the view merely opened.
        found.erase("mnu_main(3).enabled");
        found.erase("frm_geometry.visible");
        // Define Problem reopened by the frame shows the committed options
        // on its buttons: one difference, counted as frm_analysis.visible.
        if (c.expected.count("frm_analysis.visible"))
            std::erase_if(found, [](const std::string &k) {
                return k.rfind("chk_", 0) == 0 || k.rfind("Chk_", 0) == 0 || k.rfind("frm_anal_", 0) == 0;
            });
        for (const std::string &k : c.expected)
            if (!found.count(k) && always.count(k) == 0)
                ADD_FAILURE() << "no difference in " << k;
        for (const std::string &k : found)
            if (!c.expected.count(k))
                ADD_FAILURE() << "unexpected difference in " << k << ": frame " << frameSnap.at(k) << ", view "
                              << viewSnap.at(k);
    }
}

TEST(GeometryView, OkCommitsWhatTheViewOpenedWith)
{
    View v;
    v.choose({"chk_der1(1)", "chk_der(1)"}); // cover plate
    v.frame.show();
    // A click in the frame after the view opened is not read by OK.
    v.frame.click("chk_der(3)");
    v.view.okClick();
    EXPECT_EQ(v.s.geometry.componentClass, GeometryClass::WeldedJoint);
    EXPECT_EQ(v.s.geometry.weldType, model::WeldType::CoverPlate);
    EXPECT_FALSE(v.window.windowShown);
    EXPECT_FALSE(v.w.visible("frm_geometry"));
    EXPECT_TRUE(v.w.enabled("mnu_target"));
    EXPECT_TRUE(v.w.enabled("mnu_main(3)"));
    EXPECT_FALSE(v.w.enabled("mnu_form"));
    EXPECT_FALSE(v.w.enabled("mnu_prnsum"));
    EXPECT_FALSE(v.w.enabled("mnu_crack_load"));
    EXPECT_EQ(v.w.caption("Crack_aT(0)"), mainwindow::initialBoxText(v.s));
    EXPECT_EQ(v.w.caption("Crack_aT(1)"), mainwindow::finalBoxText(v.s));
}

TEST(GeometryView, OkTakesTOverRiFromTheListForTheSemiEllipticalCases)
{
    View v;
    v.choose({"chk_der1(2)", "chk_der3(2)"}); // circumferential semi-elliptical
    v.frame.show();
    v.pick(2);
    v.view.okClick();
    EXPECT_EQ(v.s.geometry.tOverRi, 0.4f);
    EXPECT_EQ(v.s.geometry.tOverRiIndex, 2);
    EXPECT_DOUBLE_EQ(v.s.dimensions.width[GeometryClass::Cylinder], 10.0 / 0.4f);
    EXPECT_DOUBLE_EQ(v.s.geometry.width, 10.0 / 0.4f);
    EXPECT_EQ(v.s.geometry.cylinderCase, CylinderCrackCase::CircumferentialSemiElliptical);
}

TEST(GeometryView, TheWarningsCancelKeepsTheViewOpenWithNothingCommitted)
{
    View v;
    v.choose({"chk_der1(3)"}); // standard specimen
    v.s.pendingOptions.residualStress = EffectOption::Account; // Define Problem changed since
    v.frame.show();
    v.desktop.answers = {platform::AnswerCancel};
    v.view.okClick();
    ASSERT_EQ(v.desktop.messages.size(), 1u);
    const auto &m = v.desktop.messages[0];
    EXPECT_EQ(m.text, "Problem Definition will be changed...");
    EXPECT_EQ(m.title, "  Crack Geometry");
    EXPECT_EQ(m.icon, platform::Icon::Warning);
    EXPECT_EQ(m.buttons, platform::Buttons::OKCancel);
    EXPECT_EQ(m.defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(v.desktop.beeps, 1);
    EXPECT_TRUE(v.window.windowShown);
    EXPECT_EQ(v.s.geometry.componentClass, GeometryClass::Plate);
    EXPECT_TRUE(v.calls.empty() || v.calls.back().find("drawGeometry") == std::string::npos);
    // OK then commits, and does not reopen Define Problem.
    v.desktop.answers = {platform::AnswerOK};
    v.view.okClick();
    EXPECT_EQ(v.s.geometry.componentClass, GeometryClass::StandardSpecimen);
    EXPECT_EQ(v.s.geometry.loadScale, 1000);
    EXPECT_FALSE(v.w.visible("frm_analysis"));
}

TEST(GeometryView, CancelKeepsTheCommittedGeometryAndPutsBackTOverRi)
{
    // The class chosen in the frame is shown; Cancel keeps the committed one
    // and t/Ri as it was when the view opened.
    View v;
    v.s.geometry.tOverRi = 0.1f;
    v.s.geometry.tOverRiIndex = 0;
    v.window.list = 0;
    v.choose({"chk_der1(2)", "chk_der3(0)"});
    v.frame.show();
    EXPECT_EQ(v.s.displayGeometry.componentClass, GeometryClass::Cylinder);
    v.pick(1);
    EXPECT_EQ(v.s.geometry.tOverRi, 0.25f); // at once
    v.w.show("frm_geometry");
    v.view.cancelClick();
    EXPECT_FALSE(v.window.windowShown);
    EXPECT_EQ(v.s.geometry.componentClass, GeometryClass::Plate);
    EXPECT_EQ(v.s.geometry.tOverRi, 0.1f);
    EXPECT_EQ(v.s.geometry.tOverRiIndex, 0);
    EXPECT_EQ(v.window.list, 0);
    EXPECT_EQ(v.window.quietSelections.back(), 0);
    // The geometry frame comes back as it was: without Run.
    EXPECT_FALSE(v.w.enabled("mnu_main(3)"));
    EXPECT_EQ(v.w.defaultButton(), "Cmd_Load_Db_Cancel");
    EXPECT_EQ(v.w.focus(), "cmd_geom_cancel");
    // The frame's OK then takes the index the list shows again.
    v.frame.commit();
    EXPECT_EQ(v.s.geometry.tOverRiIndex, 0);
}

TEST(GeometryView, TheWarningsCancelAlsoPutsBackTOverRi)
{
    View v;
    v.s.geometry.tOverRi = 0.5f;
    v.s.geometry.tOverRiIndex = 2;
    v.window.list = 2;
    v.choose({"chk_der1(1)"});
    v.s.pendingOptions.residualStress = EffectOption::Account;
    v.frame.show();
    v.window.list = 1; // a choice in the list (a welded joint runs no t/Ri click)
    v.desktop.answers = {platform::AnswerCancel};
    v.view.okClick();
    EXPECT_EQ(v.s.geometry.tOverRiIndex, 2);
    EXPECT_EQ(v.s.geometry.tOverRi, 0.5f);
    EXPECT_EQ(v.window.list, 2);
}

TEST(GeometryView, OkAndCancelDispatchByThePanelShown)
{
    View v;
    v.frame.show();
    int panelOk = 0, panelCancel = 0;
    v.view.distribution.ok = [&] { ++panelOk; };
    v.view.distribution.cancel = [&] { ++panelCancel; };
    // The random-variable panel of a component-geometry variable over the view.
    v.window.shownControls["frm_rand"] = true;
    v.view.randData = GeometryView::kComponentGeometry;
    v.s.geometry.tOverRi = 0.25f; // as if chosen in the view before the panel
    v.view.okClick();
    EXPECT_EQ(panelOk, 1);
    EXPECT_EQ(v.s.geometry.componentClass, GeometryClass::Plate);
    const int sketches = v.window.sketches;
    v.view.cancelClick();
    EXPECT_EQ(panelCancel, 1);
    EXPECT_TRUE(v.window.windowShown); // the view replaces the panel
    EXPECT_FALSE(v.window.shownControls["frm_rand"]);
    EXPECT_EQ(v.window.sketches, sketches + 1);
    EXPECT_EQ(v.window.modalOpenings, 1);
    // A return from the panel is no new opening: Cancel still puts back the
    // t/Ri of the first opening.
    v.view.cancelClick();
    EXPECT_EQ(v.s.geometry.tOverRi, 0.1f);

    // The panel of another category: Cancel closes the second window.
    View m;
    m.view.distribution.cancel = [&] { ++panelCancel; };
    m.window.windowShown = true;
    m.window.shownControls["frm_rand"] = true;
    m.view.randData = "Material Data";
    m.view.cancelClick();
    EXPECT_FALSE(m.window.windowShown);
    EXPECT_EQ(panelCancel, 2);
    EXPECT_TRUE(m.w.enabled("mnu_main(3)"));
}

// The close box, Alt+F4 or Back of the second window: each view and panel
// ends as its own Cancel ends it (Run enabled again unless the geometry frame
// is up, t/Ri put back), the view
// as its OK once a stored dimension has disabled Cancel.
TEST(GeometryView, TheWindowsCloseEndsTheViewAsItsCancelDoes)
{
    View v;
    v.s.geometry.tOverRi = 0.1f;
    v.window.list = 0;
    v.choose({"chk_der1(2)", "chk_der3(0)"});
    v.w.disable("mnu_main(3)");
    v.frame.show();
    v.pick(1);
    EXPECT_TRUE(v.view.leave());
    EXPECT_FALSE(v.window.windowShown);
    EXPECT_EQ(v.s.geometry.tOverRi, 0.1f);
    EXPECT_EQ(v.s.geometry.componentClass, GeometryClass::Plate);
    EXPECT_EQ(v.w.enabled("mnu_main(3)"), !v.w.visible("frm_geometry"))
        << "Run is offered over the geometry frame, or not back without it";
    // Without the frame (a double click on the geometry pane) Run comes back.
    v.w.hide("frm_geometry");
    v.w.disable("mnu_main(3)");
    v.view.show();
    EXPECT_TRUE(v.view.leave());
    EXPECT_TRUE(v.w.enabled("mnu_main(3)"));

    // Cancel disabled: the only way on is OK, which commits the choice.
    View d;
    d.choose({"chk_der1(3)"});
    d.frame.show();
    d.window.enabledControls["cmd_cancel"] = false;
    EXPECT_TRUE(d.view.leave());
    EXPECT_FALSE(d.window.windowShown);
    EXPECT_EQ(d.s.geometry.componentClass, GeometryClass::StandardSpecimen);

    // OK refused by its warning's Cancel: the window stays.
    View r;
    r.choose({"chk_der1(3)"});
    r.s.pendingOptions.residualStress = EffectOption::Account;
    r.frame.show();
    r.window.enabledControls["cmd_cancel"] = false;
    r.desktop.answers = {platform::AnswerCancel};
    EXPECT_FALSE(r.view.leave());
    EXPECT_TRUE(r.window.windowShown);
}

TEST(GeometryView, TheWindowsCloseEndsThePanelAsTheUserAnswers)
{
    struct Case {
        int answer; // what the panel's question gave: 1 OK, 0 Cancel, -1 stay
        bool left;
    };
    for (const Case c : {Case{1, true}, Case{0, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.answer);
        View m;
        int ok = 0, cancel = 0;
        m.view.distribution.ok = [&] {
            ++ok;
            m.window.windowShown = false;
        };
        m.view.distribution.cancel = [&] { ++cancel; };
        m.view.distribution.leaving = [&] { return c.answer; };
        m.w.disable("mnu_main(3)");
        m.window.windowShown = true;
        m.window.shownControls["frm_rand"] = true;
        m.view.randData = "Material Data";
        EXPECT_EQ(m.view.leave(), c.left);
        EXPECT_EQ(ok, c.answer == 1 ? 1 : 0);
        EXPECT_EQ(cancel, c.answer == 0 ? 1 : 0);
        EXPECT_EQ(m.window.windowShown, !c.left);
        if (c.answer == 0) {
            EXPECT_TRUE(m.w.enabled("mnu_main(3)")) << "Run stays disabled";
        }
    }

    // The Kt panel ends back in the view, which then ends as its Cancel.
    View k;
    k.frame.show();
    int cancel = 0;
    k.view.distribution.cancel = [&] { ++cancel; };
    k.view.distribution.leaving = [] { return 0; };
    k.window.shownControls["frm_rand"] = true;
    k.view.randData = GeometryView::kComponentGeometry;
    k.w.disable("mnu_main(3)");
    EXPECT_TRUE(k.view.leave());
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(k.window.windowShown);
    EXPECT_TRUE(k.w.enabled("mnu_main(3)"));
}

} // namespace zemlo::geometry
