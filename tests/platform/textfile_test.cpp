/*
 * Checks the text-file layer from single bytes up to whole files. PrintWriter's print and list
 * write are compared byte for byte, then JobItemReader and ListReader are fed literal bytes and
 * the writer's own output. Later tests work on real files in a temporary folder made for each
 * test, and cover replace-on-commit, direct writing, links, long names and open errors. Failures
 * are told apart by the number a RuntimeError carries. Strings in the program are UTF-8 while the
 * file holds one byte per character, so text() and bytes() of the same writer can differ in
 * length.
 */
#include "platform/errors.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

using namespace zemlo::platform;
namespace fs = std::filesystem;

namespace {

// Runs fn and turns a thrown RuntimeError into its number; 0 means that fn returned normally. An
// exception of another type passes through and fails the test.
template <typename Fn> int errorNumberOf(Fn fn)
{
    try {
        fn();
    } catch (const RuntimeError &e) {
        return e.number();
    }
    return 0;
}

std::string slurp(const fs::path &p)
{
    // Binary mode keeps CR and LF as they stand, which the byte comparisons depend on. A file that
    // cannot be opened gives an empty string, not an error.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path &p, const std::string &bytes)
{
    // Replaces old content. The stream is flushed and closed when it goes out of scope, so the
    // file is complete once the function returns.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Each test gets a folder of its own, so a full listing of it shows whether a writer left a
// temporary file behind.
class TextFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, and templ holds
        // the real folder name afterwards.
        std::string templ = (fs::temp_directory_path() / "zemlo-textfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> entries() const
    {
        // The order of a directory listing is unspecified. The callers expect no name or a single
        // one, so nothing is sorted here.
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir;
};

// An item expected from a reader: a number or a text.
using Item = std::variant<double, std::string>;

} // namespace

// ---- formatted print and list write, byte for byte

TEST(PrintWriter, JobFileLinesByteForByte)
{
    PrintWriter w;
    // A printed number has a place for the sign in front and a blank behind: -3 gives "-3 " and 1
    // gives " 1 ".
    w.print(std::int16_t{-3});
    w.endLine();
    // A text next to another item: a lone CR stands between them.
    w.print("[\u00B5str]");
    w.loneCr();
    w.print("\u00B5str");
    w.loneCr();
    w.print("Strain ");
    w.loneCr();
    w.print(1.0f);
    // Two numbers in a row need no separator, since their own blanks keep them apart: " 1 " and "
    // 4761.905 " join to " 1  4761.905 ".
    w.print(4761.905f);
    w.endLine();
    // Print drops the zero before the decimal point, giving " .5 "; the list write further down
    // keeps it, giving "0.1".
    w.print(0.5f);
    w.print(6.9e-12);
    w.print(std::int16_t{0});
    w.loneCr();
    w.print("Paris");
    w.endLine();
    EXPECT_EQ(w.bytes(), "-3 \r\n"
                         "[\xB5str]\r\xB5str\rStrain \r 1  4761.905 \r\n"
                         " .5  6.9E-12  0 \rParis\r\n");
    // The offset 5 skips "-3 \r\n". The length is 7 and not 6 because the micro sign takes two
    // bytes in UTF-8.
    EXPECT_EQ(w.text().substr(5, 7), "[\u00B5str]");
}

TEST(PrintWriter, ZonesTabsAndSpaces)
{
    // Print zones are 14 columns wide and start at columns 1, 15, 29, 43 and 57; columns count
    // from 1.
    PrintWriter w;
    EXPECT_EQ(w.column(), 1);
    w.nextZone(); // a statement that starts with a comma
    EXPECT_EQ(w.column(), 15);
    w.print("ab");
    w.nextZone();
    EXPECT_EQ(w.column(), 29);
    // The 14 characters fill columns 29 to 42, so the cursor already stands on the zone start 43.
    // The next zone is still a full step on, at 57, which adds 14 blanks.
    w.print(std::string(14, 'x')); // ends exactly on a zone start
    w.nextZone();
    EXPECT_EQ(w.column(), 57);
    w.endLine();

    w.print("\u00B5m"); // one column per character, as in the file
    EXPECT_EQ(w.column(), 3);
    // Pads columns 3 to 9 with seven blanks, so the next character lands in column 10.
    w.tab(10);
    EXPECT_EQ(w.column(), 10);
    w.tab(10); // already there
    w.print("k");
    // After "k" the cursor is in column 11. The line is ended and four blanks are written, so "z"
    // stands in column 5.
    w.tab(5); // past column 5: next line
    w.print("z");
    // Three blanks plus the sign place of 7 make the four blanks between "z" and "7" in the
    // expected text.
    w.spc(3);
    w.print(std::int16_t{7});
    // A negative count writes nothing.
    w.spc(-2);
    w.tab(0); // column 1 lies behind: a new line
    w.endLine();
    EXPECT_EQ(w.text(), std::string(14, ' ') + "ab" + std::string(12, ' ') + std::string(14, 'x')
                            + std::string(14, ' ') + "\r\n"
                            + "\u00B5m" + std::string(7, ' ') + "k\r\n" + "    z    7 \r\n\r\n");
}

TEST(PrintWriter, ListWrite)
{
    // The list write puts commas between the items of a line and quotes around texts, with no
    // padding blanks. The comma state starts anew after writeEnd, so a line never begins with a
    // comma.
    PrintWriter w;
    w.write(std::int16_t{-6});
    w.write("subject, with comma");
    w.writeEnd();
    w.write(1e30f);
    w.write(0.1);
    w.write(std::int32_t{100});
    w.write(6.9e-12);
    // An empty text is still written as a pair of quotes, so that the field does not vanish from
    // the line.
    w.write("");
    w.writeEnd();
    w.writeEnd();
    EXPECT_EQ(w.bytes(), "-6,\"subject, with comma\"\r\n1E+30,0.1,100,6.9E-12,\"\"\r\n\r\n");
}

// ---- the job file's item reader

TEST(JobItemReader, ItemsComeBackAsWritten)
{
    // The type held in each Item picks the call, readNumber for a double and readText for a
    // string, so a row also fixes the order of the calls.
    struct Case { std::string bytes; std::vector<Item> items; };
    // A text runs to a lone CR or a CR LF and keeps its commas and blanks, so "x\r\ry" holds an
    // empty text in the middle. Numbers end at a blank or comma and skip empty lines before them.
    // Reading a number also takes the blank and line end behind it; otherwise " 7 \r\nMaterial
    // data" would give an empty text after the 7.
    const std::vector<Case> cases = {
        {"a,b , c\r\n", {std::string("a,b , c")}},
        {" (C)\r 3 \r\n", {std::string(" (C)"), 3.0}},
        {"Strain \r 1.5 \r\n", {std::string("Strain "), 1.5}},
        {"x\r\ry\r\n", {std::string("x"), std::string(""), std::string("y")}},
        {"\r\r\n", {std::string(""), std::string("")}},
        {" 1  2 -3 \r\n 4,5\r\n", {1.0, 2.0, -3.0, 4.0, 5.0}},
        {" 7 \r\nMaterial data\r\n", {7.0, std::string("Material data")}},
        {" 2 \r  lead\r\n", {2.0, std::string("  lead")}},
        {"\r\n\r\n  8 \r\n", {8.0}},
        {" .5  6.9E-12 -1E+30 \r\n", {0.5, 6.9e-12, -1e30}},
        {"DMSE(+): Su= 500, Sy= 300, Kf= 1.5 \r 4 \r\n",
         {std::string("DMSE(+): Su= 500, Sy= 300, Kf= 1.5 "), 4.0}},
        {"last", {std::string("last")}},
    };
    for (const Case &c : cases) {
        JobItemReader r(c.bytes);
        for (const Item &item : c.items) {
            if (const double *num = std::get_if<double>(&item))
                EXPECT_EQ(r.readNumber(), *num) << c.bytes;
            else
                EXPECT_EQ(r.readText(), std::get<std::string>(item)) << c.bytes;
        }
        // Reaching the end here shows that the last item took its terminator with it.
        EXPECT_TRUE(r.eof()) << c.bytes;
    }
}

TEST(JobItemReader, ReadsBackWhatTheWriterWrote)
{
    PrintWriter w;
    // The outer blanks and the comma belong to the text and have to survive the round trip.
    const std::string subject = " Weld toe, 10 mm plate ";
    w.print(std::int16_t{-3});
    w.endLine();
    w.print("Analysis options");
    w.endLine();
    w.print(subject);
    w.endLine();
    w.print(std::int16_t{1});
    w.print(std::int16_t{-2});
    w.print(0.1f);
    w.print(1e30f);
    w.print(6.9e-12);
    w.print(2.0 / 3.0);
    w.loneCr();
    // Between two lone CRs an empty text is an item of its own, and is read back as "".
    w.print("");
    w.loneCr();
    w.print("[\u00B5str]");
    w.endLine();

    JobItemReader r(w.text());
    // Read as text, the number keeps its trailing blank; val() still gets -3 from it.
    const std::string version = r.readText();
    EXPECT_EQ(version, "-3 ");
    EXPECT_EQ(val(version), -3.0);
    EXPECT_EQ(r.readText(), "Analysis options");
    EXPECT_EQ(r.readText(), subject);
    EXPECT_EQ(r.readInt16(), 1);
    EXPECT_EQ(r.readInt16(), -2);
    // The digits printed for a float are enough to give the identical float back, so exact
    // comparison holds.
    EXPECT_EQ(r.readSingle(), 0.1f);
    EXPECT_EQ(r.readSingle(), 1e30f);
    EXPECT_EQ(r.readNumber(), 6.9e-12);
    EXPECT_EQ(r.readNumber(), 0.666666666666667); // 15 digits written
    EXPECT_EQ(r.readText(), "");
    EXPECT_EQ(r.readText(), "[\u00B5str]");
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(errorNumberOf([&] { r.readText(); }), 62);
    EXPECT_EQ(errorNumberOf([&] { r.readNumber(); }), 62);
}

TEST(JobItemReader, RefusesATextWhereANumberIsDue)
{
    JobItemReader r("Material data\r\n");
    EXPECT_EQ(errorNumberOf([&] { r.readNumber(); }), 13);
    // 40000 is a valid number but lies above the 16-bit maximum of 32767, so it gives overflow (6)
    // and not type mismatch (13).
    JobItemReader big(" 40000 \r\n");
    EXPECT_EQ(errorNumberOf([&] { big.readInt16(); }), 6);
}

// ---- list input

TEST(ListReader, NumbersAndTexts)
{
    struct Case { std::string bytes; std::vector<Item> items; };
    // Fields end at a comma or line end, numbers also at a blank, so "1 2,3" gives three numbers.
    // Outer blanks are dropped unless quoted, and the empty field in "1,,3" reads as 0. An empty
    // line counts as an empty text but is skipped before a number. CR LF, a lone CR and a lone LF
    // all end a line.
    const std::vector<Case> cases = {
        {"1 2,3\r\n4\r\n", {1.0, 2.0, 3.0, 4.0}},
        {"  7  ,  8\r\n", {7.0, 8.0}},
        {"1,,3\r\n", {1.0, 0.0, 3.0}},
        {"\"a, b\",  c d  , e\r\n", {std::string("a, b"), std::string("c d"), std::string("e")}},
        {"\"  padded \" , x\r\n", {std::string("  padded "), std::string("x")}},
        {" 5 \rname\r\n", {5.0, std::string("name")}},
        {"-6,\"subj, x\"\r\n 1E+30 \r\n", {-6.0, std::string("subj, x"), 1e30}},
        {"a\r\n\r\nb\r\n", {std::string("a"), std::string(""), std::string("b")}},
        {"\r\n\r\n 9", {9.0}},
        {"x\ny\rz", {std::string("x"), std::string("y"), std::string("z")}},
        {"\"12\",R-R/C-C\r\n", {12.0, std::string("R-R/C-C")}},
        {"\"\u00B5str\"\r\n", {std::string("\u00B5str")}},
    };
    for (const Case &c : cases) {
        ListReader r(c.bytes);
        for (const Item &item : c.items) {
            if (const double *num = std::get_if<double>(&item))
                EXPECT_EQ(r.inputNumber(), *num) << c.bytes;
            else
                EXPECT_EQ(r.inputText(), std::get<std::string>(item)) << c.bytes;
        }
        EXPECT_TRUE(r.eof()) << c.bytes;
    }
}

TEST(ListReader, ReadsBackAListWrite)
{
    PrintWriter w;
    w.write(std::int16_t{-6});
    // The quotes written around the text protect its comma and outer blanks, which list input
    // would otherwise split on or drop.
    w.write(" Weld toe, 10 mm ");
    w.writeEnd();
    w.write(0.1f);
    w.write(1e30f);
    w.write(std::int32_t{-70000});
    w.writeEnd();
    ListReader r(w.text());
    EXPECT_EQ(r.inputInt16(), -6);
    EXPECT_EQ(r.inputText(), " Weld toe, 10 mm ");
    EXPECT_EQ(r.inputSingle(), 0.1f);
    EXPECT_EQ(r.inputSingle(), 1e30f);
    EXPECT_EQ(r.inputInt32(), -70000);
    EXPECT_TRUE(r.eof());
}

TEST(ListReader, LinesEndAndErrors)
{
    // lineInput ignores commas and keeps trailing blanks. After "third" the LF ends that line, so
    // the CR LF behind it forms an empty line of its own.
    ListReader r("first line, with comma \r\nsecond\rthird\n\r\nlast");
    EXPECT_EQ(r.lineInput(), "first line, with comma ");
    EXPECT_EQ(r.lineInput(), "second");
    EXPECT_EQ(r.lineInput(), "third");
    EXPECT_EQ(r.lineInput(), "");
    EXPECT_FALSE(r.eof());
    // The last line needs no terminator.
    EXPECT_EQ(r.lineInput(), "last");
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(errorNumberOf([&] { r.lineInput(); }), 62);
    EXPECT_EQ(errorNumberOf([&] { r.inputText(); }), 62);
    EXPECT_EQ(errorNumberOf([&] { r.inputNumber(); }), 62);

    // Only an empty line follows the 1. The number read skips it, meets the end and reports 62
    // instead of giving 0.
    ListReader trailing(" 1 \r\n\r\n");
    EXPECT_EQ(trailing.inputNumber(), 1.0);
    EXPECT_EQ(errorNumberOf([&] { trailing.inputNumber(); }), 62);

    ListReader text("abc, 12x\r\n");
    EXPECT_EQ(errorNumberOf([&] { text.inputNumber(); }), 13);
    EXPECT_EQ(errorNumberOf([&] { text.inputNumber(); }), 13);
}

// ---- files

TEST_F(TextFiles, ReplaceOnCommitLeavesTheOldFileUntilCommitted)
{
    const fs::path target = dir / "job.prs";
    spit(target, "old\r\n");
    // These permissions are set on purpose so that the check after the commit can show that the
    // replacement file took them over.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        PrintWriter w(target.string());
        w.print("new");
        w.endLine();
        // destroyed without commit: a failed write
    }
    EXPECT_EQ(slurp(target), "old\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"job.prs"});
    {
        PrintWriter w(target.string());
        w.print("new \u2013 \u00B5");
        w.endLine();
        // Before the commit, readers of the target still see the old content.
        EXPECT_EQ(slurp(target), "old\r\n");
        w.commit();
        // The commit closes the writer, so a later print is refused with 52.
        EXPECT_EQ(errorNumberOf([&] { w.print("more"); }), 52);
    }
    EXPECT_EQ(slurp(target), "new \x96 \xB5\r\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), std::vector<std::string>{"job.prs"});
    EXPECT_EQ(readFileText(target.string()), "new \u2013 \u00B5\r\n");
}

TEST_F(TextFiles, DirectWriteKeepsWhatWasWritten)
{
    const fs::path target = dir / "zp4pl.res";
    spit(target, "previous run\r\n");
    {
        // Nothing calls commit here: in direct mode the destructor has to bring the buffered rest
        // into the file.
        PrintWriter w(target.string(), PrintWriter::Mode::Direct);
        w.write(std::int16_t{-6});
        w.writeEnd();
        for (int i = 0; i < 20000; ++i) { // beyond one buffer
            w.print(1e30f);
            w.endLine();
        }
    }
    const std::string bytes = slurp(target);
    // "-6\r\n" is 4 bytes and " 1E+30 \r\n" is 9, which gives 13 here and 180004 for the whole
    // file.
    EXPECT_EQ(bytes.substr(0, 13), "-6\r\n 1E+30 \r\n");
    EXPECT_EQ(bytes.size(), 4u + 20000u * 9u);
}

TEST_F(TextFiles, OpenErrorsCarryTheirNumbers)
{
    // A missing file in an existing folder gives 53, a missing folder 76, and a folder named in
    // place of a file 75. The writers report this from the constructor, before anything is
    // printed.
    EXPECT_EQ(errorNumberOf([&] { ListReader::openFile((dir / "missing.dat").string()); }), 53);
    EXPECT_EQ(errorNumberOf([&] { JobItemReader::openFile((dir / "missing.prs").string()); }), 53);
    EXPECT_EQ(errorNumberOf([&] { ListReader::openFile((dir / "nofolder" / "x.dat").string()); }), 76);
    EXPECT_EQ(errorNumberOf([&] { PrintWriter w((dir / "nofolder" / "x.txt").string()); }), 76);
    EXPECT_EQ(errorNumberOf([&] { PrintWriter w((dir / "nofolder" / "x.txt").string(), PrintWriter::Mode::Direct); }),
              76);
    EXPECT_EQ(errorNumberOf([&] { PrintWriter w(dir.string()); }), 75);
    EXPECT_EQ(errorNumberOf([&] { readFileText(dir.string()); }), 75);
    EXPECT_TRUE(entries().empty());
}

TEST_F(TextFiles, ReadersOpenFiles)
{
    spit(dir / "t.clo", "\"x [mm]\",\"S [MPa]\"\r\n 0 , 100\r\n 1.5E+1 ,-2\r\n");
    ListReader r = ListReader::openFile((dir / "t.clo").string());
    EXPECT_EQ(r.inputText(), "x [mm]");
    EXPECT_EQ(r.inputText(), "S [MPa]");
    EXPECT_EQ(r.inputNumber(), 0.0);
    EXPECT_EQ(r.inputNumber(), 100.0);
    EXPECT_EQ(r.inputNumber(), 15.0);
    EXPECT_EQ(r.inputNumber(), -2.0);
    EXPECT_TRUE(r.eof());

    // The literal holds the micro sign as the single byte B5; the texts read back hold it in
    // UTF-8.
    spit(dir / "j.prs", "-3 \r\n[\xB5str]\r\xB5str\rStrain \r 1 \r\n");
    JobItemReader j = JobItemReader::openFile((dir / "j.prs").string());
    EXPECT_EQ(j.readText(), "-3 ");
    EXPECT_EQ(j.readText(), "[\u00B5str]");
    EXPECT_EQ(j.readText(), "\u00B5str");
    EXPECT_EQ(j.readText(), "Strain ");
    EXPECT_EQ(j.readNumber(), 1.0);
    EXPECT_TRUE(j.eof());
}

// A save over a symbolic link replaces the file the link names, in that
// file's folder, and the link stays a link: a relative link, a chain of two
// links, and a link whose file does not exist yet.
TEST_F(TextFiles, ReplaceOnCommitWritesThroughSymbolicLinks)
{
    fs::create_directory(dir / "data");
    fs::create_directory(dir / "jobs");
    spit(dir / "data" / "real.prs", "old\r\n");
    // A relative link target counts from the folder of the link, here "jobs", and not from the
    // current folder of the process.
    fs::create_symlink("../data/real.prs", dir / "jobs" / "link.prs");
    fs::create_symlink("link.prs", dir / "jobs" / "chain.prs");
    fs::create_symlink(dir / "data" / "new.prs", dir / "jobs" / "dangling.prs");

    struct Case {
        const char *link;
        const char *file;
        const char *text;
    };
    // The first two links lead to the same file, so each case writes a different text to show that
    // its own save arrived.
    for (const Case &c : {Case{"link.prs", "real.prs", "first"}, Case{"chain.prs", "real.prs", "second"},
                          Case{"dangling.prs", "new.prs", "third"}}) {
        SCOPED_TRACE(c.link);
        PrintWriter w((dir / "jobs" / c.link).string());
        w.print(c.text);
        w.endLine();
        w.commit();
        // Renaming a new file onto the link's own path would turn the link into a plain file.
        EXPECT_TRUE(fs::is_symlink(dir / "jobs" / c.link));
        EXPECT_EQ(slurp(dir / "data" / c.file), std::string(c.text) + "\r\n");
        EXPECT_EQ(slurp(dir / "jobs" / c.link), std::string(c.text) + "\r\n");
    }
    // No temporary file is left in either folder.
    std::vector<std::string> data, jobs;
    for (const auto &e : fs::directory_iterator(dir / "data"))
        data.push_back(e.path().filename().string());
    for (const auto &e : fs::directory_iterator(dir / "jobs"))
        jobs.push_back(e.path().filename().string());
    std::sort(data.begin(), data.end());
    std::sort(jobs.begin(), jobs.end());
    EXPECT_EQ(data, (std::vector<std::string>{"new.prs", "real.prs"}));
    EXPECT_EQ(jobs, (std::vector<std::string>{"chain.prs", "dangling.prs", "link.prs"}));

    // A link that loops is refused and leaves nothing behind.
    fs::create_symlink("loop2.prs", dir / "jobs" / "loop1.prs");
    fs::create_symlink("loop1.prs", dir / "jobs" / "loop2.prs");
    // Just the refusal is checked, so any nonzero number passes.
    EXPECT_NE(errorNumberOf([&] { PrintWriter w((dir / "jobs" / "loop1.prs").string()); }), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "jobs" / "loop1.prs"));
}

// Every name the folder can hold can be saved (255 bytes at most), also over
// an old file of that name.
TEST_F(TextFiles, ReplaceOnCommitSavesTheLongestNames)
{
    // With 255 bytes the name is already at the limit, so a temporary name made by adding a suffix
    // to it could not be created.
    for (std::size_t length : {249u, 255u}) {
        const fs::path target = dir / std::string(length, 'j');
        for (const char *text : {"first", "second"}) {
            PrintWriter w(target.string());
            w.print(text);
            w.commit();
            // The writer is still alive here, so it is the commit and not the destructor that puts
            // the file in place.
            EXPECT_EQ(slurp(target), text);
        }
        fs::remove(target);
    }
    EXPECT_TRUE(entries().empty());
}

// Texts the code page cannot hold are saved with "?" and noted once, under
// the field they belong to or as the text itself; a "?" of the text itself
// is no loss.
TEST(PrintWriter, NotesTextsThatLoseCharacters)
{
    PrintWriter w;
    w.print("Is it \u00B5m? 20 \u00B0C"); // all in the code page
    w.setField("Material name");
    w.print("\u03BB-steel");
    w.write("\u0416");
    w.setField("");
    w.print("plain");
    w.print("weld \u2264 4");
    w.setField("Material name");
    // A second loss under the same field adds no entry, so "Material name" is listed once although
    // three of its texts lost a character.
    w.print("\u03BB again");
    EXPECT_EQ(w.text(), "Is it \u00B5m? 20 \u00B0C?-steel\"?\"plainweld ? 4? again");
    EXPECT_EQ(w.lostCharacters(), (std::vector<std::string>{"Material name", "\"weld \u2264 4\""}));
}

TEST(PrintWriterDevice, DiskFull)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // The device opens normally and fails on writing. The single character stays in the buffer, so
    // the error 61 comes up at the commit.
    PrintWriter w("/dev/full", PrintWriter::Mode::Direct);
    w.print("x");
    EXPECT_EQ(errorNumberOf([&] { w.commit(); }), 61);
}

TEST(PathInFolder, JoinsWithOneSeparatorAndKeepsTheCurrentFolderBare)
{
    using zemlo::platform::pathInFolder;
    // With an empty folder a separator would turn the name into a path from the root,
    // "/zemlo.dat".
    EXPECT_EQ(pathInFolder("", "zemlo.dat"), "zemlo.dat");
    EXPECT_EQ(pathInFolder("/data", "zemlo.dat"), "/data/zemlo.dat");
    EXPECT_EQ(pathInFolder("/data/", "zemlo.dat"), "/data/zemlo.dat");
    // A backslash at the end counts as a separator too, so no slash is added.
    EXPECT_EQ(pathInFolder("C:\\ZEMLO\\", "Zemlor.cfg"), "C:\\ZEMLO\\Zemlor.cfg");
}
