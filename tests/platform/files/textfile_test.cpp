#include "platform/numbers/errors.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "support/as_another_user.h"
#include "support/error_number.h"
#include "support/small_filesystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <csignal>
#include <ctime>
#include <sched.h>
#include <grp.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using namespace zemlo::platform;
namespace fs = std::filesystem;

namespace {

using zemlo::platform::testing::errorNumberOf;

std::string slurp(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path &p, const std::string &bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

class TextFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "zemlo-textfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir;
};

// An item expected from a reader: a number or a text.
using Item = std::variant<double, std::string>;

// What happens, in a test, to the file that the next whole-file lock is
// asked for, just before the lock is taken: as to a save stopped between
// its create of its new file and its lock of it.
std::function<void(int fd)> beforeNextLock;

} // namespace

// The whole-file lock of this test program: the system's own, after the
// step a test put before it.
extern "C" int flock(int fd, int operation) noexcept
{
    if (beforeNextLock) {
        const std::function<void(int)> step = std::exchange(beforeNextLock, nullptr);
        try {
            step(fd);
        } catch (...) {
            ADD_FAILURE() << "the step before a lock failed";
        }
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

// ---- formatted print and list write, byte for byte

TEST(PrintWriter, JobFileLinesByteForByte)
{
    PrintWriter w;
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
    w.print(4761.905f);
    w.endLine();
    w.print(0.5f);
    w.print(6.9e-12);
    w.print(std::int16_t{0});
    w.loneCr();
    w.print("Paris");
    w.endLine();
    EXPECT_EQ(w.bytes(), "-3 \r\n"
                         "[\xB5str]\r\xB5str\rStrain \r 1  4761.905 \r\n"
                         " .5  6.9E-12  0 \rParis\r\n");
    EXPECT_EQ(w.text().substr(5, 7), "[\u00B5str]");
}

TEST(PrintWriter, ZonesTabsAndSpaces)
{
    PrintWriter w;
    EXPECT_EQ(w.column(), 1);
    w.nextZone(); // a statement that starts with a comma
    EXPECT_EQ(w.column(), 15);
    w.print("ab");
    w.nextZone();
    EXPECT_EQ(w.column(), 29);
    w.print(std::string(14, 'x')); // ends exactly on a zone start
    w.nextZone();
    EXPECT_EQ(w.column(), 57);
    w.endLine();

    w.print("\u00B5m"); // one column per character, as in the file
    EXPECT_EQ(w.column(), 3);
    w.tab(10);
    EXPECT_EQ(w.column(), 10);
    w.tab(10); // already there
    w.print("k");
    w.tab(5); // past column 5: next line
    w.print("z");
    w.spc(3);
    w.print(std::int16_t{7});
    w.spc(-2);
    w.tab(0); // column 1 lies behind: a new line
    w.endLine();
    EXPECT_EQ(w.text(), std::string(14, ' ') + "ab" + std::string(12, ' ') + std::string(14, 'x')
                            + std::string(14, ' ') + "\r\n"
                            + "\u00B5m" + std::string(7, ' ') + "k\r\n" + "    z    7 \r\n\r\n");
}

TEST(PrintWriter, ListWrite)
{
    PrintWriter w;
    w.write(std::int16_t{-6});
    w.write("subject, with comma");
    w.writeEnd();
    w.write(1e30f);
    w.write(0.1);
    w.write(std::int32_t{100});
    w.write(6.9e-12);
    w.write("");
    w.writeEnd();
    w.writeEnd();
    EXPECT_EQ(w.bytes(), "-6,\"subject, with comma\"\r\n1E+30,0.1,100,6.9E-12,\"\"\r\n\r\n");
}

// ---- the job file's item reader

TEST(JobItemReader, ItemsComeBackAsWritten)
{
    struct Case { std::string bytes; std::vector<Item> items; };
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
        EXPECT_TRUE(r.eof()) << c.bytes;
    }
}

TEST(JobItemReader, ReadsBackWhatTheWriterWrote)
{
    PrintWriter w;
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
    w.print("");
    w.loneCr();
    w.print("[\u00B5str]");
    w.endLine();

    JobItemReader r(w.text());
    const std::string version = r.readText();
    EXPECT_EQ(version, "-3 ");
    EXPECT_EQ(val(version), -3.0);
    EXPECT_EQ(r.readText(), "Analysis options");
    EXPECT_EQ(r.readText(), subject);
    EXPECT_EQ(r.readInt16(), 1);
    EXPECT_EQ(r.readInt16(), -2);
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
    JobItemReader big(" 40000 \r\n");
    EXPECT_EQ(errorNumberOf([&] { big.readInt16(); }), 6);
}

// ---- list input

TEST(ListReader, NumbersAndTexts)
{
    struct Case { std::string bytes; std::vector<Item> items; };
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
    ListReader r("first line, with comma \r\nsecond\rthird\n\r\nlast");
    EXPECT_EQ(r.lineInput(), "first line, with comma ");
    EXPECT_EQ(r.lineInput(), "second");
    EXPECT_EQ(r.lineInput(), "third");
    EXPECT_EQ(r.lineInput(), "");
    EXPECT_FALSE(r.eof());
    EXPECT_EQ(r.lineInput(), "last");
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(errorNumberOf([&] { r.lineInput(); }), 62);
    EXPECT_EQ(errorNumberOf([&] { r.inputText(); }), 62);
    EXPECT_EQ(errorNumberOf([&] { r.inputNumber(); }), 62);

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
        EXPECT_EQ(slurp(target), "old\r\n");
        w.commit();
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
        PrintWriter w(target.string(), PrintWriter::Mode::Direct);
        w.write(std::int16_t{-6});
        w.writeEnd();
        for (int i = 0; i < 20000; ++i) { // beyond one buffer
            w.print(1e30f);
            w.endLine();
        }
    }
    const std::string bytes = slurp(target);
    EXPECT_EQ(bytes.substr(0, 13), "-6\r\n 1E+30 \r\n");
    EXPECT_EQ(bytes.size(), 4u + 20000u * 9u);
}

TEST_F(TextFiles, OpenErrorsCarryTheirNumbers)
{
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

    spit(dir / "j.prs", "-3 \r\n[\xB5str]\r\xB5str\rStrain \r 1 \r\n");
    JobItemReader j = JobItemReader::openFile((dir / "j.prs").string());
    EXPECT_EQ(j.readText(), "-3 ");
    EXPECT_EQ(j.readText(), "[\u00B5str]");
    EXPECT_EQ(j.readText(), "\u00B5str");
    EXPECT_EQ(j.readText(), "Strain ");
    EXPECT_EQ(j.readNumber(), 1.0);
    EXPECT_TRUE(j.eof());
}

// One rule for the first bytes of every kind of file and every way of
// reading it: a UTF-8 byte-order mark is refused, naming the file and what
// such a file starts with, before any item is read (no item, no title holds
// the mark's bytes). A mark anywhere else is text like any other.
TEST_F(TextFiles, AByteOrderMarkIsRefusedByEveryReaderAlike)
{
    const std::string mark = "\xEF\xBB\xBF";
    const FileKind kinds[] = {kSettingsFile,          kJobFile,        kMaterialDatabaseFile, kLoadingDatabaseFile,
                              kStressHistoryFile,     kDistributionTableFile, kAnResultsFile, kSifVersusCrackFile,
                              kAnyTextFile};
    struct Reader {
        const char *what;
        std::function<void(const std::string &, const FileKind &)> read;
    };
    const Reader readers[] = {
        {"whole text", [](const std::string &p, const FileKind &k) { (void)readFileText(p, k); }},
        {"head", [](const std::string &p, const FileKind &k) {
             bool complete = false;
             (void)readFileHead(p, k, 64, complete);
         }},
        {"list input", [](const std::string &p, const FileKind &k) { (void)ListReader::openFile(p, k); }},
        {"job items", [](const std::string &p, const FileKind &k) { (void)JobItemReader::openFile(p, k); }},
    };
    const std::string path = (dir / "marked.dat").string();
    spit(path, mark + "Title\r\n 3 \r\n");
    for (const FileKind &kind : kinds) {
        for (const Reader &reader : readers) {
            SCOPED_TRACE(std::string(kind.name) + ", " + reader.what);
            try {
                reader.read(path, kind);
                ADD_FAILURE() << "the marked file was read";
            } catch (const RuntimeError &e) {
                EXPECT_EQ(e.number(), 321);
                EXPECT_EQ(fileErrorText(e, path), "The file starts with a UTF-8 byte-order mark; " +
                                                      std::string(kind.name) + " starts with its first item\n" + path);
            }
        }
    }
    spit(path, "Title " + mark + "\r\n 3 \r\n");
    ListReader inside = ListReader::openFile(path, kStressHistoryFile);
    EXPECT_EQ(inside.lineInput(), "Title \u00EF\u00BB\u00BF");
    EXPECT_EQ(inside.inputNumber(), 3.0);
}

// Line ends: every reader takes CR LF, CR and LF alike. The job reader,
// whose texts end at a CR, reads a file whose CR LFs all became LFs as the
// file it was made from (a lone CR before a line's end included); a file
// with CR LFs keeps an LF inside a text.
TEST(JobItemReader, LfLineEndsReadAsTheCrLfTheyStoodFor)
{
    const std::string crlf =
        "-4 \r\nAnalysis options\r\nPlate, \"side\" \r 2  .5 \r\nName\r\r 7 \r\r\n 8 \r\nlast\r\n";
    std::string lf;
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n'))
            lf += crlf[i];
    for (const std::string &text : {crlf, lf}) {
        SCOPED_TRACE(text == crlf ? "CR LF" : "LF");
        JobItemReader r(text);
        EXPECT_EQ(r.readNumber(), -4.0);
        EXPECT_EQ(r.readText(), "Analysis options");
        EXPECT_EQ(r.readText(), "Plate, \"side\" ");
        EXPECT_EQ(r.readNumber(), 2.0);
        EXPECT_EQ(r.readNumber(), 0.5);
        EXPECT_EQ(r.readText(), "Name");
        EXPECT_EQ(r.readText(), "");
        EXPECT_EQ(r.readNumber(), 7.0);
        EXPECT_EQ(r.readText(), "");
        EXPECT_EQ(r.readNumber(), 8.0);
        EXPECT_EQ(r.readText(), "last");
        EXPECT_TRUE(r.eof());
    }
    JobItemReader inside("-4 \r\nPlate\nsecond line\r\n 1 \r\n");
    EXPECT_EQ(inside.readNumber(), -4.0);
    EXPECT_EQ(inside.readText(), "Plate\nsecond line");
    EXPECT_EQ(inside.readNumber(), 1.0);
}

// A save over a symbolic link replaces the file the link names, in that
// file's folder, and the link stays a link: a relative link, a chain of two
// links, and a link whose file does not exist yet.
TEST_F(TextFiles, ReplaceOnCommitWritesThroughSymbolicLinks)
{
    fs::create_directory(dir / "data");
    fs::create_directory(dir / "jobs");
    spit(dir / "data" / "real.prs", "old\r\n");
    fs::create_symlink("../data/real.prs", dir / "jobs" / "link.prs");
    fs::create_symlink("link.prs", dir / "jobs" / "chain.prs");
    fs::create_symlink(dir / "data" / "new.prs", dir / "jobs" / "dangling.prs");

    struct Case {
        const char *link;
        const char *file;
        const char *text;
    };
    for (const Case &c : {Case{"link.prs", "real.prs", "first"}, Case{"chain.prs", "real.prs", "second"},
                          Case{"dangling.prs", "new.prs", "third"}}) {
        SCOPED_TRACE(c.link);
        PrintWriter w((dir / "jobs" / c.link).string());
        w.print(c.text);
        w.endLine();
        w.commit();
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
    EXPECT_NE(errorNumberOf([&] { PrintWriter w((dir / "jobs" / "loop1.prs").string()); }), 0);
    EXPECT_TRUE(fs::is_symlink(dir / "jobs" / "loop1.prs"));
}

// Every name the folder can hold can be saved (255 bytes at most), also over
// an old file of that name.
TEST_F(TextFiles, ReplaceOnCommitSavesTheLongestNames)
{
    for (std::size_t length : {249u, 255u}) {
        const fs::path target = dir / std::string(length, 'j');
        for (const char *text : {"first", "second"}) {
            PrintWriter w(target.string());
            w.print(text);
            w.commit();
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
    w.print("\u03BB again");
    EXPECT_EQ(w.text(), "Is it \u00B5m? 20 \u00B0C?-steel\"?\"plainweld ? 4? again");
    EXPECT_EQ(w.lostCharacters(), (std::vector<std::string>{"Material name", "\"weld \u2264 4\""}));
}

TEST(PrintWriterDevice, DiskFull)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    PrintWriter w("/dev/full", PrintWriter::Mode::Direct);
    w.print("x");
    EXPECT_EQ(errorNumberOf([&] { w.commit(); }), 61);
}

TEST(PathInFolder, JoinsWithOneSeparatorAndKeepsTheCurrentFolderBare)
{
    using zemlo::platform::pathInFolder;
    EXPECT_EQ(pathInFolder("", "zemlo.dat"), "zemlo.dat");
    EXPECT_EQ(pathInFolder("/data", "zemlo.dat"), "/data/zemlo.dat");
    EXPECT_EQ(pathInFolder("/data/", "zemlo.dat"), "/data/zemlo.dat");
    EXPECT_EQ(pathInFolder("C:\\ZEMLO\\", "Zemlor.cfg"), "C:\\ZEMLO\\Zemlor.cfg");
}

namespace {

// Runs a read that must not wait on what it reads. A read that blocks is
// freed by opening the pipe for writing, and the test fails naming it.
template <typename Fn> void expectRefusedWithoutBlocking(const std::string &what, const fs::path &path, Fn read)
{
    SCOPED_TRACE(what);
    auto result = std::async(std::launch::async, [&]() -> std::string {
        try {
            read();
        } catch (const RuntimeError &e) {
            return std::to_string(e.number()) + " " + e.what();
        }
        return "read";
    });
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int unblock = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        result.wait();
        if (unblock >= 0)
            ::close(unblock);
        FAIL() << what << " waited on " << path;
    }
    const std::string got = result.get();
    EXPECT_EQ(got.substr(0, 3), "54 ") << got;
    EXPECT_NE(got.find(path.string()), std::string::npos) << got;
}

// A Unix socket bound at `path`, closed with the object.
struct BoundSocket {
    int fd = -1;
    explicit BoundSocket(const fs::path &path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~BoundSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;
};

} // namespace

// A named pipe, a socket or a device is refused by every reader at once,
// named, instead of freezing the program until something writes to it.
TEST_F(TextFiles, ReadersRefuseWhatIsNoRegularFileWithoutBlocking)
{
    const fs::path fifo = dir / "job.prs";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socketPath = dir / "sock.dat";
    const BoundSocket sock(socketPath);
    ASSERT_GE(sock.fd, 0) << "no socket at " << socketPath;

    for (const fs::path &p : {fifo, socketPath, fs::path("/dev/zero")}) {
        const std::string s = p.string();
        expectRefusedWithoutBlocking("readFileText " + s, p, [&] { readFileText(s, kJobFile); });
        expectRefusedWithoutBlocking("ListReader " + s, p, [&] { ListReader::openFile(s); });
        expectRefusedWithoutBlocking("JobItemReader " + s, p, [&] { JobItemReader::openFile(s, kJobFile); });
        expectRefusedWithoutBlocking("checkReadableFile " + s, p, [&] { checkReadableFile(s, kJobFile); });
        bool complete = false;
        expectRefusedWithoutBlocking("readFileHead " + s, p, [&] { readFileHead(s, kJobFile, 100, complete); });
    }
    // A file written as it grows is not written into a pipe either.
    expectRefusedWithoutBlocking("Direct writer", fifo, [&] { PrintWriter w(fifo.string(), PrintWriter::Mode::Direct); });
    EXPECT_NE(fileErrorText(RuntimeError(ErrorCode::BadFileMode, "Not a file that can be read (a named pipe): " +
                                                                     fifo.string()),
                            fifo.string())
                  .find("a named pipe)\n" + fifo.string()),
              std::string::npos);
}

// Each kind of file has a size limit that is checked before the file is
// read: a file of the limit is read, one byte more is refused with a message
// that names the file and the limit. A sparse file of gigabytes costs no
// disk and no time.
TEST_F(TextFiles, ReadersRefuseFilesLargerThanTheirKind)
{
    const FileKind tiny{"a test table", 10};
    spit(dir / "ten.dat", "1,2,3,4,5\n");
    EXPECT_EQ(readFileText((dir / "ten.dat").string(), tiny), "1,2,3,4,5\n");
    spit(dir / "eleven.dat", "1,2,3,4,56\n");
    try {
        readFileText((dir / "eleven.dat").string(), tiny);
        ADD_FAILURE() << "an eleven-byte file was read";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), 54);
        EXPECT_EQ(fileErrorText(e, (dir / "eleven.dat").string()),
                  "File too large for a test table (more than 10 bytes)\n" + (dir / "eleven.dat").string());
    }

    const fs::path huge = dir / "huge.pro";
    spit(huge, "");
    fs::resize_file(huge, 8ull * 1024 * 1024 * 1024);
    struct Case {
        const FileKind &kind;
        const char *limit;
    };
    for (const Case &c : {Case{kJobFile, "4 MB"}, Case{kAnResultsFile, "4 MB"}, Case{kSettingsFile, "64 KB"},
                          Case{kAnyTextFile, "512 MB"}}) {
        SCOPED_TRACE(c.kind.name);
        try {
            ListReader::openFile(huge.string(), c.kind);
            ADD_FAILURE() << "an 8 GB file was read";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(std::string(e.what()), "File too large for " + std::string(c.kind.name) + " (more than " +
                                                 c.limit + "): " + huge.string());
        }
    }
    // A file at its kind's limit is read whole.
    fs::resize_file(huge, kSettingsFile.maxBytes);
    EXPECT_EQ(readFileText(huge.string(), kSettingsFile).size(), kSettingsFile.maxBytes);
    // Only the head is read where only the head is wanted.
    spit(dir / "head.res", "-6\r\n 1 \r\n 2 \r\n");
    bool complete = true;
    EXPECT_EQ(readFileHead((dir / "head.res").string(), kAnyTextFile, 4, complete), "-6\r\n");
    EXPECT_FALSE(complete);
    EXPECT_EQ(readFileHead((dir / "head.res").string(), kAnyTextFile, 100, complete), "-6\r\n 1 \r\n 2 \r\n");
    EXPECT_TRUE(complete);
}

// A replaced file keeps its owner and group (this test runs as root, which
// may give them; a user keeps the file's group where the user belongs to
// it), its permission bits and its access control list.
TEST_F(TextFiles, ReplacementKeepsOwnerGroupAndPermissions)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a privileged process may give a file to another owner";
    const fs::path job = dir / "shared.prs";
    spit(job, "old\r\n");
    ASSERT_EQ(::chown(job.c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(job.c_str(), 0664), 0);
    const char acl[] = {2, 0, 0, 0, // version 2, then tag, perm, id entries
                        1, 0, 6, 0, static_cast<char>(0xff), static_cast<char>(0xff), static_cast<char>(0xff),
                        static_cast<char>(0xff), // user::rw-
                        2, 0, 6, 0, 0x39, 0x30, 0, 0, // user:12345:rw-
                        4, 0, 6, 0, static_cast<char>(0xff), static_cast<char>(0xff), static_cast<char>(0xff),
                        static_cast<char>(0xff), // group::rw-
                        0x10, 0, 6, 0, static_cast<char>(0xff), static_cast<char>(0xff), static_cast<char>(0xff),
                        static_cast<char>(0xff), // mask::rw-
                        0x20, 0, 4, 0, static_cast<char>(0xff), static_cast<char>(0xff), static_cast<char>(0xff),
                        static_cast<char>(0xff)}; // other::r--
    const bool aclHeld = ::setxattr(job.c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;

    PrintWriter w(job.string());
    w.print("new");
    w.endLine();
    w.commit();

    struct stat st {};
    ASSERT_EQ(::stat(job.c_str(), &st), 0);
    EXPECT_EQ(slurp(job), "new\r\n");
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    if (aclHeld) {
        char got[sizeof acl + 16];
        const ssize_t n = ::getxattr(job.c_str(), "system.posix_acl_access", got, sizeof got);
        ASSERT_EQ(n, static_cast<ssize_t>(sizeof acl));
        EXPECT_EQ(std::string(got, sizeof acl), std::string(acl, sizeof acl));
    }
}

// A folder's default access control list, which the system gives every new
// file made in it, is not added to a file that had no list: its new file
// lets no one in that the old one shut out. A file that did not exist
// takes the folder's list, as any new file there does.
TEST_F(TextFiles, ASavedFileTakesNoListFromItsFolderThatTheOldFileHadNot)
{
    const fs::path job = dir / "job.prs";
    spit(job, "old\r\n");
    ASSERT_EQ(::chmod(job.c_str(), 0640), 0);
    const auto entry = [](char tag, char perm, std::uint32_t id) {
        return std::string{tag, 0, perm, 0, static_cast<char>(id & 0xff), static_cast<char>((id >> 8) & 0xff),
                           static_cast<char>((id >> 16) & 0xff), static_cast<char>(id >> 24)};
    };
    const std::uint32_t none = 0xffffffffu;
    const std::string folderList = std::string{2, 0, 0, 0} + entry(1, 6, none) + entry(2, 6, 12345) +
                                   entry(4, 4, none) + entry(0x10, 6, none) + entry(0x20, 0, none);
    if (::setxattr(dir.c_str(), "system.posix_acl_default", folderList.data(), folderList.size(), 0) != 0)
        GTEST_SKIP() << "no access control lists on this file system";
    for (const fs::path &path : {job, dir / "new.prs"}) {
        PrintWriter w(path.string());
        w.print("new");
        w.endLine();
        w.commit();
    }
    EXPECT_EQ(slurp(job), "new\r\n");
    EXPECT_EQ(::getxattr(job.c_str(), "system.posix_acl_access", nullptr, 0), -1) << "the saved file has a list";
    EXPECT_EQ(fs::status(job).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    char got[128];
    const ssize_t n = ::getxattr((dir / "new.prs").c_str(), "system.posix_acl_access", got, sizeof got);
    EXPECT_NE(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0).find(entry(2, 6, 12345)), std::string::npos)
        << "a new file did not take its folder's list";
}

// When the old file's group cannot be kept, the new file's group may do no
// more than everyone else may: a file readable by its group only does not
// become readable by the saver's group.
TEST(KeptPermissions, TheGroupIsNoWiderThanTheOthersWhenItCannotBeKept)
{
    struct Case {
        unsigned mode;
        bool groupKept;
        unsigned kept;
    };
    const Case cases[] = {
        {0100640, true, 0640},  {0100640, false, 0600}, {0100664, false, 0644}, {0100666, false, 0666},
        {0100604, false, 0604}, {0100670, false, 0600}, {0100657, false, 0657}, {0102750, false, 0700},
        {0102750, true, 02750}, {0104755, false, 04755}, {0101777, false, 01777}, {0100000, false, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(keptPermissions(c.mode, c.groupKept), c.kept) << std::oct << c.mode << " " << c.groupKept;
}

// A user who may not keep the file's group saves it (a file nobody:adm 0640
// saved by nobody): the new file's group is the saver's, which gains no
// read access, and the group's bits are no wider than the others' (0600).
// An access control list keeps its named entries; its owning group's entry
// narrows the same way.
TEST_F(TextFiles, AGroupThatCannotBeKeptGainsNoAccess)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test takes another user's identity, which needs root";
    const uid_t nobody = 65534;
    const gid_t nogroup = 65534, adm = 4;
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const auto saveAsNobody = [&](const fs::path &path) {
        gid_t groups[16] = {};
        const int count = ::getgroups(16, groups);
        const gid_t none[1] = {nogroup};
        const bool as = ::setgroups(1, none) == 0 && ::setegid(nogroup) == 0 && ::seteuid(nobody) == 0;
        std::string error;
        if (as) {
            try {
                PrintWriter w(path.string());
                w.print("new");
                w.endLine();
                w.commit();
            } catch (const RuntimeError &e) {
                error = e.what();
            }
        }
        (void)::seteuid(0);
        (void)::setegid(0);
        (void)::setgroups(count > 0 ? static_cast<std::size_t>(count) : 0, groups);
        EXPECT_TRUE(as) << "could not act as nobody";
        EXPECT_EQ(error, "");
    };
    const auto owned = [&](const fs::path &path) {
        spit(path, "old\r\n");
        ASSERT_EQ(::chown(path.c_str(), nobody, adm), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    };

    const fs::path job = dir / "shared.prs";
    owned(job);
    saveAsNobody(job);
    struct stat st {};
    ASSERT_EQ(::stat(job.c_str(), &st), 0);
    EXPECT_EQ(slurp(job), "new\r\n");
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nogroup);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    const fs::path listed = dir / "listed.prs";
    owned(listed);
    const auto entry = [](char tag, char perm, std::uint32_t id) {
        return std::string{tag, 0, perm, 0, static_cast<char>(id & 0xff), static_cast<char>((id >> 8) & 0xff),
                           static_cast<char>((id >> 16) & 0xff), static_cast<char>(id >> 24)};
    };
    const std::uint32_t none = 0xffffffffu;
    const std::string head{2, 0, 0, 0};
    const std::string acl = head + entry(1, 6, none) + entry(2, 6, 12345) + entry(4, 4, none) + entry(0x10, 6, none) +
                            entry(0x20, 0, none);
    if (::setxattr(listed.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        return; // no access control lists on this file system
    saveAsNobody(listed);
    char got[128];
    const ssize_t n = ::getxattr(listed.c_str(), "system.posix_acl_access", got, sizeof got);
    ASSERT_EQ(n, static_cast<ssize_t>(acl.size()));
    EXPECT_EQ(std::string(got, acl.size()), head + entry(1, 6, none) + entry(2, 6, 12345) + entry(4, 0, none) +
                                                entry(0x10, 6, none) + entry(0x20, 0, none));
}

// A save takes the place of a regular file only: a named pipe, a socket or
// a device under the name (also one a link names) is refused with the
// readers' words, and stays what it was; so is one that takes the name
// while the new file is written.
TEST_F(TextFiles, ASaveRefusesWhatIsNoRegularFile)
{
    const fs::path fifo = dir / "Zemlor.cfg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path socketPath = dir / "sock.prs";
    const BoundSocket sock(socketPath);
    ASSERT_GE(sock.fd, 0) << "no socket at " << socketPath;
    fs::create_symlink(fifo, dir / "link.cfg");
    fs::create_symlink("/dev/null", dir / "null.prs");
    struct Case {
        fs::path path;
        std::string kind;
    };
    const Case cases[] = {{fifo, "a named pipe"},
                          {socketPath, "a socket"},
                          {dir / "link.cfg", "a named pipe"},
                          {dir / "null.prs", "a device"}};
    for (const Case &c : cases) {
        const std::string path = c.path.string();
        const std::string expected = "Not a file that can be written (" + c.kind + "): " + path;
        try {
            PrintWriter w(path);
            w.print("new");
            w.commit();
            ADD_FAILURE() << path << " was replaced";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(std::string(e.what()), expected);
            EXPECT_EQ(e.code(), ErrorCode::BadFileMode);
        }
        EXPECT_THROW(FileReplacement{path}, RuntimeError) << path;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_socket(socketPath));
    EXPECT_TRUE(fs::is_symlink(dir / "link.cfg"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A pipe that takes the name before the commit.
    const fs::path job = dir / "job.prs";
    spit(job, "old\r\n");
    PrintWriter w(job.string());
    w.print("new");
    fs::remove(job);
    ASSERT_EQ(::mkfifo(job.c_str(), 0600), 0);
    try {
        w.commit();
        ADD_FAILURE() << "a pipe was replaced";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(std::string(e.what()), "Not a file that can be written (a named pipe): " + job.string());
    }
    EXPECT_TRUE(fs::is_fifo(job));
    std::vector<std::string> names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Zemlor.cfg", "job.prs", "link.cfg", "null.prs", "sock.prs"}));
}

// A replacement on a full disk fails naming the file and the reason and
// leaves the old file whole and no temporary behind.
TEST_F(TextFiles, ReplacementOnAFullDiskKeepsTheOldFile)
{
    zemlo::test::SmallFilesystem fs64(64);
    if (!fs64.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string old(20000, 'o');
    spit(fs64.path("old.bmp"), old);
    fs64.fillLeaving(8 * 1024);
    FileReplacement file(fs64.path("old.bmp"));
    try {
        file.write(std::string(30000, 'n'));
        file.commit();
        ADD_FAILURE() << "30000 bytes fitted in 8 KB";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(fileErrorText(e, fs64.path("old.bmp")), "Disk full\n" + fs64.path("old.bmp"));
    }
    file.discard();
    EXPECT_EQ(slurp(fs64.path("old.bmp")), old);
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(fs64.dir()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "old.bmp"}));
}

namespace {

// A process id written as the temporary names write it (base 36).
std::string base36(unsigned long v)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36]);
        v /= 36;
    } while (v != 0);
    return digits;
}

// The id of a process that has ended (a child that exited and was reaped).
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Sets a file's last change back past the age at which a save may take it
// for a killed save's temporary (ten minutes), as a killed save's file is
// once that long has passed.
void ageTemporary(const fs::path &file)
{
    struct timespec times[2] {};
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 11 * 60;
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
}

std::vector<std::string> sortedEntries(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A save killed while it writes leaves its temporary file beside the
// target; a save into that folder removes it once it has been left for
// over ten minutes (a younger one may be a save of a process this one
// cannot see), and leaves nothing but the saved file.
TEST_F(TextFiles, TheNextSaveRemovesWhatAKilledSaveLeft)
{
    const fs::path target = dir / "job.prs";
    spit(target, "old\r\n");
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The save starts, writes part of the file and waits to be killed.
            PrintWriter w(target.string());
            w.print(std::string(100000, 'x'));
            w.endLine();
            (void)!::write(ready[1], "r", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::vector<std::string> before = sortedEntries(dir);
        ASSERT_EQ(before.size(), 2u);
        EXPECT_EQ(before[0].rfind(".~z", 0), 0u) << before[0] << ": the killed save's temporary";
        EXPECT_EQ(before[0].size(), 15u) << before[0] << ": the killed save's temporary";
        EXPECT_EQ(before[1], "job.prs");
        EXPECT_EQ(slurp(target), "old\r\n");

        auto save = [&target] {
            PrintWriter w(target.string());
            w.print("new");
            w.endLine();
            w.commit();
        };
        save();
        EXPECT_EQ(sortedEntries(dir), before) << "a temporary of a minute ago was removed";
        ageTemporary(dir / before[0]);
        save();
        EXPECT_EQ(slurp(target), "new\r\n");
        EXPECT_EQ(sortedEntries(dir), std::vector<std::string>{"job.prs"});
        spit(target, "old\r\n");
    }
}

// A lock of one kind, held on a file by another open of it: by this
// process (a whole-file lock, or a lock of that open file) or by a child
// process (a record lock, which a process never sees as held against
// itself). The lock goes with the holder.
class HeldLock {
public:
    enum Kind { WholeFile, WholeFileShared, Record, RecordShared, OpenFile, OpenFileShared };
    HeldLock(const fs::path &file, Kind kind)
    {
        const bool shared = kind == WholeFileShared || kind == RecordShared || kind == OpenFileShared;
        if (kind == Record || kind == RecordShared) {
            int ready[2];
            if (::pipe(ready) != 0)
                return;
            child_ = ::fork();
            if (child_ == 0) {
                const int fd = ::open(file.c_str(), (shared ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
                struct flock lock {};
                lock.l_type = shared ? F_RDLCK : F_WRLCK;
                lock.l_whence = SEEK_SET;
                const char answer = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
                (void)!::write(ready[1], &answer, 1);
                for (;;)
                    ::pause();
            }
            ::close(ready[1]);
            char answer = 'n';
            held_ = child_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
            ::close(ready[0]);
            return;
        }
        fd_ = ::open(file.c_str(), (shared ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
        if (fd_ < 0)
            return;
        if (kind == WholeFile || kind == WholeFileShared) {
            held_ = ::flock(fd_, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
        } else {
            struct flock lock {};
            lock.l_type = shared ? F_RDLCK : F_WRLCK;
            lock.l_whence = SEEK_SET;
            held_ = ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
        }
    }
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    pid_t child_ = -1;
    bool held_ = false;
};

// The sweep decides by the lock, not by a process id: every aged file of
// the program's temporary names that belongs to the user who saves and that
// no process holds is removed, whichever process made it (one that ended,
// one that still runs, this one, process 1 of a container, or none named in
// the name at all); a file held by a lock of any kind, shared or exclusive,
// a younger one, another user's, one with another name (a hard link), and
// every other name (also a temporary's name on a folder or a symbolic link)
// stay.
TEST_F(TextFiles, ASaveRemovesOnlyStaleTemporariesOfItsOwn)
{
    const std::string ended = base36(static_cast<unsigned long>(endedProcess()));
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        for (;;)
            ::pause();
    }
    const std::string live = base36(static_cast<unsigned long>(running));
    const std::string own = base36(static_cast<unsigned long>(::getpid()));

    const std::vector<std::string> stale = {
        ".~z" + ended + ".0", ".~z" + ended + ".1z",
        ".~z" + live + ".0",    // its process runs, but no save of it holds the file
        ".~z" + own + ".7",     // this process's, held by none of its saves
        ".~z1.0", ".~z1.5",     // left by process 1 of a container
        ".~zq3k0x9a1m2b7",      // a random name
        ".~z000000000000", ".~zzzzzzzzzzzzz"};
    struct Held {
        std::string name;
        HeldLock::Kind kind;
    };
    const std::vector<Held> locked = {
        {".~z" + ended + ".2", HeldLock::WholeFile},      {".~z" + ended + ".5", HeldLock::WholeFileShared},
        {".~z" + ended + ".8", HeldLock::Record},         {".~z" + ended + ".9", HeldLock::RecordShared},
        {".~zrecordlock001", HeldLock::Record},           {".~z1.a", HeldLock::Record},
        {".~z" + ended + ".b", HeldLock::OpenFile},       {".~z" + ended + ".c", HeldLock::OpenFileShared},
        {".~zopenfilelock1", HeldLock::OpenFileShared},   {".~zwholefile001", HeldLock::WholeFile}};
    std::vector<std::string> kept = {
        ".~z" + ended + ".6",    // left a minute ago (not aged below)
        ".~zyoung00000001",      // the same, by a random name
        ".~z" + ended + ".7",    // another user's (as root)
        ".~z" + ended + ".a.bak", ".~z0" + ended + ".0", ".~z" + ended + ".", ".~z." + ended, ".~zX" + ended + ".0",
        "x.~z" + ended + ".0", ".~Z" + ended + ".0", ".~z00.0", ".~z0.0", ".~zq3k0x9a1m2b", ".~zq3k0x9a1m2b7c",
        ".~zq3k0x9A1m2b7", ".~zq3k0x9a1m2b.", "notes.txt"};
    for (const Held &h : locked)
        kept.push_back(h.name);
    for (const std::string &name : stale)
        spit(dir / name, "partial");
    for (const std::string &name : kept)
        spit(dir / name, "keep");
    fs::create_directory(dir / (".~z" + ended + ".3"));
    fs::create_symlink(dir / "notes.txt", dir / (".~z" + ended + ".4"));
    // Names of a file that has another name too: a user's file linked under
    // a temporary's name, and two temporaries' names of one file. A dead
    // save's temporary has one name only.
    for (const auto &[file, link] : {std::pair<std::string, std::string>{"linked.txt", ".~zhardlinked01"},
                                     {".~z" + ended + ".d", ".~zlinkpair0001"}}) {
        spit(dir / file, "keep");
        fs::create_hard_link(dir / file, dir / link);
        kept.push_back(file);
        kept.push_back(link);
    }
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((dir / (".~z" + ended + ".7")).c_str(), 65534, 65534), 0);
    } else {
        fs::remove(dir / (".~z" + ended + ".7")); // no other user's file can be made
        kept.erase(std::find(kept.begin(), kept.end(), ".~z" + ended + ".7"));
    }
    for (const std::string &name : sortedEntries(dir))
        if (name != ".~z" + ended + ".6" && name != ".~zyoung00000001")
            ageTemporary(dir / name);
    std::vector<std::unique_ptr<HeldLock>> locks;
    for (const Held &h : locked) {
        locks.push_back(std::make_unique<HeldLock>(dir / h.name, h.kind));
        ASSERT_TRUE(locks.back()->held()) << h.name;
    }

    const fs::path target = dir / "job.prs";
    PrintWriter w(target.string());
    w.print("new");
    w.endLine();
    w.commit();
    locks.clear();
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);

    std::vector<std::string> expected = kept;
    expected.push_back(".~z" + ended + ".3");
    expected.push_back(".~z" + ended + ".4");
    expected.push_back("job.prs");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedEntries(dir), expected);
    for (const std::string &name : expected) {
        if (name != "job.prs" && fs::is_regular_file(fs::symlink_status(dir / name))) {
            EXPECT_EQ(slurp(dir / name), "keep") << name;
        }
    }
}

// Names that another user makes in advance in a shared folder cannot stop a
// save: a save's temporary names are drawn at random, and a taken name only
// means another draw. The names taken stay as they are.
TEST_F(TextFiles, NamesTakenInAdvanceNeverStopASave)
{
    const std::string own = base36(static_cast<unsigned long>(::getpid()));
    struct Case {
        const char *what;
        std::vector<std::string> names;
    };
    std::vector<std::string> counters, randomShaped;
    for (int n = 0; n < 300; ++n)
        counters.push_back(".~z" + own + "." + base36(static_cast<unsigned long>(n)));
    for (int n = 0; n < 300; ++n) {
        const std::string digits = base36(static_cast<unsigned long>(n));
        randomShaped.push_back(".~z" + std::string(12 - digits.size(), '0') + digits);
    }
    const std::vector<Case> cases = {
        {"this process's id and every counter a save could use", counters},
        {"names of the temporaries' own shape", randomShaped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string &name : c.names)
            spit(dir / name, "taken");
        const fs::path target = dir / "t.txt";
        for (int save = 0; save < 5; ++save) {
            try {
                PrintWriter w(target.string());
                w.print("save " + std::to_string(save));
                w.endLine();
                w.commit();
            } catch (const RuntimeError &e) {
                ADD_FAILURE() << "save " << save << " failed: " << e.what();
            }
        }
        EXPECT_EQ(slurp(target), "save 4\r\n");
        for (const std::string &name : c.names)
            ASSERT_EQ(slurp(dir / name), "taken") << name;
        std::vector<std::string> expected = c.names;
        expected.push_back("t.txt");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sortedEntries(dir), expected);
        for (const std::string &name : c.names)
            fs::remove(dir / name);
    }
}

// A save stopped between making its new file and locking it (for longer
// than a sweep waits), whose new file another save's sweep removed
// meanwhile, or whose name another file took after that, makes another new
// file and saves: it never moves the other file into its target's place.
// A save whose new file is removed later, before it replaces the target,
// fails with a message that names that file and says the save was
// interrupted; the target stays as it was, and so does a file that took the
// name.
TEST_F(TextFiles, ASaveThatLostItsNewFileSaysSoAndReplacesNothingElse)
{
    const fs::path target = dir / "job.prs";
    const std::string path = target.string();
    struct Stopped {
        const char *what;
        bool nameRetaken;
    };
    for (const Stopped &c : {Stopped{"swept while stopped", false}, Stopped{"swept, then its name taken", true}}) {
        SCOPED_TRACE(c.what);
        spit(target, "old\r\n");
        std::string lostName;
        beforeNextLock = [&](int fd) {
            // Stopped past the age at which a sweep takes the file for a dead
            // save's; then a save of another instance sweeps the folder.
            struct timespec times[2] {};
            times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - 11 * 60;
            ASSERT_EQ(::futimens(fd, times), 0);
            for (const std::string &name : sortedEntries(dir))
                if (name != "job.prs")
                    lostName = name;
            removeStaleTemporaries(dir.string());
            ASSERT_FALSE(fs::exists(dir / lostName)) << "the sweep left " << lostName;
            if (c.nameRetaken)
                spit(dir / lostName, "another's\r\n");
        };
        try {
            PrintWriter w(path);
            w.print("new");
            w.endLine();
            w.commit();
        } catch (const RuntimeError &e) {
            ADD_FAILURE() << "the save failed: " << e.what();
        }
        EXPECT_FALSE(beforeNextLock) << "the save took no lock";
        beforeNextLock = nullptr;
        EXPECT_EQ(slurp(target), "new\r\n");
        std::vector<std::string> expected{"job.prs"};
        if (c.nameRetaken) {
            EXPECT_EQ(slurp(dir / lostName), "another's\r\n");
            expected.insert(expected.begin(), lostName);
        }
        EXPECT_EQ(sortedEntries(dir), expected);
        fs::remove(dir / lostName);
    }

    struct Lost {
        const char *what;
        bool nameRetaken;
    };
    for (const Lost &c : {Lost{"removed", false}, Lost{"removed, its name taken by another file", true}}) {
        SCOPED_TRACE(c.what);
        spit(target, "old\r\n");
        FileReplacement file(path);
        const std::string temporary = file.tempPath();
        file.write("new\r\n");
        fs::remove(temporary);
        if (c.nameRetaken)
            spit(temporary, "another's\r\n");
        try {
            file.commit();
            ADD_FAILURE() << "a save without its new file went through";
        } catch (const RuntimeError &e) {
            EXPECT_EQ(e.number(), 53);
            EXPECT_EQ(fileErrorText(e, path), "File not found: the save's new file " + temporary +
                                                  " was removed before it could take the place of the file (the "
                                                  "save was interrupted; the file was not replaced)\n" + path);
        }
        EXPECT_EQ(slurp(target), "old\r\n");
        std::vector<std::string> expected{"job.prs"};
        if (c.nameRetaken) {
            EXPECT_EQ(slurp(temporary), "another's\r\n");
            expected.insert(expected.begin(), fs::path(temporary).filename().string());
        }
        EXPECT_EQ(sortedEntries(dir), expected);
        fs::remove(temporary);
    }
}

// Where a new file cannot be made, the message names the file, its folder
// and the cause: a name that is taken is never an input-output error.
TEST(FileErrors, NameTheCauseOfANewFileThatCannotBeMade)
{
    const std::string path = "/data/jobs/t.txt";
    struct Case {
        int errnoValue;
        int number;
        std::string text;
    };
    const std::vector<Case> cases = {
        {EEXIST, 58,
         "File already exists: a new file cannot be made in the folder /data/jobs (every name a save drew there for "
         "its new file was taken already)"},
        {ENOSPC, 61,
         "Disk full: a new file cannot be made in the folder /data/jobs (a save writes the new file there before it "
         "replaces the old one)"},
        {EACCES, 70,
         "Permission denied: a new file cannot be made in the folder /data/jobs (a save writes the new file there "
         "before it replaces the old one)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.errnoValue);
        const RuntimeError e = cannotMakeFileIn(c.errnoValue, "/data/jobs", path);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(fileErrorText(e, path), c.text + "\n" + path);
    }
    EXPECT_EQ(fileErrorText(fileError(EEXIST, path), path), "File already exists\n" + path);
}

// A save into a folder that takes no new file, over a file that may be
// written, says that the folder is the cause and names it; the old file
// stays as it was. Root passes every permission check, so as root the save
// is made under another user's identity.
TEST_F(TextFiles, AFolderThatTakesNoNewFileIsNamedAsTheCause)
{
    const fs::path folder = dir / "reports";
    fs::create_directory(folder);
    const fs::path target = folder / "job.prs";
    spit(target, "old\r\n");
    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    const gid_t nogroup = 65534;
    if (root) {
        // The way down open to all, the folder writable by root only, the file nobody's own.
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        ASSERT_EQ(::chown(target.c_str(), nobody, nogroup), 0);
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    } else {
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    }
    std::string message;
    bool failed = false;
    gid_t groups[16] = {};
    const int count = ::getgroups(16, groups);
    const gid_t none[1] = {nogroup};
    const bool as = !root || (::setgroups(1, none) == 0 && ::setegid(nogroup) == 0 && ::seteuid(nobody) == 0);
    if (as) {
        try {
            PrintWriter w(target.string());
            w.print("new");
            w.endLine();
            w.commit();
        } catch (const RuntimeError &e) {
            failed = true;
            EXPECT_EQ(e.number(), 70);
            message = fileErrorText(e, target.string());
        }
    }
    if (root) {
        (void)::seteuid(0);
        (void)::setegid(0);
        (void)::setgroups(count > 0 ? static_cast<std::size_t>(count) : 0, groups);
    }
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(as) << "could not act as nobody";
    ASSERT_TRUE(failed) << "the save went through";
    EXPECT_EQ(message, "Permission denied: a new file cannot be made in the folder " + folder.string() +
                           " (a save writes the new file there before it replaces the old one)\n" + target.string());
    EXPECT_EQ(slurp(target), "old\r\n");
    EXPECT_EQ(sortedEntries(folder), std::vector<std::string>{"job.prs"});

    SCOPED_TRACE("a folder path that is no folder: the path is the cause");
    spit(dir / "plain", "a file\r\n");
    const std::string under = (dir / "plain" / "job.prs").string();
    try {
        FileReplacement file(under);
        ADD_FAILURE() << "a file was made under a file";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(fileErrorText(e, under), "Path not found\n" + under);
    }
    EXPECT_EQ(slurp(dir / "plain"), "a file\r\n");
}

// A save by one user in a folder that every user may write leaves another
// user's temporaries, also those it cannot open, and removes its own stale
// one.
TEST_F(TextFiles, ASaveLeavesAnotherUsersTemporaries)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can save as another user (run as root to check the sweep across users)";
    const std::string ended = base36(static_cast<unsigned long>(endedProcess()));
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const fs::path roots = dir / (".~z" + ended + ".1");       // root's, 0600: nobody cannot open it
    const fs::path rootsOpen = dir / (".~z" + ended + ".2");   // root's, 0666: nobody can open it
    const fs::path nobodys = dir / (".~z" + ended + ".3");     // nobody's own, stale
    spit(roots, "root's");
    spit(rootsOpen, "root's");
    spit(nobodys, "partial");
    ASSERT_EQ(::chmod(roots.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(rootsOpen.c_str(), 0666), 0);
    ASSERT_EQ(::chown(nobodys.c_str(), 65534, 65534), 0);
    for (const fs::path &file : {roots, rootsOpen, nobodys})
        ageTemporary(file);

    const std::string target = (dir / "job.prs").string();
    const std::optional<std::string> saved = zemlo::test::asNobody([&target] {
        PrintWriter w(target);
        w.print("nobody's");
        w.endLine();
        w.commit();
        return std::string();
    });
    ASSERT_TRUE(saved) << "the save as nobody failed";
    EXPECT_EQ(slurp(target), "nobody's\r\n");
    EXPECT_EQ(slurp(roots), "root's");
    EXPECT_EQ(slurp(rootsOpen), "root's");
    EXPECT_FALSE(fs::exists(nobodys)) << "nobody's own stale temporary stayed";
}

namespace {

// What another user's watcher got of the saves of a file: the saves made,
// the new files it opened in the folder the moment they were made, and the
// bytes it read through those handles once the saves were over (each then
// holds what its save wrote); empty where the watcher could not start.
struct Watched {
    int saves = 0;
    long opened = -1;
    long bytes = -1;
};

// Saves `job` (300 times, or for 20 seconds, whichever ends first) while a
// process of user nobody (group nogroup) watches its folder with inotify and
// opens each new file there for reading.
std::optional<Watched> savesWatchedByNobody(const fs::path &job)
{
    const fs::path folder = job.parent_path();
    int ready[2], done[2], report[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0 || ::pipe(report) != 0)
        return std::nullopt;
    const pid_t watcher = ::fork();
    if (watcher < 0)
        return std::nullopt;
    if (watcher == 0) {
        ::close(ready[0]);
        ::close(done[1]);
        ::close(report[0]);
        const gid_t groups[1] = {zemlo::test::kNoGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(zemlo::test::kNoGroup) != 0 ||
            ::setuid(zemlo::test::kNobody) != 0)
            ::_exit(2);
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0)
            ::_exit(3);
        // The old file itself is closed to this user.
        if (::open(job.c_str(), O_RDONLY | O_CLOEXEC) >= 0)
            ::_exit(4);
        (void)!::write(ready[1], "r", 1);
        std::vector<int> handles;
        auto openNew = [&] {
            alignas(struct inotify_event) char events[16 * 1024];
            ssize_t n = 0;
            while ((n = ::read(watch, events, sizeof events)) > 0) {
                for (char *at = events; at < events + n;) {
                    const auto *event = reinterpret_cast<const struct inotify_event *>(at);
                    at += sizeof(struct inotify_event) + event->len;
                    if (event->len == 0 || handles.size() >= 800)
                        continue;
                    const int fd = ::open((folder / event->name).c_str(),
                                          O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
                    if (fd >= 0)
                        handles.push_back(fd);
                }
            }
        };
        // Bounded: the saves end long before this, or the test has failed.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (;;) {
            struct pollfd fds[2] = {{watch, POLLIN, 0}, {done[0], POLLIN, 0}};
            (void)::poll(fds, 2, 100);
            openNew();
            if (fds[1].revents != 0 || std::chrono::steady_clock::now() > giveUp)
                break;
        }
        openNew();
        long bytes = 0;
        for (const int fd : handles) {
            char buffer[4096];
            ssize_t n = 0;
            while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
                bytes += n;
        }
        const std::string text = std::to_string(handles.size()) + " " + std::to_string(bytes);
        (void)!::write(report[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    ::close(report[1]);
    char byte = 0;
    const bool watching = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    Watched got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (watching && got.saves < 300 && std::chrono::steady_clock::now() < end) {
        PrintWriter w(job.string());
        w.print("new secret " + std::to_string(got.saves));
        w.endLine();
        w.commit();
        ++got.saves;
    }
    ::close(done[1]);
    std::string text;
    char buffer[64];
    ssize_t n = 0;
    while ((n = ::read(report[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    if (::waitpid(watcher, &status, 0) != watcher || !watching || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%ld %ld", &got.opened, &got.bytes) != 2)
        return std::nullopt;
    return got;
}

} // namespace

// A save of a private file in a folder every user may list lets no other
// user read its new content at any moment: another user's process that
// watches the folder and opens every file made there, the moment it is
// made, reads no byte through any handle it got, however many saves it
// watches. The file stays as private as it was: one of mode 0600, and one
// whose access control list shuts out its own group (nogroup, the
// watcher's) while it lets a named user in, so that its permission bits
// show the group more than the list allows it.
TEST_F(TextFiles, AnotherUserReadsNoByteOfAPrivateFilesSave)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the watcher must be another user, which only root can start (run as root to check it)";
    ASSERT_EQ(::chmod(dir.c_str(), 0711), 0);
    const fs::path folder = dir / "shared";
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const auto entry = [](char tag, char perm, std::uint32_t id) {
        return std::string{tag, 0, perm, 0, static_cast<char>(id & 0xff), static_cast<char>((id >> 8) & 0xff),
                           static_cast<char>((id >> 16) & 0xff), static_cast<char>(id >> 24)};
    };
    const std::uint32_t none = 0xffffffffu;
    const std::string groupShutOut = std::string{2, 0, 0, 0} + entry(1, 6, none) + entry(2, 6, 12345) +
                                     entry(4, 0, none) + entry(0x10, 6, none) + entry(0x20, 0, none);
    struct Case {
        const char *what;
        std::string acl;
    };
    for (const Case &c : {Case{"mode 0600", ""}, Case{"a list that shuts its group out", groupShutOut}}) {
        SCOPED_TRACE(c.what);
        const fs::path job = folder / "private.prs";
        spit(job, "old secret\r\n");
        ASSERT_EQ(::chown(job.c_str(), 0, zemlo::test::kNoGroup), 0);
        ASSERT_EQ(::chmod(job.c_str(), 0600), 0);
        if (!c.acl.empty() && ::setxattr(job.c_str(), "system.posix_acl_access", c.acl.data(), c.acl.size(), 0) != 0) {
            fs::remove(job);
            continue; // no access control lists on this file system
        }
        const std::optional<Watched> got = savesWatchedByNobody(job);
        ASSERT_TRUE(got) << "the watcher as nobody did not start";
        EXPECT_EQ(got->bytes, 0) << "another user opened " << got->opened << " new files in " << got->saves
                                 << " saves and read their content";
        EXPECT_EQ(got->opened, 0) << "of " << got->saves << " saves";
        EXPECT_EQ(slurp(job), "new secret " + std::to_string(got->saves - 1) + "\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(job.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.acl.empty() ? 0600u : 0660u);
        if (!c.acl.empty()) {
            char kept[128];
            const ssize_t n = ::getxattr(job.c_str(), "system.posix_acl_access", kept, sizeof kept);
            EXPECT_EQ(std::string(kept, n > 0 ? static_cast<std::size_t>(n) : 0), c.acl);
        }
        EXPECT_EQ(sortedEntries(folder), std::vector<std::string>{"private.prs"});
        fs::remove(job);
    }
}

// Saves of several program instances, each in a process-id namespace of
// its own (as in containers, or on machines sharing a folder), into one
// folder: the process ids in the others' temporaries mean nothing to each,
// and still no save fails and each job holds what its last save wrote.
TEST_F(TextFiles, SavesInSeparateProcessNamespacesNeverFail)
{
    constexpr int kInstances = 4;
    constexpr int kSaves = 500;
    std::vector<pid_t> instances;
    for (int i = 0; i < kInstances; ++i) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            if (::unshare(CLONE_NEWPID) != 0) {
                const char no = 'n';
                (void)!::write(ready[1], &no, 1);
                ::_exit(0);
            }
            const char yes = 'y';
            (void)!::write(ready[1], &yes, 1);
            ::close(ready[1]);
            // The first child is the namespace's process 1; `i` short-lived
            // children first give each instance's saver a process id of its own
            // (2 + i), which the other instances' namespaces do not run.
            const pid_t init = ::fork();
            if (init == 0) {
                for (int k = 0; k < i; ++k)
                    (void)endedProcess();
                const pid_t saver = ::fork();
                if (saver == 0) {
                    const std::string target = (dir / ("job" + std::to_string(i) + ".prs")).string();
                    int failed = 0;
                    for (int n = 0; n < kSaves; ++n) {
                        try {
                            PrintWriter w(target);
                            w.print("save " + std::to_string(n));
                            w.endLine();
                            w.commit();
                        } catch (const RuntimeError &) {
                            ++failed;
                        }
                    }
                    ::_exit(std::min(failed, 250));
                }
                int status = 0;
                ::waitpid(saver, &status, 0);
                ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
            }
            int status = 0;
            ::waitpid(init, &status, 0);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
        }
        ::close(ready[1]);
        char answer = 'n';
        const bool read = ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
        instances.push_back(child);
        if (!read || answer != 'y') {
            for (const pid_t started : instances)
                ::waitpid(started, nullptr, 0);
            GTEST_SKIP() << "no process-id namespace can be made here (needs root, or a container that allows it)";
        }
    }
    for (int i = 0; i < kInstances; ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(instances[static_cast<std::size_t>(i)], &status, 0), instances[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(WIFEXITED(status)) << "instance " << i;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "instance " << i << ": failed saves (of " << kSaves << ")";
        EXPECT_EQ(slurp(dir / ("job" + std::to_string(i) + ".prs")), "save " + std::to_string(kSaves - 1) + "\r\n");
    }
    std::vector<std::string> expected;
    for (int i = 0; i < kInstances; ++i)
        expected.push_back("job" + std::to_string(i) + ".prs");
    EXPECT_EQ(sortedEntries(dir), expected);
}

// Symbolic links that lead back to one another at a save's target, or at a
// file to be read, are named as the cause; nothing is written.
TEST_F(TextFiles, ALoopOfSymbolicLinksIsNamed)
{
    const fs::path a = dir / "a.prs";
    const fs::path b = dir / "b.prs";
    fs::create_symlink(b, a);
    fs::create_symlink(a, b);
    const std::string expected = "Path not found (a loop of symbolic links)\n" + a.string();
    try {
        PrintWriter w(a.string());
        w.print("new");
        w.endLine();
        w.commit();
        ADD_FAILURE() << "a save went through a loop of links";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(fileErrorText(e, a.string()), expected);
    }
    try {
        (void)readFileText(a.string());
        ADD_FAILURE() << "a loop of links was read";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(fileErrorText(e, a.string()), expected);
    }
    EXPECT_EQ(sortedEntries(dir), (std::vector<std::string>{"a.prs", "b.prs"}));
}
