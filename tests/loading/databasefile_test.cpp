/*
 * Runs the readers of the loading database zemdt.dat and of the stress histories zemhs.N against
 * fixture, sample and freshly written files, and checks what lands in the program state. A
 * database read starts from dataPaths.currentFolder; when it leaves a usable database it records
 * that folder under DataKind::Loading, which is where a history read looks for its file. A history
 * is then checked against the point count its batch declares, so the histories need either a
 * database read first or both values set by hand. Messages collect in the scripted host, and each
 * test has to consume or rule them out before its next step.
 */
#include "loading/databasefile.h"

#include "materialdb/filetest_support.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include <unistd.h>

using namespace zemlo;
using model::DataKind;
using zemlo::testing::readBytes;
using zemlo::testing::ScratchFolder;
using zemlo::testing::writeBytes;

namespace {

// Ends in a slash so that a fixture folder's name can be appended directly.
const std::string kFixtures = std::string(ZEMLO_TEST_DATA_DIR) + "/loading/";

// The framework builds a new fixture for each test, so no state passes from one test to another.
// Within a test the state lives on between reads, which several tests use to show that old batches
// are cleared.
class LoadingFiles : public ::testing::Test {
protected:
    platform::ScriptedHost host;
    // Must stay below host: members are initialised in declaration order and destroyed in reverse,
    // so the scope ends before the host it refers to.
    platform::HostScope scope{host};
    std::unique_ptr<model::ProgramState> state = std::make_unique<model::ProgramState>();

    model::LoadingDatabase &db() { return state->loadingDatabase; }
    model::LoadingDbState &dbState() { return state->loadingDbState; }

    // Sets only the current folder. The folder recorded for DataKind::Loading is left to the
    // reader, so a test can tell from it whether the read was committed.
    loading::LoadingDatabaseRead readFrom(const std::string &folder)
    {
        state->dataPaths.currentFolder = folder;
        return loading::ReadLoadingDatabase(*state);
    }

    // Clears the list at the end so that the next step again starts from no messages. If the
    // number of messages is wrong, the ASSERT leaves this helper only: the messages stay and the
    // calling test goes on.
    void expectOneMessage(const std::string &text, const std::string &title, platform::Icon icon)
    {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, text);
        EXPECT_EQ(host.messages[0].title, title);
        EXPECT_EQ(host.messages[0].icon, icon);
        EXPECT_EQ(host.messages[0].buttons, platform::Buttons::OK);
        host.messages.clear();
    }
};

// A folder that already ends in a separator gets no second one, while "/loads" gets a slash. The
// batch number becomes the extension without padding: 3 gives zemhs.3 and 12 gives zemhs.12.
TEST(LoadingFilePaths, FolderWithOrWithoutSeparator)
{
    EXPECT_EQ(loading::loadingDatabasePath("D:\\"), "D:\\zemdt.dat");
    EXPECT_EQ(loading::loadingDatabasePath("/loads"), "/loads/zemdt.dat");
    EXPECT_EQ(loading::stressHistoryPath("D:\\", 12), "D:\\zemhs.12");
    EXPECT_EQ(loading::stressHistoryPath("/loads/", 3), "/loads/zemhs.3");
}

// The first number decides the layout: a positive one is the batch count itself, while 0 or a
// negative one is a marker with the count after it. All layouts are read into the same state, one
// after the other, so each read also has to replace what the one before it left.
TEST_F(LoadingFiles, EveryLayout)
{
    {
        SCOPED_TRACE("first number 3: the count itself, no groups after the name");
        EXPECT_EQ(readFrom(kFixtures + "count3").outcome, loading::ReadOutcome::Read);
        EXPECT_EQ(dbState().batchCount, 3);
        // The trailing space belongs to the expected value: layouts without kind texts get "Stress
        // " filled in, whereas a file with kind texts supplies "Stress" without it.
        EXPECT_EQ(db().quantity[1], "Stress ");
        EXPECT_EQ(db().recordTime[1], 30.0f);
        EXPECT_EQ(db().levelCount[1], 2.0f);
        EXPECT_EQ(db().levelRange[1][2], 50.0f);
        EXPECT_EQ(db().levelCycles[1][2], 90.0f);
        EXPECT_EQ(db().spectrumVolume[1], 100);
        EXPECT_EQ(db().batchName[1], "Two levels Su 500");
        // This layout has no group for yield strength and notch factor, so the reader derives
        // them: an Su of 500 gives a yield strength of 500 and a notch factor of 1. With an Su of
        // 0, as in batch 2, both stay 0.
        EXPECT_EQ(db().yieldStrength[1], 500.0f) << "Sy := Su";
        EXPECT_EQ(db().notchFactor[1], 1.0f);
        EXPECT_EQ(db().historyPointCount[2], 4);
        EXPECT_EQ(db().historyMin[2], -40.0f);
        EXPECT_EQ(db().yieldStrength[2], 0.0f) << "Su 0: neither Sy nor Kf";
        EXPECT_EQ(db().notchFactor[2], 0.0f);
        EXPECT_EQ(db().levelCount[3], 0.0f);
        EXPECT_EQ(db().distParamQ[3], 2.0f);
        // Floats are compared exactly here, so the text has to be read as the same float the
        // literal 1.0005f gives.
        EXPECT_EQ(db().yieldStrength[3], 1.0005f);
        EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], kFixtures + "count3");
    }
    {
        SCOPED_TRACE("first number 0: the count follows");
        EXPECT_EQ(readFrom(kFixtures + "m0").outcome, loading::ReadOutcome::Read);
        EXPECT_EQ(dbState().batchCount, 1);
        EXPECT_EQ(db().levelRange[1][1], 70.0f);
        EXPECT_EQ(db().batchName[1], "Marker zero");
        // The database read just before had three batches, and its batch 2 declared 4 history
        // points. This file has one batch, so slot 2 must be emptied and not merely left outside
        // the count.
        EXPECT_EQ(db().batchName[2], "") << "nothing of the earlier database is left";
        EXPECT_EQ(db().historyPointCount[2], 0);
    }
    {
        SCOPED_TRACE("-1: shape group, no mean-stress group");
        EXPECT_EQ(readFrom(kFixtures + "m1").outcome, loading::ReadOutcome::Read);
        EXPECT_EQ(db().distType[1], -2.0f);
        // Without a mean-stress group the strength and the notch factor of 1 are derived, as in
        // the layout without a marker.
        EXPECT_EQ(db().yieldStrength[1], 400.0f);
        EXPECT_EQ(db().notchFactor[1], 1.0f);
    }
    // Both markers must give the same values. Here the notch factor of 1.8 comes from the file,
    // which tells it apart from the derived value of 1.
    for (const char *folder : {"m2", "m4"}) {
        SCOPED_TRACE(std::string(folder) + ": shape and mean-stress groups, no kind texts");
        EXPECT_EQ(readFrom(kFixtures + folder).outcome, loading::ReadOutcome::Read);
        EXPECT_EQ(db().quantity[1], "Stress ");
        EXPECT_EQ(db().distType[1], -1.0f);
        EXPECT_EQ(db().yieldStrength[1], 320.0f);
        EXPECT_EQ(db().notchFactor[1], 1.8f);
    }
    {
        SCOPED_TRACE("-3: kind texts");
        EXPECT_EQ(readFrom(kFixtures + "m3").outcome, loading::ReadOutcome::Read);
        EXPECT_EQ(dbState().batchCount, 2);
        EXPECT_EQ(db().quantity[1], "Stress");
        EXPECT_EQ(db().quantity[2], "Strain");
        EXPECT_EQ(db().historyMax[2], 900.0f);
        EXPECT_EQ(db().batchName[2], "Strain batch");
    }
    // Nothing above clears the messages, so this one check covers all six reads.
    EXPECT_TRUE(host.messages.empty());
}

// The sample database and its histories agree with one another.
TEST_F(LoadingFiles, SampleDatabaseAndHistories)
{
    // Stops the test on failure, because the later steps need both the batches and the folder this
    // read records.
    ASSERT_EQ(readFrom(ZEMLO_DATA_DIR).outcome, loading::ReadOutcome::Read);
    ASSERT_EQ(dbState().batchCount, 3);
    EXPECT_EQ(db().levelCount[1], 8.0f);
    float cycles = 0;
    // Levels are numbered from 1; slot 0 is not part of the sum.
    for (int j = 1; j <= 8; ++j)
        cycles += db().levelCycles[1][j];
    // The exact comparison relies on the sums being representable as floats, which whole numbers
    // are up to 16777216.
    EXPECT_EQ(cycles, static_cast<float>(db().spectrumVolume[1]));
    // The levels run from the largest range to the smallest, so the first and the eighth must
    // equal the limits stored for the spectrum.
    EXPECT_EQ(db().levelRange[1][1], db().spectrumMaxRange[1]);
    EXPECT_EQ(db().levelRange[1][8], db().spectrumMinRange[1]);
    EXPECT_EQ(db().quantity[3], "Strain");
    for (int n : {2, 3}) {
        SCOPED_TRACE("zemhs." + std::to_string(n));
        loading::ReadStressHistory(*state, n);
        EXPECT_TRUE(host.messages.empty());
        // An ASSERT, since the size and the iterator ranges below depend on this count.
        ASSERT_EQ(dbState().pointsRead, db().historyPointCount[n]);
        const auto &points = dbState().historyBuffer;
        // The buffer holds one zero before and one after the history, so the points themselves sit
        // at 1 to pointsRead.
        ASSERT_EQ(points.size(), static_cast<std::size_t>(dbState().pointsRead) + 2);
        EXPECT_EQ(points.front(), 0.0f);
        EXPECT_EQ(points.back(), 0.0f);
        // The search leaves out the two framing zeros. Otherwise a history lying wholly above or
        // below zero would report 0 as one of its extremes.
        EXPECT_EQ(*std::max_element(points.begin() + 1, points.end() - 1), db().historyMax[n]);
        EXPECT_EQ(*std::min_element(points.begin() + 1, points.end() - 1), db().historyMin[n]);
        EXPECT_EQ(db().historyTitle[n], "Random str");
    }
}

// Running out of text is an outcome of its own, Corrupted. Batches read in full before the end are
// kept, and the folder is recorded only if there are some.
TEST_F(LoadingFiles, PrematureEnd)
{
    ScratchFolder dir;
    const std::string sample = readBytes(std::string(ZEMLO_DATA_DIR) + "/zemdt.dat");
    // A value no read would produce, so an unchanged "before" proves that the folder was not
    // recorded.
    state->dataPaths.folder[DataKind::Loading] = "before";
    state->uiState.beepOnError = 1;

    // The first text has no number at all; the second has a marker but not the batch count that
    // must follow it.
    for (const std::string &text : {std::string(), std::string("-3 \r\n")}) {
        SCOPED_TRACE("nothing or only the marker");
        writeBytes(dir.file("zemdt.dat"), text);
        EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Corrupted);
        expectOneMessage("The Loading Database is corrupted!", "Loading Database", platform::Icon::Warning);
        EXPECT_EQ(dbState().batchCount, 0);
        EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], "before");
    }
    // One beep for each of the two texts, since beepOnError is on.
    EXPECT_EQ(host.beeps, 2);

    SCOPED_TRACE("ends inside the third batch");
    // Cuts the sample six characters past the word "Strain". This lands in the third batch only as
    // long as the word does not occur earlier in the sample file.
    writeBytes(dir.file("zemdt.dat"), sample.substr(0, sample.find("Strain") + 12));
    EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Corrupted);
    expectOneMessage("The Loading Database is corrupted!", "Loading Database", platform::Icon::Warning);
    // The file announces three batches, but the count is set back to the two that are complete.
    EXPECT_EQ(dbState().batchCount, 2);
    EXPECT_EQ(db().batchName[2], "Random stress history 200 points");
    EXPECT_EQ(db().quantity[3], "") << "the broken-off batch is not kept";
    EXPECT_EQ(db().recordTime[3], 0.0f);
    // Two batches are usable, so this time the folder is recorded although the outcome is still
    // Corrupted.
    EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], dir.folder());
}

// Any failure other than a premature end drops the whole database, including batches that were
// loaded before the read, and leaves the recorded folder alone.
TEST_F(LoadingFiles, OtherFailuresLeaveNoBatches)
{
    ScratchFolder dir;
    // The smallest complete batch: no levels (second number), no history points (third number), a
    // group of zeros and a name. Without levels there is no line of level values.
    std::string batch = " 5  0  0  0  0 \r\n 0  0  0  0  0  0 \r\nB\r\n";
    std::string batches21;
    for (int b = 0; b < 21; ++b)
        batches21 += batch;
    // The sample's 8 levels are read, so 9 is the first level count too many. 3E+38 still fits a
    // float and fails only as a count. -3E+9 lies below the 32-bit range and is therefore an
    // overflow, not the refusal a small negative such as -3 gets.
    const struct {
        const char *what;
        std::string text;
        std::string message;
    } cases[] = {
        {"21 batches", " 0 \r\n 21 \r\n" + batches21, "Subscript out of range"},
        {"9 levels", " 1 \r\n 5  9  0  0  0 \r\n" + std::string(9, ' ') + "\r\n", "Subscript out of range"},
        {"a word for a number", " 1 \r\n 5  many  0  0  0 \r\n", "Type mismatch"},
        // Level cycles that no 32-bit count can hold.
        {"a level of 3E+38 cycles", " 1 \r\n 30  2  0  0  0 \r\n 100  3E+38  50  90 \r\n 100  50  100  0  0  500 \r\nB\r\n",
         "Overflow"},
        {"a level of -3E+9 cycles", " 1 \r\n 30  1  0  0  0 \r\n 100 -3E+9 \r\n 100  50  100  0  0  500 \r\nB\r\n",
         "Overflow"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Loads three good batches on every pass. Without them the checks for an empty database
        // below would hold even if the failing read cleared nothing.
        ASSERT_EQ(readFrom(std::string(ZEMLO_DATA_DIR)).outcome, loading::ReadOutcome::Read);
        // Needed after the sample read, which has just recorded its own folder.
        state->dataPaths.folder[DataKind::Loading] = "before";
        writeBytes(dir.file("zemdt.dat"), c.text);
        EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Failed);
        expectOneMessage(c.message + "\n" + dir.file("zemdt.dat"), "Loading Database", platform::Icon::Warning);
        EXPECT_EQ(dbState().batchCount, 0);
        EXPECT_EQ(db().batchName[1], "");
        EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], "before");
    }

    SCOPED_TRACE("no file");
    // The last case left its file in place, so it is removed before the missing file can be
    // tested.
    std::filesystem::remove(dir.file("zemdt.dat"));
    EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Failed);
    expectOneMessage("File not found\n" + dir.file("zemdt.dat"), "Loading Database", platform::Icon::Warning);

    SCOPED_TRACE("0 and a count of 0: an empty database, no message");
    // A count of 0 is valid and differs from a missing count: the read succeeds and records the
    // folder.
    writeBytes(dir.file("zemdt.dat"), " 0 \r\n 0 \r\n");
    EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Read);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dbState().batchCount, 0);
    EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], dir.folder());
}

// A selected batch is held as a number into the tables a read replaces, so the reader resets it to
// 0, clears loadingReady and reports this in batchUnlinked.
TEST_F(LoadingFiles, ReadingUnlinksTheSelectedBatch)
{
    state->loadingData.batch = 3;
    state->inputState.loadingReady = true;
    EXPECT_TRUE(readFrom(kFixtures + "m0").batchUnlinked);
    EXPECT_EQ(state->loadingData.batch, 0);
    EXPECT_FALSE(state->inputState.loadingReady);

    // The read above left the batch at 0, so there is no link to drop and the ready flag must
    // survive.
    state->inputState.loadingReady = true;
    EXPECT_FALSE(readFrom(kFixtures + "m0").batchUnlinked);
    EXPECT_TRUE(state->inputState.loadingReady) << "no batch selected: nothing changes";

    // The folder does not exist. The old batches are gone after a failed read too, so the
    // selection cannot be kept.
    state->loadingData.batch = 1;
    EXPECT_TRUE(readFrom(kFixtures + "nowhere").batchUnlinked) << "also after a failure";
    EXPECT_EQ(state->loadingData.batch, 0);
}

// Tells two kinds of trouble apart. A point count that is out of range or disagrees with the batch
// is refused with an error icon and no beep; a file that cannot be read gives a warning and beeps.
TEST_F(LoadingFiles, HistoryRefusedOrBroken)
{
    ScratchFolder dir;
    // No database is read here, so the test supplies the folder and the declared point counts
    // itself.
    state->dataPaths.folder[DataKind::Loading] = dir.folder();
    state->uiState.beepOnError = 1;
    // Stands for a loading already in use; it must be unchanged after the accepted history further
    // down.
    state->loadSequence.points = {0.0f, 5.0f, -5.0f, 0.0f};
    const struct {
        const char *what;
        int declared;      // the batch's history point count
        std::string file;  // zemhs.1
        // Fewer than 3 points sets the batch's count to 0, so the batch no longer claims a
        // history. The other two refusals leave the declared count as it was.
        int countAfter;    // the batch's count after the read
        const char *why;   // what the message says is wrong
    } refused[] = {
        {"fewer than 3 points", 4, "Short\r\n 2  5 \r\n 1  2 \r\n", 0, "It names 2 points; a history holds 3 to 1000."},
        {"more than 1000 points", 1200, "Long\r\n 1200  5 \r\n", 1200,
         "It names 1200 points; a history holds 3 to 1000."},
        {"a count the batch does not declare", 4, "Other\r\n 5  5 \r\n 1  2  3  4  5 \r\n", 4,
         "It names 5 points; batch 1 of the loading database names 4."},
    };
    // The range is tested before the comparison with the batch: 2 points against a declared 4 gets
    // the range message, and 1200 is refused although the batch declares 1200 as well. Only 5
    // against 4, being in range, reaches the second message.
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        db().historyPointCount[1] = c.declared;
        writeBytes(dir.file("zemhs.1"), c.file);
        loading::ReadStressHistory(*state, 1);
        expectOneMessage(std::string("Sorry, Wrong History Data...\n") + c.why + "\n" + dir.file("zemhs.1"),
                         "Stress History", platform::Icon::Error);
        EXPECT_EQ(dbState().pointsRead, 0);
        EXPECT_EQ(db().historyPointCount[1], c.countAfter);
        // Each of the three files gives 5 after its count, so this value is stored before the
        // count is refused.
        EXPECT_EQ(db().recordTime[1], 5.0f);
        EXPECT_TRUE(dbState().historyBuffer.empty());
    }
    EXPECT_EQ(host.beeps, 0) << "a refusal does not beep";

    SCOPED_TRACE("accepted: a 25-character title keeps 10");
    // Has to equal the count in the copied file, or the history would be refused.
    db().historyPointCount[2] = 4;
    writeBytes(dir.file("zemhs.2"), readBytes(kFixtures + "count3/zemhs.2"));
    loading::ReadStressHistory(*state, 2);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dbState().pointsRead, 4);
    EXPECT_EQ(db().historyTitle[2], "Twenty-fiv");
    EXPECT_EQ(db().recordTime[2], 12.5f);
    // The four points 120, -40, 100, -20 with the framing zero at each end.
    EXPECT_EQ(dbState().historyBuffer, (std::vector<float>{0, 120, -40, 100, -20, 0}));
    EXPECT_EQ(state->loadSequence.points, (std::vector<float>{0.0f, 5.0f, -5.0f, 0.0f}))
        << "only the batch selection commits a history to the load sequence";

    SCOPED_TRACE("the count matches but points are missing");
    // The header's 4 agrees with the batch, so both count checks pass and the failure comes only
    // while the points are being read.
    writeBytes(dir.file("zemhs.2"), "Cut short\r\n 4  7.5 \r\n 1  2  3 \r\n");
    loading::ReadStressHistory(*state, 2);
    expectOneMessage("Input past end of file\n" + dir.file("zemhs.2"), "Stress History", platform::Icon::Warning);
    EXPECT_EQ(host.beeps, 1);
    // The accepted history from the step before was still in the buffer. It is discarded, so no
    // old points remain beside the new title and record time.
    EXPECT_EQ(dbState().pointsRead, 0);
    EXPECT_TRUE(dbState().historyBuffer.empty());
    EXPECT_EQ(db().recordTime[2], 7.5f) << "read before the failure";
    EXPECT_EQ(db().historyTitle[2], "Cut short");
    EXPECT_EQ(db().historyPointCount[2], 4);

    SCOPED_TRACE("no file");
    // No point count was set for batch 3; the missing file is what gets reported.
    loading::ReadStressHistory(*state, 3);
    expectOneMessage("File not found\n" + dir.file("zemhs.3"), "Stress History", platform::Icon::Warning);
}

// A count that no history can have, in a file of a few bytes: refused
// before anything is sized by it, whatever the batch declares.
TEST_F(LoadingFiles, HistoryCountsOutOfRangeAllocateNothing)
{
    ScratchFolder dir;
    state->dataPaths.folder[DataKind::Loading] = dir.folder();
    // The pairs where file and batch agree, such as -6 against -6, show that agreement does not
    // get round the range check. 1E+30 exceeds a 32-bit integer and must still end in the refusal,
    // not in an overflow message.
    const struct {
        const char *count;
        std::int32_t declared;
    } cases[] = {{"-6", 4}, {"-6", -6}, {"100000000", 4}, {"100000000", 100000000}, {"1E+30", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.count) + " against " + std::to_string(c.declared));
        db().historyPointCount[1] = c.declared;
        writeBytes(dir.file("zemhs.1"), std::string("Tiny\r\n ") + c.count + "  5 \r\n 1  2 \r\n");
        loading::ReadStressHistory(*state, 1);
        ASSERT_EQ(host.messages.size(), 1u);
        const std::string &text = host.messages[0].text;
        // rfind with position 0 tests for a prefix. Only the text before and after the number is
        // checked, so the test does not fix how a value such as 1E+30 is printed.
        EXPECT_EQ(text.rfind("Sorry, Wrong History Data...\nIt names ", 0), 0u) << text;
        const std::string tail = " points; a history holds 3 to 1000.\n" + dir.file("zemhs.1");
        // The sizes are compared first because the unsigned subtraction would wrap round if the
        // text were shorter than the tail.
        EXPECT_TRUE(text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
            << text;
        host.messages.clear();
        EXPECT_EQ(dbState().pointsRead, 0);
        // Checks the capacity and not the size: a buffer that was enlarged and then cleared would
        // be empty but would still hold its memory.
        EXPECT_EQ(dbState().historyBuffer.capacity(), 0u);
    }
}

// A database or history file that cannot be opened or read names its path
// beside the reason.
TEST_F(LoadingFiles, FailuresNameTheFile)
{
    ScratchFolder dir;
    state->dataPaths.folder[DataKind::Loading] = dir.folder();
    db().historyPointCount[1] = 4;
    const std::string database = dir.file("zemdt.dat");
    const std::string history = dir.file("zemhs.1");
    // make prepares whatever lies at a path. It runs once for the database and once for the
    // history, so both readers must give the same reason for the same obstacle.
    struct Case {
        const char *what;
        std::function<void(const std::string &)> make;
        std::string reason;
    };
    // One text serves both readers. As a database it announces 1 batch whose level count is
    // "many". As a history its title line is followed by 5 points and the record time "many",
    // which fails before the 5 is compared with the declared 4.
    const Case cases[] = {
        {"missing", [](const std::string &) {}, "File not found"},
        {"a folder", [](const std::string &p) { std::filesystem::create_directory(p); }, "Path/File access error"},
        {"a word for a number", [](const std::string &p) { writeBytes(p, " 1 \r\n 5  many \r\nTitle\r\n many \r\n"); },
         "Type mismatch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all, because the case before may have left a folder at the path; it also accepts
        // a path that does not exist.
        std::filesystem::remove_all(database);
        std::filesystem::remove_all(history);
        c.make(database);
        c.make(history);
        readFrom(dir.folder());
        expectOneMessage(c.reason + "\n" + database, "Loading Database", platform::Icon::Warning);
        loading::ReadStressHistory(*state, 1);
        expectOneMessage(c.reason + "\n" + history, "Stress History", platform::Icon::Warning);
    }
    // The superuser can read files whatever their permission bits, so this step would not fail as
    // expected when run as root.
    if (::geteuid() != 0) {
        SCOPED_TRACE("no permission to read");
        writeBytes(database, " 0 \r\n 0 \r\n");
        writeBytes(history, "Title\r\n 4  5 \r\n 1  2  3  4 \r\n");
        // Withdrawn only after writing, since the files could not be opened for writing
        // afterwards. Both contents are well formed, which leaves the permission as the only
        // reason to fail.
        std::filesystem::permissions(database, std::filesystem::perms::none);
        std::filesystem::permissions(history, std::filesystem::perms::none);
        readFrom(dir.folder());
        expectOneMessage("Permission denied\n" + database, "Loading Database", platform::Icon::Warning);
        loading::ReadStressHistory(*state, 1);
        expectOneMessage("Permission denied\n" + history, "Stress History", platform::Icon::Warning);
    }
}

} // namespace

// Negative counts read nothing and go on: a batch whose level count is
// negative has no levels (held as 0, no spectrum) and the batches around it
// are read; a negative batch count reads no batches, without a message.
TEST_F(LoadingFiles, NegativeCountsReadNothingAndGoOn)
{
    ScratchFolder dir;
    // Batch 1 with one level, batch 2 with a level count of -3, batch 3 with two levels.
    const std::string batches = " 0 \r\n 3 \r\n"
                                " 5  1  0  0  0 \r\n 80  10 \r\n 80  80  10  0  0  0 \r\nOne level\r\n"
                                " 5 -3  0  0  0 \r\n 60  20  500  0  0  0 \r\nNegative levels\r\n"
                                " 5  2  0  0  0 \r\n 90  5  45  15 \r\n 90  45  20  0  0  0 \r\nTwo levels\r\n";
    // Batch 2 has no line of level values: its next numbers, 60, 20 and 500, already belong to the
    // group after the levels. A reader that took them as levels would lose its place for batch 3
    // as well.
    writeBytes(dir.file("zemdt.dat"), batches);
    EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Read);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dbState().batchCount, 3);
    EXPECT_EQ(db().batchName[1], "One level");
    EXPECT_EQ(db().levelRange[1][1], 80.0f);
    EXPECT_EQ(db().batchName[2], "Negative levels");
    // The file says -3 but 0 is stored, so code that loops over the levels later sees none.
    EXPECT_EQ(db().levelCount[2], 0.0f) << "no spectrum";
    EXPECT_EQ(db().levelRange[2][1], 0.0f);
    EXPECT_EQ(db().spectrumMaxRange[2], 60.0f) << "the group after the levels follows directly";
    EXPECT_EQ(db().spectrumVolume[2], 500);
    EXPECT_EQ(db().batchName[3], "Two levels");
    // The second level of batch 3, the pair 45 and 15, shows that reading went on at the right
    // place.
    EXPECT_EQ(db().levelCycles[3][2], 15.0f);
    EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], dir.folder());

    for (const char *header : {" 0 \r\n -2 \r\n", " -3 \r\n -1 \r\n"}) {
        SCOPED_TRACE(header);
        state->dataPaths.folder[DataKind::Loading] = "before";
        // The search finds where batch 1 begins, so the old header is cut off and the new one put
        // in front of the same three batches. Their text then follows a negative count and is left
        // unread.
        writeBytes(dir.file("zemdt.dat"), header + batches.substr(batches.find(" 5")));
        EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Read);
        EXPECT_TRUE(host.messages.empty());
        // The earlier read left three batches; they are cleared even though no new ones arrive.
        EXPECT_EQ(dbState().batchCount, 0);
        EXPECT_EQ(db().batchName[1], "");
        EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], dir.folder());
    }
}

// Every count a batch names is checked against what it counts as the
// database is read: a history of at most 1000 points, levels of 0 or more
// cycles adding up to a 32-bit count, a spectrum volume of 0 or more. A
// file that names more is refused with the reader's message, before any
// preview or selection uses the count; the loading entered stays as it was.
// The bounds themselves are read.
TEST_F(LoadingFiles, CountsBeyondWhatTheyCountRefuseTheDatabase)
{
    ScratchFolder dir;
    // Batch 1 is sound; batch 2 holds the count under test.
    const auto database = [](const std::string &points, const std::string &levels, const std::string &volume) {
        return " 2 \r\n"
               " 5  1  4  100 -100 \r\n 100  10 \r\n 100  100  10  0  0  0 \r\nSound\r\n"
               " 5  " + levels.substr(0, levels.find('|')) + "  " + points + "  100 -100 \r\n" +
               levels.substr(levels.find('|') + 1) + "\r\n 100  50  " + volume + "  0  0  0 \r\nUnder test\r\n";
    };
    const std::string oneLevel = "1| 100  10 ";
    // 2147483520 is the largest float below 2147483648. Adding 128 gives 2147483648, one more than
    // a 32-bit count can hold, although each level by itself would fit.
    const struct {
        const char *what;
        std::string text;
        std::string message;
    } refused[] = {
        {"1001 points", database("1001", oneLevel, "10"),
         "Batch 2 names 1001 history points; a stress history holds at most 1000"},
        {"2147483647 points", database("2147483647", oneLevel, "10"),
         "Batch 2 names 2147483647 history points; a stress history holds at most 1000"},
        {"-1 points", database("-1", oneLevel, "10"), "Batch 2 names -1 history points; a stress history holds at most 1000"},
        {"a level of -3 cycles", database("0", "2| 100  10  50 -3 ", "10"),
         "Batch 2, level 2 names -3 cycles; a level holds 0 or more"},
        {"levels beyond a 32-bit count", database("0", "2| 100  2147483520  50  128 ", "10"),
         "Batch 2: its levels add up to 2147483648 cycles, more than a block can count (2147483647)"},
        {"a volume of -1", database("0", oneLevel, "-1"),
         "Batch 2 names a spectrum volume of -1 cycles; a block holds 0 or more"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        // Marks the loading entered by hand with values the files do not contain, so any
        // overwriting would show.
        state->loadingData.name = "Typed";
        state->loadingData.stressRange = 123.0f;
        state->dataPaths.folder[DataKind::Loading] = "before";
        writeBytes(dir.file("zemdt.dat"), c.text);
        EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Failed);
        expectOneMessage(c.message + "\n" + dir.file("zemdt.dat"), "Loading Database", platform::Icon::Warning);
        // Batch 1 is sound but is dropped as well, unlike in a file that merely ends too early,
        // where complete batches are kept.
        EXPECT_EQ(dbState().batchCount, 0);
        EXPECT_EQ(state->dataPaths.folder[DataKind::Loading], "before");
        EXPECT_EQ(state->loadingData.name, "Typed");
        EXPECT_EQ(state->loadingData.stressRange, 123.0f);
    }

    // The last row adds 127 instead of 128 and reaches exactly 2147483647. A sum kept in a float
    // would round that up to 2147483648 and wrongly refuse it, so the total needs a wider type.
    const struct {
        const char *what;
        std::string text;
    } read[] = {
        {"1000 points", database("1000", oneLevel, "10")},
        {"no history", database("0", oneLevel, "10")},
        {"levels of 0 cycles and a volume of 0", database("0", "2| 100  0  50  0 ", "0")},
        {"levels adding up to 2147483647", database("0", "2| 100  2147483520  50  127 ", "2147483647")},
    };
    for (const auto &c : read) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("zemdt.dat"), c.text);
        EXPECT_EQ(readFrom(dir.folder()).outcome, loading::ReadOutcome::Read);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(dbState().batchCount, 2);
        EXPECT_EQ(db().batchName[2], "Under test");
    }
    // These two checks read what the last row of the table left behind, so a row added after it
    // would break them. 2147483647 has no exact float, so the volume must reach its integer
    // without passing through one.
    EXPECT_EQ(db().levelCycles[2][1], 2147483520.0f);
    EXPECT_EQ(db().spectrumVolume[2], 2147483647);
}
