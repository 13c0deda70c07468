/*
 * Handles what the user picks and types on the Monte Carlo result page. The two labels open a
 * shared pop-up whose purpose is remembered in the program state, and popupChosen reads that
 * purpose to change the unit or the fit. An entry box passes through gotFocus and then lostFocus,
 * which converts the text, checks its range and ends in finish when accepted or, for most rejected
 * values, in refuse. The busy flag in mcsView keeps focus events raised by the redraw or by a
 * message from being handled as new entries.
 */
#include "results/mcs_entries.h"

#include "montecarlo/fitting.h"
#include "montecarlo/statistics.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

namespace zemlo::results {

using model::FitType;
using model::code;

namespace {

constexpr const char *kPfPattern = "0.00#E+##";
constexpr const char *kValuePattern = "0.0##E+##";


const char *unitItems[] = {"Life in Cycles", "Life in Blocks", "Life in Hours"};
const char *fitItems[] = {"Fit:  No Fit  ", "Fit:  Log-norm", "Fit:  Weibull "};

} // namespace

McsEntries::McsEntries(model::ProgramState &state, McsEntriesView &view, std::function<bool()> idle,
                       std::function<void()> showPage)
    : s_(state), view_(view), idle_(std::move(idle)), showPage_(std::move(showPage))
{
}

// An empty idle callback counts as idle. Otherwise a refusal is heard as a beep, if that option is
// set, and the caller simply gives up.
bool McsEntries::runIdle()
{
    if (!idle_ || idle_())
        return true;
    platform::beepIfSet(s_.uiState.beepOnError);
    return false;
}

void McsEntries::labelMouseDown(int index, int button)
{
    // The purpose is stored before the button and idle checks, because popupChosen gets nothing
    // but an item index and relies on it to tell units from fits.
    const auto &r = s_.mcsResults;
    if (index == 0) {
        s_.resultMenu.purpose = model::ResultMenuPurpose::LifeUnit;
        // Hours need the duration of a block, so the third item is offered when blockMinutes is
        // above 0 and hidden otherwise.
        const int offered = r.blockMinutes > 0.0f ? 3 : 2;
        if (button != 2 || r.loadingKind == 3 || !runIdle())
            return;
        // lifeUnit counts from 1 and the pop-up items from 0, so unit 2 puts the tick on item 1,
        // "Life in Blocks".
        for (int c = 0; c < 3; ++c)
            view_.setPopupItem(c, unitItems[c], c < offered, c == s_.uiState.lifeUnit - 1);
        view_.popupRandom();
    } else if (index == 1) {
        s_.resultMenu.purpose = model::ResultMenuPurpose::Fit;
        if (button != 2 || !runIdle())
            return;
        for (int c = 0; c < 3; ++c)
            view_.setPopupItem(c, fitItems[c], true, c == r.fitType - 1);
        view_.popupRandom();
    }
}

void McsEntries::popupChosen(int i)
{
    if (!runIdle())
        return;
    auto &r = s_.mcsResults;
    view_.setBusy(true);
    view_.processEvents();
    if (s_.resultMenu.purpose == model::ResultMenuPurpose::LifeUnit) {
        if (r.loadingKind < 3) {
            for (int c = 0; c < 3; ++c)
                view_.setPopupItem(c, unitItems[c], c < 2 || r.blockMinutes > 0.0f, c == i);
            s_.uiState.lifeUnit = static_cast<model::int16>(i + 1);
            if (showPage_)
                showPage_();
        }
    } else {
        for (int c = 0; c < 3; ++c)
            view_.setPopupItem(c, fitItems[c], true, c == i);
        // Log-norm (i = 1) starts from the largest finite value and Weibull (i = 2) from the mean.
        // Choosing the fit already in use keeps the present cut, and so does going to no fit.
        if (i > 0 && i + 1 != r.fitType)
            r.upperCut = i == 1 ? r.maxFinite : r.mean; // a new fit searches its cut afresh
        r.fitType = static_cast<std::int16_t>(i + 1);
        const std::string item = fitItems[i];
        // The names are padded so that the last eight characters are the fit's name: "Fit:
        // Log-norm" gives "Log-norm".
        view_.setFitCaption("Fit:  " + item.substr(item.size() - 8));
        if (r.fitType == code(FitType::NoFit)) {
            const double n = r.sampleCount;
            const auto outOfRange = [] {
                platform::messageBox("Data out-of-range!\rInput corrected. ", platform::Buttons::OK,
                                     platform::Icon::Information, "MCS Simulation");
            };
            // Without a fit the sample itself limits the reliability. With 101 samples the limit
            // is 1 - 1/100 = 0.99, so a reliability of 0.999 left over from a fit is brought down
            // to 0.99. The test on n keeps the division away from zero.
            if (r.lifeToProbability == 0 && n > 1 && 1.0 - 1.0 / (n - 1) < r.reliability) {
                outOfRange();
                r.reliability = 1.0 - 1.0 / (n - 1);
            }
            // When the reference value is the given quantity it must not lie below the smallest
            // sample; it is put 0.1% above it.
            if (r.lifeToProbability == 1 && r.referenceLife < r.minValue) {
                outOfRange();
                r.referenceLife = platform::toSingle(r.minValue * 1.001);
            }
        } else {
            montecarlo::FindLeftTail(s_);
        }
        if (showPage_)
            showPage_();
    }
    view_.setBusy(false);
}

void McsEntries::gotFocus(int k)
{
    // Focus that arrives during a run, or while an entry is still being worked on, leaves colours
    // and print commands alone. Otherwise printing stays off until finish turns it on again, so a
    // half-typed value cannot be printed.
    if (s_.uiState.idle != 1 || s_.mcsView.busy == 1)
        return;
    view_.enablePrintCommands(false);
    view_.setBoxColours(k, kEditBack, kEditFore);
}

bool McsEntries::keyDown(int /*k*/, int keyCode) { return keyCode == 13; }

bool McsEntries::refuse(int k, const std::string &detail, double correction)
{
    // busy is still 1 while the message is open, so the focus change it causes is ignored by
    // lostFocus. It is cleared after the corrected text is in the box, which lets the next exit
    // check that text. The result is false in each case so that callers can return it directly.
    platform::beepIfSet(s_.uiState.beepOnError);
    view_.showWindow();
    platform::messageBox("Sorry, Data Incorrect!" + detail, platform::Buttons::OK, platform::Icon::Error,
                         k == 0 ? "Reliability" : "Fatigue Life");
    // The correction as the box's pattern writes it, read back as a Single.
    const std::string patterned = platform::formatNumber(correction, k == 0 ? kPfPattern : kValuePattern);
    view_.setBoxText(k, platform::plainForm(platform::toSingle(platform::val(patterned))));
    s_.mcsView.busy = 0;
    return false;
}

void McsEntries::finish(int k)
{
    // The page is redrawn first and busy cleared last, so focus events raised by the redraw or the
    // selection do not start another check.
    if (showPage_)
        showPage_();
    view_.selectStart(k);
    view_.enablePrintCommands(true);
    s_.mcsView.busy = 0;
}

bool McsEntries::lostFocus(int k)
{
    if (s_.mcsView.busy == 1)
        return true;
    if (!runIdle())
        return true;
    s_.mcsView.busy = 1;
    // A box that still shows what the page wrote holds the value the page
    // shows, unrounded: passing through it changes nothing.
    if (const std::optional<std::string> written = view_.writtenBoxText(k); written && *written == view_.boxText(k)) {
        finish(k);
        return true;
    }
    auto &r = s_.mcsResults;
    // Without a fit the limits come from the whole set of failures; with one they come from the
    // part below the cut, since the fit describes the left tail.
    const bool noFit = r.fitType == code(FitType::NoFit);
    const std::int32_t n = noFit ? r.failureCount : r.countBelowCut;
    const float T = noFit ? r.maxFinite : r.cutValue;
    // The entry is brought to single precision, like the limits it is compared with.
    const float v = static_cast<float>(platform::entryValue(view_.boxText(k)));
    const float factor = r.displayFactor;
    const float N = static_cast<float>(r.sampleCount);

    if (k == 0) {
        // A reliability of exactly 1 would mean Pf = 0. It is moved to Pf = 1E-6 first because one
        // branch below takes the current reliability again.
        if (r.reliability == 1.0)
            r.reliability = 1.0 - 1e-6;
        // The largest Pf the data support: 40 failures in 1000 samples give 0.04.
        const float fraction = static_cast<float>(n) / N;
        // One failure in the sample is the finest step without a fit, 0.001 for 1000 samples; a
        // fit may be extended down to 1E-6.
        const float lowest = noFit ? 1.0f / N : 1e-6f;
        // Setting lifeToProbability to 0 makes the reliability the given quantity, from which the
        // reference value follows when finish redraws the page.
        const auto accept = [&](double reliability) {
            r.reliability = reliability;
            view_.setBoxText(0, platform::formatNumber(1.0 - r.reliability, kPfPattern));
            view_.setBoxFore(0, kAcceptedColour);
            r.lifeToProbability = 0;
            finish(0);
            return true;
        };
        if (v <= 0.9991f && v <= fraction && v >= lowest)
            return accept(1.0 - static_cast<double>(v));
        if (noFit && v < 1.0f / N) {
            view_.showWindow();
            platform::messageBox("Sorry, Insufficient sampling!\rInput corrected.", platform::Buttons::OK,
                                 platform::Icon::Warning, "Reliability");
            // The smallest Pf the sample can show, 1/N, replaces the entry. This path gives its
            // own warning instead of going through refuse, and clears busy itself.
            r.reliability = 1.0 - 1.0 / static_cast<double>(r.sampleCount);
            view_.setBoxText(0, platform::formatNumber(1.0 - r.reliability, kPfPattern));
            s_.mcsView.busy = 0;
            return false;
        }
        if (v > fraction) {
            const std::string detail =
                " (Pf > " + platform::formatNumber(fraction, "0.00#E+##)") + "\r" +
                (n < r.failureCount ? "Change input or increase Le.Tail ..." : "Change input ...");
            // Below n/N = 0.001 the old correction would pass a reliability
            // above 1: the correction is then Pf = n/N itself.
            r.reliability = fraction < 0.001f ? 1.0 - fraction : 1.0 - fraction + 0.001;
            // With n/N = 0.04 the reliability becomes 0.961 and the box gets 0.039, just inside
            // the limit, so the corrected text passes when the box is left again.
            return refuse(0, detail, 1.0 - r.reliability);
        }
        if (!noFit && v < 1e-6f) {
            r.reliability = 1.0 - 1e-6;
            return refuse(0, " (Pf < 1E-6)", 1e-6);
        }
        if (v >= 0.999999f && v < 1.0f)
            return accept(r.reliability); // not taken: the current Pf stays
        // Exactly 1, or above 0.9991 below 0.999999 within n/N: as 1.
        r.reliability = 0.001;
        // The replacement Pf of 0.999 lies below the 0.9991 limit. This point is reached with n/N
        // above 0.9991, so the replacement is within that limit too.
        return refuse(0, " ", 1.0 - 0.001);
    }

    if (factor == 0.0f) // no display unit to divide by (hours of a block of 0 minutes)
        return refuse(k, "", 0.0);

    if (k == 1) {
        if (v <= 0.0f)
            return refuse(1, "", 0.0);
        // The box shows display units and the state holds the value without the factor: with 1000
        // cycles to a block, an entry of 50000 is stored as 50.
        r.referenceLife = v / factor;
        // Builds the reason for the message. Crack growth quotes the limit as a number alone; the
        // other targets name the crack size, with "i" for a tolerable crack and "f" otherwise, and
        // add the length unit.
        const auto detail = [&](const char *growth, const char *sizeMark, float limit) {
            const int target = s_.analysisOptions.target;
            if (target == model::AnalysisTarget::CrackGrowth)
                return std::string(growth) + platform::formatNumber(limit, kValuePattern) + ")";
            return " (" + s_.crack.sizeSymbol + (target == model::AnalysisTarget::TolerableCrack ? "i" : "f") +
                   sizeMark + platform::formatNumber(limit, "0.0##E+## ") + s_.units.lengthLabel + ")";
        };
        // The lower limit applies without a fit, where nothing is known below the smallest sample.
        // The correction lies 0.1% above that sample.
        const float lower = r.minValue * factor;
        if (noFit && v < lower)
            return refuse(1, detail(" (Tr < ", " < ", lower), static_cast<double>(r.minValue) * 1.001 * factor);
        const float upper = platform::toSingle(static_cast<double>(T) * 0.999 * factor);
        if (v > upper) // the correction, T * 0.998, lies inside the accepted range
            return refuse(1, detail(" (Tr > ", " > ", upper), static_cast<double>(T) * 0.998 * factor);
        view_.setBoxText(1, platform::formatNumber(static_cast<double>(r.referenceLife) * factor, kValuePattern));
        view_.setBoxFore(1, kAcceptedColour);
        // The reference value is now the given quantity and the reliability is worked out from it.
        r.lifeToProbability = 1;
        finish(1);
        return true;
    }

    // The limit is tested at 1.299 times the minimum while the correction is 1.3 times, which
    // leaves room for rounding. A minimum of 1.234 gives 1.6042, written as 1.604, still above the
    // tested 1.603.
    const float lo = platform::toSingle(static_cast<double>(r.minValue) * 1.299 * factor);
    const float hi = r.maxFinite * factor;
    if (v < lo)
        return refuse(2, " (Le.Teil < Min * 130% = " + platform::formatNumber(lo, kValuePattern) + ")",
                      static_cast<double>(r.minValue) * 1.3 * factor);
    if (v > hi) {
        // The correction stays 0.1% below the largest finite value, so rounding to the box's
        // pattern does not normally carry it past the limit.
        const double corrected = static_cast<double>(r.maxFinite) * 0.999 * factor;
        return refuse(2, " (Le.Teil > " + platform::formatNumber(corrected, kValuePattern) + ")", corrected);
    }
    // The new cut is stored first, then the results are read again and fitted, and finish redraws
    // the page from the new fit.
    r.upperCut = v / factor;
    view_.setBoxText(2, platform::formatNumber(static_cast<double>(r.upperCut) * factor, kValuePattern));
    view_.setBoxFore(2, 0);
    montecarlo::ReadMcsResults(s_);
    if (s_.runResult.status < 0)
        return true; // the reader has said why; the page stays as it was
    montecarlo::FitLifeDistr(s_);
    finish(2);
    return true;
}

} // namespace zemlo::results
