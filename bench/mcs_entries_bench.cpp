// The entries of the Monte Carlo result page on a 40 000-result sample, the
// page's drawing left out: choosing the Weibull fit (the cut searched by
// FindLeftTail) and entering the end of the left tail (the sample evaluated
// and fitted again). Target: each under 100 ms.
#include "montecarlo/mcs_support.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"
#include "results/mcs_entries.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace zemlo;

namespace {

struct NullView : results::McsEntriesView {
    std::string text;
    void setPopupItem(int, const std::string &, bool, bool) override {}
    void popupRandom() override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    void setFitCaption(const std::string &) override {}
    void enablePrintCommands(bool) override {}
    std::string boxText(int) override { return text; }
    void setBoxText(int, const std::string &) override {}
    void setBoxColours(int, int, int) override {}
    void setBoxFore(int, int) override {}
    void selectStart(int) override {}
    void showWindow() override {}
};

struct Sample {
    platform::ScriptedHost host;
    // host is declared before scope, which is built from it, so it exists first and is destroyed
    // last.
    platform::HostScope scope{host};
    montecarlo::testing::Scratch dir;
    model::ProgramState s;
    NullView view;
    // Built after s and view because members are initialised in declaration order and entries
    // takes both; moving it above them would hand it objects not yet constructed.
    results::McsEntries entries{s, view, [] { return true; }, {}};

    Sample()
    {
        const std::string file = dir.file("zp4pl.res");
        std::vector<double> values;
        const int n = 40000;
        // p is the midpoint of the i-th of n equal probability steps, put through the inverse
        // Weibull distribution. The half step keeps p strictly between 0 and 1, so the logarithm
        // stays finite and non-zero. The values rise from about 2.2e3 (i = 1, p = 1.25e-5) to
        // about 5.3e5 (i = 40000).
        for (int i = 1; i <= n; ++i) {
            const double p = (i - 0.5) / n;
            values.push_back(2e5 * std::pow(-std::log(1 - p), 1 / 2.5)); // Weibull, shape 2.5
        }
        montecarlo::testing::writeResults(file, s, values, 2e5f);
        montecarlo::testing::openedEvaluation(s, file);
        montecarlo::ReadMcsResults(s);
        s.mcsResults.displayFactor = 1;
    }
};

void BM_WeibullFitChosen(benchmark::State &st)
{
    Sample sample;
    auto &r = sample.s.mcsResults;
    sample.s.resultMenu.purpose = model::ResultMenuPurpose::Fit;
    for (auto _ : st) {
        // Put back before each choice, so that every iteration starts from no fit and not from the
        // fit chosen in the one before.
        r.fitType = static_cast<std::int16_t>(model::FitType::NoFit);
        sample.entries.popupChosen(2);
    }
    if (sample.s.runResult.status < 0)
        st.SkipWithError("the sample was refused");
}
BENCHMARK(BM_WeibullFitChosen)->Unit(benchmark::kMillisecond);

void BM_LeftTailEntry(benchmark::State &st)
{
    Sample sample;
    auto &r = sample.s.mcsResults;
    r.fitType = static_cast<std::int16_t>(model::FitType::Weibull);
    // boxText returns this text for any box index and setBoxText discards what it is given, so
    // each iteration enters the same number, the sample's mean.
    sample.view.text = std::to_string(r.mean);
    for (auto _ : st)
        sample.entries.lostFocus(2);
    if (sample.s.runResult.status < 0)
        st.SkipWithError("the sample was refused");
}
BENCHMARK(BM_LeftTailEntry)->Unit(benchmark::kMillisecond);

} // namespace
