/*
 * Loads the material database of the current folder into the program state and saves it back. A
 * read builds a separate record, with the first number of the file choosing between two batch
 * readers, and moves it into the state at the end. A write puts out the newest layout in the order
 * in which readBatch takes it in. Both check counts before using them as indexes and turn a
 * RuntimeError into a message and an outcome. They share the material folder in the state: a read
 * or write that succeeds records it, and the next write compares it with the current folder to
 * decide whether it may have to ask.
 */
#include "material/databasefile.h"

#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numeric.h"
#include "platform/files/textfile.h"

#include <unistd.h>
#include <memory>

namespace zemlo::material {

using model::MaterialDatabase;
using platform::ErrorCode;
using platform::RuntimeError;

namespace {

const std::string kTitle = "Material Database";
const std::string kDefaultReference = "Description & Reference:";

// Calls f(a.field, b.field) for every array of the record; each array's
// first index is the batch.
template <typename F> void forEachArray(MaterialDatabase &a, const MaterialDatabase &b, F f)
{
    // An array added to the record has to be listed here too, or clearBatch would leave its
    // partial values behind.
    f(a.batchDescription, b.batchDescription);
    f(a.setCount, b.setCount);
    f(a.setName, b.setName);
    f(a.stressRatio, b.stressRatio);
    f(a.kc, b.kc);
    f(a.law, b.law);
    f(a.segmentCount, b.segmentCount);
    f(a.kthKtr, b.kthKtr);
    f(a.n, b.n);
    f(a.c, b.c);
    f(a.gammaP, b.gammaP);
    f(a.reference, b.reference);
    f(a.cyclicCoefficient, b.cyclicCoefficient);
    f(a.cyclicExponent, b.cyclicExponent);
    f(a.youngsModulus, b.youngsModulus);
    f(a.cyclicYieldStress, b.cyclicYieldStress);
    f(a.poissonRatio, b.poissonRatio);
    f(a.blockSize, b.blockSize);
    f(a.cDistrType, b.cDistrType), f(a.cDistrCov, b.cDistrCov), f(a.cDistrA, b.cDistrA);
    f(a.cDistrB, b.cDistrB), f(a.cDistrXmin, b.cDistrXmin), f(a.cDistrXmax, b.cDistrXmax);
    f(a.nDistrType, b.nDistrType), f(a.nDistrCov, b.nDistrCov), f(a.nDistrA, b.nDistrA);
    f(a.nDistrB, b.nDistrB), f(a.nDistrXmin, b.nDistrXmin), f(a.nDistrXmax, b.nDistrXmax);
    f(a.kcDistrType, b.kcDistrType), f(a.kcDistrCov, b.kcDistrCov), f(a.kcDistrA, b.kcDistrA);
    f(a.kcDistrB, b.kcDistrB), f(a.kcDistrXmin, b.kcDistrXmin), f(a.kcDistrXmax, b.kcDistrXmax);
    f(a.kthDistrType, b.kthDistrType), f(a.kthDistrCov, b.kthDistrCov), f(a.kthDistrA, b.kthDistrA);
    f(a.kthDistrB, b.kthDistrB), f(a.kthDistrXmin, b.kthDistrXmin), f(a.kthDistrXmax, b.kthDistrXmax);
    f(a.kPrimeDistrType, b.kPrimeDistrType), f(a.kPrimeDistrCov, b.kPrimeDistrCov);
    f(a.kPrimeDistrA, b.kPrimeDistrA), f(a.kPrimeDistrB, b.kPrimeDistrB);
    f(a.kPrimeDistrXmin, b.kPrimeDistrXmin), f(a.kPrimeDistrXmax, b.kPrimeDistrXmax);
}

// Empties batch b (what an incomplete batch left behind).
void clearBatch(MaterialDatabase &db, int b)
{
    // A default-built record supplies the empty values, so they match those of a fresh read. Each
    // assignment copies everything the array holds under batch b.
    const auto empty = std::make_unique<const MaterialDatabase>();
    forEachArray(db, *empty, [b](auto &to, const auto &from) { to[b] = from[b]; });
}

// The six numbers of one distribution line, in file order.
struct DistributionFields {
    // These point into the record handed to distributionLines, so they are valid only while that
    // record exists.
    MaterialDatabase::BySet<float> *type, *cov, *a, *b, *xmin, *xmax;
};

// The five distribution lines run Kc, Kth, C, n, K'.
std::array<DistributionFields, 5> distributionLines(MaterialDatabase &db)
{
    // Reader and writer both loop over this list, so its order is the order in the file.
    // Rearranging it would make existing files load into the wrong fields.
    return {{
        {&db.kcDistrType, &db.kcDistrCov, &db.kcDistrA, &db.kcDistrB, &db.kcDistrXmin, &db.kcDistrXmax},
        {&db.kthDistrType, &db.kthDistrCov, &db.kthDistrA, &db.kthDistrB, &db.kthDistrXmin, &db.kthDistrXmax},
        {&db.cDistrType, &db.cDistrCov, &db.cDistrA, &db.cDistrB, &db.cDistrXmin, &db.cDistrXmax},
        {&db.nDistrType, &db.nDistrCov, &db.nDistrA, &db.nDistrB, &db.nDistrXmin, &db.nDistrXmax},
        {&db.kPrimeDistrType, &db.kPrimeDistrCov, &db.kPrimeDistrA, &db.kPrimeDistrB, &db.kPrimeDistrXmin,
         &db.kPrimeDistrXmax},
    }};
}

void distributionDefaults(MaterialDatabase &db, int b, int s)
{
    // Only the type and cov are set; the other four numbers keep what the record already holds.
    // The loop variable refers to a temporary array, but its pointers reach the record itself.
    for (auto &line : distributionLines(db)) {
        (*line.type)[b][s] = 0.0f;
        (*line.cov)[b][s] = 0.1f;
    }
}

// A count from the file, refused (as an index beyond the arrays) when it
// lies outside 0..limit.
int checkedCount(double value, int limit)
{
    // The limit itself is allowed because batches, sets and segments are numbered from 1. A count
    // of 0 passes too, and the loops over it then do nothing.
    const int count = platform::toInt16(value);
    if (count < 0 || count > limit)
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
    return count;
}

// A code of the file (a growth law, a distribution type) that the
// browser and the selection take as an index: refused like a count when
// its nearest whole number is no code of low..high.
void checkCode(float value, int low, int high)
{
    const double v = value;
    // The range test comes first so that a NaN or a huge value never reaches the conversion. For
    // laws 0 to 4, a value of 4.4 counts as 4 and passes, while 4.6 becomes 5 and is refused.
    if (!(v >= low - 1.0 && v <= high + 1.0) || platform::toInt16(v) < low || platform::toInt16(v) > high)
        throw RuntimeError(ErrorCode::SubscriptOutOfRange);
}

constexpr int kLastLaw = 4;              // Custom
constexpr int kFirstDistributionType = -1; // Dependent
constexpr int kLastDistributionType = 5;  // Uniform

// Sets without a marker (m >= 0) and with markers down to -1: one block of
// numbers per set, the description after the sets.
void readPerSetBatch(platform::ListReader &in, MaterialDatabase &db, int b, float m)
{
    // The checked whole number drives the loop, and the record stores it back as a single.
    const int sets = checkedCount(in.inputSingle(), MaterialDatabase::MaxSets);
    db.setCount[b] = static_cast<float>(sets);
    for (int s = 1; s <= sets; ++s) {
        db.setName[b][s] = in.inputText();
        db.stressRatio[b][s] = in.inputSingle();
        db.kthKtr[b][s][1] = in.inputSingle();
        db.kc[b][s] = in.inputSingle();
        (void)in.inputSingle(); // a number the program never used
        // The number is in the file whatever the marker, so it must be read to keep the reader in
        // step, even where 0 replaces it below.
        db.law[b][s] = in.inputSingle();
        db.n[b][s][1] = in.inputSingle();
        db.c[b][s][1] = in.inputNumber();
        if (m >= 0.0f) {
            db.law[b][s] = 0.0f; // the oldest files hold Paris data only
        } else {
            // The check is needed only in this branch, since the other one has just set the law to
            // 0. Only files with a negative marker hold a gamma here.
            checkCode(db.law[b][s], 0, kLastLaw);
            db.gammaP[b][s][1] = in.inputSingle();
        }
        // These layouts carry one C, n and threshold per set, which is why only segment index 1 is
        // filled.
        db.segmentCount[b][s] = 1;
        db.reference[b][s] = kDefaultReference;
        distributionDefaults(db, b, s);
    }
    (void)in.inputSingle();
    db.batchDescription[b] = in.inputText();
}

// Layouts -2 to -5 (and below): a batch line, then per set its lines.
void readBatch(platform::ListReader &in, MaterialDatabase &db, int b, float m)
{
    db.batchDescription[b] = in.inputText();
    const int sets = checkedCount(in.inputSingle(), MaterialDatabase::MaxSets);
    db.setCount[b] = static_cast<float>(sets);
    for (int s = 1; s <= sets; ++s) {
        db.setName[b][s] = in.inputText();
        // Layout -2 has a single gamma per set, placed ahead of the stress ratio. It is held here
        // until the segment loop stores it with segment 1; the gammas of the later segments keep
        // the value of the fresh record.
        float gamma1 = 0.0f;
        if (m == -2.0f)
            gamma1 = in.inputSingle();
        db.stressRatio[b][s] = in.inputSingle();
        db.kc[b][s] = in.inputSingle();
        db.law[b][s] = in.inputSingle();
        checkCode(db.law[b][s], 0, kLastLaw);
        // Checked before the loop because k indexes the segment arrays directly.
        const int segments = checkedCount(in.inputInt16(), MaterialDatabase::MaxSegments);
        db.segmentCount[b][s] = static_cast<model::int16>(segments);
        for (int k = 1; k <= segments; ++k) {
            db.kthKtr[b][s][k] = in.inputSingle();
            db.n[b][s][k] = in.inputSingle();
            db.c[b][s][k] = in.inputNumber();
            if (m < -2.0f)
                db.gammaP[b][s][k] = in.inputSingle();
            else if (k == 1)
                db.gammaP[b][s][1] = gamma1;
        }
        // Layouts -2 and -3 hold no reference line: the set keeps the empty
        // reference of the fresh record (a save writes the default text).
        if (m < -3.0f)
            db.reference[b][s] = in.inputText();
        // Every layout gets the defaults first; a marker below -4 then overwrites them with the
        // numbers of the file.
        distributionDefaults(db, b, s);
        // The markers are compared as thresholds, so each lower one adds to those above it: -3
        // brings a gamma per segment, -4 the reference, -5 the cyclic values and distributions. A
        // marker of -6 would be read just like -5.
        if (m < -4.0f) {
            db.cyclicCoefficient[b][s] = in.inputSingle();
            db.cyclicExponent[b][s] = in.inputSingle();
            db.youngsModulus[b][s] = in.inputSingle();
            db.cyclicYieldStress[b][s] = in.inputSingle();
            db.poissonRatio[b][s] = in.inputSingle();
            db.blockSize[b][s] = in.inputSingle();
            for (auto &line : distributionLines(db)) {
                // The six pointers are listed in file order; changing the order here would also
                // require changing it in the writer.
                for (auto *field : {line.type, line.cov, line.a, line.b, line.xmin, line.xmax})
                    (*field)[b][s] = in.inputSingle();
                checkCode((*line.type)[b][s], kFirstDistributionType, kLastDistributionType);
            }
        }
    }
}

void report(const model::ProgramState &state, const std::string &text)
{
    platform::beepIfSet(state.uiState.beepOnError);
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Warning, kTitle);
}

void readEndSteps(model::ProgramState &state)
{
    // The record now matches the file, so nothing is left to save. The folder noted next lets
    // WriteMaterialDatabase tell whether the current folder is still the one the record came from.
    state.materialDbState.changed = 0;
    state.dataPaths.folder[model::DataKind::Material] = state.dataPaths.currentFolder;
}

// Looked up, not opened: opening a named pipe would wait for a writer.
bool fileExists(const std::string &path) { return ::access(path.c_str(), R_OK) == 0; }

void writeText(platform::PrintWriter &out, const std::string &text, const char *field)
{
    // The field name is set only around the text and emptied afterwards, so that later output does
    // not carry it.
    out.setField(field);
    platform::printTextItem(out, text);
    out.setField("");
    out.endLine();
}

// The values are printed from left to right and share one line, so the order of the arguments is
// the order in the file.
template <typename... T> void writeNumbers(platform::PrintWriter &out, T... values)
{
    (out.print(values), ...);
    out.endLine();
}

} // namespace

std::string materialDatabasePath(const std::string &folder)
{
    return platform::pathInFolder(folder, "zemlo.dat");
}

bool endStepsDone(ReadOutcome outcome, const model::ProgramState &state)
{
    // The batch count must still be the one the read left, so ask before anything else changes it.
    return outcome == ReadOutcome::Read ||
           (outcome == ReadOutcome::Corrupted && state.materialDbState.batchCount > 0);
}

ReadOutcome ReadMaterialDatabase(model::ProgramState &state)
{
    auto fresh = std::make_unique<MaterialDatabase>();
    // Raised only after a whole batch has been read, so it is also the number of the last batch
    // that may be kept.
    int complete = 0;
    const std::string path = materialDatabasePath(state.dataPaths.currentFolder);
    try {
        auto in = platform::ListReader::openFile(path, platform::kMaterialDatabaseFile);
        // This inner block handles only a file that ends too early. Other errors pass on to the
        // outer handler, which leaves the record in the state untouched.
        try {
            const float m = in.inputSingle();
            // A first number of 0 or more is itself the batch count, while a negative one is a
            // layout marker with the count after it. So a file starting with 3 and one starting
            // with -5, 3 both announce three batches.
            const int count = checkedCount(m >= 0.0f ? static_cast<double>(m) : in.inputInt16(),
                                           MaterialDatabase::MaxBatches);
            for (int b = 1; b <= count; ++b) {
                // The marker is fixed for the whole file, so all its batches go through the same
                // reader.
                if (m >= -1.0f)
                    readPerSetBatch(in, *fresh, b, m);
                else
                    readBatch(in, *fresh, b, m);
                complete = b;
            }
        } catch (const RuntimeError &e) {
            // If five batches are announced and the file ends inside the fourth, complete is 3,
            // batch 4 is emptied and the batch count becomes 3.
            if (e.code() != ErrorCode::InputPastEndOfFile)
                throw;
            // Keep the complete batches, nothing of the one that broke off.
            if (complete < MaterialDatabase::MaxBatches)
                clearBatch(*fresh, complete + 1);
            state.materialDatabase = std::move(*fresh);
            state.materialDbState.batchCount = static_cast<model::int16>(complete);
            report(state, "The Material Database is corrupted!");
            // When not even one batch is complete, the record is replaced by an empty one with a
            // count of 0. The end steps are then left out, so the changed mark and the material
            // folder stay as they were.
            if (complete > 0)
                readEndSteps(state);
            return ReadOutcome::Corrupted;
        }
        // Reached only after the last announced batch, so the state never holds a record that is
        // still being filled.
        state.materialDatabase = std::move(*fresh);
        state.materialDbState.batchCount = static_cast<model::int16>(complete);
        readEndSteps(state);
        return ReadOutcome::Read;
    } catch (const RuntimeError &e) {
        // The partly filled record is simply discarded here, since nothing has been moved into the
        // state yet.
        report(state, platform::fileErrorText(e, path));
        return ReadOutcome::Failed;
    }
}

WriteOutcome WriteMaterialDatabase(model::ProgramState &state, const std::function<void(bool)> &fileOpen)
{
    auto &db = state.materialDatabase;
    auto &dbState = state.materialDbState;
    auto &paths = state.dataPaths;
    const std::string path = materialDatabasePath(paths.currentFolder);

    // A record that came from another folder says nothing about the file in this one, so the file
    // counts as unknown.
    if (paths.currentFolder != paths.folder[model::DataKind::Material])
        dbState.fileKnown = 0;
    if (dbState.fileKnown == 0 && fileExists(path)) {
        platform::beepIfSet(state.uiState.beepOnError);
        // The second button, Cancel, is the default, so that pressing Enter does not replace the
        // file.
        const int answer = platform::messageBox("Overwrite the existing Material Database?  ",
                                                platform::Buttons::OKCancel, platform::Icon::Warning, kTitle,
                                                platform::DefaultButton::Second);
        // Leaving here happens before the guard below exists, so fileOpen is not called at all
        // after a cancel.
        if (answer != platform::AnswerOK)
            return WriteOutcome::Cancelled;
    }

    // The destructor reports the closing on every way out, including a failure. The object is
    // declared outside the try block so that it outlives the handler, and false is sent only after
    // the handler's message box has been answered.
    struct OpenFile {
        const std::function<void(bool)> &tell;
        explicit OpenFile(const std::function<void(bool)> &f) : tell(f)
        {
            if (tell)
                tell(true);
        }
        ~OpenFile()
        {
            if (tell)
                tell(false);
        }
    } open(fileOpen);
    try {
        // The new file takes the old one's place only once it is complete.
        platform::PrintWriter out(path, platform::PrintWriter::Mode::ReplaceOnCommit);
        // The count may have changed in memory since the read, so it is checked again before it
        // serves as an index. A bad count throws before the commit.
        const int batches = checkedCount(dbState.batchCount, MaterialDatabase::MaxBatches);
        // ReadMaterialDatabase takes the marker and then the count as its first two numbers, so
        // they must come in this order.
        writeNumbers(out, std::int16_t{-5}, dbState.batchCount);
        for (int b = 1; b <= batches; ++b) {
            writeText(out, db.batchDescription[b], "Material batch name");
            writeNumbers(out, db.setCount[b]);
            const int sets = checkedCount(db.setCount[b], MaterialDatabase::MaxSets);
            for (int s = 1; s <= sets; ++s) {
                writeText(out, db.setName[b][s], "Material set name");
                // From the set name to the distributions, the values must follow the order in
                // which readBatch takes them for a marker below -4; a change on one side needs the
                // same change on the other.
                writeNumbers(out, db.stressRatio[b][s], db.kc[b][s]);
                writeNumbers(out, db.law[b][s], db.segmentCount[b][s]);
                const int segments = checkedCount(db.segmentCount[b][s], MaterialDatabase::MaxSegments);
                for (int k = 1; k <= segments; ++k)
                    writeNumbers(out, db.kthKtr[b][s][k], db.n[b][s][k], db.c[b][s][k], db.gammaP[b][s][k]);
                // The default text goes into the record as well as the file, and it stays there
                // even if the write fails later.
                if (db.reference[b][s].empty())
                    db.reference[b][s] = kDefaultReference;
                writeText(out, db.reference[b][s], "Material reference");
                writeNumbers(out, db.cyclicCoefficient[b][s], db.cyclicExponent[b][s], db.youngsModulus[b][s],
                             db.cyclicYieldStress[b][s], db.poissonRatio[b][s], db.blockSize[b][s]);
                for (auto &line : distributionLines(db))
                    writeNumbers(out, (*line.type)[b][s], (*line.cov)[b][s], (*line.a)[b][s], (*line.b)[b][s],
                                 (*line.xmin)[b][s], (*line.xmax)[b][s]);
            }
        }
        // Until this call the old file is still in place, so an error thrown anywhere above leaves
        // it there. The warning about lost characters follows once the new file has taken over.
        out.commit();
        platform::warnLostCharacters(out, kTitle);
    } catch (const RuntimeError &e) {
        report(state, platform::fileErrorText(e, path));
        return WriteOutcome::Failed;
    }
    // Reached only after a successful write; a cancelled or failed one returns earlier and leaves
    // the changed mark as it was. Recording the folder keeps the next write to it from resetting
    // fileKnown.
    dbState.changed = 0;
    paths.folder[model::DataKind::Material] = paths.currentFolder;
    return WriteOutcome::Written;
}

} // namespace zemlo::material
