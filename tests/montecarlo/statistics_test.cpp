// Read-back of the Monte Carlo results: classification and summary,
// acceptance, the cut and its retry, and the moments.
#include "montecarlo/statistics.h"

#include "montecarlo/fitting.h"

#include "mcs_support.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>

namespace zemlo::montecarlo {
namespace {

using namespace testing;
using model::AnalysisTarget;
using model::EndCriterion;
using model::ProgramState;

// n copies of a value.
std::vector<double> repeat(std::size_t n, double v) { return std::vector<double>(n, v); }

std::vector<double> join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// 1, 2, ..., n, times a factor.
std::vector<double> ramp(std::size_t n, double factor = 1.0) {
    std::vector<double> v;
    for (std::size_t i = 1; i <= n; ++i) v.push_back(static_cast<double>(i) * factor);
    return v;
}

struct Evaluated {
    ProgramState s;
    platform::ScriptedHost host;
};

// Writes the values as the results file of a run and reads it back as after
// the run.
void evaluate(Evaluated &e, const std::vector<double> &values, std::int16_t target,
              std::int16_t criterion = EndCriterion::FinalCrack, double reliability = 0.99) {
    Scratch dir;
    e.s.analysisOptions.target = target;
    e.s.runSettings.endCriterion = criterion;
    const std::string file = dir.file("zp4pl.res");
    writeResults(file, e.s, values, 1.0f, criterion == EndCriterion::FinalLife);
    freshEvaluation(e.s, file, reliability);
    platform::HostScope scope(e.host);
    ReadMcsResults(e.s);
}

std::string summary(int n, int failures, int suspensions) {
    return " - No of Simulations: " + std::to_string(n) + "\r - Failures:      " +
           std::to_string(failures) + "\r - Suspensions:     " + std::to_string(suspensions);
}

// The classes of a result by target and criterion, as the summary counts
// them; N = 100 at a reliability of 0.99.
TEST(ReadMcsResults, ClassificationAndSummary) {
    struct Case {
        const char *name;
        std::int16_t target, criterion;
        std::vector<double> values;
        int finite, nonPositive, failures, suspensions;
        float maxFinite;
    };
    const Case cases[] = {
        {"40 failures, 60 run-outs", AnalysisTarget::CrackGrowth, EndCriterion::FinalCrack,
         join({ramp(40, 10), repeat(60, 1e30)}), 40, 0, 40, 60, 400},
        {"zeros and negatives are failures", AnalysisTarget::CrackGrowth, EndCriterion::FinalCrack,
         join({ramp(80, 10), repeat(5, 0), repeat(5, -2), repeat(10, 2e30)}), 80, 10, 90, 10, 800},
        {"final life: -1 is a suspension, 0 is not counted", AnalysisTarget::CrackGrowth,
         EndCriterion::FinalLife, join({ramp(80, 0.1), repeat(6, -1), repeat(4, 0), repeat(10, 1e30)}),
         80, 6, 94, 6, 8},
        {"a limit size target", AnalysisTarget::CriticalCrack, EndCriterion::FinalLife,
         join({ramp(85, 0.1), repeat(5, 0), repeat(10, 1e30)}), 85, 5, 90, 10, 8.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Evaluated e;
        evaluate(e, c.values, c.target, c.criterion);
        const auto &r = e.s.mcsResults;
        EXPECT_EQ(e.s.runResult.status, 0);
        EXPECT_EQ(r.sampleCount, 100);
        EXPECT_EQ(r.finiteCount, c.finite);
        EXPECT_EQ(r.nonPositiveCount, c.nonPositive);
        EXPECT_EQ(r.failureCount, c.finite + c.nonPositive);
        EXPECT_FLOAT_EQ(r.maxFinite, c.maxFinite);
        ASSERT_FALSE(e.host.messages.empty());
        EXPECT_EQ(e.host.messages[0].text, summary(100, c.failures, c.suspensions));
        EXPECT_EQ(e.host.messages[0].title, "MCS Simulation Results");
        EXPECT_EQ(r.sorted, 1);
        EXPECT_EQ(r.summaryShown, 1);
        // Sorted ascending, not positive as 0 first, run-outs as 1e30 last.
        EXPECT_EQ(r.sample[0], 0.0f);
        EXPECT_TRUE(std::is_sorted(r.sample.begin() + 1, r.sample.end()));
        EXPECT_EQ(r.sample[100], 1e30f);
        EXPECT_GE(r.sample[1], 0.0f);
    }
}

// 40 finite results and 60 run-outs: the cut is the largest finite result.
TEST(ReadMcsResults, CutAtTheLargestFiniteResult) {
    Evaluated e;
    evaluate(e, join({ramp(40, 10), repeat(60, 1e30)}), AnalysisTarget::CrackGrowth);
    const auto &r = e.s.mcsResults;
    EXPECT_EQ(r.upperCut, 400.0f);
    EXPECT_EQ(r.cutValue, 400.0f);
    EXPECT_EQ(r.countBelowCut, 40);
    EXPECT_EQ(r.minValue, 10.0f);
    EXPECT_FLOAT_EQ(r.failureFraction, 0.4f);
    // Mean and standard deviation (divided by the count) of 10, 20, ..., 400.
    EXPECT_FLOAT_EQ(r.mean, 205.0f);
    EXPECT_FLOAT_EQ(r.stdDev, static_cast<float>(10.0 * std::sqrt((40.0 * 40.0 - 1.0) / 12.0)));
    EXPECT_EQ(e.host.messages.size(), 1u); // the summary alone
}

// Refusals: the message and the reference value of each.
TEST(ReadMcsResults, RefusedSamples) {
    struct Case {
        const char *name;
        std::int16_t target, criterion;
        std::vector<double> values;
        const char *message;
        float referenceLife;
    };
    const Case cases[] = {
        {"all results 0", AnalysisTarget::TolerableCrack, EndCriterion::FinalCrack, repeat(100, 0),
         "Fatigue Life = 1 cycle!", 1},
        {"no growth anywhere", AnalysisTarget::CrackGrowth, EndCriterion::FinalLife,
         repeat(100, -1), "No Crack Growth!", 100000},
        {"every life below the target", AnalysisTarget::CrackGrowth, EndCriterion::FinalLife,
         repeat(100, 1e30), "All Fatigue Lives <  100000!", 100000},
        {"no failure", AnalysisTarget::CrackGrowth, EndCriterion::FinalCrack,
         join({repeat(199, 1e30), repeat(1, 0)}), "No Fatigue Failure!", 1e30f},
        {"no growth of the tolerable crack", AnalysisTarget::TolerableCrack, EndCriterion::FinalCrack,
         join({repeat(199, 1e30), repeat(1, 0)}), "No Crack Growth!", -7},
        {"no brittle fracture", AnalysisTarget::CriticalCrack, EndCriterion::FinalCrack,
         repeat(100, 1e30), "No Brittle Fracture!", -7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Evaluated e;
        e.s.mcsResults.referenceLife = -7;
        evaluate(e, c.values, c.target, c.criterion);
        EXPECT_EQ(e.s.runResult.status, model::RunStatus::ResultsFileError);
        ASSERT_FALSE(e.host.messages.empty());
        EXPECT_EQ(e.host.messages.back().text, c.message);
        EXPECT_EQ(e.host.messages.back().title, "MCS Simulation");
        EXPECT_EQ(e.host.messages.back().icon, platform::Icon::Information);
        EXPECT_EQ(e.s.mcsResults.referenceLife, c.referenceLife);
    }
}

// A share of finite results below the failure probability lowers it.
TEST(ReadMcsResults, FewFailuresLowerTheFailureProbability) {
    Evaluated e;
    evaluate(e, join({ramp(5, 100), repeat(9995, 1e30)}), AnalysisTarget::CrackGrowth,
             EndCriterion::FinalCrack, 0.999);
    EXPECT_DOUBLE_EQ(e.s.mcsResults.reliability, 0.9995);
}

// The cut on a sample already in memory, with the upper cut as given.
struct CutCase {
    const char *name;
    std::vector<double> sortedValues;
    float upperCut;
    float cutValue;
    std::int32_t countBelowCut;
    const char *message; // nullptr: accepted
};

void evaluateCut(const CutCase &c) {
    SCOPED_TRACE(c.name);
    ProgramState s;
    auto &r = s.mcsResults;
    r.sampleCount = static_cast<std::int32_t>(c.sortedValues.size());
    r.sample.assign(1, 0.0f);
    for (double v : c.sortedValues) {
        r.sample.push_back(static_cast<float>(v));
        if (v <= 0.0) {
            ++r.nonPositiveCount;
        } else if (v < 1e30) {
            ++r.finiteCount;
            r.maxFinite = std::max(r.maxFinite, static_cast<float>(v));
        }
    }
    r.sorted = 1;
    r.summaryShown = 1;
    r.upperCut = c.upperCut;
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(s);
    if (c.message) {
        EXPECT_EQ(s.runResult.status, model::RunStatus::ResultsFileError);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.message);
    } else {
        EXPECT_EQ(s.runResult.status, 0);
        EXPECT_TRUE(host.messages.empty());
    }
    EXPECT_EQ(r.cutValue, c.cutValue);
    EXPECT_EQ(r.countBelowCut, c.countBelowCut);
}

TEST(ReadMcsResults, CutRules) {
    const CutCase cases[] = {
        {"1000 finite results, open cut", ramp(1000), 1e30f, 1000, 1000, nullptr},
        {"only 12 results below the upper cut: the 30th smallest", ramp(100), 12.5f, 30, 30, nullptr},
        // Fewer than 30 results below 1e30: the fallback takes the largest
        // finite result, and 3 results are too few to evaluate.
        {"3 failures, 97 run-outs", join({ramp(3), repeat(97, 1e30)}), 1e30f, 3, 3,
         " Insufficient Number of Simulations! \rThe sample holds 100 results: 3 positive, 0 zero or negative, "
         "97 run-outs (1E+30). Only 3 positive results lie at or below the cut of 3; at least 10 are needed."},
        {"12 failures, 88 run-outs", join({ramp(12), repeat(88, 1e30)}), 1e30f, 12, 12, nullptr},
        {"no result at or below a zero cut", ramp(20), 0.0f, 0, 0,
         "Zero Probability of Brittle Fracture! "},
        // A cut that is not positive cannot grow: the retry gives up at once.
        {"zero cut with many zeros", join({repeat(35, 0), ramp(5)}), 0.0f, 0, 30,
         " Insufficient Number of Simulations! \rThe sample holds 40 results: 5 positive, 35 zero or negative, "
         "0 run-outs (1E+30). Only 0 positive results lie at or below the cut of 0; at least 10 are needed."},
        {"identical results", repeat(50, 7.0), 1e30f, 7, 50, "Deterministic Result - No Scatter."},
    };
    for (const CutCase &c : cases) evaluateCut(c);
}

// Too few results below the upper cut: it grows by a tenth at a time.
TEST(ReadMcsResults, UpperCutGrowsUntilTenResultsLieBelowIt) {
    ProgramState s;
    auto &r = s.mcsResults;
    r.sampleCount = 20;
    r.sample.assign(1, 0.0f);
    for (int i = 1; i <= 20; ++i) r.sample.push_back(static_cast<float>(i));
    r.finiteCount = 20;
    r.maxFinite = 20;
    r.sorted = 1;
    r.upperCut = 5;
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(s);
    EXPECT_EQ(s.runResult.status, 0);
    float expected = 5;
    for (int i = 0; i < 8; ++i) expected = static_cast<float>(static_cast<double>(expected) * 1.1);
    EXPECT_EQ(r.upperCut, expected); // 5 x 1.1^8 = 10.72
    EXPECT_EQ(r.cutValue, 10.0f);
    EXPECT_EQ(r.countBelowCut, 10);
}

TEST(ReadMcsResults, UnreadableFilesAreRefusedWithAMessage) {
    Scratch dir;
    const std::string damaged = dir.file("damaged.res");
    {
        platform::PrintWriter w(damaged, platform::PrintWriter::Mode::Direct);
        w.print("-6,\"Header only\"");
        w.endLine();
        w.commit();
    }
    for (const std::string &file : {dir.file("missing.res"), damaged}) {
        ProgramState s;
        openedEvaluation(s, file);
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        ReadMcsResults(s);
        EXPECT_EQ(s.runResult.status, model::RunStatus::ResultsFileError);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].text.find("cannot be read"), std::string::npos);
    }
}

// A run stopped by Break writes fewer values than N, then its nominal
// result. The values read are the sample, N the number read: a result the
// file does not hold is neither a run-out nor a failure. The message names
// the file and how many results the evaluation uses, and the file is not
// rewritten. A run cut short otherwise (killed, a full disk) leaves a file
// of the same shape without its nominal result: the message says which
// value is taken as the nominal result, so that a result never passes
// silently for it.
TEST(ReadMcsResults, AnEarlyEndOfTheFileEvaluatesTheValuesItHolds) {
    Scratch dir;
    ProgramState s;
    const std::string file = dir.file("zp4pl.res");
    {
        platform::PrintWriter w(file, platform::PrintWriter::Mode::Direct);
        WriteRunHeader(w, MakeMcsFileHeader(s, MakeDaDnTexts(s), 40));
        for (int i = 25; i >= 1; --i) WriteRunValue(w, static_cast<float>(i));
        WriteRunValue(w, 12.5f); // the nominal result
        w.commit();
    }
    const std::string before = readBytes(file);
    freshEvaluation(s, file, 0.99);
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(s);
    EXPECT_EQ(s.runResult.status, 0);
    EXPECT_EQ(s.mcsResults.sampleCount, 25);
    EXPECT_EQ(s.mcsResults.finiteCount, 25);
    EXPECT_EQ(s.mcsResults.nominalResult, 12.5f);
    // 1 .. 25: mean 13, standard deviation sqrt((25^2 - 1) / 12) = 7.2111.
    EXPECT_FLOAT_EQ(s.mcsResults.mean, 13.0f);
    EXPECT_NEAR(s.mcsResults.stdDev, 7.2111, 1e-4);
    EXPECT_EQ(s.mcsResults.cutValue, 25.0f);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "The results file " + file +
                                         " ends after 25 of its 40 results.\rIts last value, 12.5, is taken as "
                                         "the nominal result, as a run stopped by Break leaves it.\rThe evaluation "
                                         "uses the 25 results that can be read; the file is left as it is.");
    EXPECT_EQ(host.messages[1].text, summary(25, 25, 0));
    EXPECT_EQ(readBytes(file), before);
}

// The run's file (N 20, nominal 41.4143) with a value that cannot be read.
// The value is named with the file and its place; the other 19 values and
// the nominal result are evaluated, and the file keeps every value it held.
// Values 30 + 1.7 i, i = 1 .. 20: without value 11 their sum is
// 19 x 30 + 1.7 x (210 - 11) = 908.3, the mean 47.8053; without value 1,
// 19 x 30 + 1.7 x 209 = 925.3, the mean 48.7.
TEST(ReadMcsResults, AValueThatCannotBeReadIsNamedAndNoValueIsLost) {
    struct Case {
        int damaged;
        const char *text;
        float mean;
    };
    for (const Case &c : {Case{11, "nan", 47.8053f}, Case{1, "NaN", 48.7f}, Case{11, "1E+45", 47.8053f}}) {
        for (bool opened : {false, true}) {
            SCOPED_TRACE(std::to_string(c.damaged) + " " + c.text + (opened ? " opened" : " after a run"));
            Scratch dir;
            ProgramState s;
            const std::string file = dir.file(opened ? "kept.ppr" : "zp4pl.res");
            std::vector<double> values;
            for (int i = 1; i <= 20; ++i) values.push_back(30.0 + 1.7 * i);
            writeResults(file, s, values, 41.4143f);
            // 23 header lines, then the values: value i stands on line 23 + i.
            std::string text = readBytes(file);
            std::size_t at = 0;
            for (int line = 1; line < 23 + c.damaged; ++line) at = text.find('\n', at) + 1;
            const std::size_t endOfLine = text.find_first_of("\r\n", at);
            text.replace(at, endOfLine - at, std::string(" ") + c.text + " ");
            {
                std::ofstream(file, std::ios::binary) << text;
            }
            if (opened)
                openedEvaluation(s, file);
            else
                freshEvaluation(s, file, 0.99);
            platform::ScriptedHost host;
            platform::HostScope scope(host);
            ReadMcsResults(s);
            EXPECT_EQ(s.runResult.status, 0);
            EXPECT_EQ(s.mcsResults.sampleCount, 19);
            EXPECT_EQ(s.mcsResults.finiteCount, 19);
            EXPECT_EQ(s.mcsResults.nonPositiveCount, 0);
            EXPECT_EQ(s.mcsResults.nominalResult, 41.4143f);
            EXPECT_NEAR(s.mcsResults.mean, c.mean, 1e-3);
            ASSERT_GE(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, "The results file " + file +
                                                 " holds a value that cannot be read: result " +
                                                 std::to_string(c.damaged) + ", line " +
                                                 std::to_string(23 + c.damaged) + ": \"" + c.text +
                                                 "\".\rThe evaluation uses the 19 results that can be read; the "
                                                 "file is left as it is.");
            if (!opened) {
                ASSERT_EQ(host.messages.size(), 2u);
                EXPECT_EQ(host.messages[1].text, summary(19, 19, 0));
            }
            EXPECT_EQ(readBytes(file), text);
            EXPECT_TRUE(std::is_sorted(s.mcsResults.sample.begin() + 1, s.mcsResults.sample.end()));
        }
    }
}

// A file that ends early (a run stopped by Break) whose last item, which
// stands where the nominal result stands, cannot be read: the message names
// it as the nominal result, not as a result beyond the 14 it says the file
// holds. Values 30 + 1.7 i, i = 1 .. 14: mean 30 + 1.7 x 7.5 = 42.75.
TEST(ReadMcsResults, AnEarlyEndWhoseLastItemCannotBeReadNamesItTheNominalResult) {
    Scratch dir;
    ProgramState s;
    const std::string file = dir.file("zp4pl.res");
    std::vector<double> values;
    for (int i = 1; i <= 20; ++i) values.push_back(30.0 + 1.7 * i);
    writeResults(file, s, values, 41.4143f);
    // 23 header lines, then the values: value i stands on line 23 + i.
    std::string text = readBytes(file);
    std::size_t at = 0;
    for (int line = 1; line < 23 + 15; ++line) at = text.find('\n', at) + 1;
    text = text.substr(0, at) + " x \r\n";
    {
        std::ofstream(file, std::ios::binary) << text;
    }
    freshEvaluation(s, file, 0.99);
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(s);
    EXPECT_EQ(s.mcsResults.sampleCount, 14);
    EXPECT_EQ(s.mcsResults.nominalResult, 0.0f);
    EXPECT_NEAR(s.mcsResults.mean, 42.75, 1e-3);
    ASSERT_GE(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "The results file " + file +
                                         " holds a value that cannot be read: the nominal result, line 38: \"x\"."
                                         "\rIt ends after 14 of its 20 results.\rThe evaluation uses the 14 "
                                         "results that can be read; the file is left as it is.");
    EXPECT_EQ(readBytes(file), text);
}

// A file in which more values cannot be read than leave ten is refused.
TEST(ReadMcsResults, TooFewReadableValuesAreRefused) {
    Scratch dir;
    ProgramState s;
    const std::string file = dir.file("zp4pl.res");
    {
        platform::PrintWriter w(file, platform::PrintWriter::Mode::Direct);
        WriteRunHeader(w, MakeMcsFileHeader(s, MakeDaDnTexts(s), 12));
        for (int i = 1; i <= 12; ++i) {
            if (i % 4 == 0)
                w.print("x");
            else
                WriteRunValue(w, static_cast<float>(i));
            if (i % 4 == 0) w.endLine();
        }
        WriteRunValue(w, 5.0f);
        w.commit();
    }
    const std::string before = readBytes(file);
    freshEvaluation(s, file, 0.99);
    platform::ScriptedHost host;
    platform::HostScope scope(host);
    ReadMcsResults(s);
    EXPECT_EQ(s.runResult.status, model::RunStatus::ResultsFileError);
    // One message: the system's own words, then the file, the values read
    // and why the rest were not.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text,
              " Insufficient Number of Simulations! \rThe results file " + file +
                  " holds 3 values that cannot be read, the first result 4, line 27: \"x\".\rOnly 9 results can be "
                  "read; at least 10 are needed. The file is left as it is.");
    EXPECT_EQ(host.messages[0].title, "MCS Simulation");
    EXPECT_EQ(readBytes(file), before);
}

// A results file that names too few results, or that holds nothing but
// text, is refused by a message that names the file and says how many
// results it names or holds and why no more can be used.
TEST(ReadMcsResults, TooFewResultsNameTheFileAndWhy) {
    Scratch dir;
    const std::string file = dir.file("zp4pl.res");
    struct Case {
        const char *what;
        std::function<void(const ProgramState &)> write;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"nine results", [&](const ProgramState &s) { writeResults(file, s, ramp(9), 1.0f); },
         " names 9 results in its header; at least 10 are needed, so none of its values is read."},
        {"a negative count",
         [&](const ProgramState &s) {
             platform::PrintWriter w(file, platform::PrintWriter::Mode::Direct);
             WriteRunHeader(w, MakeMcsFileHeader(s, MakeDaDnTexts(s), -5));
             for (int i = 1; i <= 20; ++i) WriteRunValue(w, static_cast<float>(i));
             w.commit();
         },
         " names -5 results in its header; at least 10 are needed, so none of its values is read."},
        {"commas and blank lines only",
         [&](const ProgramState &) {
             std::ofstream(file, std::ios::binary) << std::string(2000, ',') + std::string(2000, '\n');
         },
         " names 0 results in its header; at least 10 are needed, so none of its values is read."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProgramState s;
        c.write(s);
        freshEvaluation(s, file, 0.99);
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        ReadMcsResults(s);
        EXPECT_EQ(s.runResult.status, model::RunStatus::ResultsFileError);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, " Insufficient Number of Simulations! \rThe results file " + file + c.why);
        EXPECT_EQ(host.messages[0].title, "MCS Simulation");
        EXPECT_EQ(host.messages[0].icon, platform::Icon::Information);
    }
}

// The same 20 values in another order, opened as a saved file edited by
// hand: the opened sample is sorted before it is evaluated, so the cut, the
// moments and every fit are those of the sorted file.
TEST(ReadMcsResults, AnOpenedFileIsSortedBeforeItIsEvaluated) {
    const std::vector<double> sorted = {0.21, 0.35, 0.42, 0.5,  0.55, 0.61, 0.66, 0.7,  0.74, 0.8,
                                        0.86, 0.9,  0.97, 1.05, 1.1,  1.2,  1.34, 1.5,  1.7,  2.2};
    const std::vector<double> shuffled = {1.1, 0.21, 2.2, 0.61, 0.9,  0.42, 1.5, 0.35, 0.74, 1.34,
                                          0.5, 1.7,  0.8, 0.97, 0.66, 1.05, 0.55, 0.86, 1.2, 0.7};
    struct Numbers {
        float mean, stdDev, cut, fitA, fitB;
        std::int32_t count;
    };
    auto evaluate = [](const std::vector<double> &values, std::int16_t fit) {
        Scratch dir;
        ProgramState s;
        const std::string file = dir.file("edited.ppr");
        writeResults(file, s, values, 1.0f);
        const std::string before = readBytes(file);
        openedEvaluation(s, file);
        s.mcsResults.fitType = fit;
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        ReadMcsResults(s);
        EXPECT_EQ(s.runResult.status, 0);
        EXPECT_TRUE(host.messages.empty());
        (void)FitLifeDistr(s);
        EXPECT_EQ(readBytes(file), before); // an opened file is read, never rewritten
        const auto &r = s.mcsResults;
        return Numbers{r.mean, r.stdDev, r.cutValue, r.fitA, r.fitB, r.countBelowCut};
    };
    for (std::int16_t fit : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
        SCOPED_TRACE(fit);
        const Numbers a = evaluate(sorted, fit);
        const Numbers b = evaluate(shuffled, fit);
        // 20 values summing to 18.36: the mean 0.918, the cut the largest.
        EXPECT_NEAR(a.mean, 0.918, 1e-6);
        EXPECT_EQ(a.cut, 2.2f);
        EXPECT_EQ(a.count, 20);
        EXPECT_EQ(b.mean, a.mean);
        EXPECT_EQ(b.stdDev, a.stdDev);
        EXPECT_EQ(b.cut, a.cut);
        EXPECT_EQ(b.count, a.count);
        EXPECT_EQ(b.fitA, a.fitA);
        EXPECT_EQ(b.fitB, a.fitB);
    }
}

// The larger half of the values at the odd places of a file whose size is a
// power of two (the order that turns a halving-gap sort into exchange
// passes) and the same values shuffled sort into the same file.
TEST(ReadMcsResults, EveryOrderOfTheValuesSortsIntoTheSameFile) {
    const std::size_t n = 1024;
    std::vector<double> adversarial(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Place i + 1: odd places take n/2 + 1 .. n, even places 1 .. n/2;
        // a few repeated values and zeros and run-outs among them.
        const std::size_t k = i / 2 + 1;
        double v = i % 2 == 0 ? static_cast<double>(n / 2 + k) : static_cast<double>(k);
        if (k % 97 == 0) v = 1e30;
        if (k % 89 == 0) v = 0.0;
        if (k % 5 == 0) v = std::floor(v / 10.0) * 10.0 + 1.0;
        adversarial[i] = v * 3.25;
    }
    std::vector<double> shuffled = adversarial;
    std::uint32_t state = 12345u;
    for (std::size_t i = n - 1; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        std::swap(shuffled[i], shuffled[state % (i + 1)]);
    }
    ASSERT_NE(shuffled, adversarial);

    Scratch dir;
    std::vector<std::string> sortedFiles;
    std::vector<std::vector<float>> samples;
    for (const auto *values : {&adversarial, &shuffled}) {
        const std::string file = dir.file("zp4pl" + std::to_string(sortedFiles.size()) + ".res");
        ProgramState s;
        writeResults(file, s, *values, 1.0f);
        freshEvaluation(s, file, 0.99);
        platform::ScriptedHost host;
        platform::HostScope scope(host);
        ReadMcsResults(s);
        ASSERT_EQ(s.runResult.status, 0);
        EXPECT_EQ(s.mcsResults.sorted, 1);
        sortedFiles.push_back(readBytes(file));
        samples.push_back(s.mcsResults.sample);
    }
    EXPECT_EQ(sortedFiles[0], sortedFiles[1]);
    EXPECT_EQ(samples[0], samples[1]);
    EXPECT_TRUE(std::is_sorted(samples[0].begin() + 1, samples[0].begin() + 1 + n));
}

// A refused file applies nothing of its header: a count beyond what the
// file can hold, a count below 10 and a header that breaks off leave every
// Monte Carlo record as it was before the read.
TEST(ReadMcsResults, ARefusedHeaderChangesNothing) {
    Scratch dir;
    ProgramState other;
    other.geometry.componentClass = model::GeometryClass::Cylinder;
    other.geometry.cylinderCase = 3;
    other.geometry.ellipticalCrack = 1;
    other.growthLoop.cyclesPerBlock = 777;
    for (int j = 1; j <= 9; ++j) other.randomVars.cov[j] = 0.3f;
    other.randomVars.type[4] = 3;

    const std::string tooMany = dir.file("toomany.res");
    {
        platform::PrintWriter w(tooMany, platform::PrintWriter::Mode::Direct);
        WriteRunHeader(w, MakeMcsFileHeader(other, MakeDaDnTexts(other), 100000000));
        for (int i = 1; i <= 20; ++i) WriteRunValue(w, static_cast<float>(i));
        w.commit();
    }
    const std::string tooFew = dir.file("toofew.res");
    writeResults(tooFew, other, ramp(9), 1.0f);
    const std::string broken = dir.file("broken.res");
    {
        const std::string bytes = readBytes(tooFew);
        std::ofstream(broken, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }

    for (const std::string &file : {tooMany, tooFew, broken}) {
        SCOPED_TRACE(file);
        Evaluated e;
        evaluate(e, ramp(50, 10.0), AnalysisTarget::CrackGrowth);
        ASSERT_EQ(e.s.runResult.status, 0);
        e.s.displayGeometry.edgeSupport = 2;
        e.s.mcsResults.fileName = file;
        e.s.mcsResults.sorted = 0;
        const model::McsResults results = e.s.mcsResults;
        const model::DisplayGeometry shown = e.s.displayGeometry;
        const std::int32_t cyclesPerBlock = e.s.growthLoop.cyclesPerBlock;

        platform::ScriptedHost host;
        platform::HostScope scope(host);
        ReadMcsResults(e.s);
        EXPECT_EQ(e.s.runResult.status, model::RunStatus::ResultsFileError);
        EXPECT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(e.s.mcsResults == results);
        EXPECT_EQ(e.s.mcsResults.sampleCount, 50);
        EXPECT_TRUE(e.s.displayGeometry == shown);
        EXPECT_EQ(e.s.growthLoop.cyclesPerBlock, cyclesPerBlock);
    }
}

} // namespace
} // namespace zemlo::montecarlo
