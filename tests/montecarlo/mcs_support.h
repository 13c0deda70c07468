#pragma once
// Scratch folders, whole files and results files made from lists of values,
// for the tests of the Monte Carlo results file and its evaluation.
#include "model/state.h"
#include "montecarlo/distributions.h"
#include "montecarlo/resultsfile.h"
#include "platform/files/textfile.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zemlo::montecarlo::testing {

// Makes random variable v log-normal with C.O.V. `cov`, with its standard
// parameters and default range, as the distribution dialog stores them.
inline void setLogNormal(model::ProgramState &s, int v, float cov) {
    s.randomVars.type[v] = model::code(model::DistributionType::LogNormal);
    model::DistrDialog d;
    StdDistrParams(d, 2, cov);
    DistrPlotRange(d, 2);
    s.randomVars.cov[v] = cov;
    s.randomVars.a[v] = d.a;
    s.randomVars.b[v] = d.b;
    s.randomVars.xMin[v] = d.xMin;
    s.randomVars.xMax[v] = d.xMax;
}

class Scratch {
public:
    Scratch() {
        static std::atomic<int> serial{0};
        path_ = std::filesystem::temp_directory_path() /
                ("zemlo-mcs-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    std::string folder() const { return path_.string() + "/"; }
    std::string file(const std::string &name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string fixture(const std::string &name) {
    return std::string(ZEMLO_TEST_DATA_DIR) + "/montecarlo/" + name;
}

// A results file of the problem in s holding the given values (as singles,
// or as doubles for the crack-size results) and the nominal value.
inline void writeResults(const std::string &path, const model::ProgramState &s,
                         const std::vector<double> &values, float nominal, bool asDouble = false) {
    platform::PrintWriter w(path, platform::PrintWriter::Mode::Direct);
    WriteRunHeader(w, MakeMcsFileHeader(s, MakeDaDnTexts(s), static_cast<std::int32_t>(values.size())));
    for (double v : values) {
        if (asDouble) {
            WriteRunValue(w, v);
        } else {
            WriteRunValue(w, static_cast<float>(v));
        }
    }
    WriteRunValue(w, nominal);
    w.commit();
}

// The state of a fresh evaluation after a run: nothing shown, nothing
// sorted, the upper cut open.
inline void freshEvaluation(model::ProgramState &s, const std::string &file, double reliability) {
    auto &r = s.mcsResults;
    r.fileName = file;
    r.sorted = 0;
    r.summaryShown = 0;
    r.sampleCount = 0;
    r.upperCut = 1e30f;
    r.reliability = reliability;
    r.fitType = 1;
    s.runResult.status = 0;
}

// The state of a file opened from the results page.
inline void openedEvaluation(model::ProgramState &s, const std::string &file) {
    freshEvaluation(s, file, 0.999);
    s.mcsResults.sorted = 1;
}

// The nominal values of a probabilistic run taken from the run's own
// material and crack, with a stress scale of 1: the values each random
// variable is drawn about. The aspect ratio is 1 unless the crack's own
// initial aspect is asked for (where it has one).
inline void nominalOfTheRun(model::ProgramState &s, bool aspectOfTheCrack = false)
{
    s.nominal.c = s.runMaterial.c;
    s.nominal.n = s.runMaterial.n;
    s.nominal.kc = s.runMaterial.kc;
    s.nominal.kth = s.runMaterial.kth;
    s.nominal.stressScale = 1.0f;
    s.nominal.initialCrack = s.crack.initialDepth;
    s.nominal.aspectRatio = aspectOfTheCrack && s.crack.initialAspect > 0.0 ? s.crack.initialAspect : 1.0;
    s.nominal.finalCrack = s.crack.finalDepth;
}

} // namespace zemlo::montecarlo::testing
