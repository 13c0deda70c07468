// The display pop-up of the pane pictures: which pictures offer a menu,
// its captions, visibility and tick by the problem, and what a choice
// does by its source; the stale crack-loading picture; the two-value bound
// of the loading panel.
#include "loading/display_menu.h"
#include "loading/loading_panel.h"

#include "platform/drawing/control_view.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

namespace zemlo::loading {
namespace {

using model::AnalysisTarget;
using model::GeometryClass;
using model::LoadingKind;

// A plain struct and not a test fixture class, so a loop can build a new one for each case. The
// actions draw nothing and add a short tag to calls, which shows what was drawn and in which
// order. They capture this and the address of view, so an instance must not be copied or moved.
struct MenuFixture {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    platform::RecordingControlView view;
    std::vector<std::string> calls;
    DisplayMenuActions actions;

    MenuFixture()
    {
        // The starting geometry; the table test below overwrites it for its welded cases.
        state.geometry.componentClass = GeometryClass::Plate;
        actions.view = &view;
        actions.refreshMiscellanea = [this] { calls.push_back("misc"); };
        actions.drawDaDnDiagram = [this] { calls.push_back("dadn"); };
        actions.drawCyclicCurve = [this] { calls.push_back("cyc"); };
        actions.drawLoadingSpectrum = [this] { calls.push_back("spectrum"); };
        actions.drawLoadingDistribution = [this] { calls.push_back("distribution"); };
        actions.drawCrackLoading = [this] { calls.push_back("clo"); };
        // Starts with the loading frames and the cyclic frame hidden, so a frame found visible was
        // shown by the test or by the code under test. frm_dN is not listed and keeps the view's
        // own default.
        for (const char *f : {"frm_Hist", "frm_Spectr", "frm_Distr", "frm_CLO", "frm_Cyc"})
            view.at(f).visible = false;
    }
};

// "caption" for a shown item, "-" for a hidden one; the ticked item marked
// with * (the tick follows the picture, also on a hidden item).
std::string shown(const DisplayMenuItems &items)
{
    std::string out;
    // The items are joined in index order. With only item 1 shown and ticked the result has the
    // form "- | caption* | - | -".
    for (std::size_t i = 0; i < 4; ++i) {
        out += items.visible[i] ? items.caption[i] : "-";
        if (items.checked[i])
            out += "*";
        if (i < 3)
            out += " | ";
    }
    return out;
}

// Each row sets up one problem, opens the menu on one picture and compares the return value, the
// four items and the recorded source.
TEST(DisplayMenu, ItemsByPictureAndProblem)
{
    struct Case {
        const char *what;
        DisplayPicture picture;
        int klass, target, loadingKind;
        bool residual, ready, descending, kTable;
        const char *items; // empty: no menu
    };
    const int P = GeometryClass::Plate, WJ = GeometryClass::WeldedJoint;
    const int CG = AnalysisTarget::CrackGrowth, CC = AnalysisTarget::CriticalCrack, KA = AnalysisTarget::KaDiagram;
    const int H = LoadingKind::History, S = LoadingKind::Spectrum, C = LoadingKind::Constant;
    // Residual stress brings in item 3, and a descending spectrum brings in item 0 and names item
    // 1 the spectrum. The K-table changes the caption of item 2 to the SIF distribution. The K-a
    // and critical-crack rows have a menu only with residual stress. There a hidden item can carry
    // the tick, as in "-*", because the picture shown is the distribution.
    const Case cases[] = {
        {"welded history", DisplayPicture::History, WJ, CG, H, false, true, false, false, ""},
        {"plate history with residual", DisplayPicture::History, P, CG, H, true, true, false, false,
         "- | Display Loading* | Display Crack Loading | Display &Residual Stress"},
        {"rising spectrum", DisplayPicture::Spectrum, P, CG, S, false, true, false, false,
         "- | Display Loading* | Display Crack Loading | -"},
        {"descending spectrum", DisplayPicture::Spectrum, P, CG, S, false, true, true, false,
         "Display Loading &Distribution | Display Loading &Spectrum* | Display Crack Loading | -"},
        {"K-table", DisplayPicture::CrackLoading, P, CG, S, false, false, false, true,
         "- | Display &Loading | Display SIF Distribution* | -"},
        {"K-a spectrum", DisplayPicture::Spectrum, P, KA, S, false, true, true, false, ""},
        {"K-a crack loading", DisplayPicture::CrackLoading, P, KA, S, false, true, true, false, ""},
        {"critical crack distribution", DisplayPicture::Distribution, P, CC, S, false, true, true, false, ""},
        {"critical crack distribution with residual", DisplayPicture::Distribution, P, CC, S, true, true, true,
         false, "-* | - | Display Crack Loading | Display &Residual Stress"},
        {"K-a spectrum with residual", DisplayPicture::Spectrum, P, KA, S, true, true, true, false,
         "- | -* | Display Crack Loading | Display &Residual Stress"},
        {"welded constant spectrum", DisplayPicture::Spectrum, WJ, CG, C, false, true, false, false, ""},
        {"welded distribution", DisplayPicture::Distribution, WJ, CG, S, false, true, true, false,
         "Display Loading &Distribution* | Display Loading &Spectrum | - | -"},
        {"cyclic", DisplayPicture::Cyclic, P, CG, S, true, true, true, false,
         "Display &da/dN_data | Display &Cyc_data* | - | -"},
    };
    for (const Case &c : cases) {
        // Built anew for each row, so flags and the source from one row cannot affect the next.
        MenuFixture fx;
        auto &o = fx.state.analysisOptions;
        fx.state.geometry.componentClass = static_cast<model::int16>(c.klass);
        o.target = static_cast<model::int16>(c.target);
        o.loadingKind = static_cast<model::int16>(c.loadingKind);
        o.residualStress = c.residual ? model::EffectOption::Account : model::EffectOption::Neglect;
        fx.state.inputState.loadingReady = c.ready;
        fx.state.inputState.spectrumDescending = c.descending;
        fx.state.crackLoading.sifMethod = c.kTable ? model::SifMethod::KTable : model::SifMethod::WeightFunction;
        // Neither expected result is FinalCrack, so the check at the end of the loop proves that
        // opening the menu wrote the source, also where no menu appears.
        fx.state.displayMenu.source = model::DisplayMenuSource::FinalCrack;
        DisplayMenuItems items;
        const bool menu = OpenDisplayMenu(fx.state, c.picture, items);
        // An empty text in the table stands for no menu; the items are compared only when there is
        // one.
        EXPECT_EQ(menu, *c.items != '\0') << c.what;
        if (menu) {
            EXPECT_EQ(shown(items), c.items) << c.what;
        }
        // The source is set before the no-menu tests.
        EXPECT_EQ(fx.state.displayMenu.source, c.picture == DisplayPicture::Cyclic
                                                   ? model::DisplayMenuSource::Material
                                                   : model::DisplayMenuSource::Loading)
            << c.what;
    }
}

// On the material pane the two items act as one toggle: what happens depends on which frame is
// visible, not on the item chosen.
TEST(DisplayMenu, FatigueDataPictureSwitchesToTheCyclicPaneWithEitherItem)
{
    for (int item : {0, 1}) {
        MenuFixture fx;
        DisplayMenuItems items;
        EXPECT_FALSE(OpenDisplayMenu(fx.state, DisplayPicture::DaDn, items)); // JX switch off
        // With the switch off, as just checked, the picture offers no menu. Opening it again is
        // also what sets the source the click below acts on.
        fx.state.analysisOptions.jxModel = 1;
        ASSERT_TRUE(OpenDisplayMenu(fx.state, DisplayPicture::DaDn, items));
        EXPECT_EQ(shown(items), "Display da/dN_data* | Display Cyc_data | - | -");
        // With the loading not ready the material pane switches all the same.
        fx.state.inputState.loadingReady = false;
        fx.view.at("frm_CLO").visible = false;
        ClickDisplayMenuItem(fx.state, item, fx.actions);
        // Exactly one drawing, the cyclic curve. The loading is not ready, which for a loading
        // picture could lead to the crack loading, so its absence here shows that the source is
        // considered first.
        EXPECT_EQ(fx.calls, std::vector<std::string>{"cyc"});
        EXPECT_TRUE(fx.view.at("frm_Cyc").visible);
        EXPECT_FALSE(fx.view.at("frm_dN").visible);
        EXPECT_FALSE(fx.view.at("frm_CLO").visible);
        // The same item again, yet it leads back to the fatigue data.
        ClickDisplayMenuItem(fx.state, item, fx.actions);
        EXPECT_TRUE(fx.view.at("frm_dN").visible);
        EXPECT_FALSE(fx.view.at("frm_Cyc").visible);
    }
}

// Sets the source directly instead of opening a menu, then checks which drawing a choice calls for
// and which frame it leaves visible.
TEST(DisplayMenu, LoadingChoicesByKindAndReadiness)
{
    struct Case {
        int kind;
        bool ready;
        int item;
        std::vector<std::string> calls;
        const char *shownFrame;
    };
    // A history only shows its frame, with no drawing call. A spectrum that is not ready falls
    // back to the crack loading, whereas a constant loading shows the spectrum frame even when not
    // ready.
    const Case cases[] = {
        {LoadingKind::History, true, 1, {}, "frm_Hist"},
        {LoadingKind::Spectrum, true, 0, {"distribution"}, "frm_Distr"},
        {LoadingKind::Spectrum, true, 1, {"spectrum"}, "frm_Spectr"},
        {LoadingKind::Constant, false, 1, {"spectrum"}, "frm_Spectr"},
        {LoadingKind::Spectrum, false, 1, {"clo"}, "frm_CLO"}, // not ready: the crack loading
    };
    for (const Case &c : cases) {
        MenuFixture fx;
        fx.state.analysisOptions.loadingKind = static_cast<model::int16>(c.kind);
        fx.state.inputState.loadingReady = c.ready;
        fx.state.displayMenu.source = model::DisplayMenuSource::Loading;
        // Starts with another frame showing, so a choice must also hide the old one and not just
        // show its own.
        fx.view.at("frm_CLO").visible = true;
        ClickDisplayMenuItem(fx.state, c.item, fx.actions);
        EXPECT_EQ(fx.calls, c.calls) << c.shownFrame;
        // Checks all four loading frames, so exactly one of them may be visible after the choice.
        for (const char *f : {"frm_Hist", "frm_Spectr", "frm_Distr", "frm_CLO"})
            EXPECT_EQ(fx.view.at(f).visible, std::string(f) == c.shownFrame) << f << " for " << c.shownFrame;
    }
}

TEST(DisplayMenu, ResidualStressAndTheStalePicture)
{
    MenuFixture fx;
    fx.state.displayMenu.source = model::DisplayMenuSource::Loading;
    fx.view.at("frm_Spectr").visible = true;
    // Item 3 is the residual stress: it sets the display mode and exchanges the spectrum frame for
    // the crack-loading frame.
    ClickDisplayMenuItem(fx.state, 3, fx.actions);
    EXPECT_EQ(fx.state.tableEditor.display, model::CrackLoadingDisplay::Residual);
    EXPECT_TRUE(fx.view.at("frm_CLO").visible);
    EXPECT_FALSE(fx.view.at("frm_Spectr").visible);
    DisplayMenuItems items;
    fx.state.analysisOptions.residualStress = model::EffectOption::Account;
    // The display mode set by the click is still in the state, and the reopened menu puts its tick
    // on item 3.
    ASSERT_TRUE(OpenDisplayMenu(fx.state, DisplayPicture::CrackLoading, items));
    EXPECT_TRUE(items.checked[3]);

    // Drops whatever the residual choice recorded, so the check after the next click sees only
    // that click.
    fx.calls.clear();
    ClickCrackLoadingPicture(fx.state, fx.actions.drawCrackLoading);
    EXPECT_TRUE(fx.calls.empty()); // not stale: nothing happens
    EXPECT_EQ(fx.state.tableEditor.display, model::CrackLoadingDisplay::Residual);
    fx.state.inputState.crackLoadingStale = true;
    // A click on a stale picture draws it once, sets the display back to Linear and clears the
    // flag. A further click then finds a picture that is not stale, the case just shown to do
    // nothing.
    ClickCrackLoadingPicture(fx.state, fx.actions.drawCrackLoading);
    EXPECT_EQ(fx.calls, std::vector<std::string>{"clo"});
    EXPECT_EQ(fx.state.tableEditor.display, model::CrackLoadingDisplay::Linear);
    EXPECT_FALSE(fx.state.inputState.crackLoadingStale);
}

TEST(DisplayMenu, FinalLifeAndTheBusyRun)
{
    MenuFixture fx;
    fx.state.displayMenu.source = model::DisplayMenuSource::FinalCrack;
    // With this source the item's index becomes the end criterion: item 1 stores 1 and refreshes
    // the miscellaneous data.
    ClickDisplayMenuItem(fx.state, 1, fx.actions);
    EXPECT_EQ(fx.state.runSettings.endCriterion, 1);
    EXPECT_EQ(fx.calls, std::vector<std::string>{"misc"});
    // A paused run counts as a run in progress. Choosing item 0 would set the criterion to 0, but
    // it stays 1 and the refusal beeps.
    fx.state.runState.paused = true;
    ClickDisplayMenuItem(fx.state, 0, fx.actions);
    EXPECT_EQ(fx.state.runSettings.endCriterion, 1);
    EXPECT_EQ(fx.desktop.beeps, 1);
    // Switching panes stays allowed.
    fx.state.displayMenu.source = model::DisplayMenuSource::Loading;
    fx.state.inputState.loadingReady = true;
    fx.state.analysisOptions.loadingKind = LoadingKind::Spectrum;
    // The run is still paused, so the refusal above depends on the source and not on the pause
    // alone.
    ClickDisplayMenuItem(fx.state, 0, fx.actions);
    EXPECT_TRUE(fx.view.at("frm_Distr").visible);
}

TEST(DisplayMenu, DistributionTagOpensTheRandomVariableWhileIdle)
{
    model::ProgramState state;
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    std::vector<std::pair<std::string, int>> opened;
    auto open = [&](const std::string &category, int index) { opened.emplace_back(category, index); };
    // The state's idle value is untouched here and the click goes through; once it is 0, the next
    // click only beeps.
    ClickLoadingDistributionTag(state, 2, open);
    state.uiState.idle = 0;
    ClickLoadingDistributionTag(state, 1, open);
    // An ASSERT, because the next line reads the first entry. The one entry is the first click's:
    // its index 2 is passed on unchanged under the category "Loading Data".
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(std::string("Loading Data"), 2));
    EXPECT_EQ(desktop.beeps, 1);
}

TEST(LoadingPanel, TwoValueModeBoundsTheSecondValueAfterTheDrawing)
{
    model::ProgramState state;
    platform::RecordingControlView view;
    platform::RecordingSurface history(400, 280), spectrum(400, 280);
    // Scale factors of 1 leave the layout unscaled.
    state.layoutScale = {1.0f, 1.0f, 1.0f};
    state.analysisOptions.loadingKind = LoadingKind::Constant;
    state.analysisOptions.stressEntryMode = 2;
    state.analysisOptions.stressEntryVariant = 1;
    state.loadingData.constantRange = 80;
    // In size this exceeds the first value of 80. After the panel is shown it is +80 and not -80,
    // so the bound applies to the magnitude and the sign is not kept.
    state.loadingData.secondLevelRange = -120;
    showLoadingPanel(state, view, history, spectrum);
    EXPECT_FLOAT_EQ(state.loadingData.secondLevelRange, 80);
    // A constant loading is shown in the spectrum frame, with the distribution frame hidden.
    EXPECT_TRUE(view.at("frm_Spectr").visible);
    EXPECT_FALSE(view.at("frm_Distr").visible);
}

} // namespace
} // namespace zemlo::loading
