/*
 * Checks how typed entries and pop-up choices on the Monte Carlo results page are validated,
 * corrected and stored, without a real window. A test puts text into a recording view and reports
 * the loss of focus. An accepted value goes to state.mcsResults and the page is drawn again, while
 * a refused one brings a message from the scripted host and usually a corrected text in the box.
 * Box 0 takes the failure probability, box 1 the reference value and box 2 the left tail. Most
 * tests change one state step by step, so the order of their steps matters.
 */
#include "results/mcs_entries.h"

#include "montecarlo/mcs_support.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace zemlo;
using model::FitType;
using model::code;

namespace {

// Keeps the last value set for each box or menu item. Reading a key that was never set creates an
// empty entry, so visible() and checked() are false for an item that no pop-up has filled.
struct RecordingEntriesView : results::McsEntriesView {
    std::map<int, std::tuple<std::string, bool, bool>> items;
    int popups = 0;
    std::string fitCaption;
    bool printEnabled = true;
    std::map<int, std::string> text;
    std::map<int, int> fore, back;
    int shownWindow = 0, selections = 0;

    void setPopupItem(int i, const std::string &c, bool v, bool k) override { items[i] = {c, v, k}; }
    void popupRandom() override { ++popups; }
    // Ignored here, because the tests read the busy flag from state.mcsView.
    void setBusy(bool) override {}
    void processEvents() override {}
    void setFitCaption(const std::string &c) override { fitCaption = c; }
    void enablePrintCommands(bool e) override { printEnabled = e; }
    std::string boxText(int k) override { return text[k]; }
    void setBoxText(int k, const std::string &t) override { text[k] = t; }
    void setBoxColours(int k, int b, int f) override { back[k] = b, fore[k] = f; }
    void setBoxFore(int k, int f) override { fore[k] = f; }
    void selectStart(int) override { ++selections; }
    void showWindow() override { ++shownWindow; }
    bool visible(int i) { return std::get<1>(items[i]); }
    bool checked(int i) { return std::get<2>(items[i]); }
};


// The order of the members matters: entries refers to the state and the view, and scope to the
// desktop, so these must be built first and destroyed last. The two callbacks read idle and count
// pages through this, so a test can switch idle at any time.
struct EntriesFixture : ::testing::Test {
    platform::ScriptedHost desktop;
    platform::HostScope scope{desktop};
    model::ProgramState state;
    RecordingEntriesView view;
    bool idle = true;
    int pages = 0;
    results::McsEntries entries{state, view, [this] { return idle; }, [this] { ++pages; }};

    EntriesFixture()
    {
        // 1000 simulations that all failed, 600 of them below the cut. Without a fit the smallest
        // probability the sample can show is 1/1000 and the largest 1; a fit over part of it ends
        // at 600/1000 = 0.6.
        auto &r = state.mcsResults;
        r.sampleCount = 1000;
        r.failureCount = 1000;
        r.countBelowCut = 600;
        r.maxFinite = 5e5f;
        r.cutValue = 2e5f;
        r.minValue = 1e4f;
        r.mean = 1e5f;
        // With a factor of 1 the typed number and the stored one are the same.
        r.displayFactor = 1;
        r.fitType = code(FitType::NoFit);
        r.reliability = 0.999;
        state.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    }
    // Types a text and leaves the box. The result is also true when the entry was ignored, as
    // during a paused run, so it does not prove that a value was stored.
    bool enter(int k, const std::string &t)
    {
        view.text[k] = t;
        return entries.lostFocus(k);
    }
    // Needs at least one message, since back() on an empty list is undefined.
    const platform::ShownMessage &lastMessage() { return desktop.messages.back(); }
};

} // namespace

TEST_F(EntriesFixture, FailureProbabilityEntries)
{
    struct Case {
        const char *name;
        std::int16_t fit;
        std::int32_t failures;
        std::string entry;
        bool accepted;
        std::string message; // "" = none
        double reliability;
        std::string box;
    };
    const std::string pf = "0.00#E+##";
    // The state keeps the reliability, 1 - Pf. Without a fit 0.0005 lies below 1/1000 and becomes
    // 0.001, a reliability of 0.999; with a fit the floor is 1E-6. Too large an entry is set 0.001
    // below the fraction that can be reached: 900 failures of 1000 give 0.9 - 0.001 = 0.899, a fit
    // over 600 gives 0.599.
    const std::vector<Case> cases = {
        {"accepted", code(FitType::NoFit), 1000, "0.01", true, "", 0.99, platform::formatNumber(0.01f, pf)},
        {"insufficient sampling", code(FitType::NoFit), 1000, "0.0005", false,
         "Sorry, Insufficient sampling!\rInput corrected.", 0.999, platform::formatNumber(0.001, pf)},
        {"below 1E-6 with a fit", code(FitType::Weibull), 1000, "1E-7", false, "Sorry, Data Incorrect! (Pf < 1E-6)",
         1 - 1e-6, "1E-06"},
        {"exactly 1, every simulation counts", code(FitType::NoFit), 1000, "1", false, "Sorry, Data Incorrect! ",
         0.001, "0.999"},
        {"exactly 1 above the failure fraction", code(FitType::NoFit), 900, "1", false,
         "Sorry, Data Incorrect! (Pf > 9.00E-1)\rChange input ...", 1 - 0.9 + 0.001, "0.899"},
        {"above the fraction of a fit over part", code(FitType::LogNormal), 1000, "0.7", false,
         "Sorry, Data Incorrect! (Pf > 6.00E-1)\rChange input or increase Le.Tail ...", 1 - 0.6 + 0.001, "0.599"},
        {"between 0.9991 and 0.999999 as 1", code(FitType::NoFit), 1000, "0.9995", false,
         "Sorry, Data Incorrect! ", 0.001, "0.999"},
        {"from 0.999999 below 1 kept", code(FitType::NoFit), 1000, "0.9999995", true, "", 0.999,
         platform::formatNumber(0.001, pf)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        pages = 0;
        auto &r = state.mcsResults;
        r.fitType = c.fit;
        r.failureCount = c.failures;
        // Each case starts from the same reliability, and from a 1 in lifeToProbability that only
        // an accepted probability turns into 0.
        r.reliability = 0.999;
        r.lifeToProbability = 1;
        EXPECT_EQ(enter(0, c.entry), c.accepted);
        if (c.message.empty()) {
            EXPECT_TRUE(desktop.messages.empty());
        } else {
            ASSERT_EQ(desktop.messages.size(), 1u);
            EXPECT_EQ(lastMessage().text, c.message);
            EXPECT_EQ(lastMessage().title, "Reliability");
        }
        // The tolerance has to stay below 1E-6, or the case corrected to 1 - 1E-6 would also pass
        // with a reliability of 1.
        EXPECT_NEAR(r.reliability, c.reliability, 1e-7);
        EXPECT_EQ(view.text[0], c.box);
        EXPECT_EQ(pages, c.accepted ? 1 : 0);
        EXPECT_EQ(r.lifeToProbability, c.accepted ? 0 : 1);
        // The flag must be cleared after a refusal too, because an entry made while it is set is
        // ignored.
        EXPECT_EQ(state.mcsView.busy, 0);
    }
    EXPECT_EQ(view.fore[0], results::kAcceptedColour);
}

// 5 usable results among 10 000 and a Pf of 0.01: the correction is Pf =
// n/N, a reliability of 1 - 0.0005, never one above 1.
TEST_F(EntriesFixture, CorrectionBelowATenthPercentStaysAReliability)
{
    auto &r = state.mcsResults;
    r.sampleCount = 10000;
    r.failureCount = 5;
    // 5 / 10 000 is 0.0005. Going the usual 0.001 below it would give a Pf of -0.0005 and a
    // reliability of 1.0005.
    EXPECT_FALSE(enter(0, "0.01"));
    EXPECT_NEAR(r.reliability, 1 - 0.0005, 1e-9);
    EXPECT_LE(r.reliability, 1.0);
    EXPECT_EQ(view.text[0], "0.0005");
}

TEST_F(EntriesFixture, ReferenceValueEntries)
{
    auto &r = state.mcsResults;
    // Not above 0: the message alone, 0 in the box, nothing stored.
    r.referenceLife = 123;
    EXPECT_FALSE(enter(1, "-5"));
    EXPECT_EQ(lastMessage().text, "Sorry, Data Incorrect!");
    EXPECT_EQ(lastMessage().title, "Fatigue Life");
    EXPECT_EQ(view.text[1], "0");
    EXPECT_EQ(r.referenceLife, 123.0f);

    // Below the smallest result (no fit): stored first, then refused.
    EXPECT_FALSE(enter(1, "5000"));
    EXPECT_EQ(r.referenceLife, 5000.0f);
    EXPECT_EQ(lastMessage().text, "Sorry, Data Incorrect! (Tr < 1.0E+4)");
    // 1.001 times the smallest result of 10 000, just inside the lower limit.
    EXPECT_EQ(view.text[1], "10010");
    // Above T * 0.999: corrected to T * 0.998, which lies in the accepted range.
    EXPECT_FALSE(enter(1, "6e5"));
    // The limit is 5E+5 * 0.999 = 499 500 and the correction 5E+5 * 0.998 = 499 000.
    EXPECT_EQ(lastMessage().text, "Sorry, Data Incorrect! (Tr > 4.995E+5)");
    EXPECT_EQ(view.text[1], "499000");
    pages = 0;
    // The corrected text must pass when it is entered again, or the user could never leave the
    // box.
    EXPECT_TRUE(enter(1, view.text[1]));
    EXPECT_EQ(r.lifeToProbability, 1);
    EXPECT_EQ(pages, 1);

    // A tolerable crack run without a fit names the crack size.
    state.analysisOptions.target = model::AnalysisTarget::TolerableCrack;
    // The same limits now apply to a crack size: 0.5 at the lower end and 20 * 0.999 = 19.98 at
    // the upper.
    r.minValue = 0.5f;
    r.maxFinite = 20;
    EXPECT_FALSE(enter(1, "0.1"));
    EXPECT_EQ(lastMessage().text, "Sorry, Data Incorrect! (ai < 5.0E-1 mm)");
    EXPECT_FALSE(enter(1, "30"));
    EXPECT_EQ(lastMessage().text, "Sorry, Data Incorrect! (ai > 1.998E+1 mm)");
    state.analysisOptions.target = model::AnalysisTarget::CriticalCrack;
    EXPECT_FALSE(enter(1, "30"));
    EXPECT_EQ(lastMessage().text, "Sorry, Data Incorrect! (af > 1.998E+1 mm)");
    // With a fit there is no lower limit but v > 0; the upper limit is the cut.
    r.fitType = code(FitType::Weibull);
    // 10 * 0.999 = 9.99, so 9.995 is refused although the largest result is 20, and 0.1 passes
    // although the smallest is 0.5.
    r.cutValue = 10;
    EXPECT_TRUE(enter(1, "0.1"));
    EXPECT_FALSE(enter(1, "9.995"));

    // A display factor of 0: refused, nothing divided or stored.
    r.displayFactor = 0;
    // The 7 is a marker: it would change if the refused entry were stored.
    r.referenceLife = 7;
    EXPECT_FALSE(enter(1, "5"));
    EXPECT_EQ(r.referenceLife, 7.0f);
    EXPECT_FALSE(enter(2, "5"));
    EXPECT_EQ(lastMessage().text, "Sorry, Data Incorrect!");
}

// The left tail on a real sample: read and fitted again when accepted.
TEST_F(EntriesFixture, LeftTailEntries)
{
    montecarlo::testing::Scratch dir;
    const std::string file = dir.file("zp4pl.res");
    std::vector<double> values;
    // The values rise steadily around exp(11.5), about 98 700, from roughly 0.70 to 1.43 times
    // that. The mean therefore lies between 1.3 times the smallest and 0.999 times the largest,
    // where a left tail is accepted.
    for (int i = 1; i <= 400; ++i)
        values.push_back(std::exp(11.5 + 0.3 * std::sqrt(2.0) * std::erf((i - 200.5) / 200.0)));
    montecarlo::testing::writeResults(file, state, values, 1e5f);
    montecarlo::testing::openedEvaluation(state, file);
    montecarlo::ReadMcsResults(state);
    ASSERT_EQ(state.runResult.status, 0);
    auto &r = state.mcsResults;
    r.displayFactor = 1;
    // Copied before the entries, because an accepted left tail reads the sample again.
    const float min = r.minValue, max = r.maxFinite;

    EXPECT_FALSE(enter(2, platform::plainForm(min * 1.2f)));
    EXPECT_EQ(lastMessage().text,
              "Sorry, Data Incorrect! (Le.Teil < Min * 130% = " + platform::formatNumber(min * 1.299, "0.0##E+##") + ")");
    // The message names 1.299 times the minimum but the box gets 1.3 times. The expected text
    // takes the same way through formatting and back to a single, since the rounding to three
    // decimals shows in the box.
    EXPECT_EQ(view.text[2], platform::plainForm(platform::toSingle(platform::val(platform::formatNumber(min * 1.3, "0.0##E+##")))));
    EXPECT_FALSE(enter(2, platform::plainForm(max * 2)));
    EXPECT_EQ(view.text[2], platform::plainForm(platform::toSingle(platform::val(platform::formatNumber(max * 0.999, "0.0##E+##")))));
    pages = 0;
    const float mid = platform::toSingle(r.mean);
    EXPECT_TRUE(enter(2, platform::plainForm(mid)));
    EXPECT_FLOAT_EQ(r.upperCut, mid);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(view.fore[2], 0);
    EXPECT_TRUE(view.printEnabled);
}

TEST_F(EntriesFixture, UnitAndFitPopUps)
{
    auto &r = state.mcsResults;
    // Hours only with a block duration; no unit pop-up for constant amplitude.
    state.uiState.lifeUnit = 2;
    // The first argument picks the label, 0 for the unit and 1 for the fit; the second is the
    // mouse button, where 2 is the right one. Item i stands for life unit i + 1, so unit 2 ticks
    // item 1.
    entries.labelMouseDown(0, 2);
    EXPECT_EQ(view.popups, 1);
    EXPECT_TRUE(view.visible(0) && view.visible(1));
    EXPECT_FALSE(view.visible(2));
    EXPECT_TRUE(view.checked(1));
    r.blockMinutes = 30;
    entries.labelMouseDown(0, 2);
    EXPECT_TRUE(view.visible(2));
    entries.labelMouseDown(0, 1); // a left click
    EXPECT_EQ(view.popups, 2);
    // A choice belongs to the pop-up opened last: item 2 means hours here and the Weibull fit
    // further down.
    entries.popupChosen(2);
    EXPECT_EQ(state.uiState.lifeUnit, 3);
    EXPECT_EQ(pages, 1);
    r.loadingKind = 3;
    entries.labelMouseDown(0, 2);
    // The count stays at 2, so the right click opened nothing.
    EXPECT_EQ(view.popups, 2);

    // The fit pop-up: Weibull twice resets the cut once.
    entries.labelMouseDown(1, 2);
    EXPECT_EQ(std::get<0>(view.items[2]), "Fit:  Weibull ");
    EXPECT_TRUE(view.checked(0));
    r.upperCut = 1e30f;
    entries.popupChosen(2);
    EXPECT_EQ(view.fitCaption, "Fit:  Weibull ");
    EXPECT_EQ(r.fitType, code(FitType::Weibull));
    // Choosing the fit already in force must leave the cut alone, so this value has to survive the
    // second choice.
    r.upperCut = 4e5f; // where the search would leave it
    entries.popupChosen(2);
    EXPECT_EQ(r.upperCut, 4e5f);

    // No fit corrects the reliability, or the reference value.
    desktop.messages.clear();
    // A Pf of 0.0005 needs a fit, as 1000 results cannot show it. The correction to 1/999 lands
    // just above the limit of 1/1000.
    r.reliability = 0.9995;
    r.lifeToProbability = 0;
    entries.popupChosen(0);
    EXPECT_EQ(view.fitCaption, "Fit:  No Fit  ");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(lastMessage().text, "Data out-of-range!\rInput corrected. ");
    EXPECT_EQ(lastMessage().title, "MCS Simulation");
    EXPECT_DOUBLE_EQ(r.reliability, 1 - 1.0 / 999);
    // Now the reference value is the given one, so it is corrected instead: 10 lies below the
    // smallest result and becomes 10 010. This happens although No Fit was already chosen.
    r.lifeToProbability = 1;
    r.referenceLife = 10;
    entries.popupChosen(0);
    EXPECT_FLOAT_EQ(r.referenceLife, 1e4f * 1.001f);
}

// Enter validates; GotFocus sets the editing colours; a LostFocus while
// another entry's message is up does nothing; a paused run refuses.
TEST_F(EntriesFixture, FocusEnterBusyAndARun)
{
    // 13 is the Enter key and 65 the letter A. The key press itself leaves no message, even with
    // box 0 still empty; the check for an empty list below relies on that.
    EXPECT_TRUE(entries.keyDown(0, 13));
    EXPECT_FALSE(entries.keyDown(0, 65));
    entries.gotFocus(1);
    EXPECT_EQ(view.back[1], results::kEditBack);
    EXPECT_EQ(view.fore[1], results::kEditFore);
    EXPECT_FALSE(view.printEnabled);

    state.mcsView.busy = 1;
    // 0.0005 would normally bring the sampling message. While the flag is set the call returns
    // true but reports and stores nothing.
    EXPECT_TRUE(enter(0, "0.0005"));
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_DOUBLE_EQ(state.mcsResults.reliability, 0.999);
    state.mcsView.busy = 0;

    // Three attempts follow, an entry that would otherwise be valid, a right click and a pop-up
    // choice. Each one beeps once and changes nothing.
    idle = false;
    EXPECT_TRUE(enter(0, "0.01"));
    entries.labelMouseDown(1, 2);
    entries.popupChosen(2);
    EXPECT_EQ(desktop.beeps, 3);
    EXPECT_DOUBLE_EQ(state.mcsResults.reliability, 0.999);
    EXPECT_EQ(view.popups, 0);
    EXPECT_EQ(state.mcsResults.fitType, code(FitType::NoFit));
}
