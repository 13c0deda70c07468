/*
 * Works out the main window's size from the screen and the layout factors from the window, and
 * fills the program state with its starting values. applyStartupDefaults() comes first: it sets
 * the work folder in which the settings file is looked for, and the colours and tool-tip mode that
 * stay when an item of that file is refused. applyUnitDependentDefaults() copies from s.units, so
 * it has to wait until the units are set up.
 */
#include "shell/startup.h"

#include "shell/colours.h"

namespace zemlo::shell {

using namespace zemlo::model;

// Finds a 4:3 size from the side that limits it, corrects it for tall screens, then caps the
// width. A screen of 28800 x 16200 twips has a ratio of 1.78, so the height leads: 15552, with a
// width of 20736. As 16200 / 9000 = 1.8 is above 1.5, these become 13500 and 18000, well within
// the cap of 27648.
MainWindowPlacement mainWindowPlacement(float sw, float sh)
{
    // Every comparison in single precision; 4/3 rounded to single first.
    const float fourThirds = 4.0f / 3.0f;
    const float r = sw / sh;
    MainWindowPlacement p;
    if (r < fourThirds) {
        // Narrower than 4:3: the width leads and the height is three quarters of it.
        p.width = static_cast<float>(0.96 * sw);
        p.height = static_cast<float>(static_cast<double>(p.width) * 3.0 / 4.0);
    } else if (r == fourThirds) {
        // On an exact 4:3 screen an equal share of both sides keeps the shape: 15360 x 11520 gives
        // about 14746 x 11059.
        p.height = static_cast<float>(0.96 * sh);
        p.width = static_cast<float>(0.96 * sw);
    } else {
        p.height = static_cast<float>(0.96 * sh);
        p.width = static_cast<float>(4.0 / 3.0 * p.height);
    }
    // Tall screens get a smaller share of their height.
    if (static_cast<float>(sh / 9000.0) > 1.5f) {
        // Applies above 13500 twips of screen height and takes about 83 % of it; the next branch,
        // above 11700, takes about 91 %. Both replace the width as well, whatever the ratio chose
        // before, which is why the cap has to come after them.
        p.height = static_cast<float>(sh / 1.2);
        p.width = static_cast<float>(4.0 / 3.0 * p.height);
    } else if (static_cast<float>(sh / 9000.0) > 1.3f) {
        p.height = static_cast<float>(sh / 1.1);
        p.width = static_cast<float>(4.0 / 3.0 * p.height);
    }
    // Never wider than the screen: a portrait screen would otherwise get a
    // window from its height alone.
    const float widest = static_cast<float>(0.96 * sw);
    // A portrait screen of 16200 x 28800 arrives here with 32000 x 24000 from the tall-screen rule
    // and leaves with 15552 x 11664. The height is worked out again so that the window stays 4:3.
    if (p.width > widest) {
        p.width = widest;
        p.height = static_cast<float>(static_cast<double>(p.width) * 3.0 / 4.0);
    }
    // Both from the screen width.
    p.top = static_cast<float>(0.003 * sw);
    // The left margin is five times the top one: on a screen 28800 wide they are 432 and 86.4
    // twips.
    p.left = static_cast<float>(0.015 * sw);
    return p;
}

// The factors are 1 for a window of 12000 x 9000 twips. The font follows the width alone and grows
// more slowly than the window: x = 1.2 gives 1.08, and above 1.4 it stays at 1.25, so a window
// 18000 wide has x = 1.5 and font 1.25.
LayoutScale layoutScale(float w, float h)
{
    LayoutScale s;
    s.y = h / 9000.0f;
    s.x = w / 12000.0f;
    if (s.x <= 1.0f)
        s.font = s.x;
    else if (s.x <= 1.4f)
        s.font = s.x * 0.9f;
    else
        s.font = 1.25f;
    return s;
}

std::string withTrailingSeparator(const std::string &folder)
{
    // The empty test has to come first, because back() needs at least one character.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder;
    // A folder written with "\" keeps it; others get "/".
    char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
    return folder + separator;
}

std::string noDistributionMark() { return "{\u2013}"; }

// Sets the records section by section. Some later lines read what earlier ones stored, such as the
// width and crack sizes, so sections cannot be moved freely. Tables and lists are filled from
// index 1.
void applyStartupDefaults(ProgramState &s, const StartupEnvironment &env)
{
    // Step 1.
    s.uiState.toolTipMode = ToolTipMode::Show;

    // Step 4: analysis options.
    s.pendingOptions.target = AnalysisTarget::CrackGrowth;
    s.pendingOptions.growthMethod = GrowthMethod::CycleByCycle;
    s.pendingOptions.loadingOption = LoadingOption::ReversalToReversal;
    s.pendingOptions.loadingKind = LoadingKind::Constant;
    s.pendingOptions.meanStress = EffectOption::Account;
    s.pendingOptions.residualStress = EffectOption::Neglect;
    s.pendingOptions.analysisKind = AnalysisKind::Deterministic;
    s.pendingOptions.law = GrowthLaw::Paris;
    s.analysisOptions.stressEntryMode = 1;
    s.analysisOptions.stressEntryVariant = 1;
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    s.analysisOptions.loadingOption = LoadingOption::ReversalToReversal;
    // Of the options set in both records, this is the one in which they differ: the pending set
    // starts with CycleByCycle.
    s.analysisOptions.growthMethod = GrowthMethod::CrackIncrement;
    s.analysisOptions.loadingKind = LoadingKind::Constant;
    s.analysisOptions.residualStress = EffectOption::Neglect;
    s.analysisOptions.meanStress = EffectOption::Account;
    s.analysisOptions.analysisKind = AnalysisKind::Deterministic;
    s.analysisOptions.spareOption = 0;
    s.analysisOptions.jxModel = 0;
    s.analysisOptions.law = GrowthLaw::Paris;
    s.crackLoading.sifMethod = SifMethod::WeightFunction;
    s.uiState.dataServicesKind = DataKind::Loading;
    s.materialDbState.changed = 0;

    // Step 5: folders.
    DataPaths &paths = s.dataPaths;
    paths.folder[1] = paths.folder[2] = paths.folder[3] = env.folderListPath;
    // Holds only for a while: the start-up folder section further down sets currentFolder to
    // env.currentFolder.
    paths.currentFolder = env.folderListPath;
    paths.lastTableFolder = env.currentFolder;
    paths.tableFolder = env.currentFolder;
    paths.crackLoadingFolder = env.folderListPath;
    paths.residualStressFolder = env.folderListPath;

    // Step 6.
    s.uiState.beepOnError = 1;
    s.uiState.idle = 1;

    // Step 7.
    s.colours.displayColourCount = env.displayColourCount;
    // The colour count has to be in the record before this call, since the colours are chosen by
    // the display.
    setStartupColours(s.colours);

    // Step 8: random variables (element 0 untouched) and Monte Carlo.
    for (std::size_t i = 1; i <= 15 && i < s.randomVars.type.size(); ++i) {
        // The loop ends at 15 or at the end of type, whichever comes first. The other three lists
        // are not tested, so they have to be at least as long as type.
        s.randomVars.type[i] = 0;
        s.randomVars.cov[i] = 0.1f;
        s.randomVars.xMin[i] = 1.0f;
        s.randomVars.xMax[i] = 1.0f;
    }
    s.mcsOptions.sampleSize = 10000;
    s.mcsView.plotKind = 0;
    s.mcsResults.reliability = 0.999;
    s.mcsResults.fitType = code(FitType::NoFit);
    s.mcsResults.upperCut = 1e30f;
    s.cnCorrelation.a = -6.63f;
    s.cnCorrelation.b = -1.19f;
    s.mcsOptions.randomStart = 1;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKthChoice = 1;
    s.mcsOptions.neglectKc = 1;
    s.mcsOptions.fastSimulation = 1;
    // These texts go with fastSimulation and neglectKth, both switched on above; a change of
    // either default concerns its text too.
    s.mcsOptions.fastTag = "/FSA";
    s.mcsOptions.kthTag = "/NoKth";
    s.sampled.stressScale = 1.0f;
    s.nominal.stressScale = 1.0f;

    // Loading.
    LoadingData &ld = s.loadingData;
    ld.source = DataSource::Keyboard;
    s.loadingDbState.batchCount = 0;
    ld.cyclesPerBlock = 1;
    ld.levelCountInUse = 1;
    ld.referenceRange = ld.stressRange = ld.secondLevelRange = ld.constantRange = 100.0f;
    ld.meanOrMinStress = 0.0f;
    ld.stressDefinition = StressDefinition::AmplitudeAndMean;
    s.crackLoading.sref = 50.0f;
    // Agrees with the range and mean set above: 50 - (-50) = 100, and the mean of 50 and -50 is 0.
    // Change these values together.
    ld.maxStress = 50.0f;
    ld.minStress = -50.0f;
    s.residualStress.sref = 100.0f;
    ld.blockVolume = 500;
    ld.name = "???";
    ld.scalingFactor = ld.scalingFactor2 = ld.scalingFactor3 = 1.0f;
    ld.description = "DMSE(-)  ";
    ld.shortDescription = "DMSE(-)  ";
    s.inputState.loadingReady = false;

    // Crack loading, residual stress and the table editor.
    TableEditor &te = s.tableEditor;
    te.relativeXHeading = "x / t    ";
    te.relativeXCaption = " (x/t)";
    s.crackLoading.name = "Linear";
    s.residualStress.name = "???";
    te.name = "???";
    te.coordinateMode = te.valueMode = TableMode::Relative;
    s.crackLoading.coordinateMode = s.residualStress.coordinateMode = TableMode::Relative;
    s.crackLoading.valueMode = s.residualStress.valueMode = TableMode::Relative;
    te.xHeading = "x / t";
    te.valueHeading = "S / Sref";
    te.firstRow = 1;
    te.tab = 1;
    // Two rows are enough for a uniform load: the relative value is 1 at x / t = 0 and at x / t =
    // 1. With sref = 50 that is a stress of 50 at both ends. count has to match the rows filled.
    s.crackLoading.x[1] = 0.0, s.crackLoading.x[2] = 1.0;
    s.crackLoading.value[1] = 1.0, s.crackLoading.value[2] = 1.0;
    s.crackLoading.count = 2;
    // The table editor starts with the same two rows as the crack loading, in line with its Linear
    // display.
    te.x[1] = 0.0, te.x[2] = 1.0;
    te.value[1] = 1.0, te.value[2] = 1.0;
    te.count = 2;
    te.display = CrackLoadingDisplay::Linear;
    s.crackLoading.kind = CrackLoadingKind::Linear;
    s.inputState.residualGiven = false;
    te.crackLoadingState = TableChangeState::Unchanged;
    te.residualState = TableChangeState::Unchanged;

    // Material.
    MaterialData &m = s.materialData;
    m.source = DataSource::Keyboard;
    m.cyclicExponent = 0.2;
    m.cyclicCoefficient = m.cyclicCoefficientNominal = 1000.0;
    m.poissonRatio = 0.3;
    m.blockSize = 0.003;
    m.cyclicYieldStress = 300.0f;
    m.youngsModulus = 210000.0f;
    m.stressRatio = 0.0f;
    // Each of these constants goes into the nominal and the run material alike, so both start from
    // the same values; a new default belongs in both.
    s.nominal.kc = s.runMaterial.kc = 80.0f;
    s.nominal.kth = s.runMaterial.kth = 4.0f;
    s.nominal.n = s.runMaterial.n = 3.0f;
    s.nominal.c = s.runMaterial.c = 6.9e-12;
    m.gamma = 0.5f;
    m.lawName = "Paris";
    m.name = "???";
    DaDnSegments &seg = s.daDnSegments;
    seg.count = 3;
    seg.shown = 1;
    // Segment 1 repeats the single-line constants above: c = 6.9e-12, n = 3, gamma = 0.5, and a
    // ktr equal to kth = 4.
    seg.c[1] = 6.9e-12, seg.c[2] = 4.07e-12, seg.c[3] = 2.96e-12;
    seg.n[1] = 3.0f, seg.n[2] = 3.2f, seg.n[3] = 3.3f;
    // Segments 2 and 3 begin where neighbouring lines c * x^n meet. At 14, 6.9e-12 * 14^3 and
    // 4.07e-12 * 14^3.2 both give about 1.89e-8; at 24 the second and third lines both give about
    // 1.06e-7. A changed c or n moves these points, and an unchanged ktr would then leave a jump
    // in the curve.
    seg.ktr[1] = 4.0f, seg.ktr[2] = 14.0f, seg.ktr[3] = 24.0f;
    seg.gamma[1] = 0.5f, seg.gamma[2] = 0.4f;

    // The start-up folder, then job texts, run flags and settings.
    paths.currentFolder = env.currentFolder;
    // Unlike currentFolder, workFolder gets a separator at its end. The settings file's path is
    // built from it, so it must be set before the settings are read or saved.
    paths.workFolder = withTrailingSeparator(env.currentFolder);
    s.jobInfo.subject = "???";
    s.jobInfo.makerLabel = "Orvane";
    s.loadSequence.points.assign(1002, 0.0f); // indices 0 to 1001
    s.runState.breakRequested = false;
    s.runState.paused = false;
    s.runSettings.writeFrequency = 10000;
    s.runSettings.maxResultRecords = 500;
    s.uiState.lifeUnit = LifeUnit::Blocks;
    s.runSettings.targetLife = 100000;

    // Geometry and crack.
    Dimensions &d = s.dimensions;
    for (int i = 1; i <= 4; ++i) {
        d.width[i] = 100.0;
        d.thickness[i] = 10.0;
    }
    // Entry 5 goes with "INFINITE PLATE", the fifth component name below; a width of 1e6 makes the
    // plate endless beside any default crack size.
    d.width[5] = 1e6;
    d.thickness[5] = 100.0;
    WeldGeometry &w = s.weldGeometry;
    w.theta = 30.0f;
    w.tc = 10.0f, w.coverS = 6.0f, w.s = 6.0f, w.tg = 10.0f, w.h = 50.0f;
    d.gussetLength = 100.0f;
    d.gussetRadius = 1.0f;
    Geometry &g = s.geometry;
    DisplayGeometry &dg = s.displayGeometry;
    g.componentClass = dg.componentClass = GeometryClass::Plate;
    g.weldType = WeldType::ButtWeld;
    dg.weldType = 1;
    g.cylinderSide = g.cylinderCase = dg.cylinderSide = dg.cylinderCase = 1;
    g.crackCase = dg.crackCase = CrackCase::SemiElliptical;
    g.ellipticalCrack = 1;
    g.cornerPlane = dg.cornerPlane = CornerPlane::OutOfPlane;
    g.edgeSupport = dg.edgeSupport = EdgeSupport::FreeEdges;
    g.specimenType = dg.specimenType = SpecimenType::CompactTension;
    for (int i = 1; i <= 6; ++i) {
        w.scf[i] = 1.0f;
        w.scfSource[i] = " (C)"; // calculated
    }
    // Takes entry 1, the plate, to agree with the component class set above: 100 wide and 10
    // thick. The dimensions must already be filled.
    g.width = d.width[1];
    g.thickness = d.thickness[1];
    Crack &c = s.crack;
    c.minSize = 0.002;
    c.maxSize = 8.0;
    // The final depth starts at the upper limit: 8, which is 0.8 of the default thickness of 10.
    // The initial depth of 0.5 lies between the limits 0.002 and 8.
    s.nominal.finalCrack = c.finalDepth = c.maxSize;
    s.nominal.initialCrack = c.initialDepth = 0.5;
    c.initialAspect = s.nominal.aspectRatio = 1.0;
    c.minAspect = 0.0;
    c.maxAspect = 2.0;
    c.sizeSymbol = "a";
    c.aspectSymbol = "a/c";
    c.sizeWord = "DEPTH";
    c.sizeFactor = 1.0f;
    g.tOverRiIndex = 0;
    g.tOverRi = 0.1f;

    // Geometry name tables (entries not listed stay empty).
    GeometryNames &n = s.geometryNames;
    // The position in a list is the index of the name, so the empty texts are place holders:
    // leaving one out would shift the names after it. The weld names begin at index 2.
    n.componentUpper = {"", "PLATE", "WELDED  JOINT", "CYLINDER", "STANDARD", "INFINITE PLATE"};
    n.weldUpper = {"", "", "BUTT WELD", "COVER PLATE", "STIFFENER", "GUSSET", "CRUCIFORM JOINT"};
    n.weld = {"", "", "Butt Weld", "Cover Plate", "Stiffener", "Gusset", "Cruciform Joint"};
    n.crackUpper = {"", "SEMI-ELLIPTICAL", "EDGE", "CENTRAL THROUGH", "DOUBLE EDGE", "CORNER", "EMBEDED PENNY-SHAPE"};
    n.crack = {"", "Semi-Elliptical", "Edge", "Central Through", "Double Edge", "Corner", ""};
    n.edgeSupportUpper = {"", "- FRONT EDGE CONSTRAINED", "- BACK EDGE CONSTRAINED", ""};
    n.edgeSupport = {"", "- Front Edge Constrd.", "- Back Edge Constrd.", ""};
    n.cornerPlaneUpper = {"", "OUT-OF-PLANE", "IN-PLANE"};
    n.cornerPlane = {"", "Out-Of-Plane", "In-Plane"};
    n.cylinderSideUpper = {"", "INTERNAL ", "EXTERNAL "};
    n.cylinderCrackUpper = {"", "AXIAL SEMI-ELL.", "DOUBLE AXIAL", "CIRCUMF. SEMI-ELL.", "CIRCUMFERENTIAL", "AXIAL"};
    n.cylinderCrack = {"", "Axial Semi-Ellipt.", "Double Axial", "Circumf. Semi-Ell.", "Circumferential", "Axial"};
    n.specimenUpper = {"", "COMPACT TENSION", "ROUND COMPACT TENSION"};
}

// The load quantity starts as stress itself, hence a toStress of 1 and the stress factor and
// labels of the unit system. The values are copied, so they do not follow a later change of
// s.units by themselves.
void applyUnitDependentDefaults(ProgramState &s)
{
    s.tableEditor.coordFactor = s.units.lengthFactor;
    s.tableEditor.valueFactor = 1.0f;
    s.loadQuantity.displayFactor = s.units.stressFactor;
    s.loadQuantity.labelBracketed = s.units.stressLabelBracketed;
    s.loadQuantity.label = s.units.stressLabel;
    s.loadQuantity.toStress = 1.0f;
    s.loadQuantity.name = "Stress ";
    s.geometry.loadScale = 1;
}

} // namespace zemlo::shell
