/*
 * Supplies both ends of a round trip through the job file. A test writes the result of sampleJob
 * with writeToText, reads that text over the result of otherState, and hands both states to
 * expectSameJob. The first state is the reference and the second the one read back, so the
 * comparison passes the reference's floating-point values through printed before it asks for
 * equality. Builder and comparison have to agree on indexes: tables count from 1, and the
 * per-class and per-weld entries are picked by the reference's own class and weld type.
 */
#pragma once
// Problems for the job file tests: a distinctive problem of each component
// class, a different "before" state to read into, and a field-by-field
// comparison of everything a job file carries, after the print rounding of
// its numbers.
#include "model/state.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "shell/jobfile.h"

#include <gtest/gtest.h>

#include <string>

namespace zemlo::shell::test {

using model::ProgramState;

// What a value becomes after one write and read: 7 significant digits for
// a Single, 15 for a Double.
inline float printed(float v) { return platform::toSingle(platform::val(platform::printForm(v))); }
// The argument's type picks the overload, so a field changed from float to double is compared at
// 15 digits without a change in the macros below. Here the result of val is returned as it is,
// with no narrowing step.
inline double printed(double v) { return platform::val(platform::printForm(v)); }

// The text is built in memory, so a test can inspect it, cut it or replace a line of it before
// reading it back.
inline std::string writeToText(const ProgramState &s)
{
    platform::PrintWriter out;
    writeJob(out, s);
    return out.text();
}

// A problem in which every carried field has a value of its own.
inline ProgramState sampleJob(std::int16_t componentClass, bool probabilistic)
{
    ProgramState s;
    auto &ao = s.analysisOptions;
    // Classes 2 and 4 take 3 and the others 1, so a run over the five classes carries both values.
    ao.target = componentClass == 2 || componentClass == 4 ? 3 : 1;
    ao.stressEntryMode = 2;
    ao.stressEntryVariant = 3;
    ao.loadingOption = 1;
    ao.loadingKind = 2;
    ao.growthMethod = 1;
    // Class 1 alone gets 2, the value at which expectSameJob compares the residual stress points.
    // The other classes still carry that table's name, count, modes and reference stress.
    ao.residualStress = componentClass == 1 ? 2 : 1;
    ao.spareOption = 0;
    ao.meanStress = 2;
    ao.jxModel = 1;
    ao.law = 4;
    ao.meanStressTag = "MSE(+)";
    ao.loadingOptionTag = "R-R";
    ao.growthMethodTag = "/C-C/JX";
    ao.analysisKind = probabilistic ? 2 : 1;
    // Commas, a double blank and blanks at both ends must come back untouched. A reader that split
    // its texts at commas or trimmed them would change this one.
    s.jobInfo.subject = " Job, with commas,  and blanks ";
    // A quotient with no short decimal form, so what comes back is the value of its printed
    // digits, possibly a last bit away from this one. Such fields are the reason for comparing
    // through printed.
    s.units.lengthFactor = 1.0f / 25.4f;
    s.uiState.lifeUnit = 3;
    s.geometry.loadScale = componentClass == 4 ? 1000 : 1;
    s.loadQuantity.labelBracketed = "[MPa]";
    s.loadQuantity.label = "MPa";
    s.loadQuantity.name = componentClass == 3 ? "Strain " : "Stress ";
    s.loadQuantity.toStress = 0.21f;
    s.loadQuantity.displayFactor = 1.0f / 6.895f;
    s.dataPaths.folder[1] = "/data/loading, old";
    s.dataPaths.folder[2] = "/data/material";
    // An empty text between two filled ones must still take its place in the file, or the folder
    // after it would be read into this field.
    s.dataPaths.residualStressFolder = "";
    s.dataPaths.crackLoadingFolder = " /tables ";

    auto &md = s.materialData;
    md.name = "Al 2024-T3, L-T";
    md.source = 2;
    md.dbBatch = 3;
    md.dbSet = 5;
    md.stressRatio = 0.1f;
    s.nominal.c = 6.9e-12;
    s.nominal.n = 3.2f;
    s.nominal.kth = 4.5f;
    s.nominal.kc = 65.25f;
    md.gamma = 0.62f;
    md.lawName = "Custom";
    md.cyclicCoefficientNominal = 1234.5678;
    md.cyclicExponent = 0.123;
    md.youngsModulus = 71000.0f;
    md.cyclicYieldStress = 345.6f;
    md.poissonRatio = 0.33;
    md.blockSize = 0.0045;
    auto &seg = s.daDnSegments;
    // With four segments the file also needs the γ of 3 and 4. The number shown differs from the
    // count, so a swap of the two items would be noticed.
    seg.count = 4;
    seg.shown = 2;
    // Entry 0 is a filler in these four arrays: the segments are numbered from 1, and the
    // comparison runs from 1 to count.
    seg.c = {0.0, 1.1e-11, 2.2e-12, 3.3e-13, 4.4e-14};
    seg.n = {0.0f, 2.5f, 3.1f, 3.7f, 4.25f};
    seg.ktr = {0.0f, 3.5f, 12.0f, 25.0f, 40.0f};
    seg.gamma = {0.0f, 0.45f, 0.55f, 0.65f, 0.75f};

    auto &ld = s.loadingData;
    ld.name = "Flight spectrum, wing";
    ld.source = 2;
    ld.batch = 7;
    ld.referenceRange = 120.5f;
    ld.stressRange = 98.25f;
    ld.meanOrMinStress = -12.5f;
    ld.secondLevelRange = 60.0f;
    ld.constantRange = 150.0f;
    ld.stressDefinition = 1;
    ld.scalingFactor = 1.25f;
    ld.scalingFactor2 = 0.75f;
    ld.scalingFactor3 = 2.0f;
    // More than a 16-bit integer can hold (32767), so the round trip would fail if this item were
    // narrowed to that size on its way.
    ld.blockVolume = 123456;
    ld.description = "DMSE(+): Su=600, Sy=400, Kf=1.5";

    auto &te = s.tableEditor;
    // The blanks at the end of this heading and of relativeXHeading, and at the start of
    // relativeXCaption, belong to the texts and have to survive the file.
    te.xHeading = "x [mm] ";
    te.valueHeading = "S [MPa]";
    te.relativeXHeading = "x / t    ";
    te.relativeXCaption = " (x/t)";
    // The reader refuses a first row of 0 or 143 and a page of 4, so values set here have to stay
    // within those limits for the sample to read back.
    te.firstRow = 4;
    te.tab = 2;
    te.display = 2;
    auto &cl = s.crackLoading;
    // Kind 2 carries a table of points, here five of them for classes 1 and 3. The other classes
    // get kind 1 with a count of 2.
    cl.kind = componentClass == 1 || componentClass == 3 ? 2 : 1;
    cl.count = cl.kind == 2 ? 5 : 2;
    for (int i = 1; i <= cl.count; ++i) {
        // Five points give x = 0, 0.25, 0.5, 0.75, 1 and values of about 0.9, 0.6, 0.1, -0.6,
        // -1.5. No two values agree and the sign changes, so a shifted point or a lost minus would
        // show.
        cl.x[i] = 0.25 * (i - 1);
        cl.value[i] = 1.0 - 0.1 * i * i;
    }
    cl.x[1] = 0.0;
    cl.x[2] = 0.25;
    cl.valueMode = 0;
    cl.coordinateMode = 1;
    cl.sref = 75.5f;
    cl.name = "bending, 5 points";
    // For class 1 this differs from the 0 of otherState, so that class is the one that proves the
    // item is read and not just left alone.
    cl.sifMethod = componentClass == 1 ? 1 : 0;
    auto &rs = s.residualStress;
    rs.count = 3;
    // Both arrays are cleared whole before three points are set, so the entries past the third are
    // zero whatever a fresh state holds.
    rs.x = {};
    rs.value = {};
    rs.x[1] = 0.0, rs.x[2] = 1.5, rs.x[3] = 4.0;
    rs.value[1] = -150.0, rs.value[2] = 20.0, rs.value[3] = 55.5;
    rs.valueMode = 0;
    rs.coordinateMode = 0;
    rs.sref = 100.0f;
    rs.name = "weld toe";

    s.mcsOptions.fastTag = "/FSA";
    s.mcsOptions.kthTag = "/Kth";
    auto &rv = s.randomVars;
    for (int i = 1; i <= 9; ++i) {
        // For the nine variables i % 6 runs 1, 2, 3, 4, 5, 0, 1, 2, 3, so the types 0 to 5 all
        // occur. A deterministic job has type 0 throughout.
        rv.type[i] = static_cast<std::int16_t>(probabilistic ? (i % 6) : 0);
        rv.cov[i] = 0.05f * i;
        rv.xMin[i] = 0.1f * i;
        // Within the limits' boxes: the crack shape's Xmax no larger than
        // the crack's largest a/c.
        rv.xMax[i] = i == 8 ? 0.95f : 1.0f + 0.25f * i;
        // Runs from 1/3 to 1/11. The first is printed as .3333333, so these values test the
        // rounding to seven digits.
        rv.a[i] = 1.0f / (i + 2);
        rv.b[i] = -0.3f * i;
    }
    // Replaces the 1 that the loop gave the first variable, so that a negative type goes through
    // the file as well. Type 1 still occurs, on variable 7.
    if (probabilistic)
        rv.type[1] = -1;
    s.mcsOptions.sampleSize = 25000;
    s.mcsView.plotKind = 1;
    s.mcsResults.fitType = 3;
    s.mcsResults.reliability = 0.999;
    // Printed with an exponent, as 1E+30, so the reader has to accept that form too.
    s.mcsResults.upperCut = 1e30f;
    s.nominal.stressScale = 1.15f;
    s.mcsOptions.randomStart = 1;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKthChoice = 0;
    s.mcsOptions.neglectKc = 1;
    s.mcsOptions.fastSimulation = probabilistic ? 1 : 0;
    s.cnCorrelation.a = -10.5f;
    s.cnCorrelation.b = -0.42f;

    auto &g = s.geometry;
    auto &dg = s.displayGeometry;
    g.componentClass = dg.componentClass = componentClass;
    // The weld types of geometry and displayGeometry differ, 2 against 1, except in class 2 where
    // both are 4. A mix-up of the two items therefore shows in the other four classes.
    g.weldType = componentClass == 2 ? 4 : 2;
    dg.weldType = componentClass == 2 ? 4 : 1;
    g.cylinderSide = dg.cylinderSide = componentClass == 3 ? 2 : 1;
    g.cylinderCase = dg.cylinderCase = componentClass == 3 ? 3 : 1;
    // By class the crack cases are 5, 2, 1, 1 and 6 for classes 1 to 5.
    g.crackCase = componentClass == 5 ? 6 : componentClass == 2 ? 2 : componentClass == 1 ? 5 : 1;
    g.ellipticalCrack = 1;
    g.cornerPlane = dg.cornerPlane = componentClass == 1 ? 2 : 1;
    g.specimenType = dg.specimenType = componentClass == 4 ? 2 : 1;
    // Class 1 has support 2 and so a name to carry. The others have 0, whose name is set to an
    // empty text further down.
    g.edgeSupport = dg.edgeSupport = componentClass == 1 ? 2 : 0;
    s.nominal.initialCrack = 0.75;
    s.nominal.finalCrack = 6.5;
    s.nominal.aspectRatio = 0.6;
    s.crack.minSize = 0.002;
    s.crack.maxSize = 9.5;
    s.crack.minAspect = 0.1;
    s.crack.maxAspect = 1.0;
    s.crack.sizeFactor = 1.0f;
    g.tOverRiIndex = componentClass == 3 ? 2 : 0;
    g.tOverRi = 0.4f;
    s.crack.sizeSymbol = "a";
    s.crack.aspectSymbol = "a/c";
    s.crack.sizeWord = componentClass == 4 ? "LENGTH" : "DEPTH";
    // Adding the class makes the value tell which entry it came from: class 3 has width 253 and
    // thickness 15.5. The entries of the other classes keep their defaults.
    s.dimensions.width[componentClass] = 250.0 + componentClass;
    s.dimensions.thickness[componentClass] = 12.5 + componentClass;
    // The index is 4 for class 2 and 2 otherwise, so this has to come after g.weldType is set
    // above.
    s.weldGeometry.scf[g.weldType] = 2.35f;
    s.weldGeometry.scfSource[g.weldType] = " (A)";
    auto &w = s.weldGeometry;
    w.theta = 45.0f;
    w.tc = 12.0f;
    w.coverS = 7.0f;
    w.s = 8.0f;
    w.tg = 11.0f;
    w.h = 55.0f;
    s.dimensions.gussetLength = 120.0f;
    s.dimensions.gussetRadius = 2.5f;
    s.geometryNames.componentUpper[componentClass] = "COMPONENT " + std::to_string(componentClass);
    s.geometryNames.edgeSupportUpper[g.edgeSupport] = g.edgeSupport ? "- BACK EDGE CONSTRAINED" : "";
    return s;
}

// A state that differs from every sample in every carried field it can.
inline ProgramState otherState()
{
    ProgramState s;
    s.mcsResults.fitType = 1;
    s.jobInfo.subject = "before";
    s.materialData.name = "before";
    // The last two values, 0.33 and 0.44, are what the tests of older layouts look for as proof
    // that a segment γ absent from the file was left alone.
    s.daDnSegments.gamma = {0.0f, 0.11f, 0.22f, 0.33f, 0.44f};
    s.analysisOptions.jxModel = 0;
    s.analysisOptions.loadingOption = 2;
    s.crackLoading.sifMethod = 0;
    return s;
}

// Both macros need the names a and b in scope, and the field may be indexed, as in
// randomVars.cov[i]. Only a's value is rounded, so b must hold exactly what reading the printed
// digits yields. A mismatch does not stop the function, so one run reports further differing
// fields, each with its name.
#define ZEMLO_EXPECT_F(field) EXPECT_EQ(b.field, printed(a.field)) << #field
// For texts and integers, which have to come back without any rounding.
#define ZEMLO_EXPECT_EQ(field) EXPECT_EQ(b.field, a.field) << #field

// b was read from the file that a wrote.
inline void expectSameJob(const ProgramState &a, const ProgramState &b)
{
    ZEMLO_EXPECT_EQ(jobInfo.subject);
    ZEMLO_EXPECT_EQ(analysisOptions.target);
    ZEMLO_EXPECT_EQ(analysisOptions.stressEntryMode);
    ZEMLO_EXPECT_EQ(analysisOptions.stressEntryVariant);
    ZEMLO_EXPECT_EQ(analysisOptions.loadingOption);
    ZEMLO_EXPECT_EQ(analysisOptions.loadingKind);
    ZEMLO_EXPECT_EQ(analysisOptions.growthMethod);
    ZEMLO_EXPECT_EQ(analysisOptions.residualStress);
    ZEMLO_EXPECT_EQ(analysisOptions.spareOption);
    ZEMLO_EXPECT_EQ(analysisOptions.meanStress);
    ZEMLO_EXPECT_EQ(analysisOptions.jxModel);
    ZEMLO_EXPECT_F(units.lengthFactor);
    ZEMLO_EXPECT_EQ(uiState.lifeUnit);
    ZEMLO_EXPECT_EQ(geometry.loadScale);
    ZEMLO_EXPECT_EQ(loadQuantity.labelBracketed);
    ZEMLO_EXPECT_EQ(loadQuantity.label);
    ZEMLO_EXPECT_EQ(loadQuantity.name);
    ZEMLO_EXPECT_F(loadQuantity.toStress);
    ZEMLO_EXPECT_F(loadQuantity.displayFactor);
    ZEMLO_EXPECT_EQ(dataPaths.folder[1]);
    ZEMLO_EXPECT_EQ(dataPaths.folder[2]);
    ZEMLO_EXPECT_EQ(dataPaths.residualStressFolder);
    ZEMLO_EXPECT_EQ(dataPaths.crackLoadingFolder);
    ZEMLO_EXPECT_EQ(analysisOptions.meanStressTag);
    ZEMLO_EXPECT_EQ(analysisOptions.loadingOptionTag);
    ZEMLO_EXPECT_EQ(analysisOptions.growthMethodTag);

    ZEMLO_EXPECT_EQ(materialData.name);
    ZEMLO_EXPECT_EQ(materialData.source);
    ZEMLO_EXPECT_EQ(materialData.dbBatch);
    ZEMLO_EXPECT_EQ(materialData.dbSet);
    ZEMLO_EXPECT_F(materialData.stressRatio);
    ZEMLO_EXPECT_F(nominal.c);
    ZEMLO_EXPECT_F(nominal.n);
    ZEMLO_EXPECT_F(nominal.kth);
    ZEMLO_EXPECT_F(nominal.kc);
    ZEMLO_EXPECT_EQ(analysisOptions.law);
    ZEMLO_EXPECT_F(materialData.gamma);
    ZEMLO_EXPECT_EQ(materialData.lawName);
    ZEMLO_EXPECT_F(materialData.cyclicCoefficientNominal);
    ZEMLO_EXPECT_F(materialData.cyclicExponent);
    ZEMLO_EXPECT_F(materialData.youngsModulus);
    ZEMLO_EXPECT_F(materialData.cyclicYieldStress);
    ZEMLO_EXPECT_F(materialData.poissonRatio);
    ZEMLO_EXPECT_F(materialData.blockSize);
    ZEMLO_EXPECT_EQ(daDnSegments.count);
    ZEMLO_EXPECT_EQ(daDnSegments.shown);
    // The bound is the reference's count, so with four segments this includes the γ of 3 and 4,
    // which layout -4 holds in its last line. A job read from layout -3 therefore needs a
    // reference with those two values replaced.
    for (int i = 1; i <= a.daDnSegments.count; ++i) {
        ZEMLO_EXPECT_F(daDnSegments.c[i]);
        ZEMLO_EXPECT_F(daDnSegments.n[i]);
        ZEMLO_EXPECT_F(daDnSegments.ktr[i]);
        ZEMLO_EXPECT_F(daDnSegments.gamma[i]);
    }

    ZEMLO_EXPECT_EQ(loadingData.name);
    ZEMLO_EXPECT_EQ(loadingData.source);
    ZEMLO_EXPECT_EQ(loadingData.batch);
    ZEMLO_EXPECT_F(loadingData.referenceRange);
    ZEMLO_EXPECT_F(loadingData.stressRange);
    ZEMLO_EXPECT_F(loadingData.meanOrMinStress);
    ZEMLO_EXPECT_F(loadingData.secondLevelRange);
    ZEMLO_EXPECT_F(loadingData.constantRange);
    ZEMLO_EXPECT_EQ(loadingData.stressDefinition);
    ZEMLO_EXPECT_F(loadingData.scalingFactor);
    ZEMLO_EXPECT_F(loadingData.scalingFactor2);
    ZEMLO_EXPECT_F(loadingData.scalingFactor3);
    ZEMLO_EXPECT_EQ(loadingData.blockVolume);
    ZEMLO_EXPECT_EQ(loadingData.description);

    ZEMLO_EXPECT_EQ(tableEditor.xHeading);
    ZEMLO_EXPECT_EQ(tableEditor.valueHeading);
    ZEMLO_EXPECT_EQ(tableEditor.relativeXHeading);
    ZEMLO_EXPECT_EQ(tableEditor.relativeXCaption);
    ZEMLO_EXPECT_EQ(tableEditor.firstRow);
    ZEMLO_EXPECT_EQ(tableEditor.tab);
    ZEMLO_EXPECT_EQ(tableEditor.display);
    ZEMLO_EXPECT_EQ(crackLoading.kind);
    ZEMLO_EXPECT_F(residualStress.sref);
    ZEMLO_EXPECT_F(crackLoading.sref);
    ZEMLO_EXPECT_EQ(crackLoading.name);
    ZEMLO_EXPECT_EQ(crackLoading.count);
    ZEMLO_EXPECT_EQ(crackLoading.valueMode);
    ZEMLO_EXPECT_EQ(crackLoading.coordinateMode);
    ZEMLO_EXPECT_EQ(residualStress.name);
    ZEMLO_EXPECT_EQ(residualStress.count);
    ZEMLO_EXPECT_EQ(residualStress.valueMode);
    ZEMLO_EXPECT_EQ(residualStress.coordinateMode);
    // A table is compared up to its count. For another kind points 1 and 2 are compared whatever
    // the count says, so a count of 40 with kind 1 does not lead the loop past the second point.
    const int clPoints = a.crackLoading.kind == 2 ? a.crackLoading.count : 2;
    for (int i = 1; i <= clPoints; ++i) {
        ZEMLO_EXPECT_F(crackLoading.x[i]);
        ZEMLO_EXPECT_F(crackLoading.value[i]);
    }
    // Under another option the points stay out of the file and b keeps its former ones, which need
    // not match a's.
    if (a.analysisOptions.residualStress == 2)
        for (int i = 1; i <= a.residualStress.count; ++i) {
            ZEMLO_EXPECT_F(residualStress.x[i]);
            ZEMLO_EXPECT_F(residualStress.value[i]);
        }

    ZEMLO_EXPECT_EQ(mcsOptions.fastTag);
    ZEMLO_EXPECT_EQ(mcsOptions.kthTag);
    for (int i = 1; i <= 9; ++i) {
        ZEMLO_EXPECT_EQ(randomVars.type[i]);
        ZEMLO_EXPECT_F(randomVars.cov[i]);
        ZEMLO_EXPECT_F(randomVars.xMin[i]);
        ZEMLO_EXPECT_F(randomVars.xMax[i]);
        ZEMLO_EXPECT_F(randomVars.a[i]);
        ZEMLO_EXPECT_F(randomVars.b[i]);
    }
    ZEMLO_EXPECT_EQ(analysisOptions.analysisKind);
    ZEMLO_EXPECT_EQ(mcsOptions.sampleSize);
    ZEMLO_EXPECT_EQ(mcsView.plotKind);
    ZEMLO_EXPECT_EQ(mcsResults.fitType);
    ZEMLO_EXPECT_F(mcsResults.reliability);
    ZEMLO_EXPECT_F(mcsResults.upperCut);
    ZEMLO_EXPECT_F(nominal.stressScale);
    ZEMLO_EXPECT_EQ(mcsOptions.randomStart);
    ZEMLO_EXPECT_EQ(mcsOptions.neglectKth);
    ZEMLO_EXPECT_EQ(mcsOptions.neglectKthChoice);
    ZEMLO_EXPECT_EQ(mcsOptions.neglectKc);
    ZEMLO_EXPECT_EQ(mcsOptions.fastSimulation);
    ZEMLO_EXPECT_F(cnCorrelation.a);
    ZEMLO_EXPECT_F(cnCorrelation.b);

    ZEMLO_EXPECT_EQ(geometry.weldType);
    ZEMLO_EXPECT_EQ(displayGeometry.weldType);
    ZEMLO_EXPECT_EQ(geometry.componentClass);
    ZEMLO_EXPECT_EQ(displayGeometry.componentClass);
    ZEMLO_EXPECT_EQ(geometry.cylinderSide);
    ZEMLO_EXPECT_EQ(displayGeometry.cylinderSide);
    ZEMLO_EXPECT_EQ(geometry.cylinderCase);
    ZEMLO_EXPECT_EQ(displayGeometry.cylinderCase);
    ZEMLO_EXPECT_EQ(geometry.crackCase);
    ZEMLO_EXPECT_EQ(geometry.ellipticalCrack);
    ZEMLO_EXPECT_EQ(geometry.cornerPlane);
    ZEMLO_EXPECT_EQ(displayGeometry.cornerPlane);
    ZEMLO_EXPECT_EQ(geometry.specimenType);
    ZEMLO_EXPECT_EQ(displayGeometry.specimenType);
    ZEMLO_EXPECT_F(nominal.initialCrack);
    ZEMLO_EXPECT_F(nominal.finalCrack);
    ZEMLO_EXPECT_F(nominal.aspectRatio);
    ZEMLO_EXPECT_F(crack.minSize);
    ZEMLO_EXPECT_F(crack.maxSize);
    ZEMLO_EXPECT_F(crack.minAspect);
    ZEMLO_EXPECT_F(crack.maxAspect);
    ZEMLO_EXPECT_F(crack.sizeFactor);
    ZEMLO_EXPECT_EQ(geometry.tOverRiIndex);
    ZEMLO_EXPECT_EQ(crack.sizeSymbol);
    ZEMLO_EXPECT_EQ(crack.aspectSymbol);
    ZEMLO_EXPECT_EQ(crack.sizeWord);
    ZEMLO_EXPECT_F(geometry.tOverRi);
    // The arrays by class and by weld type are compared at a's own entries alone. The rest of b
    // may hold older values, since the file does not carry them.
    const int c = a.geometry.componentClass, w = a.geometry.weldType;
    ZEMLO_EXPECT_F(dimensions.width[c]);
    ZEMLO_EXPECT_F(dimensions.thickness[c]);
    ZEMLO_EXPECT_F(weldGeometry.scf[w]);
    ZEMLO_EXPECT_EQ(weldGeometry.scfSource[w]);
    ZEMLO_EXPECT_F(weldGeometry.theta);
    ZEMLO_EXPECT_F(weldGeometry.tc);
    ZEMLO_EXPECT_F(weldGeometry.coverS);
    ZEMLO_EXPECT_F(weldGeometry.s);
    ZEMLO_EXPECT_F(weldGeometry.tg);
    ZEMLO_EXPECT_F(weldGeometry.h);
    ZEMLO_EXPECT_F(dimensions.gussetLength);
    ZEMLO_EXPECT_F(dimensions.gussetRadius);
    ZEMLO_EXPECT_EQ(geometryNames.componentUpper[c]);
    // sampleJob sets the component and edge support names. The other names are compared with the
    // values a default state gives them, so for these the check shows that they are not damaged
    // rather than that they are read.
    ZEMLO_EXPECT_EQ(geometryNames.weldUpper[w]);
    ZEMLO_EXPECT_EQ(geometryNames.cornerPlaneUpper[a.geometry.cornerPlane]);
    ZEMLO_EXPECT_EQ(geometryNames.crackUpper[a.geometry.crackCase]);
    ZEMLO_EXPECT_EQ(geometryNames.cylinderSideUpper[a.geometry.cylinderSide]);
    ZEMLO_EXPECT_EQ(geometryNames.cylinderCrackUpper[a.geometry.cylinderCase]);
    ZEMLO_EXPECT_EQ(geometryNames.specimenUpper[a.geometry.specimenType]);
    ZEMLO_EXPECT_EQ(crackLoading.sifMethod);
    ZEMLO_EXPECT_EQ(geometry.edgeSupport);
    ZEMLO_EXPECT_EQ(displayGeometry.edgeSupport);
    ZEMLO_EXPECT_EQ(geometryNames.edgeSupportUpper[a.geometry.edgeSupport]);
}

#undef ZEMLO_EXPECT_F
#undef ZEMLO_EXPECT_EQ

} // namespace zemlo::shell::test
