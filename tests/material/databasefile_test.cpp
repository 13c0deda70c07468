/*
 * Checks reading and writing of the material database file, using real files in a scratch folder
 * and a scripted host that records messages and beeps and supplies answers. Both functions work on
 * zemlo.dat in the current folder of the program state. The tests follow three outcomes of a read:
 * a full read replaces the record, a file that ends early keeps the complete batches, and a failed
 * read leaves memory as it was. For writing they check the exact bytes, the question before a file
 * is replaced, and that a failed save keeps the old file. A finished read or write clears the
 * change flag and records the folder, which later decides whether the next save asks.
 */
#include "material/databasefile.h"

#include "materialdb/filetest_support.h"
#include "platform/files/host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include <unistd.h>

using namespace zemlo;
using model::DataKind;
using zemlo::testing::readBytes;
using zemlo::testing::ScratchFolder;
using zemlo::testing::writeBytes;

namespace {

// Ends with a slash because the fixture names are appended to it directly.
const std::string kFixtures = std::string(ZEMLO_TEST_DATA_DIR) + "/materialdb/";

// A value rounded to the digits the file keeps: 7 significant digits of a
// Single, 15 of a Double.
float single7(float v)
{
    // The %e form has one digit before the point, so six decimals make 7 significant digits. The
    // round trip through text gives the value a reader of the file would get.
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(v));
    return std::strtof(text, nullptr);
}
double double15(double v)
{
    // One digit before the point and 14 after it make the 15 digits of a Double.
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", v);
    return std::strtod(text, nullptr);
}

// Every test gets its own folder, host and program state, so no file, message or setting passes
// from one test to the next.
class MaterialDatabaseFile : public ::testing::Test {
protected:
    ScratchFolder dir;
    platform::ScriptedHost host;
    // Declared after the host it refers to: members are destroyed in reverse order, so the scope
    // ends while the host still exists.
    platform::HostScope scope{host};
    std::unique_ptr<model::ProgramState> state = std::make_unique<model::ProgramState>();

    // The functions under test take no path; they find the file through this folder.
    void SetUp() override { state->dataPaths.currentFolder = dir.folder(); }

    model::MaterialDatabase &db() { return state->materialDatabase; }
    model::MaterialDbState &dbState() { return state->materialDbState; }

    // Replaces any database file already in the folder, so one test can read several fixtures in
    // turn.
    void useFixture(const std::string &name) { writeBytes(dir.file("zemlo.dat"), readBytes(kFixtures + name)); }

    // A marker of "what was there before the read".
    void seedOldDatabase()
    {
        // The change flag and the folder below are what a finished read resets. Their seeded
        // values let expectEndSteps tell a finished read from an abandoned one.
        dbState().batchCount = 3;
        dbState().changed = 1;
        state->dataPaths.folder[DataKind::Material] = "elsewhere";
        for (int b = 1; b <= 3; ++b) {
            db().batchDescription[b] = "old batch";
            db().setCount[b] = 6;
            // Fills all six sets up to the fourth segment, more than the small files hold, so
            // leftovers of an earlier record would show.
            for (int s = 1; s <= 6; ++s) {
                db().setName[b][s] = "old set";
                db().segmentCount[b][s] = 4;
                db().c[b][s][4] = 1e-9;
                db().cyclicCoefficient[b][s] = 999;
            }
        }
    }

    // Needs seedOldDatabase before the read: with done false it expects the seeded flag and folder
    // to be still there.
    void expectEndSteps(bool done)
    {
        if (done) {
            EXPECT_EQ(dbState().changed, 0);
            EXPECT_EQ(state->dataPaths.folder[DataKind::Material], dir.folder());
        } else {
            EXPECT_EQ(dbState().changed, 1);
            EXPECT_EQ(state->dataPaths.folder[DataKind::Material], "elsewhere");
        }
    }

    // Expects exactly one message since the list was last cleared. A test that reads more than
    // once must clear host.messages in between.
    void expectOneMessage(const std::string &text)
    {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, text);
        EXPECT_EQ(host.messages[0].title, "Material Database");
        EXPECT_EQ(host.messages[0].icon, platform::Icon::Warning);
        EXPECT_EQ(host.messages[0].buttons, platform::Buttons::OK);
    }
};

TEST(MaterialDatabasePath, FolderWithOrWithoutSeparator)
{
    // A folder that ends in a backslash or a slash is used as it is; otherwise a slash is put in
    // before the file name.
    EXPECT_EQ(material::materialDatabasePath("D:\\"), "D:\\zemlo.dat");
    EXPECT_EQ(material::materialDatabasePath("/data/"), "/data/zemlo.dat");
    EXPECT_EQ(material::materialDatabasePath("/data/mat"), "/data/mat/zemlo.dat");
}

// One batch with one Paris set of one segment: 14 lines, every number in
// the print form (leading blank or minus, one trailing blank, no 0 before
// the point), an empty reference written and kept as the default text.
TEST_F(MaterialDatabaseFile, WritesLayoutFiveByteForByte)
{
    dbState().batchCount = 1;
    // Set by hand so that the check for 0 at the end proves that the write cleared it.
    dbState().changed = 1;
    db().batchDescription[1] = "Steels";
    db().setCount[1] = 1;
    db().setName[1][1] = "Paris set";
    db().stressRatio[1][1] = 0.1f;
    db().kc[1][1] = 100;
    db().law[1][1] = 0;
    db().segmentCount[1][1] = 1;
    // The segment line holds Kth or Ktr, n, C and gamma in this order. Gamma isn't set here and
    // comes out as 0.
    db().kthKtr[1][1][1] = 6;
    db().n[1][1][1] = 3;
    db().c[1][1][1] = 6.9e-12;
    db().cyclicCoefficient[1][1] = 1000;
    db().cyclicExponent[1][1] = 0.2f;
    db().youngsModulus[1][1] = 210000;
    db().cyclicYieldStress[1][1] = 300;
    db().poissonRatio[1][1] = 0.3f;
    db().blockSize[1][1] = 0.003f;
    db().kcDistrType[1][1] = 1;
    db().kcDistrCov[1][1] = 0.15f;
    db().kthDistrCov[1][1] = 0.1f;
    // C has all six values of its distribution filled, which pins the order on the line: type 2,
    // cov -.5, A 1.5, B 2, Xmin .25, Xmax 4. The minus sign takes the place of the leading blank,
    // so one blank stands before it instead of two.
    db().cDistrType[1][1] = 2;
    db().cDistrCov[1][1] = -0.5f;
    db().cDistrA[1][1] = 1.5f;
    db().cDistrB[1][1] = 2;
    db().cDistrXmin[1][1] = 0.25f;
    db().cDistrXmax[1][1] = 4;
    db().nDistrCov[1][1] = 0.1f;
    db().kPrimeDistrCov[1][1] = 0.1f;

    EXPECT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Written);
    EXPECT_TRUE(host.messages.empty()) << "no file there: no question";
    // Compared as bytes, so the line ends and the blank after the last number of a line count too.
    // The first line is the layout marker -5 followed by the batch count.
    EXPECT_EQ(readBytes(dir.file("zemlo.dat")),
              "-5  1 \r\n"
              "Steels\r\n"
              " 1 \r\n"
              "Paris set\r\n"
              " .1  100 \r\n"
              " 0  1 \r\n"
              " 6  3  6.9E-12  0 \r\n"
              "Description & Reference:\r\n"
              " 1000  .2  210000  300  .3  .003 \r\n"
              " 1  .15  0  0  0  0 \r\n"       // Kc
              " 0  .1  0  0  0  0 \r\n"        // Kth
              " 2 -.5  1.5  2  .25  4 \r\n"    // C
              " 0  .1  0  0  0  0 \r\n"        // n
              " 0  .1  0  0  0  0 \r\n");      // K'
    // The default text goes into the record in memory as well as into the file, so both agree
    // after the save.
    EXPECT_EQ(db().reference[1][1], "Description & Reference:");
    EXPECT_EQ(dbState().changed, 0);
    EXPECT_EQ(state->dataPaths.folder[DataKind::Material], dir.folder());
}

// The largest database: 20 batches of 6 sets of 4 segments, written and read
// back into a fresh program state: every value comes back as it was, rounded
// to 7 significant digits (Singles) or 15 (C).
TEST_F(MaterialDatabaseFile, FullDatabaseRoundTrip)
{
    // The limits of the record in every direction, so the last element of each array passes
    // through the file.
    dbState().batchCount = 20;
    for (int b = 1; b <= 20; ++b) {
        db().batchDescription[b] = "Batch " + std::to_string(b) + ", description"; // commas: written quoted
        db().setCount[b] = 6;
        for (int s = 1; s <= 6; ++s) {
            // Different for every set: batch 2, set 3 gives 230. The set part is at most 60 and
            // can't run into the hundreds of the batch, so a value read into the wrong place is
            // noticed.
            const int k0 = b * 100 + s * 10;
            db().setName[b][s] = "Set " + std::to_string(k0);
            db().stressRatio[b][s] = -0.1234567f * s;
            db().kc[b][s] = 1234.567f + b;
            // Runs through 1, 2, 3, 4, 0, 1 for the six sets, so every law code from 0 to 4 occurs
            // in each batch.
            db().law[b][s] = static_cast<float>(s % 5);
            db().segmentCount[b][s] = 4;
            for (int k = 1; k <= 4; ++k) {
                db().kthKtr[b][s][k] = 2.5f * k + 0.000125f * b;
                db().n[b][s][k] = 3.141593f + k;
                db().c[b][s][k] = 1.23456789012345e-11 * (k0 + k);
                db().gammaP[b][s][k] = 0.6543211f;
            }
            db().reference[b][s] = "Ref " + std::to_string(k0) + ", p. 12";
            db().cyclicCoefficient[b][s] = 1.5e7f;
            db().cyclicExponent[b][s] = 0.1234567f;
            db().youngsModulus[b][s] = 206000;
            db().cyclicYieldStress[b][s] = 355.5f;
            db().poissonRatio[b][s] = 0.29f;
            db().blockSize[b][s] = 1.25e-5f;
            db().kcDistrType[b][s] = 1;
            db().kcDistrCov[b][s] = 0.05f;
            db().kthDistrXmax[b][s] = 3.5f;
            db().cDistrA[b][s] = -1.75f;
            db().nDistrB[b][s] = 12.5f;
            db().kPrimeDistrXmin[b][s] = 0.001f;
        }
    }
    ASSERT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Written);

    // A new state has none of the written values, so what is found in it below came from the file.
    auto fresh = std::make_unique<model::ProgramState>();
    fresh->dataPaths.currentFolder = dir.folder();
    ASSERT_EQ(material::ReadMaterialDatabase(*fresh), material::ReadOutcome::Read);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(fresh->materialDbState.batchCount, 20);
    const auto &in = fresh->materialDatabase;
    for (int b = 1; b <= 20; ++b) {
        // Stops at the first wrong batch; once the reader is out of step, the sets after it would
        // only add noise.
        ASSERT_EQ(in.batchDescription[b], db().batchDescription[b]);
        ASSERT_EQ(in.setCount[b], 6.0f);
        for (int s = 1; s <= 6; ++s) {
            SCOPED_TRACE("batch " + std::to_string(b) + " set " + std::to_string(s));
            EXPECT_EQ(in.setName[b][s], db().setName[b][s]);
            // Seven digits don't identify every Single, so the expected value takes the same
            // rounding. Numbers given with seven digits or fewer, such as 0.1234567, are compared
            // directly further down.
            EXPECT_EQ(in.stressRatio[b][s], single7(db().stressRatio[b][s]));
            EXPECT_EQ(in.kc[b][s], single7(db().kc[b][s]));
            EXPECT_EQ(in.law[b][s], single7(db().law[b][s]));
            EXPECT_EQ(in.segmentCount[b][s], 4);
            for (int k = 1; k <= 4; ++k) {
                EXPECT_EQ(in.kthKtr[b][s][k], single7(db().kthKtr[b][s][k]));
                EXPECT_EQ(in.n[b][s][k], single7(db().n[b][s][k]));
                EXPECT_EQ(in.c[b][s][k], double15(db().c[b][s][k]));
                EXPECT_EQ(in.gammaP[b][s][k], single7(db().gammaP[b][s][k]));
            }
            EXPECT_EQ(in.reference[b][s], db().reference[b][s]);
            EXPECT_EQ(in.cyclicCoefficient[b][s], 1.5e7f);
            EXPECT_EQ(in.cyclicExponent[b][s], 0.1234567f);
            EXPECT_EQ(in.youngsModulus[b][s], 206000.0f);
            EXPECT_EQ(in.cyclicYieldStress[b][s], 355.5f);
            EXPECT_EQ(in.poissonRatio[b][s], 0.29f);
            EXPECT_EQ(in.blockSize[b][s], 1.25e-5f);
            EXPECT_EQ(in.kcDistrType[b][s], 1.0f);
            EXPECT_EQ(in.kcDistrCov[b][s], 0.05f);
            EXPECT_EQ(in.kthDistrXmax[b][s], 3.5f);
            EXPECT_EQ(in.cDistrA[b][s], -1.75f);
            EXPECT_EQ(in.nDistrB[b][s], 12.5f);
            EXPECT_EQ(in.kPrimeDistrXmin[b][s], 0.001f);
        }
    }
}

// The sample database under data/ reads whole and writes back unchanged.
TEST_F(MaterialDatabaseFile, SampleDatabaseReadsAndWritesBackUnchanged)
{
    // Kept as the reference for the byte comparison after the write.
    const std::string sample = readBytes(std::string(ZEMLO_DATA_DIR) + "/zemlo.dat");
    writeBytes(dir.file("zemlo.dat"), sample);
    ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
    EXPECT_EQ(dbState().batchCount, 2);
    EXPECT_EQ(db().setCount[1], 4.0f);
    EXPECT_EQ(db().setName[1][1], "Ferrite-pearlite steel");
    EXPECT_EQ(db().c[1][1][1], 6.9e-12);
    EXPECT_EQ(db().n[1][1][1], 3.0f);
    EXPECT_EQ(db().law[2][1], 2.0f); // Walker
    EXPECT_EQ(db().gammaP[2][1][1], 0.68f);

    // The flag alone isn't enough: the recorded folder must also be the current one, and the read
    // above has just seen to that.
    dbState().fileKnown = 1; // read from this folder: no question
    ASSERT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Written);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(readBytes(dir.file("zemlo.dat")), sample);
}

// Every older layout, from hand-made files: what each layout holds goes to
// its fields, and the defaults are filled for what it lacks.
TEST_F(MaterialDatabaseFile, OlderLayouts)
{
    // What a set gets when its layout has no distribution lines: type 0 and a cov of 0.1 for each
    // of the five quantities.
    auto expectDistributionDefaults = [&](int b, int s) {
        for (const auto *type : {&db().cDistrType, &db().nDistrType, &db().kcDistrType, &db().kthDistrType,
                                 &db().kPrimeDistrType})
            EXPECT_EQ((*type)[b][s], 0.0f);
        for (const auto *cov : {&db().cDistrCov, &db().nDistrCov, &db().kcDistrCov, &db().kthDistrCov,
                                &db().kPrimeDistrCov})
            EXPECT_EQ((*cov)[b][s], 0.1f);
    };

    {
        SCOPED_TRACE("no marker: batch count first, laws replaced by Paris");
        // Without a negative marker the first number of the file is already the batch count. All
        // blocks of this test share one state, so each read also has to replace what the previous
        // layout left.
        useFixture("layout_none.dat");
        ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
        EXPECT_EQ(dbState().batchCount, 2);
        EXPECT_EQ(db().batchDescription[1], "Old batch one");
        EXPECT_EQ(db().setName[1][1], "Mild steel");
        EXPECT_EQ(db().stressRatio[1][1], 0.1f);
        EXPECT_EQ(db().kthKtr[1][1][1], 5.0f);
        EXPECT_EQ(db().kc[1][1], 80.0f);
        EXPECT_EQ(db().law[1][1], 0.0f) << "law 3 in the file is read as Paris";
        EXPECT_EQ(db().n[1][1][1], 3.0f);
        EXPECT_EQ(db().c[1][1][1], 6.9e-12);
        // This layout holds one set of constants per material, which becomes a curve of one
        // segment.
        EXPECT_EQ(db().segmentCount[1][1], 1);
        EXPECT_EQ(db().reference[1][1], "Description & Reference:");
        expectDistributionDefaults(1, 1);
        EXPECT_EQ(db().setCount[2], 2.0f);
        EXPECT_EQ(db().setName[2][2], "Alloy B");
        EXPECT_EQ(db().kc[2][2], 40.0f);
        EXPECT_EQ(db().c[2][2][1], 2e-12);
        EXPECT_EQ(db().batchDescription[2], "Old batch two");
    }
    {
        SCOPED_TRACE("marker -1: law from the file, gamma after the constants");
        // The law code is taken from the file from this layout on, unlike the unmarked one above.
        useFixture("layout_m1.dat");
        ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
        EXPECT_EQ(dbState().batchCount, 1);
        EXPECT_EQ(db().law[1][1], 1.0f);
        EXPECT_EQ(db().gammaP[1][1][1], 0.45f);
        EXPECT_EQ(db().batchDescription[1], "Marker one batch");
        expectDistributionDefaults(1, 1);
    }
    {
        SCOPED_TRACE("marker -2: gamma after the name, three numbers a segment");
        useFixture("layout_m2.dat");
        ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
        EXPECT_EQ(db().setName[1][1], "Two segment set");
        EXPECT_EQ(db().stressRatio[1][1], 0.1f);
        EXPECT_EQ(db().kc[1][1], 90.0f);
        EXPECT_EQ(db().law[1][1], 4.0f);
        EXPECT_EQ(db().segmentCount[1][1], 2);
        // The single gamma of this layout belongs to segment 1; segment 2 stays at 0, as checked
        // below.
        EXPECT_EQ(db().gammaP[1][1][1], 0.6f);
        EXPECT_EQ(db().kthKtr[1][1][2], 14.0f);
        EXPECT_EQ(db().n[1][1][2], 3.2f);
        EXPECT_EQ(db().c[1][1][2], 4.07e-12);
        EXPECT_EQ(db().gammaP[1][1][2], 0.0f);
        // The read of layout -1 came before, so an empty text also shows that nothing was carried
        // over from it.
        EXPECT_EQ(db().reference[1][1], "") << "no reference line and no default in this layout";
        EXPECT_EQ(db().cyclicCoefficient[1][1], 0.0f) << "no cyclic curve in this layout";
    }
    {
        SCOPED_TRACE("marker -3: gamma on every segment line");
        useFixture("layout_m3.dat");
        ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
        EXPECT_EQ(db().law[1][1], 2.0f);
        // Two different gammas show that each segment gets the one from its own line.
        EXPECT_EQ(db().gammaP[1][1][1], 0.55f);
        EXPECT_EQ(db().gammaP[1][1][2], 0.45f);
        EXPECT_EQ(db().c[1][1][2], 3e-12);
    }
    {
        SCOPED_TRACE("marker -4: reference line, no cyclic curve");
        useFixture("layout_m4.dat");
        ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
        EXPECT_EQ(db().reference[1][1], "Handbook page 12");
        EXPECT_EQ(db().cyclicCoefficient[1][1], 0.0f);
        expectDistributionDefaults(1, 1);
    }
    {
        SCOPED_TRACE("marker -6 reads as layout -5");
        // A marker below the newest known layout is accepted and read by the rules of -5, not
        // refused.
        useFixture("layout_m6.dat");
        ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
        EXPECT_EQ(db().reference[1][1], "Barsom and Rolfe");
        EXPECT_EQ(db().cyclicCoefficient[1][1], 1000.0f);
        EXPECT_EQ(db().blockSize[1][1], 0.003f);
        // Distribution lines run Kc, Kth, C, n, K'.
        EXPECT_EQ(db().kcDistrType[1][1], 1.0f);
        EXPECT_EQ(db().kcDistrCov[1][1], 0.15f);
        EXPECT_EQ(db().kthDistrType[1][1], 2.0f);
        EXPECT_EQ(db().kthDistrXmax[1][1], 1.5f);
        EXPECT_EQ(db().cDistrType[1][1], 3.0f);
        EXPECT_EQ(db().nDistrType[1][1], 0.0f);
        EXPECT_EQ(db().kPrimeDistrType[1][1], 4.0f);
        EXPECT_EQ(db().kPrimeDistrXmax[1][1], 9.0f);
    }
    EXPECT_TRUE(host.messages.empty());
}

// A read starts from a fresh record: nothing of a larger earlier database
// is left above the new counts.
TEST_F(MaterialDatabaseFile, ReadLeavesNoEntriesOfAnEarlierDatabase)
{
    // Seeds three batches of six sets with four segments. The fixture has one batch of one set
    // with two segments, so the checks below look just beyond each new count.
    seedOldDatabase();
    useFixture("layout_m2.dat");
    ASSERT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
    EXPECT_EQ(dbState().batchCount, 1);
    EXPECT_EQ(db().setName[1][2], "");
    EXPECT_EQ(db().c[1][1][4], 0.0);
    EXPECT_EQ(db().cyclicCoefficient[1][1], 0.0f);
    EXPECT_EQ(db().batchDescription[2], "");
    EXPECT_EQ(db().setCount[3], 0.0f);
    expectEndSteps(true);
}

TEST_F(MaterialDatabaseFile, PrematureEndKeepsTheCompleteBatches)
{
    // Five batches of one set, cut inside batch 3.
    std::string text = "-5  5 \r\n";
    // Each batch takes 13 lines: its description, the set count, the set name, the constants, the
    // law with the segment count, one segment, the reference, the cyclic curve and five
    // distributions.
    for (int b = 1; b <= 5; ++b)
        text += "Batch " + std::to_string(b) +
                "\r\n 1 \r\nSet\r\n 0  50 \r\n 0  1 \r\n 3  3  1E-11  0 \r\nRef\r\n"
                " 0  0  0  0  0  0 \r\n 0  .1  0  0  0  0 \r\n 0  .1  0  0  0  0 \r\n"
                " 0  .1  0  0  0  0 \r\n 0  .1  0  0  0  0 \r\n 0  .1  0  0  0  0 \r\n";
    // Thirty characters after the start of batch 3 the text ends behind the law code and before
    // the segment count. Batch 3 has then been partly read, which is the case that must not leave
    // traces.
    const std::size_t cut = text.find("Batch 3") + 30;
    writeBytes(dir.file("zemlo.dat"), text.substr(0, cut));
    seedOldDatabase();

    EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Corrupted);
    expectOneMessage("The Material Database is corrupted!");
    // The count follows the batches that were read to their end, not the 5 announced in the
    // header.
    EXPECT_EQ(dbState().batchCount, 2);
    EXPECT_EQ(db().batchDescription[2], "Batch 2");
    EXPECT_EQ(db().c[2][1][1], 1e-11);
    EXPECT_EQ(db().batchDescription[3], "") << "the incomplete batch is not kept";
    EXPECT_EQ(db().setName[3][1], "");
    // A damaged file with usable batches counts as loaded: the flag is cleared and the folder
    // recorded, despite the Corrupted result.
    expectEndSteps(true);
}

TEST_F(MaterialDatabaseFile, EmptyFileAndHeaderOnly)
{
    seedOldDatabase();
    writeBytes(dir.file("zemlo.dat"), "");
    EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Corrupted);
    expectOneMessage("The Material Database is corrupted!");
    // Unlike a failed read, an empty file does reset the batch count, but it leaves the change
    // flag and the folder as they were.
    EXPECT_EQ(dbState().batchCount, 0);
    expectEndSteps(false);

    host.messages.clear();
    // A header that announces no batches is a valid, empty database and gives no message.
    writeBytes(dir.file("zemlo.dat"), "-5  0 \r\n");
    EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dbState().batchCount, 0);
    // The flag and folder seeded at the start are still in place after the first read, so this
    // check needs no new seeding.
    expectEndSteps(true);
}

// Counts beyond the record's limits refuse the file with the platform's text
// for an index beyond an array, and leave the database in memory as it was.
TEST_F(MaterialDatabaseFile, CountsBeyondTheLimitsAreRefused)
{
    // A valid set in the form of layout -3, so that the count under test is the one thing wrong in
    // the cases that use it. The distribution cases add the further lines of layout -5.
    const std::string set = "Set\r\n 0  50 \r\n 0  1 \r\n 3  3  1E-11  0 \r\n";
    // The limits are 20 batches, 6 sets and 4 segments, law codes from 0 to 4 and distribution
    // types from -1 to 5. Most cases go one step beyond. The law 12147483647 is larger than a
    // 32-bit integer can hold, so it has to be refused before any conversion to one, which would
    // be undefined.
    const struct {
        const char *what;
        std::string text;
    } cases[] = {
        {"21 batches", "-3  21 \r\nB\r\n 1 \r\n" + set},
        {"21 batches, oldest layout", " 21 \r\n"},
        {"negative batch count", "-3 -1 \r\n"},
        {"7 sets", "-3  1 \r\nB\r\n 7 \r\n" + set},
        {"negative set count", "-3  1 \r\nB\r\n-2 \r\n" + set},
        {"5 segments", "-3  1 \r\nB\r\n 1 \r\nSet\r\n 0  50 \r\n 4  5 \r\n"},
        {"negative segment count", "-3  1 \r\nB\r\n 1 \r\nSet\r\n 0  50 \r\n 4 -1 \r\n"},
        {"7 sets, per-set layout", "-1  1 \r\n 7 \r\n"},
        // Codes the browser and the selection take as indexes.
        {"law 5", "-3  1 \r\nB\r\n 1 \r\nSet\r\n 0  50 \r\n 5  1 \r\n 3  3  1E-11  0 \r\n"},
        {"law 1.2E+10", "-3  1 \r\nB\r\n 1 \r\nSet\r\n 0  50 \r\n 12147483647  1 \r\n 3  3  1E-11  0 \r\n"},
        {"law -1, per-set layout", "-1  1 \r\n 1 \r\nSet\r\n 0  3  50 \r\n 0 -1  3  1E-11 \r\n 0 \r\n"},
        {"distribution type 6", "-5  1 \r\nB\r\n 1 \r\n" + set + "Ref\r\n 0  0  0  0  0  0 \r\n" +
                                    " 6  .1  0  0  0  0 \r\n" + std::string(4, ' ') + "\r\n"},
        {"distribution type -2", "-5  1 \r\nB\r\n 1 \r\n" + set + "Ref\r\n 0  0  0  0  0  0 \r\n" +
                                     " 0  .1  0  0  0  0 \r\n-2  .1  0  0  0  0 \r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded anew for every case, so each one proves for itself that memory was left alone.
        seedOldDatabase();
        host.messages.clear();
        writeBytes(dir.file("zemlo.dat"), c.text);
        // Failed, not Corrupted: a number out of range gives up the whole file, also when complete
        // batches come before it.
        EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Failed);
        expectOneMessage("Subscript out of range\n" + dir.file("zemlo.dat"));
        EXPECT_EQ(dbState().batchCount, 3);
        EXPECT_EQ(db().setName[1][1], "old set");
        EXPECT_EQ(db().segmentCount[1][1], 4);
        expectEndSteps(false);
    }
}

// The last codes are read: the law Custom (4), and the distribution types
// Dependent (-1) and Uniform (5).
TEST_F(MaterialDatabaseFile, TheLastCodesAreRead)
{
    // The distribution lines run Kc, Kth, C, n, K', so the 5 in the first belongs to Kc and the -1
    // in the third to C.
    const std::string lines = "-5  1 \r\nB\r\n 1 \r\nSet\r\n 0  50 \r\n 4  1 \r\n 3  3  1E-11  0 \r\nRef\r\n"
                              " 0  0  0  0  0  0 \r\n"
                              " 5  .1  0  0  0  0 \r\n 0  .1  0  0  0  0 \r\n-1  .1  0  0  0  0 \r\n"
                              " 0  .1  0  0  0  0 \r\n 0  .1  0  0  0  0 \r\n";
    writeBytes(dir.file("zemlo.dat"), lines);
    EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Read);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(db().law[1][1], 4.0f);
    EXPECT_EQ(db().kcDistrType[1][1], 5.0f);
    EXPECT_EQ(db().cDistrType[1][1], -1.0f);
}

TEST_F(MaterialDatabaseFile, MissingFileLeavesTheDatabaseAlone)
{
    seedOldDatabase();
    // Turns on the beep that goes with an error message; the second half of the test turns it off
    // again.
    state->uiState.beepOnError = 1;
    EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Failed);
    expectOneMessage("File not found\n" + dir.file("zemlo.dat"));
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(dbState().batchCount, 3);
    EXPECT_EQ(db().batchDescription[3], "old batch");
    expectEndSteps(false);

    state->uiState.beepOnError = 0;
    host.messages.clear();
    material::ReadMaterialDatabase(*state);
    // The beep count runs on over both reads, so a total of 1 means that the second one was
    // silent.
    EXPECT_EQ(host.beeps, 1) << "no beep without the sound flag";
}

// A database that cannot be opened or read names its path beside the
// reason, and the database in memory stays as it was.
TEST_F(MaterialDatabaseFile, FailuresNameTheFile)
{
    const std::string file = dir.file("zemlo.dat");
    struct Case {
        const char *what;
        // Puts the folder into the state under test; the empty function leaves it without a file.
        std::function<void()> make;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", [] {}, "File not found"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "Path/File access error"},
        {"a word for a number", [&] { writeBytes(file, "-5  1 \r\nB\r\n many \r\n"); }, "Type mismatch"},
        {"no permission to read",
         [&] {
             writeBytes(file, "-5  0 \r\n");
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         "Permission denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The superuser isn't held back by file permissions, so the read would succeed and the
        // case would prove nothing.
        if (std::string(c.what) == "no permission to read" && ::geteuid() == 0)
            continue; // the superuser reads any file
        // Clears away what the case before left, be it a file or a folder. This also works for a
        // file without permissions, because deleting depends on the rights of the folder that
        // holds it.
        std::filesystem::remove_all(file);
        c.make();
        seedOldDatabase();
        host.messages.clear();
        EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Failed);
        expectOneMessage(c.reason + "\n" + file);
        EXPECT_EQ(dbState().batchCount, 3);
        // The last set of the last seeded batch, so the whole seeded range is still in place.
        EXPECT_EQ(db().setName[3][6], "old set");
        expectEndSteps(false);
    }
}

// The largest doubles are printed with 15 digits, just above their value;
// the database still opens with them, while a number beyond them is refused.
TEST_F(MaterialDatabaseFile, LargestDoublesWriteAndReadBack)
{
    const double largest = std::numeric_limits<double>::max();
    dbState().batchCount = 1;
    db().batchDescription[1] = "Extremes";
    db().setCount[1] = 1;
    db().setName[1][1] = "Set";
    db().segmentCount[1][1] = 2;
    // The largest double is about 1.7976931348623157E+308. Rounded to 15 digits it becomes
    // 1.79769313486232E+308, slightly more than a double can hold, so the reader has to take this
    // text as the largest value and not as an overflow.
    db().c[1][1][1] = largest;
    db().c[1][1][2] = -largest;
    ASSERT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Written);
    const std::string written = readBytes(dir.file("zemlo.dat"));
    ASSERT_NE(written.find(" 1.79769313486232E+308 "), std::string::npos) << written;

    auto fresh = std::make_unique<model::ProgramState>();
    fresh->dataPaths.currentFolder = dir.folder();
    {
        // A second host for this read keeps its messages out of the fixture's list; the inner
        // scope gives way to the outer one at the closing brace.
        platform::ScriptedHost quiet;
        platform::HostScope scope(quiet);
        ASSERT_EQ(material::ReadMaterialDatabase(*fresh), material::ReadOutcome::Read);
        EXPECT_TRUE(quiet.messages.empty());
    }
    EXPECT_EQ(fresh->materialDatabase.c[1][1][1], largest);
    EXPECT_EQ(fresh->materialDatabase.c[1][1][2], -largest);

    std::string over = written;
    // The text replaced is 21 characters long, and find returns its first occurrence, the positive
    // value of segment 1. 1E+309 is beyond any double, rounding included.
    over.replace(over.find("1.79769313486232E+308"), 21, "1E+309");
    writeBytes(dir.file("zemlo.dat"), over);
    seedOldDatabase();
    host.messages.clear();
    EXPECT_EQ(material::ReadMaterialDatabase(*state), material::ReadOutcome::Failed);
    expectOneMessage("Overflow\n" + dir.file("zemlo.dat"));
    EXPECT_EQ(db().setName[1][1], "old set");
}

TEST_F(MaterialDatabaseFile, SaveAsksOnlyBeforeReplacingAFileOfAnotherOrigin)
{
    // One batch without sets makes the shortest file with content, and it differs from the old
    // bytes, so a replaced file is easy to recognise.
    auto smallDatabase = [&] {
        dbState().batchCount = 1;
        db().batchDescription[1] = "One";
        db().setCount[1] = 0;
        dbState().changed = 1;
    };
    smallDatabase();
    const std::string old = "-5  0 \r\n";

    {
        SCOPED_TRACE("file there, record from another folder, Cancel");
        writeBytes(dir.file("zemlo.dat"), old);
        // The flag below says that the file is known, but the recorded folder isn't the current
        // one. The folder wins: the question is asked and the flag is dropped.
        state->dataPaths.folder[DataKind::Material] = "elsewhere";
        dbState().fileKnown = 1;
        host.answers = {platform::AnswerCancel};
        EXPECT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Cancelled);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Overwrite the existing Material Database?  ");
        EXPECT_EQ(host.messages[0].title, "Material Database");
        EXPECT_EQ(host.messages[0].buttons, platform::Buttons::OKCancel);
        EXPECT_EQ(host.messages[0].icon, platform::Icon::Warning);
        // The second button is Cancel, so pressing Enter without reading the question keeps the
        // file.
        EXPECT_EQ(host.messages[0].defaultButton, platform::DefaultButton::Second);
        EXPECT_EQ(dbState().fileKnown, 0) << "another folder: the file is not the record's";
        EXPECT_EQ(readBytes(dir.file("zemlo.dat")), old);
        EXPECT_EQ(dbState().changed, 1);
    }
    {
        SCOPED_TRACE("the same question answered OK");
        host.messages.clear();
        // The cancelled save has left the folder at "elsewhere" and the flag at 0, so the same
        // question comes up again without further setup.
        host.answers = {platform::AnswerOK};
        EXPECT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Written);
        EXPECT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(readBytes(dir.file("zemlo.dat")), "-5  1 \r\nOne\r\n 0 \r\n");
        EXPECT_EQ(dbState().changed, 0);
        EXPECT_EQ(dbState().fileKnown, 0) << "the writer never sets it";
    }
    {
        SCOPED_TRACE("the folder the record came from: no question");
        host.messages.clear();
        // The write before has recorded this folder as the record's own, so setting the flag is
        // all that is missing to save without a question.
        dbState().fileKnown = 1;
        EXPECT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Written);
        EXPECT_TRUE(host.messages.empty());
    }
    {
        SCOPED_TRACE("a folder without the file: no question");
        ScratchFolder other;
        // There is nothing to overwrite in the new folder, so nothing is asked although it isn't
        // the recorded one. The write then records it.
        state->dataPaths.currentFolder = other.folder();
        EXPECT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Written);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(state->dataPaths.folder[DataKind::Material], other.folder());
    }
}

// A save that fails leaves the old file as it was, and the change flag set.
TEST_F(MaterialDatabaseFile, FailedSaveKeepsTheOldFile)
{
    const std::string old = readBytes(kFixtures + "layout_m6.dat");
    writeBytes(dir.file("zemlo.dat"), old);
    // Folder and flag together suppress the question about overwriting, so the single message
    // expected below is the error.
    state->dataPaths.folder[DataKind::Material] = dir.folder();
    dbState().fileKnown = 1;
    dbState().changed = 1;
    dbState().batchCount = 2;
    db().setCount[1] = 1;
    db().segmentCount[1][1] = 1;
    // Batch 1 is in order and the error comes after it. The old bytes must survive even so, which
    // rules out writing batch by batch straight over the existing file.
    db().setCount[2] = 7; // beyond the limit: the write fails at batch 2

    EXPECT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Failed);
    expectOneMessage("Subscript out of range\n" + dir.file("zemlo.dat"));
    EXPECT_EQ(readBytes(dir.file("zemlo.dat")), old);
    EXPECT_EQ(dbState().changed, 1);

    host.messages.clear();
    // Removes the first fault, so that the missing folder is the one reason left for the second
    // save to fail.
    db().setCount[2] = 0;
    state->dataPaths.currentFolder = dir.file("no-such-folder");
    EXPECT_EQ(material::WriteMaterialDatabase(*state), material::WriteOutcome::Failed);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, "Material Database");
    // The flag stays set after both failures, so the program still knows that there are changes to
    // save.
    EXPECT_EQ(dbState().changed, 1);
}

} // namespace
