/*
 * Checks the saving and loading of distribution tables: the exact bytes written, the rounding, the
 * limits on count and order, the messages for refused files and the change states kept beside the
 * tables. The fixture gives each test a scratch folder, a new program state and a scripted host
 * that collects messages and beeps. Reading fills the state's table editor, while for writing the
 * display choice selects the table that goes to the file. Messages and beeps pile up in the host
 * over a test, so a step that expects exactly one message relies on the earlier ones having been
 * cleared.
 */
#include "cracktables/tablefile.h"

#include "materialdb/filetest_support.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <memory>

using namespace zemlo;
using model::CrackLoadingDisplay;
using model::TableChangeState;
using zemlo::testing::readBytes;
using zemlo::testing::ScratchFolder;
using zemlo::testing::writeBytes;

namespace {

const std::string kFixtures = std::string(ZEMLO_TEST_DATA_DIR) + "/cracktables/";
const std::string kCaption = "Crack Loading";

class TableFile : public ::testing::Test {
protected:
    ScratchFolder dir;
    platform::ScriptedHost host;
    // Must stay below host: members are built in order of declaration and destroyed in reverse, so
    // the scope never outlives the host it refers to.
    platform::HostScope scope{host};
    std::unique_ptr<model::ProgramState> state = std::make_unique<model::ProgramState>();

    model::TableEditor &editor() { return state->tableEditor; }

    void read(const std::string &path) { cracktables::ReadDistributionTable(*state, path, kCaption); }

    // Each call replaces the same t.clo, and the editor is not reset in between, so a case also
    // shows what is left of the table read before it.
    void readText(const std::string &bytes)
    {
        writeBytes(dir.file("t.clo"), bytes);
        read(dir.file("t.clo"));
    }

    // The message names what is wrong and the file (t.clo unless said).
    void expectCorrupted(const std::string &why, const std::string &file = "t.clo")
    {
        // A failed ASSERT leaves only this helper, not the calling test. The messages are then not
        // cleared, and later cases in the same test fail on the count as well.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "The Data is corrupted!\n" + why + "\n" + dir.file(file));
        EXPECT_EQ(host.messages[0].title, kCaption);
        EXPECT_EQ(host.messages[0].icon, platform::Icon::Warning);
        host.messages.clear();
    }

    // A file of n points with co-ordinates i and values 10 i.
    static std::string pointsFile(int announced, int held)
    {
        // The announced count and the lines that follow are set apart, so pointsFile(10, 7)
        // promises ten points and holds seven. The marker and the name end in a bare CR, the count
        // and the points in CR LF, as the writer does it.
        std::string text = "NEW\rT\r " + std::to_string(announced) + " \r\n";
        for (int i = 1; i <= held; ++i)
            text += std::to_string(i) + ".0  " + std::to_string(10 * i) + ".0\r\n";
        return text;
    }
};

TEST_F(TableFile, WritesTheLinearTableByteForByte)
{
    editor().name = "Linear";
    ASSERT_TRUE(cracktables::WriteDistributionTable(*state, dir.file("lin.clo"), CrackLoadingDisplay::Linear,
                                                    kCaption));
    // The marker carries the table's modes after a blank.
    EXPECT_EQ(readBytes(dir.file("lin.clo")),
              "NEW x=relative value=relative\rLinear\r 2 \r\n0.0  1.0\r\n1.0  1.0\r\n");
}

TEST_F(TableFile, PointLinesRoundToFiveAndFourDecimals)
{
    state->residualStress.name = "Weld";
    state->residualStress.count = 3;
    state->residualStress.coordinateMode = model::TableMode::Absolute;
    // Co-ordinates keep up to five decimals and values up to four: 0.1234564 becomes 0.12346 and
    // 1.23456 becomes 1.2346. Trailing zeros go, but a whole number keeps one decimal, so
    // 1234.000004 gives 1234.0. The value -0.00004 rounds to zero and must lose its minus sign.
    const double x[] = {0.1234564, 12.5, 1234.000004};
    const double v[] = {1.23456, -2.5, -0.00004};
    for (int i = 0; i < 3; ++i) {
        // Table points count from 1, hence the shift from the zero-based arrays.
        state->residualStress.x[i + 1] = x[i];
        state->residualStress.value[i + 1] = v[i];
    }
    ASSERT_TRUE(cracktables::WriteDistributionTable(*state, dir.file("r.clo"), CrackLoadingDisplay::Residual,
                                                    kCaption));
    EXPECT_EQ(readBytes(dir.file("r.clo")), "NEW x=absolute value=relative\rWeld\r 3 \r\n"
                                            "0.12346  1.2346\r\n"
                                            "12.5  -2.5\r\n"
                                            "1234.0  0.0\r\n");
    EXPECT_EQ(editor().count, 2) << "the working table is left as it was";
    EXPECT_NE(editor().name, "Weld");
}

// A table as long as the count box allows reads back whole.
TEST_F(TableFile, FullTableRoundTrip)
{
    auto &table = state->crackLoading;
    table.name = "Long table, weld toe"; // a comma inside: written quoted, read whole
    table.count = cracktables::MaxTablePoints;
    for (int i = 1; i <= table.count; ++i) {
        // At most five decimals here and four in the values, so the writer's rounding loses
        // nothing and the table can be compared point by point.
        table.x[i] = 0.01234 * i;               // five decimals
        table.value[i] = 1.5 - 0.0123 * i;      // four decimals, negative from point 122 on
    }
    const std::string path = dir.file("long.clo");
    ASSERT_TRUE(cracktables::WriteDistributionTable(*state, path, CrackLoadingDisplay::Table, kCaption));

    // Reading into a second state ensures that the points found come from the file and not from
    // the table just written.
    auto fresh = std::make_unique<model::ProgramState>();
    cracktables::ReadDistributionTable(*fresh, path, kCaption);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.beeps, 0);
    const auto &in = fresh->tableEditor;
    EXPECT_EQ(in.name, "Long table, weld toe");
    ASSERT_EQ(in.count, cracktables::MaxTablePoints);
    for (int i = 1; i <= in.count; ++i) {
        // The tolerance covers only the floating-point error of the products above. It is far
        // below the last decimal written, so a lost digit would still fail.
        EXPECT_NEAR(in.x[i], table.x[i], 1e-12) << i;
        EXPECT_NEAR(in.value[i], table.value[i], 1e-12) << i;
    }
}

TEST_F(TableFile, CountsAndOrderFromTheFile)
{
    // With the flag off, a refused file makes no sound. The single beep of the shortened table is
    // then the only one in the whole test, which the last check relies on.
    state->uiState.beepOnError = 0;
    {
        SCOPED_TRACE("160 points: the first 150, one beep even without the sound flag, no message");
        readText(pointsFile(160, 160));
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(host.beeps, 1);
        EXPECT_EQ(editor().count, 150);
        EXPECT_EQ(editor().x[150], 150.0);
    }
    {
        SCOPED_TRACE("announces 10, holds 7");
        // The 150 points of the previous case are still in the editor, where point 8 had the
        // co-ordinate 8. Finding 0 there shows that the old tail was wiped.
        readText(pointsFile(10, 7));
        expectCorrupted("The file ends after 7 of its 10 points.");
        EXPECT_EQ(editor().count, 7);
        EXPECT_EQ(editor().value[7], 70.0);
        EXPECT_EQ(editor().x[8], 0.0) << "nothing of the longer table before";
    }
    {
        SCOPED_TRACE("sixth co-ordinate below the fifth");
        // Points 1 to 5 run from 0 to 4 and are kept. Reading stops at 3.5, so the two points
        // after it are dropped although they would be in order again.
        readText("NEW\rT\r 8 \r\n0 1\r\n1 1\r\n2 1\r\n3 1\r\n4 1\r\n3.5 1\r\n5 1\r\n6 1\r\n");
        expectCorrupted("The co-ordinate of point 6, 3.5, is below that of point 5, 4.");
        EXPECT_EQ(editor().count, 5);
        EXPECT_EQ(editor().x[6], 0.0);
        EXPECT_EQ(editor().name, "T");
    }
    {
        SCOPED_TRACE("a negative first co-ordinate");
        // The first point has no predecessor and is compared with 0. The name is read before the
        // points and so survives the refusal.
        readText("NEW\rNeg\r 2 \r\n-0.5  1.0\r\n1.0  1.0\r\n");
        expectCorrupted("The co-ordinate of point 1, -0.5, is below 0.");
        EXPECT_EQ(editor().count, 0);
        EXPECT_EQ(editor().name, "Neg");
    }
    for (const char *count : {" 1 ", " 0 ", "-3 "}) {
        SCOPED_TRACE(std::string("a count of ") + count + " is refused");
        readText(std::string("NEW\rShort\r") + count + "\r\n0.0  1.0\r\n");
        // stoi skips the blanks around the number, so " 1 " appears in the expected message as 1.
        expectCorrupted("It names " + std::to_string(std::stoi(count)) + " points; a table holds at least 2.");
        EXPECT_EQ(editor().count, 0);
    }
    {
        SCOPED_TRACE("a word where a number is due");
        // The co-ordinate of point 1 is readable but its value is not, and half a point does not
        // count.
        readText("NEW\rT\r 2 \r\n0.0  one\r\n");
        expectCorrupted("Type mismatch at point 1.");
        EXPECT_EQ(editor().count, 0);
    }
    {
        SCOPED_TRACE("no file");
        read(dir.file("none.clo"));
        expectCorrupted("File not found.", "none.clo");
        EXPECT_EQ(editor().count, 0);
    }
    {
        SCOPED_TRACE("a byte-order mark: refused at once, named");
        // N is not a hexadecimal digit, so the escape \xBF ends before it. This refusal has its
        // own wording without the "corrupted" heading, so the helper cannot check it.
        readText("\xEF\xBB\xBFNEW\rMarked\r 2 \r\n0.0  1.0\r\n1.0  1.0\r\n");
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "The file starts with a UTF-8 byte-order mark; a distribution table starts "
                                         "with its first item\n" + dir.file("t.clo"));
        EXPECT_EQ(editor().count, 0);
        // This character in the name would mean that the first byte of the mark had been taken for
        // text.
        EXPECT_EQ(editor().name.find("\u00EF"), std::string::npos);
        host.messages.clear();
    }
    {
        SCOPED_TRACE("LF line ends: read as CR LF");
        readText("NEW\nLf\n 2 \n0.0  1.0\n1.0  3.0\n");
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(editor().count, 2);
        EXPECT_EQ(editor().name, "Lf");
        EXPECT_EQ(editor().value[2], 3.0);
    }
    {
        SCOPED_TRACE("a named pipe: refused at once, named");
        // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a
        // writer and hang the test.
        ASSERT_EQ(::mkfifo(dir.file("pipe.clo").c_str(), 0600), 0);
        // Loads three good points first, so that a count of 0 afterwards shows the refused pipe
        // emptied the editor.
        readText(pointsFile(3, 3));
        read(dir.file("pipe.clo"));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Not a file that can be read (a named pipe)\n" + dir.file("pipe.clo"));
        EXPECT_EQ(editor().count, 0);
        host.messages.clear();
    }
    EXPECT_EQ(host.beeps, 1) << "failures beep only with the sound flag";
}

TEST_F(TableFile, HandMadeFilesOfBothLayouts)
{
    read(kFixtures + "new.clo");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(editor().name, "Weld toe");
    ASSERT_EQ(editor().count, 4);
    EXPECT_EQ(editor().x[2], 0.25);
    EXPECT_EQ(editor().x[3], 0.25) << "equal co-ordinates are accepted";
    EXPECT_EQ(editor().value[4], -0.3);

    read(kFixtures + "short.clo");
    // No message is cleared between the two reads, so this covers both files.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(editor().name, "LIN") << "three letters of the first item name the table";
    ASSERT_EQ(editor().count, 21);
    EXPECT_EQ(editor().x[21], 1.0);
    EXPECT_NEAR(editor().value[21], 0.2, 1e-12);
}

// The sample K-table holds the handbook geometry factor of an edge crack.
TEST_F(TableFile, SampleKTableMatchesTheHandbookFormula)
{
    read(std::string(ZEMLO_DATA_DIR) + "/edge_crack.sif");
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(editor().count, 13);
    for (int i = 1; i <= 13; ++i) {
        const double a = editor().x[i];
        // The polynomial in a/W gives 1.12 at 0 and about 4.0264 at 0.6. The tolerance of 5e-5 is
        // half a unit of the fourth decimal, the most that rounding to four decimals can shift a
        // value.
        const double f = 1.12 - 0.231 * a + 10.55 * a * a - 21.72 * std::pow(a, 3) + 30.39 * std::pow(a, 4);
        EXPECT_NEAR(editor().value[i], f, 5e-5) << "a/W " << a;
    }
    EXPECT_DOUBLE_EQ(editor().x[13], 0.6);
}

TEST_F(TableFile, SavingUpdatesTheChangeStateOfTheTableWritten)
{
    auto save = [&](model::int16 choice) {
        return cracktables::WriteDistributionTable(*state, dir.file("s.clo"), choice, kCaption);
    };
    editor().crackLoadingState = TableChangeState::Invalid;
    ASSERT_TRUE(save(CrackLoadingDisplay::Table));
    EXPECT_EQ(editor().crackLoadingState, TableChangeState::Invalid) << "an invalid table stays invalid";

    // Both states start as Changed, so the save must settle the crack loading's and leave the
    // K-table's alone.
    editor().crackLoadingState = TableChangeState::Changed;
    editor().kTableState = TableChangeState::Changed;
    ASSERT_TRUE(save(CrackLoadingDisplay::Table));
    EXPECT_EQ(editor().crackLoadingState, TableChangeState::Unchanged);
    EXPECT_EQ(editor().kTableState, TableChangeState::Changed);

    // With this method the same display choice settles the K-table's state instead.
    state->crackLoading.sifMethod = model::SifMethod::KTable;
    ASSERT_TRUE(save(CrackLoadingDisplay::Table));
    EXPECT_EQ(editor().kTableState, TableChangeState::Unchanged);

    state->residualStress.count = 2;
    // Unlike the crack loading table above, an invalid residual table becomes Unchanged once it is
    // saved.
    editor().residualState = TableChangeState::Invalid;
    ASSERT_TRUE(save(CrackLoadingDisplay::Residual));
    EXPECT_EQ(editor().residualState, TableChangeState::Unchanged);
}

// A failed save leaves the old file and the change states as they were.
TEST_F(TableFile, FailedSaveKeepsTheOldFile)
{
    const std::string path = dir.file("keep.clo");
    const std::string old = readBytes(kFixtures + "new.clo");
    writeBytes(path, old);
    state->residualStress.count = 151; // beyond every table's arrays
    editor().residualState = TableChangeState::Changed;
    // With the flag on, the failed save must beep once.
    state->uiState.beepOnError = 1;
    EXPECT_FALSE(cracktables::WriteDistributionTable(*state, path, CrackLoadingDisplay::Residual, kCaption));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Subscript out of range\n" + path);
    EXPECT_EQ(host.messages[0].title, kCaption);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(editor().residualState, TableChangeState::Changed);

    host.messages.clear();
    // A valid count again, so the missing folder is the only reason left for failure.
    state->residualStress.count = 2;
    EXPECT_FALSE(cracktables::WriteDistributionTable(*state, dir.file("no/such/folder.clo"),
                                                     CrackLoadingDisplay::Residual, kCaption));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Path not found\n" + dir.file("no/such/folder.clo"));
    EXPECT_EQ(editor().residualState, TableChangeState::Changed);
}

// A name the file's code page cannot hold is saved with "?" and the save
// warns once, naming the file and the field.
TEST_F(TableFile, SavingANameTheCodePageCannotHoldWarns)
{
    const std::string path = dir.file("w.clo");
    state->residualStress.count = 2;
    state->residualStress.name = "\u03C3 weld \u2264 4";
    ASSERT_TRUE(cracktables::WriteDistributionTable(*state, path, CrackLoadingDisplay::Residual, kCaption));
    // Each character that cannot be held becomes one "?", however many bytes it takes in UTF-8.
    // The 43 bytes are 29 of marker, a CR, 10 of name, a CR and the start of the count.
    EXPECT_EQ(readBytes(path).substr(0, 43), "NEW x=relative value=relative\r? weld ? 4\r 2");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(path), std::string::npos) << host.messages[0].text;
    EXPECT_NE(host.messages[0].text.find("Table name"), std::string::npos) << host.messages[0].text;
    EXPECT_EQ(host.messages[0].title, kCaption);

    host.messages.clear();
    // A question mark that belongs to the name must not warn: what counts is a replaced character,
    // not a "?" in the file.
    state->residualStress.name = "plain weld?";
    ASSERT_TRUE(cracktables::WriteDistributionTable(*state, path, CrackLoadingDisplay::Residual, kCaption));
    EXPECT_TRUE(host.messages.empty());
}

} // namespace
