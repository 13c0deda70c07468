#include "montecarlo/statistics.h"

#include "montecarlo/resultsfile.h"
#include "montecarlo/sampler.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <exception>

namespace zemlo::montecarlo {

namespace {

using model::AnalysisTarget;
using model::RunStatus;
using platform::RuntimeError;

constexpr const char *kTitle = "MCS Simulation";
constexpr const char *kInsufficient = " Insufficient Number of Simulations! ";

void inform(const std::string &text, const char *title = kTitle) {
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Information, title);
}

float single(double v) { return static_cast<float>(v); }

void refuse(model::ProgramState &s) { s.runResult.status = RunStatus::ResultsFileError; }

// The message of a sample too small to evaluate: the system's own words, then
// the file and why it holds too few results.
void tooFew(const std::string &why) { inform(std::string(kInsufficient) + "\r" + why); }

// What the sample came from, for a message: its results file, or the sample
// itself when it was never read from one.
std::string sampleSource(const model::McsResults &r) {
    return r.fileName.empty() ? std::string("The sample") : "The results file " + r.fileName;
}

// Reads the header and the values of the file; false when the file is
// refused (the message has been shown).
bool readSample(model::ProgramState &s) {
    auto &r = s.mcsResults;
    s.runResult.status = 0;

    // The whole header is read and checked before anything of it is applied:
    // a refused file leaves every record as it was.
    std::size_t size = 0;
    std::optional<platform::ListReader> reader;
    McsFileHeader header;
    try {
        std::string text = platform::readFileText(r.fileName, kMcsResultsFile);
        size = text.size();
        reader.emplace(std::move(text));
        header = ReadMcsFileHeader(*reader);
    } catch (const std::exception &e) {
        platform::messageBox("The results file " + r.fileName + " cannot be read.\r" +
                             platform::errorTextWithoutPath(e, r.fileName),
                             platform::Buttons::OK, platform::Icon::Error, kTitle);
        refuse(s);
        return false;
    }
    const std::int32_t n = header.sampleCount;
    if (n < 10) {
        tooFew("The results file " + r.fileName + " names " + platform::plainForm(n) +
               " results in its header; at least 10 are needed, so none of its values is read.");
        refuse(s);
        return false;
    }
    // A file cannot hold more values than it has characters, nor a run more
    // than its bound; a header that names more is damaged and must not make
    // the program claim the memory.
    if (static_cast<std::size_t>(n) > size || n > kMaxSampleSize) {
        platform::messageBox("The results file " + r.fileName +
                                 " is damaged: it names more results than it can hold.",
                             platform::Buttons::OK, platform::Icon::Error, kTitle);
        refuse(s);
        return false;
    }
    // The items after the header: N results, then the nominal result. A
    // value that cannot be read (a text, a number beyond a Single) is named
    // and passed over; the reading goes on with the next item. A file that
    // ends early (a run stopped by Break) ends with its nominal result.
    std::vector<float> items;
    items.reserve(static_cast<std::size_t>(n) + 1);
    std::vector<std::int32_t> positions; // the item number of each value read
    positions.reserve(static_cast<std::size_t>(n) + 1);
    std::int32_t unread = 0;
    std::int32_t firstUnread = 0;
    std::size_t firstUnreadLine = 0;
    std::string firstUnreadText;
    bool endedEarly = false;
    std::int32_t present = 0; // the items the file holds, read or not
    for (std::int32_t i = 1; i <= n + 1; ++i, ++present) {
        try {
            items.push_back(reader->inputSingle());
            positions.push_back(i);
        } catch (const RuntimeError &e) {
            if (e.code() == platform::ErrorCode::InputPastEndOfFile) {
                endedEarly = true;
                break;
            }
            if (unread == 0) {
                firstUnread = i;
                firstUnreadLine = reader->lastItemLine();
                firstUnreadText = reader->lastItemText();
            }
            ++unread;
        }
    }
    // The nominal result: the last item of a whole file, the last value of
    // one that ends early (a run stopped by Break ends with it); unknown (0)
    // when that item cannot be read.
    float nominal = 0.0f;
    bool nominalTaken = false;
    std::int32_t results = static_cast<std::int32_t>(items.size());
    if (!items.empty() && positions.back() == present) {
        nominal = items.back();
        nominalTaken = true;
        --results;
    }

    const std::int32_t held = endedEarly ? present - 1 : n;
    const bool partial = unread > 0 || endedEarly;
    if (partial) {
        std::string text = "The results file " + r.fileName;
        if (unread > 0) {
            // The last item of a file that ends early stands where its
            // nominal result stands, as in a whole file.
            const bool nominalPlace = firstUnread > n || (endedEarly && firstUnread == present);
            const std::string place = nominalPlace ? std::string("the nominal result")
                                                   : "result " + platform::plainForm(firstUnread);
            text += unread == 1 ? " holds a value that cannot be read: "
                                : " holds " + platform::plainForm(unread) + " values that cannot be read, the first ";
            text += place + ", line " + platform::plainForm(static_cast<std::int32_t>(firstUnreadLine)) + ": \"" +
                    firstUnreadText.substr(0, 40) + "\".";
            if (endedEarly)
                text += "\rIt ends after " + platform::plainForm(std::max(held, 0)) + " of its " +
                        platform::plainForm(n) + " results.";
        } else {
            text += " ends after " + platform::plainForm(std::max(held, 0)) + " of its " + platform::plainForm(n) +
                    " results.";
        }
        // A file cut short otherwise (a killed run, a full disk) holds no
        // nominal result, and nothing in the file tells the two apart: the
        // message says which value is taken.
        if (endedEarly && nominalTaken && results >= 10)
            text += "\rIts last value, " + platform::plainForm(nominal) +
                    ", is taken as the nominal result, as a run stopped by Break leaves it.";
        if (results >= 10) {
            text += "\rThe evaluation uses the " + platform::plainForm(results) +
                    " results that can be read; the file is left as it is.";
            platform::messageBox(text, platform::Buttons::OK, platform::Icon::Warning, kTitle);
        } else {
            // One message: the system's own words, the values read and why
            // the rest were not.
            tooFew(text + "\rOnly " + platform::plainForm(std::max(results, 0)) +
                   " results can be read; at least 10 are needed. The file is left as it is.");
            refuse(s);
            return false;
        }
    }
    if (results < 10) {
        tooFew("The results file " + r.fileName + " holds " + platform::plainForm(std::max(results, 0)) +
               " results; at least 10 are needed.");
        refuse(s);
        return false;
    }

    // A run-out and a failure are only what the file says: N is the number
    // of results read.
    ApplyMcsFileHeader(header, s);
    r.nominalResult = nominal;
    r.partialRead = partial ? 1 : 0;
    r.sampleCount = results;
    r.finiteCount = 0;
    r.nonPositiveCount = 0;
    r.maxFinite = 0.0f;
    r.sample.assign(static_cast<std::size_t>(results) + 1, 0.0f);
    const bool finalLife = FinalLifeResults(s);
    for (std::int32_t i = 1; i <= results; ++i) {
        const float v = items[static_cast<std::size_t>(i - 1)];
        float &slot = r.sample[static_cast<std::size_t>(i)];
        slot = 0.0f;
        if (v >= kRunOut) {
            slot = kRunOut;
        } else if (v > 0.0f) {
            ++r.finiteCount;
            slot = v;
            if (v > r.maxFinite) r.maxFinite = v;
        } else if (!finalLife || v < 0.0f) {
            ++r.nonPositiveCount;
        }
    }
    return true;
}

// The summary of a fresh read and the acceptance of the sample; false when
// the sample is refused.
bool summariseAndAccept(model::ProgramState &s) {
    auto &r = s.mcsResults;
    const std::int32_t n = r.sampleCount;
    const bool finalLife = FinalLifeResults(s);
    if (r.summaryShown == 0) {
        std::int32_t failures;
        std::int32_t suspensions;
        if (finalLife) {
            failures = n - r.nonPositiveCount;
            suspensions = r.nonPositiveCount;
        } else {
            failures = r.finiteCount + r.nonPositiveCount;
            suspensions = n - r.nonPositiveCount - r.finiteCount;
        }
        inform(" - No of Simulations: " + platform::plainForm(n) + "\r" +
                   " - Failures:      " + platform::plainForm(failures) + "\r" +
                   " - Suspensions:     " + platform::plainForm(suspensions),
               "MCS Simulation Results");
        const double finiteShare = static_cast<double>(r.finiteCount) / n;
        if (finiteShare < 1.0 - r.reliability && r.finiteCount > 0) {
            r.reliability = 1.0 - finiteShare;
        }
        r.summaryShown = 1;
    }

    const float q = single(1.0 - r.reliability);
    const float f = r.failureFraction;
    const float p = r.nonPositiveFraction;
    const std::int16_t target = s.analysisOptions.target;
    bool accepted = true;
    if (q > f && r.finiteCount > 0) {
        accepted = true;
    } else if (q <= p && p < 1.0f) {
        accepted = true;
    } else if (p == 1.0f) {
        accepted = false;
        if (finalLife) {
            inform("No Crack Growth!");
            r.referenceLife = static_cast<float>(s.runSettings.targetLife);
        } else {
            inform("Fatigue Life = 1 cycle!");
            r.referenceLife = 1.0f;
        }
    } else if (r.finiteCount == 0) {
        accepted = false;
        if (finalLife) {
            inform("All Fatigue Lives < " + platform::strForm(s.runSettings.targetLife) + "!");
            r.referenceLife = static_cast<float>(s.runSettings.targetLife);
        } else if (target == AnalysisTarget::CrackGrowth) {
            inform("No Fatigue Failure!");
            r.referenceLife = kRunOut;
        } else if (target == AnalysisTarget::TolerableCrack) {
            inform("No Crack Growth!");
        } else {
            inform("No Brittle Fracture!");
        }
    }
    if (!accepted || r.failureCount < 2) {
        refuse(s);
        return false;
    }
    return true;
}

// The cut: the largest positive value not above the upper cut, or the 30th
// smallest value when the search reaches it first. The fallback never takes
// a run-out: with fewer than 30 results below 1e30 it takes the largest of
// them.
void findCut(model::McsResults &r) {
    const std::int32_t n = r.sampleCount;
    const auto s = [&](std::int32_t i) { return r.sample[static_cast<std::size_t>(i)]; };
    r.minValue = kRunOut;
    r.cutValue = 0.0f;
    r.countBelowCut = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        if (s(k) > 0.0f && s(k) < r.minValue) r.minValue = s(k);
        const std::int32_t top = n - k + 1;
        float t = s(top);
        if ((t > r.cutValue && t <= r.upperCut) || k == n - 29) {
            std::int32_t index = top;
            if (k == n - 29 && t >= kRunOut) {
                while (index > 0 && s(index) >= kRunOut) --index;
                t = index > 0 ? s(index) : 0.0f;
            }
            r.cutValue = t;
            r.countBelowCut = index;
            if (r.minValue < kRunOut) break;
        }
        if (r.minValue < kRunOut && r.cutValue > 0.0f) break;
    }
}

} // namespace

bool FinalLifeResults(const model::ProgramState &s) {
    return s.analysisOptions.target == AnalysisTarget::CrackGrowth &&
           s.runSettings.endCriterion == model::EndCriterion::FinalLife;
}

void ReadMcsResults(model::ProgramState &s) {
    s.mcsView.busy = 0; // no entry box is being left while the results are read again
    auto &r = s.mcsResults;
    const bool inMemory = r.sorted == 1 && r.sampleCount > 0 &&
                          r.sample.size() > static_cast<std::size_t>(r.sampleCount);
    if (!inMemory) {
        r.followedPath = r.grownInFull = r.stoppedAtThreshold = -1; // a sample read from a file does not say how it was grown
        if (!readSample(s)) return;
        // Every read is sorted before it is evaluated, so that the order of
        // the lines never changes a number (a file edited by hand included).
        ShellSortSample(r.sample, r.sampleCount);
    }
    const std::int32_t n = r.sampleCount;

    for (int attempt = 0;; ++attempt) {
        if (!(r.maxFinite > r.upperCut)) r.upperCut = r.maxFinite;
        r.failureCount = r.nonPositiveCount + r.finiteCount;
        r.nonPositiveFraction = single(static_cast<double>(r.nonPositiveCount) / n);
        r.failureFraction = single(static_cast<double>(r.failureCount) / n);

        if (r.sorted != 1) {
            if (!summariseAndAccept(s)) return;
            if (r.sorted == 0) {
                r.sorted = 1;
                // The run's file is rewritten sorted, unless the sample holds
                // fewer values than the file: then the file stays as it is.
                if (r.partialRead == 0) {
                    r.saveName = r.fileName;
                    SaveMcsResults(s);
                }
            }
        }

        findCut(r);
        if (r.countBelowCut == 0) {
            inform("Zero Probability of Brittle Fracture! ");
            refuse(s);
            return;
        }
        if (r.countBelowCut - r.nonPositiveCount < 10) {
            // Enlarge the upper cut by a tenth and try again; a cut that is
            // not positive cannot grow.
            if (r.upperCut < r.maxFinite && r.upperCut > 0.0f && attempt < kMaxUpperCutRetries) {
                r.upperCut = single(static_cast<double>(r.upperCut) * 1.1);
                continue;
            }
            const std::int32_t runOuts = n - r.finiteCount - r.nonPositiveCount;
            const std::int32_t usable = std::max(r.countBelowCut - r.nonPositiveCount, 0);
            tooFew(sampleSource(r) + " holds " + platform::plainForm(n) + " results: " +
                   platform::plainForm(r.finiteCount) + " positive, " + platform::plainForm(r.nonPositiveCount) +
                   " zero or negative, " + platform::plainForm(runOuts) + " run-outs (1E+30). Only " +
                   platform::plainForm(usable) + " positive results lie at or below the cut of " +
                   platform::plainForm(r.cutValue) + "; at least 10 are needed.");
            refuse(s);
            return;
        }
        break;
    }

    // Moments of the results below 1e30 among the first failureCount values.
    double sum = 0.0;
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= r.failureCount; ++i) {
        const float v = r.sample[static_cast<std::size_t>(i)];
        if (v < kRunOut) {
            sum += v;
            ++count;
        }
    }
    const double mean = count > 0 ? sum / count : 0.0;
    double squares = 0.0;
    for (std::int32_t i = 1; i <= r.failureCount; ++i) {
        const float v = r.sample[static_cast<std::size_t>(i)];
        if (v < kRunOut) squares += (v - mean) * (v - mean);
    }
    r.mean = single(mean);
    r.stdDev = single(count > 0 ? std::sqrt(squares / count) : 0.0);
    if (r.stdDev == 0.0f) {
        inform("Deterministic Result - No Scatter.");
        refuse(s);
    }
}

} // namespace zemlo::montecarlo
