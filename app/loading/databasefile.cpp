#include "loading/databasefile.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace zemlo::loading {

using model::LoadingDatabase;
using platform::ErrorCode;
using platform::RuntimeError;

namespace {

constexpr int kMaxBatches = 20;
constexpr int kMaxLevels = 8;
constexpr int kMaxHistoryPoints = 1000;

// Calls f(a.field, b.field) for every array of the record; the first index
// of each is the batch.
template <typename F> void forEachArray(LoadingDatabase &a, const LoadingDatabase &b, F f)
{
    f(a.quantity, b.quantity);
    f(a.recordTime, b.recordTime);
    f(a.levelCount, b.levelCount);
    f(a.historyPointCount, b.historyPointCount);
    f(a.historyMax, b.historyMax);
    f(a.historyMin, b.historyMin);
    f(a.levelRange, b.levelRange);
    f(a.levelCycles, b.levelCycles);
    f(a.spectrumMaxRange, b.spectrumMaxRange);
    f(a.spectrumMinRange, b.spectrumMinRange);
    f(a.spectrumVolume, b.spectrumVolume);
    f(a.distParamR, b.distParamR);
    f(a.distParamQ, b.distParamQ);
    f(a.distType, b.distType);
    f(a.ultimateStrength, b.ultimateStrength);
    f(a.yieldStrength, b.yieldStrength);
    f(a.notchFactor, b.notchFactor);
    f(a.batchName, b.batchName);
    f(a.historyTitle, b.historyTitle);
}

void clearBatch(LoadingDatabase &db, int b)
{
    const auto empty = std::make_unique<const LoadingDatabase>();
    forEachArray(db, *empty, [b](auto &to, const auto &from) { to[b] = from[b]; });
}

// A count of the file that lies outside what it counts refuses the file
// (the batch count, as a failure other than a premature end), before
// anything is sized or drawn by it.
[[noreturn]] void refuseCount(const std::string &what, const std::string &path)
{
    throw RuntimeError(ErrorCode::SubscriptOutOfRange, what + ": " + path);
}

void readBatch(platform::ListReader &in, LoadingDatabase &db, int b, float m, int marker, const std::string &path)
{
    const std::string batch = "Batch " + std::to_string(b);
    db.quantity[b] = marker == -3 ? in.inputText() : "Stress ";
    db.recordTime[b] = in.inputSingle();
    db.levelCount[b] = in.inputSingle();
    db.historyPointCount[b] = in.inputInt32();
    // The batch's history file holds 3 to 1000 points (0: no history); the
    // previews and the selection run over this count.
    if (db.historyPointCount[b] < 0 || db.historyPointCount[b] > kMaxHistoryPoints)
        refuseCount(batch + " names " + std::to_string(db.historyPointCount[b]) +
                        " history points; a stress history holds at most " + std::to_string(kMaxHistoryPoints),
                    path);
    db.historyMax[b] = in.inputSingle();
    db.historyMin[b] = in.inputSingle();
    // A negative level count reads no levels: the batch has no spectrum, and
    // it is held as 0 so that nothing takes it for a batch with levels.
    if (db.levelCount[b] < 0.0f)
        db.levelCount[b] = 0.0f;
    const int levels = platform::toInt16(db.levelCount[b]);
    if (levels > kMaxLevels)
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    std::int64_t blockCycles = 0;
    for (int j = 1; j <= levels; ++j) {
        db.levelRange[b][j] = in.inputSingle();
        db.levelCycles[b][j] = in.inputSingle();
        // The selection takes the cycles as a 32-bit count: a count that
        // cannot be one is the file's fault, reported as this file's.
        const std::int32_t cycles = platform::toInt32(db.levelCycles[b][j]);
        // A level's cycles are a count, and the levels of one block add up
        // to the block's cycles, a 32-bit count too (the diagrams place the
        // levels one after the other along it).
        blockCycles += cycles;
        if (cycles < 0)
            refuseCount(batch + ", level " + std::to_string(j) + " names " + std::to_string(cycles) +
                            " cycles; a level holds 0 or more",
                        path);
        if (blockCycles > std::numeric_limits<std::int32_t>::max())
            refuseCount(batch + ": its levels add up to " + std::to_string(blockCycles) +
                            " cycles, more than a block can count (" +
                            std::to_string(std::numeric_limits<std::int32_t>::max()) + ")",
                        path);
    }
    db.spectrumMaxRange[b] = in.inputSingle();
    db.spectrumMinRange[b] = in.inputSingle();
    db.spectrumVolume[b] = in.inputInt32();
    if (db.spectrumVolume[b] < 0)
        refuseCount(batch + " names a spectrum volume of " + std::to_string(db.spectrumVolume[b]) +
                        " cycles; a block holds 0 or more",
                    path);
    db.distParamR[b] = in.inputSingle();
    db.distParamQ[b] = in.inputSingle();
    db.ultimateStrength[b] = in.inputSingle();
    db.batchName[b] = in.inputText();
    if (m < 0.0f) {
        (void)in.inputSingle(); // two numbers the program never used
        (void)in.inputSingle();
        db.distType[b] = in.inputSingle();
    }
    if (m < -1.0f) {
        db.yieldStrength[b] = in.inputSingle();
        db.notchFactor[b] = in.inputSingle();
    } else if (db.ultimateStrength[b] > 1.0f) {
        db.notchFactor[b] = 1.0f;
        db.yieldStrength[b] = db.ultimateStrength[b];
    }
}

void showWarning(const model::ProgramState &state, const std::string &text, const std::string &title)
{
    platform::beepIfSet(state.uiState.beepOnError);
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Warning, title);
}

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string &text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t chars = 0; i < text.size() && chars < count; ++chars) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.substr(0, i);
}

std::vector<float> readPoints(platform::ListReader &in, int count)
{
    std::vector<float> points(static_cast<std::size_t>(count) + 2, 0.0f);
    for (int i = 1; i <= count; ++i)
        points[i] = in.inputSingle();
    return points;
}

} // namespace

std::string loadingDatabasePath(const std::string &folder) { return platform::pathInFolder(folder, "zemdt.dat"); }

std::string stressHistoryPath(const std::string &folder, int batch)
{
    return platform::pathInFolder(folder, "zemhs." + std::to_string(batch));
}

LoadingDatabaseRead ReadLoadingDatabase(model::ProgramState &state)
{
    const std::string title = "Loading Database";
    LoadingDatabaseRead result;
    auto fresh = std::make_unique<LoadingDatabase>();
    int complete = 0;
    const std::string path = loadingDatabasePath(state.dataPaths.currentFolder);
    try {
        auto in = platform::ListReader::openFile(path, platform::kLoadingDatabaseFile);
        try {
            const float m = in.inputSingle();
            int marker = 0;
            int count = 0;
            if (m < -2.0f) {
                marker = platform::toInt16(m);
                count = in.inputInt16();
            } else if (m > 0.0f) {
                count = platform::toInt16(m);
            } else {
                count = in.inputInt16();
            }
            // A negative count reads no batches, like a count of 0.
            if (count < 0)
                count = 0;
            if (count > kMaxBatches)
                throw RuntimeError(ErrorCode::SubscriptOutOfRange);
            for (int b = 1; b <= count; ++b) {
                readBatch(in, *fresh, b, m, marker, path);
                complete = b;
            }
            state.loadingDatabase = std::move(*fresh);
            state.loadingDbState.batchCount = static_cast<model::int16>(complete);
            state.dataPaths.folder[model::DataKind::Loading] = state.dataPaths.currentFolder;
            result.outcome = ReadOutcome::Read;
        } catch (const RuntimeError &e) {
            if (e.code() != ErrorCode::InputPastEndOfFile)
                throw;
            // Keep the complete batches, nothing of the one that broke off.
            if (complete < kMaxBatches)
                clearBatch(*fresh, complete + 1);
            state.loadingDatabase = std::move(*fresh);
            state.loadingDbState.batchCount = static_cast<model::int16>(complete);
            if (complete > 0)
                state.dataPaths.folder[model::DataKind::Loading] = state.dataPaths.currentFolder;
            showWarning(state, "The Loading Database is corrupted!", title);
            result.outcome = ReadOutcome::Corrupted;
        }
    } catch (const RuntimeError &e) {
        state.loadingDatabase = LoadingDatabase{};
        state.loadingDbState.batchCount = 0;
        showWarning(state, platform::fileErrorText(e, path), title);
        result.outcome = ReadOutcome::Failed;
    }

    // Whatever happened, the current loading is no longer tied to a batch.
    if (state.loadingData.batch > 0) {
        state.inputState.loadingReady = false;
        state.loadingData.batch = 0;
        result.batchUnlinked = true;
    }
    return result;
}

void ReadStressHistory(model::ProgramState &state, int n)
{
    const std::string title = "Stress History";
    auto &db = state.loadingDatabase;
    auto &dbState = state.loadingDbState;
    dbState.pointsRead = 0;
    dbState.historyBuffer.clear();
    std::string path;
    try {
        if (n < 1 || n > kMaxBatches)
            throw RuntimeError(ErrorCode::SubscriptOutOfRange);
        path = stressHistoryPath(state.dataPaths.folder[model::DataKind::Loading], n);
        auto in = platform::ListReader::openFile(path, platform::kStressHistoryFile);
        db.historyTitle[n] = in.inputText();
        const float count = in.inputSingle();
        db.recordTime[n] = in.inputSingle();
        // The count is checked before anything is sized by it.
        const bool tooFew = !(count >= 3.0f);
        if (tooFew || static_cast<double>(count) != static_cast<double>(db.historyPointCount[n]) ||
            count > kMaxHistoryPoints) {
            // What is wrong with the count, after the system's own words.
            const std::string named = "It names " + platform::plainForm(count) + " points; ";
            const std::string why =
                tooFew || count > kMaxHistoryPoints
                    ? named + "a history holds 3 to " + std::to_string(kMaxHistoryPoints) + "."
                    : named + "batch " + std::to_string(n) + " of the loading database names " +
                          platform::plainForm(db.historyPointCount[n]) + ".";
            if (tooFew)
                db.historyPointCount[n] = 0; // the batch no longer has a history
            platform::messageBox("Sorry, Wrong History Data...\n" + why + "\n" + path, platform::Buttons::OK,
                                 platform::Icon::Error, title);
            return;
        }
        const int points = platform::toInt32(count);
        dbState.historyBuffer = readPoints(in, points);
        db.historyPointCount[n] = points;
        db.historyTitle[n] = firstCharacters(db.historyTitle[n], 10);
        dbState.pointsRead = points;
    } catch (const RuntimeError &e) {
        dbState.historyBuffer.clear();
        dbState.pointsRead = 0;
        showWarning(state, path.empty() ? platform::errorDescription(e.code()) : platform::fileErrorText(e, path),
                    title);
    }
}

LoadingDatabaseRead ReadLoadingDatabase(model::ProgramState &state, platform::ControlView &window)
{
    window.setWindowPointer(platform::Pointer::Hourglass);
    const LoadingDatabaseRead read = ReadLoadingDatabase(state);
    if (read.batchUnlinked)
        window.setEnabled("cmd_data_next", -1, false);
    window.setWindowPointer(platform::Pointer::Default);
    return read;
}

void ReadStressHistory(model::ProgramState &state, platform::ControlView &window, int batch)
{
    window.setWindowPointer(platform::Pointer::Hourglass);
    ReadStressHistory(state, batch);
    window.setWindowPointer(platform::Pointer::Default);
}

} // namespace zemlo::loading
