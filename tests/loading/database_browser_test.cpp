// The Loading Database frame: a batch shown in the problem's units and
// wording, the distribution parameters and remarks, stepping and the batch
// box, Close, and the previews' Show and Hide.
#include "loading/database_browser.h"

#include "platform/drawing/control_view.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zemlo::loading {
namespace {

// Exercises the loading browser on a small database of five batches, numbered from 1. Showing a
// record copies one batch into indexed labels, converting values and choosing captions from the
// quantity, the units and the geometry class. Stepping, the batch box and Close work on the shared
// loadingDbState, whose batch and previewShown fields must agree with what the view displays. The
// preview tests add level data and recording surfaces, toggle the previews, and check the drawing,
// the layout and the handling of a history file that cannot be found.
struct BrowserFixture {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    platform::RecordingControlView view;

    BrowserFixture()
    {
        state.loadingDbState.batchCount = 5;
        state.loadingDbState.batch = 1;
        // Index 0 is left unfilled because batches count from 1. The quantity must be spelled
        // exactly "Stress" for the records to be shown as stress.
        for (int b = 1; b <= 5; ++b) {
            state.loadingDatabase.quantity[b] = "Stress";
            state.loadingDatabase.batchName[b] = "batch " + std::to_string(b);
        }
    }
    // The default index of -1 addresses a control that is not part of a control array, such as
    // Label7.
    std::string text(const std::string &name, int index = -1) { return view.at(name, index).text; }
    void show(model::int16 n) { ShowLoadingRecord(state, view, n); }
};

TEST(LoadingRecord, ValuesInTheProblemUnits)
{
    {   // Strain without a history: factor 10^6 / E, after E below 2 became 210000.
        // With E replaced by 210000 the factor is 10^6 / 210000 = 4.7619, so a maximum of 210 is
        // shown as 1000.0. The replacement is written back to the material data, not just used for
        // display.
        BrowserFixture fx;
        fx.state.materialData.youngsModulus = 1;
        fx.state.loadingDatabase.quantity[2] = "Strain";
        fx.state.loadingDatabase.historyMax[2] = 210;
        fx.show(2);
        EXPECT_EQ(fx.state.materialData.youngsModulus, 210000.0f);
        EXPECT_EQ(fx.text("Label9", 1), "1000.0");
        // The two escaped bytes are the UTF-8 form of the micro sign, so the unit reads as
        // microstrain.
        EXPECT_EQ(fx.text("Label10", 0), "\xC2\xB5str");
        EXPECT_EQ(fx.text("Label8", 1), "Maximum Strain: ");
        EXPECT_EQ(fx.text("Label14", 0), "Strain Distribution");
    }
    {   // US units: 100 MPa shows 14.503 ksi.
        BrowserFixture fx;
        fx.state.units.stressFactor = 0.14503263f;
        fx.state.units.stressLabel = "ksi";
        fx.state.loadingDatabase.historyMax[1] = 100;
        fx.state.loadingDatabase.historyPointCount[1] = 500;
        fx.show(1);
        EXPECT_EQ(fx.text("Label9", 1), "14.503");
        EXPECT_EQ(fx.text("Label10", 3), "ksi");
        EXPECT_EQ(fx.text("Label7"), "Stress History");
    }
    {   // A standard specimen: load captions and the force factor.
        // The geometry class outranks the batch's quantity: this batch is still "Stress", yet its
        // captions speak of load. The force factor applies instead of the stress factor, so 30 *
        // 0.5 gives 15.0.
        BrowserFixture fx;
        fx.state.geometry.componentClass = model::GeometryClass::StandardSpecimen;
        fx.state.units.forceFactor = 0.5f;
        fx.state.loadingDatabase.spectrumMaxRange[1] = 30;
        fx.show(1);
        EXPECT_EQ(fx.text("Label8", 1), "Maximum Load: ");
        EXPECT_EQ(fx.text("Label12", 0), "Maximum Load Range: ");
        EXPECT_EQ(fx.text("Label14", 0), "Load Distribution");
        EXPECT_EQ(fx.text("Label13", 0), "15.0");
        EXPECT_EQ(fx.text("Label10", 0), "kN");
    }
    {   // The kind is compared exactly: "stress" is shown as strain.
        BrowserFixture fx;
        fx.state.loadingDatabase.quantity[1] = "stress";
        fx.show(1);
        EXPECT_EQ(fx.text("Label10", 0), "\xC2\xB5str");
        EXPECT_EQ(fx.text("Label7"), "stress History");
    }
}

TEST(LoadingRecord, DistributionAndRemarks)
{
    struct Case { float type, r, q, su, sy, kf; const char *rShown, *typeName, *remarks; };
    // How R is shown depends on the type. With a maximum range of 200, type -2 adds ln 200 = 5.298
    // to R, so -0.5 gives 4.798; type -1 multiplies, 0.8 * 200 = 160.0; type 0 shows R unchanged.
    // Type 5 has no name but follows the log-normal rule, 1 + 5.298 = 6.298. The strengths of
    // 1.001 and 1.0011, with yield and notch factor zero, still give DMSE(-).
    const Case cases[] = {
        {-2, -0.5f, 0.3f, 1.001f, 0, 0, "4.798", "(Log-norm)", "  DMSE(-)"},
        {-1, 0.8f, 2, 500, 350, 1.25f, "160.0", "(Weibull)", "DMSE(+): Su=500 MPa, Sy=350 MPa, Kt=1.25"},
        {0, 2, 2, 1.0011f, 0, 0, "2.0", "(Beta)", "  DMSE(-)"},
        {5, 1, 1, 0, 0, 0, "6.298", "", "  DMSE(-)"},
    };
    for (const Case &c : cases) {
        BrowserFixture fx;
        auto &db = fx.state.loadingDatabase;
        db.distType[3] = c.type;
        db.distParamR[3] = c.r;
        db.distParamQ[3] = c.q;
        db.spectrumMaxRange[3] = 200;
        // A nonzero level count gives the batch a spectrum, which the type name needs in order to
        // appear.
        db.levelCount[3] = 4;
        db.ultimateStrength[3] = c.su;
        db.yieldStrength[3] = c.sy;
        db.notchFactor[3] = c.kf;
        fx.show(3);
        EXPECT_EQ(fx.text("Label16", 0), c.rShown) << c.type;
        EXPECT_EQ(fx.text("Label14", 1), c.typeName) << c.type;
        EXPECT_EQ(fx.text("Label19"), c.remarks) << c.type;
        EXPECT_EQ(fx.text("Label13", 2), "4");
    }
    BrowserFixture fx; // neither history nor spectrum: no type; no range: no log-normal R
    fx.state.loadingDatabase.distType[1] = -2;
    fx.show(1);
    EXPECT_EQ(fx.text("Label14", 1), "");
    // The logarithm of a zero range has no finite value, so the label stays empty rather than
    // showing a number.
    EXPECT_EQ(fx.text("Label16", 0), "");
}

TEST(LoadingRecord, NextAndPreviousWrapAndHideThePreviews)
{
    BrowserFixture fx;
    // Starting on the last batch makes the first Next wrap from 5 to 1, and the following Previous
    // wrap back from 1 to 5. The last Previous is an ordinary step to 4.
    fx.state.loadingDbState.batch = 5;
    fx.state.loadingDbState.previewShown = 1;
    NextLoadingRecord(fx.state, fx.view);
    EXPECT_EQ(fx.state.loadingDbState.batch, 1);
    EXPECT_EQ(fx.text("txt_Load_Db"), "1");
    EXPECT_EQ(fx.text("Label6"), "batch 1");
    EXPECT_FALSE(fx.view.at("frm_HistSH").visible);
    EXPECT_EQ(fx.state.loadingDbState.previewShown, 0);
    EXPECT_EQ(fx.text("Cmd_Load_Db_Show"), "S&how");
    // Focus ends on the Cancel button after a step, not on the batch box.
    EXPECT_EQ(fx.view.focus, "Cmd_Load_Db_Cancel");
    PreviousLoadingRecord(fx.state, fx.view);
    EXPECT_EQ(fx.state.loadingDbState.batch, 5);
    PreviousLoadingRecord(fx.state, fx.view);
    EXPECT_EQ(fx.state.loadingDbState.batch, 4);
}

TEST(LoadingRecord, BatchBoxTakesTheNearestBatchOrBeeps)
{
    struct Case { const char *typed; int batch; bool beep; };
    // Halves go to the even neighbour, so 2.5 selects 2 and 3.5 selects 4. Leading blanks and
    // trailing text are ignored, which makes " 5 x" batch 5. Numbers outside 1 to 5 beep and keep
    // batch 3, and 40000 also exceeds what a 16-bit integer can hold.
    const Case cases[] = {{"0", 3, true},   {"-2", 3, true},  {"6", 3, true}, {"40000", 3, true},
                          {"abc", 3, true}, {"2.5", 2, false}, {"3.5", 4, false}, {" 5 x", 5, false}};
    for (const Case &c : cases) {
        BrowserFixture fx;
        fx.state.loadingDbState.batch = 3;
        fx.view.at("frm_HistSH").visible = true;
        fx.view.at("txt_Load_Db").text = c.typed;
        LeaveLoadingRecordBox(fx.state, fx.view);
        EXPECT_EQ(fx.state.loadingDbState.batch, c.batch) << c.typed;
        // The box is rewritten in either case, with the rounded batch on success and the old batch
        // on refusal, so it never disagrees with the state.
        EXPECT_EQ(fx.text("txt_Load_Db"), std::to_string(c.batch)) << c.typed;
        EXPECT_EQ(fx.desktop.beeps, c.beep ? 1 : 0) << c.typed;
        EXPECT_TRUE(fx.view.at("frm_HistSH").visible); // the box leaves the previews
    }
}

TEST(LoadingRecord, CloseReturnsToDataServices)
{
    BrowserFixture fx;
    fx.state.inputState.loadingReady = true;
    // The menu is disabled beforehand so that the check below proves Close enabled it, given that
    // loadingReady is set.
    fx.view.at("mnu_calculate").enabled = false;
    CloseLoadingDatabase(fx.state, fx.view);
    EXPECT_FALSE(fx.view.at("frm_Load_Dbase").visible);
    EXPECT_FALSE(fx.view.at("frm_DistrSH").visible);
    EXPECT_TRUE(fx.view.at("frm_data_serv").visible);
    EXPECT_TRUE(fx.view.at("mnu_calculate").enabled);
    // The default button moves to the frame now in front, so Enter no longer acts on the hidden
    // one.
    EXPECT_EQ(fx.view.defaultButton, "cmd_data_cancel");
}

TEST(LoadingRecord, ShowDrawsThePreviewsAndHideClearsThem)
{
    BrowserFixture fx;
    auto &db = fx.state.loadingDatabase;
    // Two levels of 10 and 90 cycles add up to the spectrum volume of 100, and the larger level
    // range equals the maximum range, so the batch is consistent in itself.
    db.levelCount[1] = 2;
    db.levelRange[1][1] = 100;
    db.levelRange[1][2] = 50;
    db.levelCycles[1][1] = 10;
    db.levelCycles[1][2] = 90;
    db.spectrumMaxRange[1] = 100;
    db.spectrumVolume[1] = 100;
    platform::RecordingSurface spectrum(150, 90), history(150, 90);
    // The struct holds plain pointers, so both surfaces have to outlive the toggles that draw on
    // them.
    PreviewSurfaces pics;
    pics.spectrum = &spectrum;
    pics.history = &history;
    ToggleLoadingPreviews(fx.state, fx.view, pics);
    EXPECT_EQ(fx.state.loadingDbState.previewShown, 1);
    EXPECT_EQ(fx.text("Cmd_Load_Db_Show"), "&Hide");
    EXPECT_TRUE(fx.view.at("Pic_SpectrSH").visible);
    EXPECT_FALSE(fx.view.at("Pic_HistSH").visible); // no history
    EXPECT_LE(fx.view.at("frm_HistSH").width, fx.view.scaleWidth / 3);
    // Counts the line operations drawn in one colour, with red and blue at 192 and no green; each
    // match adds 1. The two levels are expected to give six such lines.
    int outline = 0;
    for (const auto &op : spectrum.ops)
        outline += op.kind == platform::DrawOp::Kind::Line && op.colour == 192 + 65536 * 192;
    EXPECT_EQ(outline, 6);
    ToggleLoadingPreviews(fx.state, fx.view, pics);
    EXPECT_EQ(fx.state.loadingDbState.previewShown, 0);
    EXPECT_EQ(fx.text("Cmd_Load_Db_Show"), "S&how");
    EXPECT_FALSE(fx.view.at("frm_SpectrSH").visible);
}

// The previews stand side by side inside the Loading Database frame, below
// its batch row, none over another; they end above Previous and Next,
// which they would cover, and where those lie clear of them they keep the
// design's height.
TEST(LoadingRecord, PreviewsLeavePreviousAndNextInSight)
{
    struct Case {
        const char *screen;
        float width, height, frameLeft;
        bool shortened;
    };
    // Sizes are in twips, 15 to a pixel. The batch row ends at 400 + 900 = 1300 and the buttons
    // begin at 4540, leaving 3240. The design height is the screen height / 3.1: 10500 gives 3387
    // and 14250 gives 4597, both too tall, while 6000 gives 1935 and fits.
    const Case cases[] = {
        {"1024x768", 1024 * 15.0f, 700 * 15.0f, 240, true},
        {"1280x1024, frame on the right", 1280 * 15.0f, 950 * 15.0f, 10000, true},
        {"a tall frame", 1280 * 15.0f, 400 * 15.0f, 240, false},
    };
    for (const Case &c : cases) {
        BrowserFixture fx;
        fx.view.scaleWidth = c.width;
        fx.view.scaleHeight = c.height;
        fx.view.place("frm_Load_Dbase", c.frameLeft, 400, 7000, 4700);
        fx.view.place("Line1", 0, 900, 6000, 0);
        fx.view.place("Cmd_Load_Db_Prev", 240, 4140, 1035, 300);
        fx.view.place("Cmd_Load_Db_Next", 1275, 4140, 1035, 300);
        // One level is enough for a spectrum, and with no history points set no history file has
        // to be read.
        fx.state.loadingDatabase.levelCount[1] = 1;
        fx.state.loadingDatabase.levelRange[1][1] = 100;
        fx.state.loadingDatabase.levelCycles[1][1] = 10;
        fx.state.loadingDatabase.spectrumMaxRange[1] = 100;
        fx.state.loadingDatabase.spectrumVolume[1] = 10;
        platform::RecordingSurface spectrum(150, 90);
        PreviewSurfaces pics;
        pics.spectrum = &spectrum;
        ToggleLoadingPreviews(fx.state, fx.view, pics);
        // The checks below say nothing about previews that were not shown, so a failed toggle ends
        // the test here.
        ASSERT_EQ(fx.state.loadingDbState.previewShown, 1) << c.screen;
        const auto &last = fx.view.at("frm_DistrSH");
        // The buttons are placed relative to the frame, while the previews are measured on the
        // form, so the frame's top of 400 is added.
        const float buttonsTop = 400 + 4140;
        EXPECT_GE(fx.view.at("frm_HistSH").top, 400 + 900) << c.screen << ": the batch row is covered";
        EXPECT_LE(last.top + last.height, buttonsTop) << c.screen << ": Previous and Next are covered";
        if (c.shortened)
            EXPECT_LT(last.height, c.height / 3.1f) << c.screen;
        else
            EXPECT_NEAR(last.height, c.height / 3.1f, 1.0f) << c.screen;
        const char *frames[] = {"frm_HistSH", "frm_SpectrSH", "frm_DistrSH"};
        for (int i = 0; i < 3; ++i) {
            const auto &f = fx.view.at(frames[i]);
            EXPECT_GE(f.left, c.frameLeft) << c.screen << ": " << frames[i] << " sticks out left of the frame";
            EXPECT_LE(f.left + f.width, c.frameLeft + 7000) << c.screen << ": " << frames[i] << " sticks out right";
            // Three previews of more than 1500 still fit into the frame's 7000, whereas a third of
            // the narrower form, 5120 each, would not.
            EXPECT_GT(f.width, 1500) << c.screen << ": " << frames[i] << " too narrow to read";
            // The first frame has no left neighbour; the others must start at or beyond the right
            // edge of the one before.
            if (i > 0) {
                const auto &before = fx.view.at(frames[i - 1]);
                EXPECT_LE(before.left + before.width, f.left) << c.screen << ": " << frames[i] << " over "
                                                               << frames[i - 1];
            }
        }
    }
}

TEST(LoadingRecord, MissingHistoryFileOnShowChangesNothingAndIsTriedAgain)
{
    BrowserFixture fx;
    // A nonzero point count makes Show need the history file, which the folder set below cannot
    // supply.
    fx.state.loadingDatabase.historyPointCount[1] = 100;
    fx.state.dataPaths.currentFolder = (std::filesystem::temp_directory_path() / "zemlo-no-such-folder").string();
    platform::RecordingSurface history(150, 90);
    PreviewSurfaces pics;
    pics.history = &history;
    // The second pass shows that a failure is not remembered: the file is looked for again and one
    // more message appears, making two in total.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        ToggleLoadingPreviews(fx.state, fx.view, pics);
        EXPECT_EQ(fx.state.loadingDbState.previewShown, 0);
        EXPECT_EQ(fx.desktop.messages.size(), static_cast<std::size_t>(attempt));
        // The view is new and the caption was never set, so the check is only that it did not turn
        // to Hide.
        EXPECT_NE(fx.text("Cmd_Load_Db_Show"), "&Hide");
    }
}

} // namespace
} // namespace zemlo::loading
