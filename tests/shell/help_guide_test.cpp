// The user's guide: every page the contents page names, and every link and
// picture of every page, is a file of the guide's folder, which ships beside
// the program. No page points outside it (the help has no network).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kGuide = fs::path(ZEMLO_SOURCE_DIR) / "help";

std::string read(const fs::path &file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The targets of the Markdown links and pictures of a page: [text](target)
// and ![text](target).
std::vector<std::string> targets(const std::string &page)
{
    static const std::regex link(R"(\]\(([^)\s]+)\))");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST(HelpGuide, EveryLinkAndPictureIsAFileOfTheGuide)
{
    ASSERT_TRUE(fs::is_regular_file(kGuide / "index.md"));
    std::set<fs::path> pages;
    for (const auto &entry : fs::directory_iterator(kGuide))
        if (entry.path().extension() == ".md")
            pages.insert(entry.path().filename());
    for (const fs::path &page : pages) {
        SCOPED_TRACE(page.string());
        const std::vector<std::string> links = targets(read(kGuide / page));
        if (page != "index.md") // every page leads back to the contents
            EXPECT_NE(std::find(links.begin(), links.end(), "index.md"), links.end());
        for (const std::string &target : links) {
            EXPECT_EQ(target.find(':'), std::string::npos) << target << " leaves the guide";
            EXPECT_NE(target.front(), '/') << target;
            const fs::path file = fs::weakly_canonical(kGuide / target);
            EXPECT_TRUE(fs::is_regular_file(file)) << target << " is missing";
            EXPECT_EQ(file.string().rfind(fs::weakly_canonical(kGuide).string(), 0), 0u)
                << target << " lies outside the guide's folder";
        }
    }
}

TEST(HelpGuide, TheContentsNameEveryPage)
{
    const std::vector<std::string> links = targets(read(kGuide / "index.md"));
    const std::set<std::string> named(links.begin(), links.end());
    for (const auto &entry : fs::directory_iterator(kGuide))
        if (entry.path().extension() == ".md" && entry.path().filename() != "index.md")
            EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path().filename() << " is not in the contents";
}

} // namespace
