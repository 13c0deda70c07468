// The order of the folders ("rooms") of app/: the README's Layout section
// names them lowest first, and no file of a room includes a header of a
// room above its own. A file's room is its first folder under app/; a file
// directly in app/ (main.cpp) stands above every room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char *const kOrderLine = "Rooms, lowest first:";

// The room names of the README's order line, in their order (empty when the
// line is missing).
std::vector<std::string> roomOrder(const std::string &readme)
{
    std::istringstream in(readme);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find(kOrderLine);
        if (at == std::string::npos)
            continue;
        std::vector<std::string> rooms;
        static const std::regex name("`([^`/]+)/?`");
        const std::string rest = line.substr(at);
        for (std::sregex_iterator it(rest.begin(), rest.end(), name), end; it != end; ++it)
            rooms.push_back((*it)[1]);
        return rooms;
    }
    return {};
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One fault: the file (relative to the source root given), its line (0 for
// a room folder) and what is wrong.
struct Finding {
    std::string file;
    int line = 0;
    std::string what;
};

std::string describe(const Finding &f)
{
    return f.file + (f.line > 0 ? ":" + std::to_string(f.line) : std::string()) + ": " + f.what;
}

// Every include of a room above the including file's own, and every room
// folder that the order leaves out, under `root`/app.
std::vector<Finding> checkRooms(const fs::path &root, const std::vector<std::string> &order)
{
    const fs::path app = root / "app";
    auto rank = [&order](const std::string &room) {
        return static_cast<int>(std::find(order.begin(), order.end(), room) - order.begin());
    };
    const int top = static_cast<int>(order.size()); // a file directly in app/
    std::vector<Finding> findings;

    std::vector<fs::path> folders;
    for (const auto &entry : fs::directory_iterator(app))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path &folder : folders)
        if (rank(folder.filename().string()) == top)
            findings.push_back({fs::relative(folder, root).string(), 0,
                                "room folder missing from the README's order of the rooms"});

    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(app)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    static const std::regex include(R"(^\s*#\s*include\s+"(([^"/]+)/[^"]*)\")");
    for (const fs::path &file : files) {
        const fs::path rel = fs::relative(file, app);
        const bool inApp = std::distance(rel.begin(), rel.end()) == 1;
        const std::string room = inApp ? std::string() : rel.begin()->string();
        const int own = inApp ? top : rank(room);
        std::ifstream in(file);
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (!std::regex_search(text, m, include))
                continue;
            const std::string target = m[2];
            const int theirs = rank(target);
            if (theirs < top && theirs > own)
                findings.push_back({fs::relative(file, root).string(), n,
                                    "includes \"" + m[1].str() + "\": room " + target + " stands above " + room});
        }
    }
    return findings;
}

// The sub-rooms of one room as a line of the README orders them ("Sub-rooms
// of `platform`, lowest first: `numbers`, ..."), or nothing without one.
std::vector<std::string> subRoomOrder(const std::string &readme, const std::string &room)
{
    const std::string head = "Sub-rooms of `" + room + "`, lowest first:";
    std::istringstream in(readme);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find(head);
        if (at == std::string::npos)
            continue;
        std::vector<std::string> subs;
        static const std::regex name("`([^`/]+)/?`");
        const std::string rest = line.substr(at + head.size());
        for (std::sregex_iterator it(rest.begin(), rest.end(), name), end; it != end; ++it)
            subs.push_back((*it)[1]);
        return subs;
    }
    return {};
}

// Within a room sorted into sub-rooms (`root`/app/<room>/<sub>/): every file
// that lies outside the sub-rooms, every sub-room folder the order leaves out,
// and every include of the room's own headers from a sub-room above the
// including file's.
std::vector<Finding> checkSubRooms(const fs::path &root, const std::string &room,
                                   const std::vector<std::string> &order)
{
    const fs::path base = root / "app" / room;
    auto rank = [&order](const std::string &sub) {
        return static_cast<int>(std::find(order.begin(), order.end(), sub) - order.begin());
    };
    const int none = static_cast<int>(order.size());
    std::vector<Finding> findings;

    std::vector<fs::path> entries;
    for (const auto &entry : fs::directory_iterator(base))
        entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path &entry : entries) {
        if (fs::is_directory(entry)) {
            if (rank(entry.filename().string()) == none)
                findings.push_back({fs::relative(entry, root).string(), 0,
                                    "sub-room folder missing from the README's order of the sub-rooms of " + room});
        } else {
            findings.push_back({fs::relative(entry, root).string(), 0,
                                "file of " + room + " outside its sub-rooms"});
        }
    }

    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(base)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    const std::regex include("^\\s*#\\s*include\\s+\"(" + room + "/([^\"/]+)/[^\"]*)\"");
    for (const fs::path &file : files) {
        const fs::path rel = fs::relative(file, base);
        if (std::distance(rel.begin(), rel.end()) == 1)
            continue; // found above
        const std::string sub = rel.begin()->string();
        const int own = rank(sub);
        std::ifstream in(file);
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (!std::regex_search(text, m, include))
                continue;
            const std::string target = m[2];
            const int theirs = rank(target);
            if (theirs < none && theirs > own)
                findings.push_back({fs::relative(file, root).string(), n,
                                    "includes \"" + m[1].str() + "\": sub-room " + target + " of " + room +
                                        " stands above " + sub});
        }
    }
    return findings;
}

TEST(Rooms, NoFileOfAppIncludesARoomAboveItsOwn)
{
    const fs::path root = ZEMLO_SOURCE_DIR;
    const std::vector<std::string> order = roomOrder(readFile(root / "README.md"));
    ASSERT_FALSE(order.empty()) << "README.md has no line \"" << kOrderLine << " `model`, ...\"";
    for (const Finding &f : checkRooms(root, order))
        ADD_FAILURE() << describe(f);
}

// A tree of its own: the checker finds the upward include by file, line and
// header, the folder left out of the order, and nothing else.
class RoomCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "zemlo-rooms-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root_ = templ;
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!root_.empty())
            fs::remove_all(root_, ec);
    }
    void write(const std::string &name, const std::string &text)
    {
        const fs::path path = root_ / "app" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    fs::path root_;
};

TEST_F(RoomCheck, FindsAnUpwardIncludeAndARoomLeftOutOfTheOrder)
{
    write("low/a.h", "#pragma once\n#include \"low/b.h\"\n#include <vector>\n  #  include \"high/c.h\"\n");
    write("low/b.h", "#pragma once\n#include \"model/x.h\"\n");
    write("low/gui/d.cpp", "#include \"low/a.h\"\n#include \"high/gui/e.h\"\n");
    write("high/c.h", "#pragma once\n#include \"low/a.h\"\n#include \"stray/f.h\"\n");
    write("stray/f.h", "#pragma once\n#include \"high/c.h\"\n");
    write("main.cpp", "#include \"high/c.h\"\n#include \"low/a.h\"\n");
    const std::string readme = "# Sample\n\n## Layout\n\nRooms, lowest first: `low`, `high/`.\n";
    const std::vector<std::string> order = roomOrder(readme);
    ASSERT_EQ(order, (std::vector<std::string>{"low", "high"}));

    std::vector<std::string> found;
    for (const Finding &f : checkRooms(root_, order))
        found.push_back(describe(f));
    EXPECT_EQ(found, (std::vector<std::string>{
                         "app/stray: room folder missing from the README's order of the rooms",
                         "app/low/a.h:4: includes \"high/c.h\": room high stands above low",
                         "app/low/gui/d.cpp:2: includes \"high/gui/e.h\": room high stands above low",
                     }));
}

TEST(RoomOrder, IsReadFromItsLineAloneAndIsEmptyWithoutIt)
{
    EXPECT_EQ(roomOrder("Folders: `x`\nRooms, lowest first: `model`, `platform`, `ui`.\nAlso `y`.\n"),
              (std::vector<std::string>{"model", "platform", "ui"}));
    EXPECT_TRUE(roomOrder("## Layout\n- `app/model/`: records\n").empty());
}

TEST(Rooms, ThePlatformRoomIsSortedIntoItsSubRooms)
{
    const fs::path root = ZEMLO_SOURCE_DIR;
    const std::vector<std::string> order = subRoomOrder(readFile(root / "README.md"), "platform");
    ASSERT_EQ(order, (std::vector<std::string>{"numbers", "files", "drawing", "gui"}))
        << "README.md's line \"Sub-rooms of `platform`, lowest first: ...\"";
    for (const Finding &f : checkSubRooms(root, "platform", order))
        ADD_FAILURE() << describe(f);
}

// The sub-room checker on a tree of its own: an include of a higher sub-room
// (also from a file further down a sub-room), a loose file and a folder the
// order leaves out are found; includes of lower sub-rooms, of other rooms and
// of system headers are not.
TEST_F(RoomCheck, FindsAnIncludeOfAHigherSubRoomAndWhatLiesOutsideTheSubRooms)
{
    write("base/low/a.h", "#pragma once\n#include \"base/high/b.h\"\n#include <vector>\n");
    write("base/low/deep/c.cpp", "#include \"base/low/a.h\"\n#include \"other/high/x.h\"\n  # include \"base/mid/m.h\"\n");
    write("base/mid/m.h", "#pragma once\n#include \"base/low/a.h\"\n");
    write("base/high/b.h", "#pragma once\n#include \"base/mid/m.h\"\n#include \"model/y.h\"\n");
    write("base/loose.h", "#pragma once\n");
    write("base/extra/e.h", "#pragma once\n");
    const std::vector<std::string> order =
        subRoomOrder("Rooms, lowest first: `base`.\nSub-rooms of `base`, lowest first: `low`, `mid/`, `high`.\n", "base");
    ASSERT_EQ(order, (std::vector<std::string>{"low", "mid", "high"}));
    EXPECT_TRUE(subRoomOrder("Sub-rooms of `base`, lowest first: `low`.\n", "platform").empty());

    std::vector<std::string> found;
    for (const Finding &f : checkSubRooms(root_, "base", order))
        found.push_back(describe(f));
    EXPECT_EQ(found, (std::vector<std::string>{
                         "app/base/extra: sub-room folder missing from the README's order of the sub-rooms of base",
                         "app/base/loose.h: file of base outside its sub-rooms",
                         "app/base/low/a.h:2: includes \"base/high/b.h\": sub-room high of base stands above low",
                         "app/base/low/deep/c.cpp:3: includes \"base/mid/m.h\": sub-room mid of base stands above low",
                     }));
}

} // namespace
