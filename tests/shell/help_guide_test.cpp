// The user's guide: every page the contents page names, and every link and
// picture of every page, is a file of the guide's folder, which ships beside
// the program. No page points outside it (the help has no network).
#include "commands/jobopen.h"
#include "model/state.h"
#include "montecarlo/tags.h"
#include "platform/files/host.h"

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
        if (page != "index.md") { // every page leads back to the contents
            EXPECT_NE(std::find(links.begin(), links.end(), "index.md"), links.end());
        }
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
        if (entry.path().extension() == ".md" && entry.path().filename() != "index.md") {
            EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path().filename() << " is not in the contents";
        }
}

// Every distribution tag the guide shows (`{L20}`) is a tag the program
// draws beside a box: "{C}", the en dash of a fixed value, or a letter
// and the C.O.V. in percent.
TEST(HelpGuide, DistributionTagsAreThoseOfTheProgram)
{
    static const std::regex tag(R"(`(\{[^`}]*\})`)");
    int seen = 0;
    for (const auto &entry : fs::directory_iterator(kGuide)) {
        if (entry.path().extension() != ".md")
            continue;
        const std::string page = read(entry.path());
        for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it) {
            const std::string shown = (*it)[1];
            ++seen;
            bool drawn = false;
            for (std::int16_t code = -1; code <= 5 && !drawn; ++code)
                for (int percent = 0; percent <= 200 && !drawn; ++percent)
                    drawn = zemlo::montecarlo::DistrTag(code, static_cast<float>(percent) / 100.0f) == shown;
            EXPECT_TRUE(drawn) << entry.path().filename() << " shows the tag " << shown
                               << ", which the program never draws";
        }
    }
    EXPECT_GT(seen, 0) << "no tag in the guide: the check checked nothing";
}

// The first run describes the plate sample by its whole width: twice its
// box W, which holds the half width.
TEST(HelpGuide, TheFirstRunGivesThePlateSamplesWholeWidth)
{
    zemlo::platform::ScriptedHost host;
    zemlo::platform::HostScope scope{host};
    zemlo::model::ProgramState job;
    ASSERT_TRUE(zemlo::commands::openJobFile(job, ZEMLO_DATA_DIR "/plate_surface_crack.prs"));
    const std::string page = read(kGuide / "first-run.md");
    std::smatch wide;
    ASSERT_TRUE(std::regex_search(page, wide, std::regex(R"((\d+) mm\s+wide)"))) << "no width in first-run.md";
    EXPECT_EQ(std::stod(wide[1]), 2.0 * job.geometry.width) << "the guide's plate is " << wide[0];
}

} // namespace
