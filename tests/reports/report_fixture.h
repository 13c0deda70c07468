#pragma once
// Problems for the report tests: a plate with a semi-elliptical surface
// crack after a deterministic crack growth run, and changes of it.
#include "materialdb/filetest_support.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zemlo::reports::test {

inline model::ProgramState plateProblem()
{
    using namespace zemlo::model;
    ProgramState s;
    s.jobInfo.makerLabel = "ZEMLO 2.1";
    s.jobInfo.subject = "Wing spar, lower flange";
    s.materialData.name = "Al 2024-T3";
    s.materialData.lawName = "Paris";
    s.materialData.stressRatio = 0.1f;
    s.nominal.c = 6.9e-12;
    s.nominal.n = 3.0f;
    s.nominal.kc = 60.0f;
    s.nominal.kth = 4.0f;
    s.nominal.initialCrack = 0.5;
    s.nominal.aspectRatio = 0.8;
    s.analysisOptions.target = AnalysisTarget::CrackGrowth;
    s.analysisOptions.loadingKind = LoadingKind::Spectrum;
    s.analysisOptions.loadingOptionTag = "R-R";
    s.analysisOptions.growthMethodTag = "/C-C";
    s.analysisOptions.meanStressTag = "MSE(+)";
    s.loadingData.name = "TWIST";
    s.loadingData.batch = 3;
    s.loadingData.maxStress = 180.5f;
    s.loadingData.minStress = -20.25f;
    s.loadingDatabase.spectrumVolume[3] = 40000;
    s.loadingDatabase.levelCount[3] = 8.0f;
    s.loadingDatabase.recordTime[3] = 90.0f;
    s.crackLoading.name = "Linear";
    s.crackLoading.value[1] = 1.0;
    s.crackLoading.value[2] = 0.5;
    s.crackLoading.count = 2;
    s.geometry.componentClass = GeometryClass::Plate;
    s.geometry.crackCase = CrackCase::SemiElliptical;
    s.geometry.ellipticalCrack = 1;
    s.dimensions.thickness[1] = 12.5;
    s.dimensions.width[1] = 150.0;
    s.crack.sizeWord = "DEPTH";
    s.crack.depth = 7.25;
    s.crack.aspect = 0.912;
    s.runResult.endMarker = " (ST)";
    s.runResult.life = {0.0f, 123456.0f, 3.0864f, 4.6296f};
    return s;
}

inline std::string goldenPath(const std::string &name)
{
    return std::string(ZEMLO_TEST_DATA_DIR) + "/reports/" + name;
}

// The golden file's bytes; with ZEMLO_UPDATE_GOLDEN set the file is first
// written from `actual` (to be checked by eye before it is committed).
inline std::string golden(const std::string &name, const std::string &actual)
{
    if (std::getenv("ZEMLO_UPDATE_GOLDEN")) {
        std::ofstream out(goldenPath(name), std::ios::binary);
        out << actual;
    }
    return zemlo::testing::readBytes(goldenPath(name));
}

// A printed report's lines, each ended by CR LF.
inline std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find("\r\n", from);
        EXPECT_NE(to, std::string::npos) << "a line without its CR LF";
        if (to == std::string::npos)
            to = text.size();
        out.push_back(text.substr(from, to - from));
        from = to + 2;
    }
    return out;
}

// The first line that holds `part`, or null.
inline const std::string *lineWith(const std::vector<std::string> &lines, const std::string &part)
{
    for (const auto &l : lines)
        if (l.find(part) != std::string::npos)
            return &l;
    return nullptr;
}

// The margin of the printed reports: their texts start in column 15.
inline const std::string c15(14, ' ');

} // namespace zemlo::reports::test
