/*
 * Checks what the program sets up before its first window: where the main window goes on a given
 * screen, how the layout scales with that window, the work folder's separator, the value of each
 * listed record field after start-up, and the colour sets. Each test but the separator one walks a
 * table of inputs and expected values and uses EXPECT checks, so one wrong row does not hide the
 * next. The window sizes expected in the first test return as inputs of the second, which ties
 * placement to scaling. The records test applies the start-up defaults and then the unit-dependent
 * ones before it compares anything.
 */
#include "shell/colours.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

using namespace zemlo;
using namespace zemlo::shell;

// In these rows the height is 3/4 of the width, and top and left are 0.003 and 0.015 of the screen
// width. 800 x 600 pixels is 12000 x 9000 twips: width 0.96 * 12000 = 11520, height 8640, top 36,
// left 180.
TEST(Startup, WindowSizeAndPlaceForTheExampleScreens)
{
    // Screens in pixels at 15 twips per pixel.
    struct Case { int px, py; float width, height, top, left; };
    // Screens taller than the reference height of 9000 twips get a window height divided from the
    // screen height, and the width follows at 4/3. 1280 x 800: 12000 / 1.1 = 10909.09 high,
    // 14545.45 wide. 1920 x 1080: 16200 / 1.2 = 13500 high, 18000 wide. In the portrait row 28800
    // / 1.2 = 24000 would ask for a width of 32000 on a screen of 16200, hence the hold at 15552.
    const Case cases[] = {
        {800, 600, 11520.0f, 8640.0f, 36.0f, 180.0f},
        {1024, 768, 14745.6f, 11059.2f, 46.08f, 230.4f},   // 11520 / 9000 = 1.28: no tall-screen rule
        {1280, 1024, 17066.666f, 12800.0f, 57.6f, 288.0f}, // r < 4/3, then 15360 / 9000 > 1.5
        {1920, 1080, 18000.0f, 13500.0f, 86.4f, 432.0f},   // r > 4/3, 16200 / 9000 > 1.5
        {1280, 800, 14545.455f, 10909.091f, 57.6f, 288.0f}, // 12000 / 9000 > 1.3
        {1080, 1920, 15552.0f, 11664.0f, 48.6f, 243.0f},    // portrait: held to 0.96 of the screen width
    };
    for (const auto &c : cases) {
        MainWindowPlacement p = mainWindowPlacement(c.px * 15.0f, c.py * 15.0f);
        // The tolerance covers single precision: near 17066 neighbouring floats lie about 0.002
        // apart, and the table's thirds are cut off.
        EXPECT_NEAR(p.width, c.width, 0.01) << c.px << "x" << c.py;
        EXPECT_NEAR(p.height, c.height, 0.01) << c.px << "x" << c.py;
        EXPECT_NEAR(p.top, c.top, 1e-3) << c.px << "x" << c.py;
        EXPECT_NEAR(p.left, c.left, 1e-3) << c.px << "x" << c.py;
    }
}

// The factors are the width over 12000 and the height over 9000, so a window of 12000 x 9000 twips
// has the scale 1 in both directions.
TEST(Startup, LayoutFactorsOfAWindowSize)
{
    struct Case { float width, height, x, y, font; bool scaling; };
    // The font factor follows x alone: x itself up to 1, 0.9 x above 1 and up to 1.4, and 1.25
    // beyond. So 14745.6 / 12000 = 1.2288 gives 1.10592, while 1.42222 gives 1.25, a little less
    // than the 1.26 at 1.4. The last two rows have one factor at exactly 1, and there scaling is
    // expected not to run although the other factor differs from 1.
    const Case cases[] = {
        {11520.0f, 8640.0f, 0.96f, 0.96f, 0.96f, true},
        {14745.6f, 11059.2f, 1.2288f, 1.2288f, 1.10592f, true},
        {17066.666f, 12800.0f, 1.42222f, 1.42222f, 1.25f, true},
        {18000.0f, 13500.0f, 1.5f, 1.5f, 1.25f, true},
        {14545.455f, 10909.091f, 1.21212f, 1.21212f, 1.09091f, true},
        {16800.0f, 12600.0f, 1.4f, 1.4f, 1.26f, true}, // 1.4 itself still takes 0.9 x
        {12000.0f, 8000.0f, 1.0f, 0.88889f, 1.0f, false},
        {13000.0f, 9000.0f, 1.08333f, 1.0f, 0.975f, false},
    };
    for (const auto &c : cases) {
        model::LayoutScale s = layoutScale(c.width, c.height);
        EXPECT_NEAR(s.x, c.x, 1e-5) << c.width;
        EXPECT_NEAR(s.y, c.y, 1e-5) << c.width;
        EXPECT_NEAR(s.font, c.font, 1e-5) << c.width;
        EXPECT_EQ(scalingRuns(s), c.scaling) << c.width;
    }
}

// The separator added is the one the path already uses, a backslash after C:\jobs and a slash
// after /home/eng/jobs. A path that ends in one, a bare root included, comes back unchanged, so a
// second pass adds nothing.
TEST(Startup, WorkFolderGetsOneTrailingSeparator)
{
    EXPECT_EQ(withTrailingSeparator("C:\\"), "C:\\");
    EXPECT_EQ(withTrailingSeparator("C:\\jobs"), "C:\\jobs\\");
    EXPECT_EQ(withTrailingSeparator("/home/eng/jobs"), "/home/eng/jobs/");
    EXPECT_EQ(withTrailingSeparator("/"), "/");
}

TEST(Startup, DefaultsOfEveryRecord)
{
    model::ProgramState s;
    // Start from garbage where start-up must write, so that a missing
    // assignment shows even where a record's own start value agrees.
    s.analysisOptions.growthMethod = 9;
    // The two option records start from the same wrong value and must end apart, 1 here and 3 in
    // analysisOptions, so a default written to the wrong record shows.
    s.pendingOptions.growthMethod = 9;
    s.nominal = {};
    s.crack.finalDepth = 77;
    s.weldGeometry.scfSource[1] = "";
    s.uiState.idle = 0;
    // The two folders differ so that the text rows can tell them apart: folder[1] and
    // crackLoadingFolder take the first, while currentFolder, tableFolder and workFolder take the
    // second, the last with a separator added. The colours expected below are those that the
    // colour test lists for -1.
    applyStartupDefaults(s, {"/data/list", "/data/current", -1});
    applyUnitDependentDefaults(s);

    // The comparison is exact, after widening to double. A float field holding a fraction
    // therefore needs its expected value written as a float: 0.1f widened is not equal to the
    // double 0.1. Double fields such as nominal.c take a plain literal.
    struct Num { const char *name; double actual, expected; };
    const Num numbers[] = {
        {"PendingOptions.growthMethod", double(s.pendingOptions.growthMethod), 1},
        {"PendingOptions.loadingKind", double(s.pendingOptions.loadingKind), 3},
        {"PendingOptions.meanStress", double(s.pendingOptions.meanStress), 2},
        {"AnalysisOptions.growthMethod", double(s.analysisOptions.growthMethod), 3},
        {"AnalysisOptions.jxModel", double(s.analysisOptions.jxModel), 0},
        {"AnalysisOptions.law", double(s.analysisOptions.law), 0},
        {"UiState.dataServicesKind", double(s.uiState.dataServicesKind), 1},
        {"UiState.idle", double(s.uiState.idle), 1},
        {"UiState.beepOnError", double(s.uiState.beepOnError), 1},
        {"UiState.lifeUnit", double(s.uiState.lifeUnit), 2},
        {"RandomVars.cov(15)", double(s.randomVars.cov[15]), 0.1f},
        {"RandomVars.xMax(1)", double(s.randomVars.xMax[1]), 1},
        {"RandomVars.cov(0) untouched", double(s.randomVars.cov[0]), 0},
        {"McsOptions.sampleSize", double(s.mcsOptions.sampleSize), 10000},
        {"McsResults.reliability", s.mcsResults.reliability, 0.999},
        {"McsResults.fitType", double(s.mcsResults.fitType), 1},
        {"McsResults.upperCut", double(s.mcsResults.upperCut), 1e30f},
        {"CnCorrelation.a", double(s.cnCorrelation.a), -6.63f},
        {"CnCorrelation.b", double(s.cnCorrelation.b), -1.19f},
        {"McsOptions.fastSimulation", double(s.mcsOptions.fastSimulation), 1},
        {"Nominal.stressScale", double(s.nominal.stressScale), 1},
        {"LoadingData.constantRange", double(s.loadingData.constantRange), 100},
        {"LoadingData.maxStress", double(s.loadingData.maxStress), 50},
        {"LoadingData.minStress", double(s.loadingData.minStress), -50},
        {"LoadingData.blockVolume", double(s.loadingData.blockVolume), 500},
        {"LoadingData.stressDefinition", double(s.loadingData.stressDefinition), 2},
        {"CrackLoading.sref", double(s.crackLoading.sref), 50},
        {"ResidualStress.sref", double(s.residualStress.sref), 100},
        {"CrackLoading.count", double(s.crackLoading.count), 2},
        {"CrackLoading.value(2)", s.crackLoading.value[2], 1},
        {"TableEditor.count", double(s.tableEditor.count), 2},
        {"Nominal.kc", double(s.nominal.kc), 80},
        {"RunMaterial.kth", double(s.runMaterial.kth), 4},
        {"RunMaterial.n", double(s.runMaterial.n), 3},
        {"Nominal.c", s.nominal.c, 6.9e-12},
        {"DaDnSegments.c(2)", s.daDnSegments.c[2], 4.07e-12},
        {"DaDnSegments.ktr(3)", double(s.daDnSegments.ktr[3]), 24},
        {"DaDnSegments.gamma(2)", double(s.daDnSegments.gamma[2]), 0.4f},
        {"MaterialData.youngsModulus", double(s.materialData.youngsModulus), 210000},
        {"LoadSequence.points size", double(s.loadSequence.points.size()), 1002},
        {"RunSettings.writeFrequency", double(s.runSettings.writeFrequency), 10000},
        {"RunSettings.targetLife", double(s.runSettings.targetLife), 100000},
        {"Dimensions.width(5)", s.dimensions.width[5], 1e6},
        {"Dimensions.thickness(5)", s.dimensions.thickness[5], 100},
        {"Geometry.weldType", double(s.geometry.weldType), 2},
        {"DisplayGeometry.weldType", double(s.displayGeometry.weldType), 1},
        {"WeldGeometry.h", double(s.weldGeometry.h), 50},
        {"Crack.finalDepth", s.crack.finalDepth, 8},
        {"Nominal.finalCrack", s.nominal.finalCrack, 8},
        {"Nominal.initialCrack", s.nominal.initialCrack, 0.5},
        {"Nominal.aspectRatio", s.nominal.aspectRatio, 1},
        {"Crack.minSize", s.crack.minSize, 0.002},
        {"Geometry.tOverRi", double(s.geometry.tOverRi), 0.1f},
        {"Colours.geometry", double(s.colours.geometry), 8454016},
        {"Colours.material", double(s.colours.material), 8454143},
        {"Colours.diagrams", double(s.colours.diagrams), 16777088},
        {"Colours.barFill", double(s.colours.barFill), 16761087},
        {"TableEditor.coordFactor", double(s.tableEditor.coordFactor), 1},
        {"LoadQuantity.displayFactor", double(s.loadQuantity.displayFactor), 1},
        {"Geometry.loadScale", double(s.geometry.loadScale), 1},
    };
    for (const auto &n : numbers)
        EXPECT_EQ(n.actual, n.expected) << n.name;

    // Blanks count in these comparisons: the trailing ones in "Stress " and "EXTERNAL " and the
    // double one in "WELDED  JOINT" are part of the expected text.
    struct Text { const char *name; std::string actual, expected; };
    const Text texts[] = {
        {"McsOptions.fastTag", s.mcsOptions.fastTag, "/FSA"},
        {"McsOptions.kthTag", s.mcsOptions.kthTag, "/NoKth"},
        {"LoadingData.description", s.loadingData.description, "DMSE(-)  "},
        {"TableEditor.relativeXHeading", s.tableEditor.relativeXHeading, "x / t    "},
        {"CrackLoading.name", s.crackLoading.name, "Linear"},
        {"MaterialData.lawName", s.materialData.lawName, "Paris"},
        {"JobInfo.subject", s.jobInfo.subject, "???"},
        {"JobInfo.makerLabel", s.jobInfo.makerLabel, "Orvane"},
        {"WeldGeometry.scfSource(1)", s.weldGeometry.scfSource[1], " (C)"},
        {"WeldGeometry.scfSource(6)", s.weldGeometry.scfSource[6], " (C)"},
        {"Crack.sizeWord", s.crack.sizeWord, "DEPTH"},
        {"GeometryNames.componentUpper(2)", s.geometryNames.componentUpper[2], "WELDED  JOINT"},
        {"GeometryNames.crackUpper(6)", s.geometryNames.crackUpper[6], "EMBEDED PENNY-SHAPE"},
        {"GeometryNames.crack(6) empty", s.geometryNames.crack[6], ""},
        {"GeometryNames.cylinderSideUpper(2)", s.geometryNames.cylinderSideUpper[2], "EXTERNAL "},
        {"LoadQuantity.name", s.loadQuantity.name, "Stress "},
        {"DataPaths.folder(1)", s.dataPaths.folder[1], "/data/list"},
        {"DataPaths.folder(4) empty", s.dataPaths.folder[4], ""},
        {"DataPaths.currentFolder", s.dataPaths.currentFolder, "/data/current"},
        {"DataPaths.tableFolder", s.dataPaths.tableFolder, "/data/current"},
        {"DataPaths.crackLoadingFolder", s.dataPaths.crackLoadingFolder, "/data/list"},
        {"DataPaths.workFolder", s.dataPaths.workFolder, "/data/current/"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(t.actual, t.expected) << t.name;
}

// In both rows the factory set differs from the start-up set in the diagrams colour alone, which
// is why only that one has a second column.
TEST(Colours, StartupAndFactorySetsByTheDisplay)
{
    struct Case { int count; int material, loading, geometry, misc, diagrams, factoryDiagrams, barFill; };
    const Case cases[] = {
        {-1, 8454143, 16777215, 8454016, 16777088, 16777088, 16761024, 16761087},
        {256, 65535, 16777215, 65280, 16776960, 16776960, 16744576, 16711935},
    };
    for (const auto &c : cases) {
        model::Colours colours;
        // The count has to be in the record before the call, since setStartupColours gets nothing
        // else to choose the set by.
        colours.displayColourCount = c.count;
        setStartupColours(colours);
        EXPECT_EQ(colours.material, c.material);
        EXPECT_EQ(colours.loading, c.loading);
        EXPECT_EQ(colours.geometry, c.geometry);
        EXPECT_EQ(colours.miscellanea, c.misc);
        EXPECT_EQ(colours.diagrams, c.diagrams);
        EXPECT_EQ(colours.barFill, c.barFill);
        // Both fields already hold the values expected after the factory reset, so they are
        // spoiled first; otherwise a reset that skipped them would still pass. The diagrams colour
        // needs no spoiling because its expected value changes.
        colours.geometry = 1;
        colours.barFill = 2;
        setFactoryColours(colours);
        EXPECT_EQ(colours.geometry, c.geometry);
        EXPECT_EQ(colours.diagrams, c.factoryDiagrams);
        EXPECT_EQ(colours.barFill, c.barFill);
    }
}
