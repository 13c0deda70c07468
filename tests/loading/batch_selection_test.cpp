// Select of the Loading Database frame: which batches fit the loading kind,
// the strain question, the history's checks, the stresses and descriptions
// it derives, the quantity and units, the closing of the browser and the
// redraw; and that a refused Select or a preview changes nothing.
#include "loading/batch_selection.h"

#include "loading/database_browser.h"
#include "loading/databasefile.h"
#include "material/material_edit.h"
#include "materialdb/filetest_support.h"
#include "platform/drawing/control_view.h"
#include "platform/files/host.h"
#include "platform/drawing/surface.h"
#include "units/units.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zemlo::loading {
namespace {

using model::LoadingKind;
using zemlo::testing::ScratchFolder;
using zemlo::testing::writeBytes;

// The micro sign is the two UTF-8 bytes C2 B5. The second escape ends there because the s that
// follows is not a hexadecimal digit.
const std::string kMicroStr = "\xC2\xB5str";

// A program state in which Select can succeed as soon as a test gives the current batch a spectrum
// or a history. Databases, windows and messages are recorded in members, so each test can read
// back what Select did.
struct SelectFixture {
    platform::ScriptedHost desktop;
    // Declared after desktop because it is built from it: members are constructed in this order
    // and destroyed in reverse, so the scope ends while the host still exists.
    platform::HostScope scope{desktop};
    model::ProgramState state;
    platform::RecordingControlView view;
    ScratchFolder folder;
    BatchSelectionSeams seams;
    // The drawing and closing callbacks append here, which lets a test compare their order as well
    // as their number. They capture this, so a copy of the fixture would still write into the
    // original.
    std::vector<std::string> calls;

    SelectFixture()
    {
        // Three batches exist and the first is current. Batch numbers start at 1 and are used
        // directly as indices into the database arrays.
        state.loadingDbState.batchCount = 3;
        state.loadingDbState.batch = 1;
        state.dataPaths.folder[model::DataKind::Loading] = folder.folder();
        // A round modulus keeps the strain factors exact: 10^6 / E = 5 and E / 10^6 = 0.2.
        state.materialData.youngsModulus = 200000;
        state.analysisOptions.loadingKind = LoadingKind::Spectrum;
        state.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
        // Idle, with no run paused, is the condition for Select to act; the test of a run going
        // sets this to 0.
        state.uiState.idle = 1;
        state.uiState.beepOnError = 1;
        for (int b = 1; b <= 3; ++b) {
            state.loadingDatabase.quantity[b] = "Stress";
            state.loadingDatabase.batchName[b] = "batch " + std::to_string(b);
        }
        // The working sequence of an earlier selection.
        state.loadSequence.points = {0, 5, -5, 0};
        // Both sequences start out filled, so that clearing or replacing either one shows in
        // expectUntouched. The count of 2 leaves out the zero at each end.
        state.loadSequence.historyPoints = state.loadSequence.points;
        state.loadSequence.pointCount = 2;
        seams.updateNextButtons = [this](model::ProgramState &) { calls.push_back("next buttons"); };
        seams.drawStressHistory = [this](model::ProgramState &, model::int16 b) {
            calls.push_back("history " + std::to_string(b));
        };
        seams.drawLoadingSpectrum = [this](model::ProgramState &, model::int16 b) {
            calls.push_back("spectrum " + std::to_string(b));
        };
        seams.dataServicesCancel = [this](model::ProgramState &) { calls.push_back("cancel"); };
    }

    // A spectrum of levels (range, cycles) in batch b.
    void spectrum(int b, std::vector<std::pair<float, float>> levels, model::int32 volume = 1000)
    {
        auto &db = state.loadingDatabase;
        // The database holds the level count as a float, hence the cast.
        db.levelCount[b] = static_cast<float>(levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Levels are stored from index 1, so the first pair of the list is level 1 and index 0
            // is left alone.
            db.levelRange[b][i + 1] = levels[i].first;
            db.levelCycles[b][i + 1] = levels[i].second;
        }
        // The largest range is taken from the first level and not searched for, so callers list
        // the levels with the largest first. An empty list gives 0.
        db.spectrumMaxRange[b] = levels.empty() ? 0.0f : levels.front().first;
        db.spectrumVolume[b] = volume;
    }
    // A history of batch b: its header in the database and its file.
    void history(int b, const std::vector<float> &points, float max, float min)
    {
        auto &db = state.loadingDatabase;
        // The header takes its count from the points, but its extremes from the arguments. A test
        // can therefore set a header that disagrees with the file, and otherwise has to pass the
        // true maximum and minimum.
        db.historyPointCount[b] = static_cast<model::int32>(points.size());
        db.historyMax[b] = max;
        db.historyMin[b] = min;
        std::ostringstream file;
        // A title line, a line that begins with the number of points, then the points separated by
        // blanks. Lines end in CR LF.
        file << "History " << b << "\r\n " << points.size() << "  10 \r\n";
        for (float p : points)
            file << ' ' << p;
        file << "\r\n";
        // The batch number is the file's extension, so batch 1 is read from zemhs.1 in the folder
        // that the data paths name for loading.
        writeBytes(folder.file("zemhs." + std::to_string(b)), file.str());
    }
    bool select() { return SelectLoadingBatch(state, view, seams); }
};

// The loading a refused Select must leave as it was.
void expectUntouched(const model::ProgramState &before, const model::ProgramState &after)
{
    // Compares the parts of the state that describe the current loading, not the whole state,
    // since a refusal may still move the focus or show a message. The copy in before has to be
    // taken after the test has set up its batch and before Select is called.
    EXPECT_EQ(after.loadSequence.points, before.loadSequence.points);
    EXPECT_EQ(after.loadSequence.historyPoints, before.loadSequence.historyPoints);
    EXPECT_EQ(after.loadSequence.pointCount, before.loadSequence.pointCount);
    EXPECT_EQ(after.loadingData.batch, before.loadingData.batch);
    EXPECT_EQ(after.loadingData.source, before.loadingData.source);
    EXPECT_EQ(after.loadingData.name, before.loadingData.name);
    EXPECT_EQ(after.loadingData.maxStress, before.loadingData.maxStress);
    EXPECT_EQ(after.loadingData.minStress, before.loadingData.minStress);
    EXPECT_EQ(after.loadingData.description, before.loadingData.description);
    EXPECT_EQ(after.loadQuantity.name, before.loadQuantity.name);
    EXPECT_EQ(after.inputState.loadingReady, before.inputState.loadingReady);
}

TEST(LoadingSelect, BatchMustFitTheLoadingKind)
{
    // The flags levels and history say what the batch contains. A kind that needs the one is
    // refused when only the other is there; with both, a spectrum is taken.
    struct Case { const char *what; model::int16 kind; bool levels, history, accepted; };
    const Case cases[] = {
        {"Constant, history only", LoadingKind::Constant, false, true, false},
        {"Constant, spectrum", LoadingKind::Constant, true, false, true},
        {"History, spectrum only", LoadingKind::History, true, false, false},
        {"History, history", LoadingKind::History, false, true, true},
        {"Spectrum, both", LoadingKind::Spectrum, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case starts the lists of messages and the beep count from
        // nothing, so the exact counts below hold for this case alone.
        SelectFixture fx;
        fx.state.analysisOptions.loadingKind = c.kind;
        if (c.levels)
            fx.spectrum(1, {{120, 10}, {60, 90}});
        if (c.history)
            fx.history(1, {0, 100, -50, 80}, 100, -50);
        const model::ProgramState before = fx.state;
        EXPECT_EQ(fx.select(), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(fx.desktop.messages.empty());
            EXPECT_EQ(fx.state.loadingData.batch, 1);
            if (c.levels) {
                // The constant range is that of the first level, 120, not of the second, 60.
                EXPECT_EQ(fx.state.loadingData.constantRange, 120.0f);
            }
            continue;
        }
        // ASSERT and not EXPECT, because the next line reads the first message and must not run on
        // an empty list.
        ASSERT_EQ(fx.desktop.messages.size(), 1u);
        const platform::ShownMessage &m = fx.desktop.messages[0];
        EXPECT_EQ(m.text, "Sorry, Data Incomplete!\rSelect Other Data or Change the Problem Definition...");
        EXPECT_EQ(m.title, "  Current Data Batch");
        EXPECT_EQ(m.icon, platform::Icon::Error);
        // One beep goes with the one message, as beepOnError is set in the fixture.
        EXPECT_EQ(fx.desktop.beeps, 1);
        EXPECT_EQ(fx.view.focus, "Cmd_Load_Db_Next");
        expectUntouched(before, fx.state);
    }
}

TEST(LoadingSelect, HistoryIsCheckedBeforeItReplacesTheWorkingSequence)
{
    // Each case changes only the first point of a history whose header says 200 and -100. Accepted
    // are 0 and the two extremes; 198 is near the maximum but not equal to it within the tolerance
    // and is refused.
    struct Case { const char *what; float first; bool accepted; };
    const Case cases[] = {
        {"first point 0", 0.0f, true},
        {"first point the maximum", 200.0f, true},
        {"first point the minimum", -100.0f, true},
        {"first point 1 % off both extremes", 198.0f, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SelectFixture fx;
        fx.state.analysisOptions.loadingKind = LoadingKind::History;
        fx.history(1, {c.first, -100, 200, 10}, 200, -100);
        const model::ProgramState before = fx.state;
        EXPECT_EQ(fx.select(), c.accepted);
        if (!c.accepted) {
            ASSERT_EQ(fx.desktop.messages.size(), 1u);
            // The message quotes the offending point and both extremes, then the full path of the
            // file, so the user can find what to correct. \r separates its lines.
            EXPECT_EQ(fx.desktop.messages[0].text,
                      " Sorry, Wrong History Data!\rIts first point, 198, is neither 0 nor the batch's maximum, 200, "
                      "or minimum, -100.\r" +
                          loading::stressHistoryPath(fx.state.dataPaths.folder[model::DataKind::Loading], 1));
            EXPECT_EQ(fx.desktop.messages[0].title, "  Current Data Batch");
            EXPECT_EQ(fx.view.focus, "Cmd_Load_Db_Next");
            expectUntouched(before, fx.state);
            continue;
        }
        // A zero is put before and after the points of the file. The case that starts at 0
        // therefore begins with two zeros: none is merged.
        const std::vector<float> expected{0, c.first, -100, 200, 10, 0};
        EXPECT_EQ(fx.state.loadSequence.points, expected);
        EXPECT_EQ(fx.state.loadSequence.historyPoints, expected);
        // The cycle means run parallel to the sequence with its two added zeros, 4 + 2 = 6
        // entries, while pointCount stays at the 4 points of the file.
        EXPECT_EQ(fx.state.loadSequence.cycleMeans.size(), 6u);
        EXPECT_EQ(fx.state.loadSequence.pointCount, 4);
        // The file is read under the hourglass, after pending events.
        EXPECT_GE(fx.desktop.eventPumps, 1);
        // front() and back() are undefined on an empty vector, so the test stops here if no
        // pointer was set.
        ASSERT_FALSE(fx.view.windowPointers.empty());
        EXPECT_EQ(fx.view.windowPointers.front(), platform::Pointer::Hourglass);
        EXPECT_EQ(fx.view.windowPointers.back(), platform::Pointer::Default);
    }
}

TEST(LoadingSelect, MissingHistoryFileStopsASpectrumBatchToo)
{
    // The fixture's kind is Spectrum and the levels alone would be accepted. A header that counts
    // 50 points still makes Select read the history, and the failed read refuses the whole batch,
    // under the title of the history and not that of the batch.
    SelectFixture fx;
    fx.spectrum(1, {{120, 10}});
    fx.state.loadingDatabase.historyPointCount[1] = 50; // no zemhs.1 in the folder
    const model::ProgramState before = fx.state;
    EXPECT_FALSE(fx.select());
    ASSERT_EQ(fx.desktop.messages.size(), 1u);
    EXPECT_EQ(fx.desktop.messages[0].title, "Stress History");
    expectUntouched(before, fx.state);
}

TEST(LoadingSelect, StressesFromTheBatchByTheStressDefinition)
{
    // How the stresses follow from the batch. A history of 200/-100 has the range 300 and the
    // minimum -100 or mean 50. A spectrum gives only a range, so its mean or minimum is 0: 120
    // becomes 60/-60 about the mean, or 120/0 from the minimum. A range of -120 would put the
    // maximum at -60, so the two are exchanged, while the range itself keeps its sign.
    struct Case {
        const char *what;
        model::int16 definition;
        bool history;
        float spectrumRange;
        float range, meanOrMin, maxStress, minStress;
    };
    using SD = model::StressDefinition;
    const Case cases[] = {
        {"history 200/-100, range and minimum", SD::RangeAndMinimum, true, 0, 300, -100, 200, -100},
        {"history 200/-100, amplitude and mean", SD::AmplitudeAndMean, true, 0, 300, 50, 200, -100},
        {"spectrum 120, amplitude and mean", SD::AmplitudeAndMean, false, 120, 120, 0, 60, -60},
        {"spectrum 120, range and minimum", SD::RangeAndMinimum, false, 120, 120, 0, 120, 0},
        {"spectrum -120, exchanged", SD::AmplitudeAndMean, false, -120, -120, 0, 60, -60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SelectFixture fx;
        fx.state.loadingData.stressDefinition = c.definition;
        // A factor left from an earlier loading, different from 1 so that its reset by Select can
        // be seen below.
        fx.state.loadingData.scalingFactor = 3;
        if (c.history) {
            fx.state.analysisOptions.loadingKind = LoadingKind::History;
            fx.history(1, {0, 200, -100, 0}, 200, -100);
        } else {
            fx.spectrum(1, {{c.spectrumRange, 100}});
        }
        ASSERT_TRUE(fx.select());
        const model::LoadingData &ld = fx.state.loadingData;
        // The four range fields start out equal after a Select, whether the range came from a
        // history or a spectrum.
        EXPECT_EQ(ld.referenceRange, c.range);
        EXPECT_EQ(ld.stressRange, c.range);
        EXPECT_EQ(ld.constantRange, c.range);
        EXPECT_EQ(ld.secondLevelRange, c.range);
        EXPECT_EQ(ld.meanOrMinStress, c.meanOrMin);
        EXPECT_EQ(ld.maxStress, c.maxStress);
        EXPECT_EQ(ld.minStress, c.minStress);
        EXPECT_EQ(ld.scalingFactor, 1.0f);
        if (c.history) {
            EXPECT_EQ(ld.levelValues[1], 300.0f); // no spectrum: the history's range
        } else {
            EXPECT_EQ(fx.state.loadSequence.points.size(), 1002u); // 0..1001, cleared
            EXPECT_EQ(fx.state.loadSequence.historyPoints, std::vector<float>(1002, 0.0f));
        }
    }
}

TEST(LoadingSelect, LevelsAreCopiedWithTheirCyclesRounded)
{
    SelectFixture fx;
    // The last argument sets the stored volume to 0 although the levels do hold cycles, so the
    // volume is seen to be copied and not summed from them.
    fx.spectrum(1, {{100, 2.5f}, {80, 3.5f}, {60, 0}}, 0);
    ASSERT_TRUE(fx.select());
    const model::LoadingData &ld = fx.state.loadingData;
    EXPECT_EQ(ld.levelCount, 3);
    EXPECT_EQ(ld.levelCountInUse, 3);
    EXPECT_EQ(ld.levelCycles[1], 2);  // halves to even
    EXPECT_EQ(ld.levelCycles[2], 4);
    EXPECT_EQ(ld.levelCycles[3], 0);  // a level of 0 cycles is taken as it is
    EXPECT_EQ(ld.levelValues[2], 80.0f);
    EXPECT_EQ(ld.cyclesPerBlock, 0);  // the volume as stored, even 0

    // A batch without levels keeps the level count of the earlier loading.
    SelectFixture h;
    // With a history alone the two level counts part: the earlier 5 stays in levelCount, and
    // levelCountInUse becomes 0.
    h.state.analysisOptions.loadingKind = LoadingKind::History;
    h.state.loadingData.levelCount = 5;
    h.history(1, {0, 10, -10}, 10, -10);
    ASSERT_TRUE(h.select());
    EXPECT_EQ(h.state.loadingData.levelCount, 5);
    EXPECT_EQ(h.state.loadingData.levelCountInUse, 0);
}

// A level whose cycles cannot be held as a 32-bit count (a damaged
// database) is refused by name, and the current loading stays.
TEST(LoadingSelect, LevelCyclesBeyondTheCountAreRefused)
{
    // A 32-bit count ends at 2147483647, so 2.2e9 is just beyond it on either side, and 3e38 is
    // near the largest float. Converting such a value to an integer is undefined in C++, so it has
    // to be refused before the conversion.
    for (const float cycles : {3e38f, 2.2e9f, -2.2e9f}) {
        SelectFixture fx;
        // The first level is valid and only the second is bad. The unchanged levelCycles below
        // thus show that level 1 was not already copied when level 2 was refused.
        fx.spectrum(1, {{100, 20}, {80, cycles}}, 0);
        const model::LoadingData before = fx.state.loadingData;
        EXPECT_FALSE(fx.select()) << cycles;
        ASSERT_EQ(fx.desktop.messages.size(), 1u) << cycles;
        EXPECT_EQ(fx.desktop.messages[0].title, kSelectErrorTitle);
        // The text names both the level and the batch, counted from 1 as in the database.
        EXPECT_NE(fx.desktop.messages[0].text.find("level 2 of batch 1"), std::string::npos)
            << fx.desktop.messages[0].text;
        EXPECT_EQ(fx.state.loadingData.levelCycles, before.levelCycles);
        EXPECT_EQ(fx.state.loadingData.batch, before.batch);
    }
    // The largest count is taken.
    SelectFixture fx;
    // Floats just below 2^31 are 128 apart, so 2147483520 = 2^31 - 128 is the largest float that
    // fits the count.
    fx.spectrum(1, {{100, 2147483520.0f}}, 0);
    ASSERT_TRUE(fx.select());
    EXPECT_EQ(fx.state.loadingData.levelCycles[1], 2147483520);
}

TEST(LoadingSelect, MeanStressDescriptions)
{
    // The first two texts need an ultimate strength above a threshold between 1.0001 and 1.0005;
    // below it the short DMSE(-) form appears. Strengths are multiplied by the stress factor and
    // shown as whole numbers: 600 x 0.14503263 = 87.02 gives 87. A whole Kf keeps one decimal,
    // 2.0, while 1.25 is shown in full.
    struct Case { float su, sy, kf, stressFactor; const char *description, *shortForm; };
    const Case cases[] = {
        {500, 350, 1, 1, "DMSE(+): Su=500, Sy=350, Kf=1.0 ", "DMSE(+): 500/350/1.0 "},
        {1.0005f, 1, 1.25f, 1, "DMSE(+): Su=1, Sy=1, Kf=1.25 ", "DMSE(+): 1/1/1.25 "},
        {1.0001f, 350, 1, 1, "DMSE(-)  ", "DMSE(-)  "},
        {600, 400, 2, 0.14503263f, "DMSE(+): Su=87, Sy=58, Kf=2.0 ", "DMSE(+): 87/58/2.0 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        SelectFixture fx;
        fx.spectrum(1, {{100, 1}});
        auto &db = fx.state.loadingDatabase;
        db.ultimateStrength[1] = c.su;
        db.yieldStrength[1] = c.sy;
        db.notchFactor[1] = c.kf;
        fx.state.units.stressFactor = c.stressFactor;
        ASSERT_TRUE(fx.select());
        EXPECT_EQ(fx.state.loadingData.description, c.description);
        EXPECT_EQ(fx.state.loadingData.shortDescription, c.shortForm);
    }
    // Su 1.0005 is above this threshold but not the browser's: it shows "  DMSE(-)".
    SelectFixture fx;
    fx.state.loadingDatabase.ultimateStrength[1] = 1.0005f;
    // Shows the record in the browser instead of selecting it, so the label comes from the
    // browser's own comparison.
    ShowLoadingRecord(fx.state, fx.view, 1);
    EXPECT_EQ(fx.view.at("Label19").text, "  DMSE(-)");
}

TEST(LoadingSelect, StrainQuestionAndTheQuantityUnits)
{
    {   // Answered No: nothing taken.
        SelectFixture fx;
        fx.spectrum(1, {{100, 1}});
        fx.state.loadingDatabase.quantity[1] = "Strain";
        // Answers are queued before the call, because the question is asked and answered inside
        // Select.
        fx.desktop.answers.push_back(platform::AnswerNo);
        const model::ProgramState before = fx.state;
        EXPECT_FALSE(fx.select());
        ASSERT_EQ(fx.desktop.messages.size(), 1u);
        const platform::ShownMessage &m = fx.desktop.messages[0];
        EXPECT_EQ(m.text, "Strain will be transformed into pseudostress.\rContinue?");
        EXPECT_EQ(m.title, "Current Data Batch");
        EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
        // No is the default button, so pressing Enter without reading leaves the loading as it
        // was.
        EXPECT_EQ(m.defaultButton, platform::DefaultButton::Second);
        EXPECT_EQ(fx.view.focus, "Cmd_Load_Db_Next");
        expectUntouched(before, fx.state);
    }
    {   // Yes, without a history: factor 10^6 / E, stress per unit 1.
        SelectFixture fx;
        fx.spectrum(1, {{1000, 1}});
        fx.state.loadingDatabase.quantity[1] = "Strain";
        fx.desktop.answers.push_back(platform::AnswerYes);
        ASSERT_TRUE(fx.select());
        EXPECT_EQ(fx.state.loadQuantity.name, "Strain ");
        EXPECT_EQ(fx.state.loadQuantity.displayFactor, 5.0f); // 10^6 / 200000
        EXPECT_EQ(fx.state.loadQuantity.toStress, 1.0f);
        EXPECT_EQ(fx.state.loadQuantity.label, kMicroStr);
    }
    {   // A lower-case "stress" batch is strain: asked, and it stays strain
        // through a change of E and a unit switch.
        SelectFixture fx;
        fx.state.analysisOptions.loadingKind = LoadingKind::History;
        fx.state.loadingDatabase.quantity[1] = "stress";
        fx.history(1, {0, 500, -500}, 500, -500);
        // No answer is queued, so the host returns the default, and the refused Select leaves the
        // batch number at 0.
        EXPECT_FALSE(fx.select()); // the question's default answer is No
        EXPECT_EQ(fx.state.loadingData.batch, 0);
        fx.desktop.answers.push_back(platform::AnswerYes);
        ASSERT_TRUE(fx.select());
        // The first, refused call has already left its question in the list, so the second one is
        // the last message.
        EXPECT_EQ(fx.desktop.messages.back().text, kStrainQuestion);
        EXPECT_EQ(fx.state.loadQuantity.name, "Strain ");
        EXPECT_EQ(fx.state.loadQuantity.toStress, 0.2f); // E / 10^6 with a history
        fx.state.materialData.youngsModulus = 70000;
        // The new modulus is set first and the old one passed as the argument. The factor follows
        // from 0.2 to 70000 / 10^6 = 0.07, which it can only do while the loading is still known
        // as strain.
        material::followModulusChange(fx.state, 200000);
        EXPECT_EQ(fx.state.loadQuantity.toStress, 0.07f);
        // Switching the units changes neither the strain label nor its factor to stress; a
        // quantity taken as stress would get another label here.
        ASSERT_TRUE(units::switchUnits(fx.state, 1));
        EXPECT_EQ(fx.state.loadQuantity.label, kMicroStr);
        EXPECT_EQ(fx.state.loadQuantity.toStress, 0.07f);
    }
    {   // A standard specimen takes any batch as a load in force units.
        SelectFixture fx;
        // The batch is still named Stress in the database. The component class decides over that
        // name, so no question is asked and the force factor and label are used.
        fx.spectrum(1, {{30, 1}});
        fx.state.geometry.componentClass = model::GeometryClass::StandardSpecimen;
        fx.state.units.forceFactor = 0.5f;
        fx.state.units.forceLabel = "kN";
        ASSERT_TRUE(fx.select());
        EXPECT_EQ(fx.state.loadQuantity.displayFactor, 0.5f);
        EXPECT_EQ(fx.state.loadQuantity.toStress, 1.0f);
        EXPECT_EQ(fx.state.loadQuantity.label, "kN");
    }
}

TEST(LoadingSelect, BrowserClosesAndThePaneIsRedrawn)
{
    // What is redrawn depends on the kind and on the material pane, and what is shown and closed
    // depends also on the target. A Ka diagram gets its drawing but keeps the panes as they are
    // and isn't cancelled; with the material pane hidden nothing is drawn.
    struct Case {
        const char *what;
        model::int16 kind, target;
        bool materialShown;
        const char *draw;
        bool panesSet, cancelled;
    };
    using T = model::AnalysisTarget;
    const Case cases[] = {
        {"spectrum, crack growth", LoadingKind::Spectrum, T::CrackGrowth, true, "spectrum 2", true, true},
        {"history, tolerable crack", LoadingKind::History, T::TolerableCrack, true, "history 2", true, true},
        {"spectrum, Ka diagram", LoadingKind::Spectrum, T::KaDiagram, true, "spectrum 2", false, false},
        {"material pane hidden", LoadingKind::Spectrum, T::CrackGrowth, false, nullptr, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SelectFixture fx;
        fx.state.loadingDbState.batch = 2;
        fx.state.analysisOptions.loadingKind = c.kind;
        fx.state.analysisOptions.target = c.target;
        // The batch holds both a spectrum and a history in every case, so the choice of drawing
        // comes from the loading kind and not from what data is there.
        fx.spectrum(2, {{100, 1}});
        fx.history(2, {0, 50, -50}, 50, -50);
        fx.view.at("frm_dN").visible = c.materialShown;
        // Both panes start visible. Where Select sets them one must disappear, and where it
        // doesn't both must remain.
        fx.view.at("frm_Hist").visible = fx.view.at("frm_Spectr").visible = true;
        // The button and both menus start disabled, so an enabled one below was enabled by Select.
        fx.view.at("cmd_data_next").enabled = false;
        fx.view.at("mnu_calculate").enabled = fx.view.at("mnu_calculations").enabled = false;
        ASSERT_TRUE(fx.select());

        EXPECT_EQ(fx.state.loadingData.source, model::DataSource::Database);
        EXPECT_EQ(fx.state.loadingData.name, "batch 2");
        EXPECT_EQ(fx.view.at("Loadt").text, "batch 2");
        EXPECT_TRUE(fx.state.inputState.loadingReady);
        EXPECT_TRUE(fx.view.at("cmd_data_next").enabled);
        EXPECT_EQ(fx.view.defaultButton, "cmd_data_cancel");
        for (const char *closed : {"frm_Load_Dbase", "frm_HistSH", "frm_SpectrSH", "frm_DistrSH", "Result",
                                   "frm_data_serv"})
            EXPECT_FALSE(fx.view.at(closed).visible) << closed;
        EXPECT_FALSE(fx.view.at("Crack_ac", 1).visible);
        // Exactly one of the two menu entries is enabled, depending on whether the material pane
        // is shown.
        EXPECT_EQ(fx.view.at("mnu_calculations").enabled, !c.materialShown);
        EXPECT_EQ(fx.view.at("mnu_calculate").enabled, c.materialShown);

        // The order counts too: the buttons are updated first, then the pane is drawn, and the
        // cancel of the data window comes last.
        std::vector<std::string> expected{"next buttons"};
        if (c.draw)
            expected.push_back(c.draw);
        if (c.cancelled)
            expected.push_back("cancel");
        EXPECT_EQ(fx.calls, expected);
        const bool history = c.kind == LoadingKind::History;
        // Visible if the panes were left alone or this is the pane of the loading kind. For a
        // spectrum with crack growth the first is false and history is false, so frm_Hist is
        // hidden and frm_Spectr stays.
        EXPECT_EQ(fx.view.at("frm_Hist").visible, !c.panesSet || history);
        EXPECT_EQ(fx.view.at("frm_Spectr").visible, !c.panesSet || !history);
    }
}

TEST(LoadingSelect, RunGoingOrPausedOnlyBeeps)
{
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "going");
        SelectFixture fx;
        fx.spectrum(1, {{100, 1}});
        // A paused run counts as idle here, so Select can't rely on idle alone and has to look at
        // paused as well.
        fx.state.uiState.idle = paused ? 1 : 0;
        fx.state.runState.paused = paused;
        const model::ProgramState before = fx.state;
        EXPECT_FALSE(fx.select());
        EXPECT_EQ(fx.desktop.beeps, 1);
        EXPECT_TRUE(fx.desktop.messages.empty());
        // No callback runs either, so the buttons and drawings of the run stay as they are.
        EXPECT_TRUE(fx.calls.empty());
        expectUntouched(before, fx.state);
    }
}

TEST(LoadingSelect, PreviewOfAnotherBatchLeavesTheLoadingAlone)
{
    SelectFixture fx;
    fx.state.analysisOptions.loadingKind = LoadingKind::History;
    fx.history(1, {0, 40, -40}, 40, -40);
    ASSERT_TRUE(fx.select());
    // Taken after the Select, so the comparison at the end is with batch 1 as loaded, not with the
    // fixture's initial sequence.
    const model::ProgramState selected = fx.state;
    fx.history(2, {0, 300, -300, 100}, 300, -300);
    fx.state.loadingDbState.batch = 2;
    platform::RecordingSurface picture(150, 90);
    PreviewSurfaces pics;
    // Only the history surface is supplied; it lives in this test and has to outlast the call that
    // draws on it.
    pics.history = &picture;
    ToggleLoadingPreviews(fx.state, fx.view, pics);
    // The four points of batch 2 were read, so the loading below is unchanged in spite of a real
    // preview and not because none took place.
    EXPECT_EQ(fx.state.loadingDbState.pointsRead, 4);
    expectUntouched(selected, fx.state);
}

TEST(LoadingSelect, DatabaseReadFromTheWindowUnlinksTheLoading)
{
    SelectFixture fx;
    // Works on a copy of the program's database in the scratch folder, so the test doesn't touch
    // the installed file.
    writeBytes(fx.folder.file("zemdt.dat"), zemlo::testing::readBytes(std::string(ZEMLO_DATA_DIR) + "/zemdt.dat"));
    fx.state.dataPaths.currentFolder = fx.folder.folder();
    // A linked batch and a ready loading are what the read has to undo, since the database it
    // loads replaces the one the link referred to.
    fx.state.loadingData.batch = 2;
    fx.state.inputState.loadingReady = true;
    const LoadingDatabaseRead read = ReadLoadingDatabase(fx.state, fx.view);
    EXPECT_TRUE(read.batchUnlinked);
    EXPECT_FALSE(fx.view.at("cmd_data_next").enabled);
    EXPECT_FALSE(fx.state.inputState.loadingReady);
    // The whole list is compared, so this check has to come before the second read, which may add
    // pointers of its own.
    EXPECT_EQ(fx.view.windowPointers,
              (std::vector<platform::Pointer>{platform::Pointer::Hourglass, platform::Pointer::Default}));

    // Read again with no batch linked: the button is left as it is.
    fx.view.at("cmd_data_next").enabled = true;
    // The first read has already cleared the link, so this one finds nothing to unlink and must
    // not disable the button again.
    EXPECT_FALSE(ReadLoadingDatabase(fx.state, fx.view).batchUnlinked);
    EXPECT_TRUE(fx.view.at("cmd_data_next").enabled);
}

} // namespace
} // namespace zemlo::loading
