// The order of the folders ("rooms") of app/: the README's Layout section
// names them lowest first, and no file of a room includes a header of a
// room above its own. A file's room is its first folder under app/; a file
// directly in app/ (main.cpp) stands above every room. Each file of a room
// defines its code in the room's namespace: zemlo::<room>, and
// zemlo::<room>::gui for the files of its gui/ folder. A room the README
// sorts into sub-rooms ("Sub-rooms of `platform`, lowest first: ...") keeps
// every file in one of them, and no file includes a sub-room above its own.
// g++ 12, optimising under the sanitizers, warns that std::regex's states
// "may be used uninitialized" within the standard library's own headers, a
// false alarm of that compiler: it is silenced for those headers only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#pragma GCC diagnostic pop
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char *const kOrderLine = "Rooms, lowest first:";

// The names in backticks after the first `head` of the README, in their
// order (empty when no line holds it).
std::vector<std::string> orderAfter(const std::string &readme, const std::string &head)
{
    std::istringstream in(readme);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find(head);
        if (at == std::string::npos)
            continue;
        std::vector<std::string> names;
        static const std::regex name("`([^`/]+)/?`");
        const std::string rest = line.substr(at + head.size());
        for (std::sregex_iterator it(rest.begin(), rest.end(), name), end; it != end; ++it)
            names.push_back((*it)[1]);
        return names;
    }
    return {};
}

// The room names of the README's order line, in their order (empty when the
// line is missing).
std::vector<std::string> roomOrder(const std::string &readme)
{
    return orderAfter(readme, kOrderLine);
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The C++ files (.h, .cpp) below a folder, sorted.
std::vector<fs::path> sourceFiles(const fs::path &folder)
{
    std::vector<fs::path> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The includes of a file that name a header in a folder ("room/x.h"): each
// one's line and the header as written.
std::vector<std::pair<int, std::string>> folderIncludes(const fs::path &file)
{
    static const std::regex include(R"(^\s*#\s*include\s+"([^"/]+/[^"]*)\")");
    std::vector<std::pair<int, std::string>> found;
    std::ifstream in(file);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (std::regex_search(text, m, include))
            found.emplace_back(n, m[1]);
    }
    return found;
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

    for (const fs::path &file : sourceFiles(app)) {
        const fs::path rel = fs::relative(file, app);
        const bool inApp = std::distance(rel.begin(), rel.end()) == 1;
        const std::string room = inApp ? std::string() : rel.begin()->string();
        const int own = inApp ? top : rank(room);
        for (const auto &[line, header] : folderIncludes(file)) {
            const std::string target = header.substr(0, header.find('/'));
            const int theirs = rank(target);
            if (theirs < top && theirs > own)
                findings.push_back({fs::relative(file, root).string(), line,
                                    "includes \"" + header + "\": room " + target + " stands above " + room});
        }
    }
    return findings;
}

// The sub-rooms of one room as a line of the README orders them ("Sub-rooms
// of `platform`, lowest first: `numbers`, ..."), or nothing without one.
std::vector<std::string> subRoomOrder(const std::string &readme, const std::string &room)
{
    return orderAfter(readme, "Sub-rooms of `" + room + "`, lowest first:");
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

    const std::string prefix = room + "/";
    for (const fs::path &file : sourceFiles(base)) {
        const fs::path rel = fs::relative(file, base);
        if (std::distance(rel.begin(), rel.end()) == 1)
            continue; // found above
        const std::string sub = rel.begin()->string();
        const int own = rank(sub);
        for (const auto &[line, header] : folderIncludes(file)) {
            const auto slash = header.find('/', prefix.size());
            if (header.rfind(prefix, 0) != 0 || slash == std::string::npos)
                continue;
            const std::string target = header.substr(prefix.size(), slash - prefix.size());
            const int theirs = rank(target);
            if (theirs < none && theirs > own)
                findings.push_back({fs::relative(file, root).string(), line,
                                    "includes \"" + header + "\": sub-room " + target + " of " + room +
                                        " stands above " + sub});
        }
    }
    return findings;
}

// The text of a source file with its comments, string and character
// literals and preprocessor lines blanked out; the line breaks stay, so
// that a position keeps its line.
std::string codeOnly(const std::string &text)
{
    std::string out = text;
    const std::size_t n = text.size();
    auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    bool lineStart = true; // only blanks since the last line break
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (lineStart && c == '#') { // a directive, with its continued lines
            std::size_t j = i;
            while (j < n && !(text[j] == '\n' && text[j - 1] != '\\'))
                ++j;
            blank(i, j);
            i = j;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const std::size_t j = std::min(text.find('\n', i), n);
            blank(i, j);
            i = j;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const std::size_t j = std::min(text.find("*/", i + 2), n - 2) + 2;
            blank(i, j);
            i = j;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const std::size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t j = std::min(text.find(close, open), n - close.size()) + close.size();
            blank(i, j);
            lineStart = false;
            i = j;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))))) {
            std::size_t j = i + 1; // a quote after a digit or letter is a digit separator
            while (j < n && text[j] != c && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            blank(i, std::min(j + 1, n));
            lineStart = false;
            i = j + 1;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                lineStart = false;
            ++i;
        }
    }
    return out;
}

// Whether `inner` is the namespace `outer` or one inside it.
bool within(const std::string &inner, const std::string &outer)
{
    return inner == outer || inner.rfind(outer + "::", 0) == 0;
}

// Every block of a file that opens a namespace outside `own` (the file's
// room namespace) and holds more than forward declarations there: the line
// of its opening and its name. A block nested in another one outside `own`
// is reported with the outer one.
std::vector<std::pair<int, std::string>> foreignNamespaces(const std::string &text, const std::string &own)
{
    const std::string code = codeOnly(text);
    static const std::regex opening(R"(^\s*(?:inline\s+)?namespace\s*([A-Za-z_][\w:]*)?\s*$)");
    static const std::regex forward(
        R"(^\s*(?:template\s*<[^<>]*>\s*)?(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+[A-Za-z_]\w*(?:\s*:\s*[\w:\s]+)?\s*$)");
    static const std::regex externC(R"(^\s*extern\s*$)"); // extern "C" {, its string blanked
    struct Frame {
        bool scope = false; // a namespace or an extern block, whose statements count
        std::string name;   // the namespace's full name
        int line = 0;       // where the namespace block outside `own` opened
        bool outside = false;
    };
    std::vector<Frame> frames{{true, "", 0, false}};
    std::vector<std::pair<int, std::string>> found;
    auto flag = [&frames, &found]() {
        // The outermost block of the chain that stands outside the room.
        for (const Frame &f : frames)
            if (f.outside) {
                if (found.empty() || found.back().first != f.line)
                    found.emplace_back(f.line, f.name);
                return;
            }
    };
    std::string statement;
    int line = 1;
    for (const char c : code) {
        if (c == '\n')
            ++line;
        if (!frames.back().scope) { // inside a class, function or initializer body
            if (c == '{')
                frames.push_back({});
            else if (c == '}')
                frames.pop_back();
            continue;
        }
        if (c == '{') {
            std::smatch m;
            if (std::regex_match(statement, m, opening)) {
                const Frame &parent = frames.back();
                const std::string name = m[1].matched ? m[1].str() : std::string("(anonymous)");
                Frame f{true, parent.name.empty() ? name : parent.name + "::" + name, line, false};
                f.outside = !within(f.name, own);
                frames.push_back(f);
            } else if (std::regex_match(statement, externC)) {
                Frame f = frames.back();
                frames.push_back(f);
            } else {
                if (frames.size() > 1 && frames.back().outside)
                    flag(); // a definition
                frames.push_back({});
            }
            statement.clear();
        } else if (c == '}') {
            if (frames.size() > 1)
                frames.pop_back();
            statement.clear();
        } else if (c == ';') {
            const bool empty = statement.find_first_not_of(" \t\n") == std::string::npos;
            if (!empty && frames.size() > 1 && frames.back().outside && !std::regex_match(statement, forward))
                flag();
            statement.clear();
        } else {
            statement += c == '\n' ? ' ' : c;
        }
    }
    return found;
}

// Every file of a room of `root`/app that opens a namespace outside its
// room's namespace for more than forward declarations.
std::vector<Finding> checkNamespaces(const fs::path &root)
{
    const fs::path app = root / "app";
    std::vector<Finding> findings;
    for (const fs::path &file : sourceFiles(app)) {
        const fs::path rel = fs::relative(file, app);
        const std::vector<std::string> parts(rel.begin(), rel.end());
        if (parts.size() == 1)
            continue; // app/main.cpp stands outside every room
        const std::string own = "zemlo::" + parts[0] + (parts.size() > 2 && parts[1] == "gui" ? "::gui" : "");
        for (const auto &[line, name] : foreignNamespaces(readFile(file), own))
            findings.push_back({fs::relative(file, root).string(), line,
                                "opens namespace " + name + " outside " + own +
                                    " for more than forward declarations"});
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

TEST(Rooms, EachFileOfARoomDefinesItsCodeInTheRoomsNamespace)
{
    for (const Finding &f : checkNamespaces(ZEMLO_SOURCE_DIR))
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

// The namespace check on a tree of its own: code in another room's
// namespace (also behind a namespace of forward declarations, and inside a
// namespace that encloses the room's) is found at the line of its block;
// forward declarations of another room's types, nested namespaces of the
// room, braces and the word namespace in comments and strings pass.
TEST_F(RoomCheck, FindsCodeOutsideTheRoomsNamespaceAndLetsForwardDeclarationsPass)
{
    write("low/a.h", "#pragma once\n"
                     "namespace zemlo::high::gui {\n"
                     "class Window; // a forward declaration\n"
                     "\n"
                     "struct Pane;\n"
                     "enum class Mode : int;\n"
                     "} // namespace zemlo::high::gui\n"
                     "namespace zemlo::high {\n"
                     "class Frame;\n"
                     "namespace gui {\n"
                     "class Dialog;\n"
                     "}\n"
                     "}\n"
                     "namespace zemlo::low {\n"
                     "namespace detail {\n"
                     "inline int twice(int x) { return 2 * x; }\n"
                     "}\n"
                     "const char *const kText = \"namespace zemlo::high { int x; }\";\n"
                     "/* namespace zemlo::high {\n int y; } */\n"
                     "} // namespace zemlo::low\n");
    write("low/b.cpp", "#include \"low/a.h\"\n"
                       "namespace zemlo::high {\n"
                       "class Frame;\n"
                       "int count = 0;\n"
                       "}\n"
                       "namespace zemlo::low {\n"
                       "namespace {\n"
                       "int local() { return 1'000; }\n"
                       "} // namespace\n"
                       "}\n");
    write("low/gui/c.h", "#pragma once\n"
                         "namespace zemlo::low {\n"
                         "class Model;\n"
                         "}\n"
                         "namespace zemlo::low::gui {\n"
                         "class View {\n"
                         "    int n = 0;\n"
                         "};\n"
                         "}\n");
    write("low/gui/d.cpp", "namespace zemlo::low {\n"
                           "namespace gui {\n"
                           "void draw() {}\n"
                           "}\n"
                           "void stray() {}\n"
                           "}\n"
                           "namespace zemlo::high { class Window; }\n"
                           "namespace zemlo::high::gui {\n"
                           "class Window;\n"
                           "namespace more {\n"
                           "struct S { int x; };\n"
                           "}\n"
                           "}\n");
    write("high/e.h", "#pragma once\n"
                      "namespace zemlo {\n"
                      "namespace high {\n"
                      "struct E {};\n"
                      "}\n"
                      "}\n"
                      "namespace {\n"
                      "int hidden = 0;\n"
                      "}\n");
    write("main.cpp", "namespace zemlo::low { int x; }\nint main() {}\n");

    std::vector<std::string> found;
    for (const Finding &f : checkNamespaces(root_))
        found.push_back(describe(f));
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "app/high/e.h:7: opens namespace (anonymous) outside zemlo::high for more than forward declarations",
                  "app/low/b.cpp:2: opens namespace zemlo::high outside zemlo::low for more than forward declarations",
                  "app/low/gui/d.cpp:1: opens namespace zemlo::low outside zemlo::low::gui for more than forward "
                  "declarations",
                  "app/low/gui/d.cpp:8: opens namespace zemlo::high::gui outside zemlo::low::gui for more than "
                  "forward declarations",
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
