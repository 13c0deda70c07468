// The Monte Carlo results file: the run's own layout, the older layouts the
// readers accept, and the sorted copy.
#include "montecarlo/resultsfile.h"

#include "mcs_support.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zemlo::montecarlo {
namespace {

using namespace testing;
using model::ProgramState;

// The problem of the hand-made run file run_v6.res.
ProgramState plateRun() {
    ProgramState s;
    s.jobInfo.subject = "Plate, edge crack";
    s.geometry.crackCase = model::CrackCase::Edge;
    s.loadingData.name = "Const 100";
    s.materialData.name = "Steel";
    s.analysisOptions.law = model::GrowthLaw::Paris;
    s.nominal.kc = 80.0f;
    s.cnCorrelation = {-6.63f, -1.19f};
    s.residualStress.name = "";
    s.residualStress.valueMode = model::TableMode::Relative;
    s.residualStress.sref = 100.0f;
    s.analysisOptions.loadingOptionTag = "R-R";
    s.analysisOptions.growthMethodTag = "/da";
    s.analysisOptions.meanStressTag = "MSE(+)";
    s.mcsOptions.fastTag = "/FSA";
    s.mcsOptions.kthTag = "/NoKth";
    s.mcsOptions.kcTag = "/NoKc";
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.fastSimulation = 1;
    s.nominal.initialCrack = 0.5;
    s.nominal.aspectRatio = 1.0;
    s.crack.finalDepth = 8.0;
    for (int j = 1; j <= 9; ++j) s.randomVars.cov[j] = 0.1f;
    s.randomVars.type[1] = 2;
    s.growthLoop.cyclesPerBlock = 500;
    return s;
}

const std::vector<float> kRunValues{1500,   1e30f, 1234.5f, 2000, 987.25f, 0,    1750,
                                    1e30f, 1600,  1100,    1300, 1450,    1850, 1200};

TEST(McsResultsFile, RunFileMatchesTheHandMadeFile) {
    const ProgramState s = plateRun();
    platform::PrintWriter w;
    WriteRunHeader(w, MakeMcsFileHeader(s, MakeDaDnTexts(s), 14));
    for (float v : kRunValues) WriteRunValue(w, v);
    WriteRunValue(w, 1500.0f);
    EXPECT_EQ(w.bytes(), readBytes(fixture("run_v6.res")));
}

TEST(McsResultsFile, DaDnListsFollowTheLawAndSegments) {
    ProgramState s;
    s.daDnSegments.count = 2;
    s.daDnSegments.c = {0.0, 6.9e-12, 1e-10, 0.0, 0.0};
    s.daDnSegments.n = {0.0f, 3.0f, 2.5f, 0.0f, 0.0f};
    s.daDnSegments.ktr = {0.0f, 1.0f, 12.5f, 0.0f, 0.0f};
    s.daDnSegments.gamma = {0.0f, 0.5f, 0.4f, 0.0f, 0.0f};
    s.analysisOptions.law = model::GrowthLaw::Custom;
    DaDnTexts t = MakeDaDnTexts(s);
    EXPECT_EQ(t.cList, "6.9E-12/1E-10");
    EXPECT_EQ(t.nList, "3/2.5");
    EXPECT_EQ(t.thresholdList, "1/12.5");
    EXPECT_EQ(t.thirdConstant, "0.5"); // segment 1 only
    s.analysisOptions.law = model::GrowthLaw::Walker;
    t = MakeDaDnTexts(s);
    EXPECT_EQ(t.cList, "6.9E-12");
    EXPECT_EQ(t.thresholdList, "1");
}

TEST(McsResultsFile, HeaderItemsOfOtherTargetsAndLoadings) {
    ProgramState s = plateRun();
    s.analysisOptions.target = model::AnalysisTarget::CriticalCrack;
    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.loadingData.batch = 3;
    s.loadingData.levelCount = 6;
    s.loadingData.shortDescription = "SPEC 6";
    s.loadingDatabase.historyPointCount[3] = 0;
    McsFileHeader h = MakeMcsFileHeader(s, MakeDaDnTexts(s), 100);
    EXPECT_EQ(h.pointCount, 6);
    EXPECT_EQ(h.spectrumTag, "1"); // no history in the batch
    platform::PrintWriter w;
    WriteRunHeader(w, h);
    EXPECT_NE(w.text().find("\r\n100\r\n1,0\r\n"), std::string::npos); // R14, R15

    s.loadingDatabase.historyPointCount[3] = 41;
    EXPECT_EQ(MakeMcsFileHeader(s, MakeDaDnTexts(s), 100).spectrumTag, "SPEC 6");
    s.analysisOptions.loadingKind = model::LoadingKind::History;
    EXPECT_EQ(MakeMcsFileHeader(s, MakeDaDnTexts(s), 100).pointCount, 41);
    s.residualStress.valueMode = model::TableMode::Absolute;
    EXPECT_EQ(MakeMcsFileHeader(s, MakeDaDnTexts(s), 100).residualRef, 1.0f);
    s.loadingData.batch = 40; // indexes no batch
    EXPECT_THROW(MakeMcsFileHeader(s, MakeDaDnTexts(s), 100), platform::RuntimeError);
}

TEST(McsResultsFile, FirstReadRewritesTheFileSorted) {
    Scratch dir;
    const std::string file = dir.file("zp4pl.res");
    std::filesystem::copy_file(fixture("run_v6.res"), file);
    ProgramState s = plateRun();
    freshEvaluation(s, file, 0.99);
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(s);
    EXPECT_EQ(s.runResult.status, 0);
    EXPECT_EQ(readBytes(file), readBytes(fixture("copy_v6.ppr")));

    // The copy reads back as the same sample, without a second summary.
    ProgramState again = plateRun();
    openedEvaluation(again, file);
    ReadMcsResults(again);
    EXPECT_EQ(again.runResult.status, 0);
    EXPECT_EQ(again.mcsResults.sample, s.mcsResults.sample);
    EXPECT_EQ(again.mcsResults.finiteCount, 11);
    EXPECT_EQ(again.mcsResults.nonPositiveCount, 1);
    EXPECT_EQ(again.mcsResults.nominalResult, 1500.0f);
    EXPECT_EQ(host.messages.size(), 1u);
}

// Files of every layout: the gated items are read only where the version
// has them, so the items after them land in their places.
TEST(McsResultsFile, OlderLayoutsReadWithTheirGates) {
    struct Case {
        const char *file;
        int version;
        bool law, neglect, cyclic, sif, edge;
    };
    const Case cases[] = {
        {"old_v1.res", -1, false, false, false, false, false},
        {"old_v2.res", -2, true, false, false, false, false},
        {"old_v3.res", -3, true, true, false, false, false},
        {"old_v4.res", -4, true, true, true, false, false},
        {"old_v5.res", -5, true, true, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        platform::ListReader r = platform::ListReader::openFile(fixture(c.file));
        const McsFileHeader h = ReadMcsFileHeader(r);
        EXPECT_EQ(h.version, c.version);
        EXPECT_EQ(h.subject, std::string("Old ") + std::to_string(c.version));
        EXPECT_EQ(h.scfMarker, " (A)");
        EXPECT_EQ(h.cList, "1E-11/2E-11");
        EXPECT_EQ(h.corrB, -1.0f);
        EXPECT_EQ(h.law, c.law ? 3 : 0);
        EXPECT_EQ(h.thirdConstant, c.law ? "0.7" : "");
        EXPECT_EQ(h.pointCount, 101);
        EXPECT_EQ(h.modelFlag, c.cyclic ? 1 : 0);
        EXPECT_EQ(h.cyclicExponent, c.cyclic ? 0.15 : 0.0);
        EXPECT_EQ(h.crackLoadingName, "Tab B");
        EXPECT_EQ(h.optionTags, "RNF/C-C/MSE(-)/SSA/Kth/Kc");
        EXPECT_EQ(h.af, 12.0);
        EXPECT_EQ(h.sifMethod, c.sif ? 1 : 0);
        EXPECT_EQ(h.sampleCount, 10);
        EXPECT_EQ(h.cyclesPerBlock, 50);
        EXPECT_EQ(h.minutesPerBlock, 7.5f);

        // The evaluation of an opened file puts the header items in place.
        ProgramState s;
        s.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
        s.displayGeometry.edgeSupport = 9;
        s.mcsResults.varType[9] = 99;
        openedEvaluation(s, fixture(c.file));
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        ReadMcsResults(s);
        EXPECT_EQ(s.runResult.status, 0);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(s.displayGeometry.componentClass, 2);
        EXPECT_EQ(s.displayGeometry.weldType, 3);
        EXPECT_EQ(s.displayGeometry.cornerPlane, 2);
        EXPECT_EQ(s.displayGeometry.edgeSupport, c.edge ? 2 : 9);
        // Files without the ninth record hold the loading scaling factor in
        // the fifth: it goes to element 9, and element 5 takes the old 9.
        for (int j = 1; j <= 8; ++j) {
            if (j == 5 && !c.cyclic) {
                EXPECT_EQ(s.mcsResults.varType[5], 99);
                continue;
            }
            EXPECT_EQ(s.mcsResults.varType[j], j % 6) << j;
            EXPECT_FLOAT_EQ(s.mcsResults.varCov[j], 0.1f * j) << j;
        }
        EXPECT_EQ(s.mcsResults.varType[9], c.cyclic ? 3 : 5);
        if (!c.cyclic) {
            EXPECT_FLOAT_EQ(s.mcsResults.varCov[9], 0.5f);
        }
        EXPECT_EQ(s.mcsResults.sampleCount, 10);
        EXPECT_EQ(s.growthLoop.cyclesPerBlock, 50);
        EXPECT_EQ(s.mcsResults.blockMinutes, 7.5f);
        EXPECT_EQ(s.mcsResults.nominalResult, 5.0f);
        EXPECT_EQ(s.mcsResults.sample[10], 10.0f);
        EXPECT_FLOAT_EQ(s.mcsResults.mean, 5.5f);
    }
}

TEST(McsResultsFile, TheRunsFileIsReadWithEveryItem) {
    platform::ListReader r = platform::ListReader::openFile(fixture("run_v6.res"));
    const McsFileHeader h = ReadMcsFileHeader(r);
    EXPECT_EQ(h.subject, "Plate, edge crack");
    EXPECT_EQ(h.scfMarker, " (C)");
    EXPECT_EQ(h.residualName, "");
    EXPECT_EQ(h.edgeSupport, 0);
    EXPECT_EQ(h.varType[1], 2);
    EXPECT_EQ(h.varCov[9], 0.1f);
    EXPECT_EQ(h.sampleCount, 14);
    EXPECT_EQ(r.inputSingle(), 1500.0f); // the first value follows
}

// A copy of every layout reads back as its source: the copy writes the
// items of the source's version, in its own encoding.
TEST(McsResultsFile, CopiesKeepTheLayoutOfTheirSource) {
    for (const char *name : {"old_v1.res", "old_v2.res", "old_v3.res", "old_v4.res", "old_v5.res",
                             "run_v6.res"}) {
        SCOPED_TRACE(name);
        Scratch dir;
        ProgramState s;
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        openedEvaluation(s, fixture(name));
        ReadMcsResults(s);
        s.mcsResults.saveName = dir.file("copy.ppr");
        ASSERT_TRUE(SaveMcsResults(s));

        platform::ListReader a = platform::ListReader::openFile(fixture(name));
        platform::ListReader b = platform::ListReader::openFile(s.mcsResults.saveName);
        McsFileHeader ha = ReadMcsFileHeader(a);
        const McsFileHeader hb = ReadMcsFileHeader(b);
        EXPECT_EQ(hb.scfMarker, ha.scfMarker.substr(1)); // a bare text loses its edge blanks
        ha.scfMarker = hb.scfMarker;
        EXPECT_EQ(hb.subject, ha.subject);
        EXPECT_EQ(hb.loadingName, ha.loadingName);
        EXPECT_EQ(hb.thresholdList, ha.thresholdList);
        EXPECT_EQ(hb.materialName, ha.materialName);
        EXPECT_EQ(hb.law, ha.law);
        EXPECT_EQ(hb.thirdConstant, ha.thirdConstant);
        EXPECT_EQ(hb.spectrumTag, ha.spectrumTag);
        EXPECT_EQ(hb.cyclicCoefficient, ha.cyclicCoefficient);
        EXPECT_EQ(hb.crackLoadingKind, ha.crackLoadingKind);
        EXPECT_EQ(hb.residualName, ha.residualName);
        EXPECT_EQ(hb.optionTags, ha.optionTags);
        EXPECT_EQ(hb.af, ha.af);
        EXPECT_EQ(hb.neglectKth, ha.neglectKth);
        EXPECT_EQ(hb.sifMethod, ha.sifMethod);
        EXPECT_EQ(hb.edgeSupport, ha.edgeSupport);
        EXPECT_EQ(hb.varType, ha.varType);
        EXPECT_EQ(hb.varCov, ha.varCov);
        EXPECT_EQ(hb.sampleCount, ha.sampleCount);
        EXPECT_EQ(hb.minutesPerBlock, ha.minutesPerBlock);
    }
}

// A final-life run: the crack that did not grow (-1) stays a suspension in
// the copy, and the reopened copy counts what the run file counted.
TEST(McsResultsFile, CopyKeepsTheSuspensionsOfAFinalLifeRun) {
    Scratch dir;
    ProgramState s;
    s.runSettings.endCriterion = model::EndCriterion::FinalLife;
    const std::string file = dir.file("zp4pl.res");
    std::vector<double> values{-1, 2.5, 1e30, 3.25, -1, 0, 4.0, 2.75, 3.5, 5.0, 2.0, 3.0, 4.5, 6.0};
    writeResults(file, s, values, 2.5f, true);
    freshEvaluation(s, file, 0.9);
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(s);
    ASSERT_EQ(s.runResult.status, 0);
    EXPECT_EQ(s.mcsResults.nonPositiveCount, 2);
    EXPECT_EQ(host.messages.at(0).text,
              " - No of Simulations: 14\r - Failures:      12\r - Suspensions:     2");
    EXPECT_EQ(s.mcsResults.sample[1], 0.0f); // held as 0 in memory
    const std::string copy = readBytes(file);
    EXPECT_NE(copy.find("\r\n-1 \r\n-1 \r\n 0 \r\n 2 \r\n"), std::string::npos);

    ProgramState again;
    again.runSettings.endCriterion = model::EndCriterion::FinalLife;
    openedEvaluation(again, file);
    ReadMcsResults(again);
    EXPECT_EQ(again.mcsResults.nonPositiveCount, 2);
    EXPECT_EQ(again.mcsResults.finiteCount, 10);
}

TEST(McsResultsFile, AFailedCopyLosesNothingAndSaysSo) {
    Scratch dir;
    const std::string file = dir.file("zp4pl.res");
    std::filesystem::copy_file(fixture("copy_v6.ppr"), file);
    const std::string before = readBytes(file);
    ProgramState s;
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    openedEvaluation(s, file);
    ReadMcsResults(s);
    ASSERT_EQ(s.runResult.status, 0);

    // Into a folder that does not exist.
    s.mcsResults.saveName = dir.file("no such folder/copy.ppr");
    EXPECT_FALSE(SaveMcsResults(s));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].icon, platform::Icon::Error);
    EXPECT_NE(host.messages[0].text.find("could not be saved"), std::string::npos);

    // In place, with a sample that does not match the file: the old file
    // stays as it was, and no half-written file is left beside it.
    s.mcsResults.saveName = file;
    s.mcsResults.sample.resize(5);
    EXPECT_FALSE(SaveMcsResults(s));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.folder()),
                            std::filesystem::directory_iterator{}),
              1);

    // A source that is not a results file.
    s.mcsResults.fileName = fixture("../materialdb");
    s.mcsResults.saveName = dir.file("other.ppr");
    EXPECT_FALSE(SaveMcsResults(s));
    EXPECT_FALSE(std::filesystem::exists(s.mcsResults.saveName));
}

// Texts holding a double quote, a quote beside a comma and a line feed: the
// run's file and its sorted copy read back whole, the texts with ' for ",
// every later item in place.
TEST(McsResultsFile, TextsWithQuotesAndLineFeedsReadBackWhole) {
    Scratch dir;
    ProgramState s = plateRun();
    s.jobInfo.subject = "Pipe 12\" OD, run 2\nsecond try";
    s.loadingData.name = "Spectrum \"B\", high";
    s.materialData.name = "St 52 \"normalised\"\nL-T";
    s.residualStress.name = "\"";
    const std::string file = dir.file("zp4pl.res");
    {
        platform::PrintWriter w(file, platform::PrintWriter::Mode::Direct);
        WriteRunHeader(w, MakeMcsFileHeader(s, MakeDaDnTexts(s), static_cast<std::int32_t>(kRunValues.size())));
        for (float v : kRunValues) WriteRunValue(w, v);
        WriteRunValue(w, 1500.0f);
        w.commit();
    }
    const McsFileHeader written = MakeMcsFileHeader(s, MakeDaDnTexts(s), 14);
    auto check = [&](const std::string &path) {
        SCOPED_TRACE(path);
        platform::ListReader r = platform::ListReader::openFile(path);
        const McsFileHeader h = ReadMcsFileHeader(r);
        EXPECT_EQ(h.subject, "Pipe 12' OD, run 2 second try");
        EXPECT_EQ(h.loadingName, "Spectrum 'B', high");
        EXPECT_EQ(h.materialName, "St 52 'normalised' L-T");
        EXPECT_EQ(h.residualName, "'");
        EXPECT_EQ(h.thickness, written.thickness);
        EXPECT_EQ(h.specimenType, written.specimenType);
        EXPECT_EQ(h.cylinderCase, written.cylinderCase);
        EXPECT_EQ(h.crackCase, model::CrackCase::Edge);
        EXPECT_EQ(h.cList, written.cList);
        EXPECT_EQ(h.kc, 80.0f);
        EXPECT_EQ(h.law, written.law);
        EXPECT_EQ(h.optionTags, written.optionTags);
        EXPECT_EQ(h.a0, 0.5);
        EXPECT_EQ(h.varType[1], 2);
        EXPECT_EQ(h.sampleCount, 14);
        EXPECT_EQ(h.cyclesPerBlock, 500);
    };
    check(file);

    // The first read sorts the file into its copy, with the same header.
    ProgramState evaluated = plateRun();
    freshEvaluation(evaluated, file, 0.99);
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(evaluated);
    EXPECT_EQ(evaluated.runResult.status, 0);
    EXPECT_EQ(evaluated.mcsResults.sorted, 1);
    check(file);
    EXPECT_EQ(evaluated.mcsResults.finiteCount, 11);
}

// Where only the header is used, only the head of the file is read: a file
// near the size of ten million results (here a header, then a sparse tail)
// gives its header at once, also one whose texts run past the first head;
// a file larger than any run writes is refused.
TEST(McsResultsFile, TheHeaderAloneIsReadFromTheHead) {
    Scratch dir;
    for (const std::size_t subject : {std::size_t{20}, std::size_t{200'000}}) {
        SCOPED_TRACE(subject);
        ProgramState s = plateRun();
        s.jobInfo.subject = std::string(subject, 'S');
        const std::string file = dir.file("big.ppr");
        writeResults(file, s, {1500, 1600}, 1550.0f);
        std::filesystem::resize_file(file, 300ull * 1024 * 1024);
        const McsFileHeader h = ReadMcsFileHeaderOf(file);
        EXPECT_EQ(h.subject, s.jobInfo.subject);
        EXPECT_EQ(h.sampleCount, 2);
        EXPECT_EQ(h.varType[1], 2);
        std::filesystem::resize_file(file, 8ull * 1024 * 1024 * 1024);
        EXPECT_THROW(ReadMcsFileHeaderOf(file), platform::RuntimeError);
    }
    // A file that ends within its header is still an error.
    const std::string cut = dir.file("cut.ppr");
    platform::PrintWriter w(cut);
    w.write(std::int16_t{-6});
    w.writeEnd();
    w.commit();
    EXPECT_THROW(ReadMcsFileHeaderOf(cut), platform::RuntimeError);
}

} // namespace
} // namespace zemlo::montecarlo
