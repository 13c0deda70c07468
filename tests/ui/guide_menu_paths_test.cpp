// The user's guide names menu commands in one form, in bold with " > "
// between the steps: **Result > Open File ...**, **Run > Write a-N > to
// File...**, with alternatives of the last step after commas (**Settings >
// Units > SI, US**). Every such path must be a command of the real windows'
// menus with those captions (access keys and trailing blanks aside): of the
// main window after start-up, or of the second window as its result views
// caption it. So a menu that changes its captions, or a page that names a
// menu that does not exist, fails here.
#include "ui_fixture.h"

#include "run/gui/run_frames.h"
#include "ui/form_main.h"
#include "ui/form_show.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace zemlo;
using zemlo::ui::testing::Program;

namespace {

namespace fs = std::filesystem;

struct GuidePath {
    std::string page;
    std::string text; // as written, between the asterisks
    std::vector<std::string> steps;
    std::vector<std::string> lastChoices;
};

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<std::string> split(const std::string &s, const std::string &by)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t next; (next = s.find(by, at)) != std::string::npos; at = next + by.size())
        parts.push_back(trim(s.substr(at, next - at)));
    parts.push_back(trim(s.substr(at)));
    return parts;
}

// Every bold text of the guide's pages (and of the README) that holds " > ".
std::vector<GuidePath> guidePaths()
{
    std::vector<fs::path> pages;
    for (const auto &entry : fs::directory_iterator(fs::path(ZEMLO_SOURCE_DIR) / "help"))
        if (entry.path().extension() == ".md")
            pages.push_back(entry.path());
    pages.push_back(fs::path(ZEMLO_SOURCE_DIR) / "README.md");
    static const std::regex bold(R"(\*\*([^*]+?)\*\*)");
    std::vector<GuidePath> found;
    for (const fs::path &page : pages) {
        std::ifstream in(page);
        std::stringstream text;
        text << in.rdbuf();
        // A bold text may run over a line break.
        std::string body = std::regex_replace(text.str(), std::regex(R"(\s*\n\s*)"), " ");
        for (auto it = std::sregex_iterator(body.begin(), body.end(), bold); it != std::sregex_iterator(); ++it) {
            const std::string t = (*it)[1];
            if (t.find(" > ") == std::string::npos)
                continue;
            GuidePath path{page.filename().string(), t, split(t, " > "), {}};
            path.lastChoices = split(path.steps.back(), ", ");
            path.steps.pop_back();
            found.push_back(path);
        }
    }
    return found;
}

// A caption as the user reads it: without the access-key marks and the
// blanks at its ends.
std::string caption(const QAction *a)
{
    QString t = a->text();
    t.replace("&&", "\x01").remove('&').replace("\x01", "&");
    return trim(t.toStdString());
}

const QAction *child(const QList<QAction *> &actions, const std::string &step)
{
    for (const QAction *a : actions)
        if (!a->isSeparator() && caption(a) == step)
            return a;
    return nullptr;
}

// Whether the menu bar holds the path, each step a caption of the menu
// before it.
bool holds(const QMenuBar *bar, const GuidePath &path)
{
    QList<QAction *> level = bar->actions();
    for (const std::string &step : path.steps) {
        const QAction *a = child(level, step);
        if (!a || !a->menu())
            return false;
        level = a->menu()->actions();
    }
    for (const std::string &choice : path.lastChoices)
        if (!child(level, choice))
            return false;
    return true;
}

std::string tree(const QList<QAction *> &actions, const std::string &indent = "")
{
    std::string out;
    for (const QAction *a : actions) {
        if (a->isSeparator())
            continue;
        out += indent + caption(a) + "\n";
        if (a->menu())
            out += tree(a->menu()->actions(), indent + "  ");
    }
    return out;
}

TEST(GuideMenuPaths, EveryPathTheGuideNamesIsACommandOfTheWindows)
{
    Program p{1280, 1024};
    ui::FormMain &main = p.forms->main();
    main.load();
    main.show();
    // The second window as its result views caption its menus: the a-N view
    // opened through Result > Open File ...
    p.desktop.openAnswers = {std::string(ZEMLO_TEST_DATA_DIR) + "/results/short_v10.pro"};
    main.runFrames().session().openAnResults();
    ASSERT_TRUE(p.forms->showLoaded());
    ui::FormShow &show = p.forms->show();
    ASSERT_EQ(p.state.uiState.showMode, model::ShowMode::AnResults);

    const std::vector<GuidePath> paths = guidePaths();
    ASSERT_FALSE(paths.empty()) << "the guide names its commands in bold, steps joined by \" > \"";
    std::string wrong;
    for (const GuidePath &path : paths)
        if (!holds(main.menuBar(), path) && !holds(show.menuBar(), path))
            wrong += "  " + path.page + ": **" + path.text + "**\n";
    EXPECT_TRUE(wrong.empty()) << "No command of the windows:\n"
                               << wrong << "Main window:\n"
                               << tree(main.menuBar()->actions()) << "Second window:\n"
                               << tree(show.menuBar()->actions());
}

} // namespace
