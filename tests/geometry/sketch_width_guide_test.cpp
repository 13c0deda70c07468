// What W means, as the guide's table states it for each crack case and as the
// geometry view's sketch shows it: the width letter under the part ("2W" where
// W is half the width) and the words printed under it.
#include "sketch_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace zemlo;
using namespace zemlo::geometry;
using namespace zemlo::geometry::testing;
using model::CrackCase;
using model::DrawTarget;
using platform::DrawOp;

namespace {

std::string trim(const std::string &text)
{
    const auto b = text.find_first_not_of(' ');
    const auto e = text.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

// The guide's table of W and t: the W cell of each crack case.
std::map<std::string, std::string> guideWidths()
{
    std::ifstream in(std::filesystem::path(ZEMLO_SOURCE_DIR) / "help" / "defining-a-problem.md");
    std::map<std::string, std::string> rows;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        if (line.rfind("### What W and t are", 0) == 0)
            inSection = true;
        else if (line.rfind("#", 0) == 0)
            inSection = false;
        if (!inSection || line.rfind("| ", 0) != 0)
            continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        std::string cell;
        while (std::getline(row, cell, '|'))
            cells.push_back(trim(cell));
        if (cells.size() >= 3 && cells[0] != "Crack case")
            rows[cells[0]] = cells[1];
    }
    return rows;
}

struct Drawn {
    std::vector<std::string> widthLetters; // "W" or "2W"
    std::vector<std::string> meanings;     // the texts that start "W = "
};

Drawn drawGeometryView(Sketch &k)
{
    Drawn d;
    for (const std::string &text : texts(k.draw(DrawTarget::GeometryView))) {
        if (text == "W" || text == "2W")
            d.widthLetters.push_back(text);
        if (text.rfind("W = ", 0) == 0)
            d.meanings.push_back(text.substr(4));
    }
    return d;
}

} // namespace

TEST(WidthInTheGuideAndTheSketch, EveryCrackCaseSaysWhatWIs)
{
    const std::map<std::string, std::string> guide = guideWidths();
    struct Case {
        const char *row;
        void (*set)(Sketch &, int variant);
        int variants;
    };
    const Case cases[] = {
        {"Plate, semi-elliptical surface crack", [](Sketch &k, int) { k.setPlate(CrackCase::SemiElliptical); }, 1},
        {"Plate, edge crack", [](Sketch &k, int v) { k.setPlate(CrackCase::Edge, 1, v); }, 3},
        {"Plate, central crack", [](Sketch &k, int) { k.setPlate(CrackCase::Central); }, 1},
        {"Plate, double edge crack", [](Sketch &k, int) { k.setPlate(CrackCase::DoubleEdge); }, 1},
        {"Plate, corner crack", [](Sketch &k, int v) { k.setPlate(CrackCase::Corner, static_cast<model::int16>(v + 1)); },
         2},
        {"Welded joint, every weld type and crack case",
         [](Sketch &k, int v) {
             k.setClass(model::GeometryClass::WeldedJoint);
             k.st.displayGeometry.weldType = static_cast<model::int16>(model::WeldType::ButtWeld + v / 2);
             k.st.displayGeometry.crackCase = v % 2 == 0 ? CrackCase::SemiElliptical : CrackCase::Edge;
         },
         10},
        {"Standard specimen, compact tension or round",
         [](Sketch &k, int v) { k.setSpecimen(static_cast<model::int16>(v + 1)); }, 2},
        {"Cylinder, every crack case",
         [](Sketch &k, int v) { k.setCylinder(static_cast<model::int16>(1 + v % 2), static_cast<model::int16>(1 + v / 2)); },
         8},
        {"Embedded crack",
         [](Sketch &k, int) {
             k.setClass(model::GeometryClass::EmbeddedCrack);
             k.st.displayGeometry.crackCase = CrackCase::Embedded;
         },
         1},
    };
    for (const Case &c : cases) {
        const auto row = guide.find(c.row);
        ASSERT_NE(row, guide.end()) << "the guide has no row \"" << c.row << "\"";
        const std::string &cell = row->second;
        for (int v = 0; v < c.variants; ++v) {
            Sketch k;
            c.set(k, v);
            const std::string meaning = WidthMeaning(k.st.displayGeometry);
            const Drawn d = drawGeometryView(k);
            const std::string where = std::string(c.row) + " (variant " + std::to_string(v) + ")";
            if (meaning.empty()) {
                // No width of the part: the guide says what the box holds
                // instead, and the sketch prints no meaning.
                EXPECT_TRUE(cell.rfind("none", 0) == 0 || cell == "infinite") << where << ": " << cell;
                EXPECT_TRUE(d.meanings.empty()) << where;
                continue;
            }
            EXPECT_EQ(d.meanings, std::vector<std::string>{meaning}) << where;
            EXPECT_EQ(cell.rfind(meaning, 0), 0u) << where << ": the guide says \"" << cell << "\"";
            ASSERT_EQ(d.widthLetters.size(), 1u) << where;
            EXPECT_NE(cell.find("(sketch: " + d.widthLetters[0] + ")"), std::string::npos)
                << where << ": the sketch marks " << d.widthLetters[0] << ", the guide says \"" << cell << "\"";
            // 2W under the part is what "half the width" means.
            EXPECT_EQ(d.widthLetters[0] == "2W", meaning.rfind("half", 0) == 0) << where;
        }
    }
}

// The words are for the screen: the main window's pane, the printed view and
// the result diagram's small sketch keep their letters alone.
TEST(WidthInTheGuideAndTheSketch, OnlyTheGeometryViewOnTheScreenPrintsTheWords)
{
    Sketch k;
    k.setPlate(CrackCase::Central);
    EXPECT_EQ(drawGeometryView(k).meanings, std::vector<std::string>{"half the plate width"});
    for (const model::int16 target : {DrawTarget::MainWindow, DrawTarget::ResultDiagram}) {
        for (const std::string &text : texts(k.draw(target)))
            EXPECT_NE(text.rfind("W = ", 0), 0u) << "target " << target << ": " << text;
    }
    for (const std::string &text : texts(k.draw(DrawTarget::GeometryView, platform::SurfaceRole::Printer)))
        EXPECT_NE(text.rfind("W = ", 0), 0u) << "printer: " << text;
}
