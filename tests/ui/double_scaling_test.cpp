// No control is scaled twice: after the start-up scaling on a screen whose
// layout factors are not 1, the later placements (the material, loading and
// crack-loading diagrams, the Miscellanea refresh, the run's progress
// display, the batch display of the material database) keep every font the
// scaling set, and every size of a control
// they do not place themselves; the progress line prints in the scaled font
// of its picture.
#include "ui_fixture.h"

#include "platform/gui/controls.h"
#include "materialdb/gui/material_db_frame.h"
#include "platform/gui/painter_surface.h"
#include "run/gui/run_frames.h"
#include "commands/gui/data_services_frame.h"
#include "ui/form_main.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace zemlo;
using namespace zemlo::platform::gui;
using platform::gui::arrayName;
namespace fs = std::filesystem;

namespace {

struct Geometry {
    float left, top, width, height, font;
};

std::map<std::string, Geometry> snapshot(QWidget *root)
{
    std::map<std::string, Geometry> out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith("qt_"))
            continue;
        out[n.toStdString()] = {twLeft(w), twTop(w), twWidth(w), twHeight(w), fontSize(w)};
    }
    return out;
}

} // namespace

TEST(DoubleScaling, LaterPlacementsKeepTheScaledFontsAndSizes)
{
    ui::testing::Program p(1920, 1080);
    ui::FormMain &w = p.forms->main();
    w.load();
    const model::LayoutScale &ls = p.state.layoutScale;
    ASSERT_NE(ls.x, 1.0f);
    ASSERT_NE(ls.font, 1.0f);
    const auto scaled = snapshot(&w);

    ui::testing::ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    for (const auto &entry : fs::directory_iterator(ZEMLO_DATA_DIR))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), scratch.path() / entry.path().filename());
    p.desktop.openAnswers = {scratch.file("plate_surface_crack.prs")};
    w.action(arrayName("mnu_start", 0))->trigger();
    ASSERT_TRUE(p.desktop.messages.empty());
    p.state.dataPaths.workFolder = scratch.path().string() + "/";
    const auto placed = snapshot(&w);

    // One pass more of each placement.
    model::ProgramState &s = p.state;
    w.seams.drawDaDnDiagram(s);
    w.seams.drawLoadingSpectrum(s, s.loadingData.batch);
    if (w.seams.drawCrackLoading)
        w.seams.drawCrackLoading(s);
    w.seams.drawGeometry(s);
    w.refreshMiscellanea();
    w.action("mnu_calculate")->trigger(); // lays out the progress display and runs
    // The batch display of the material database, in both views (the sample
    // database of the job's folder, read through Data Services).
    commands::DataServices &ds = w.dataServices().services();
    w.action("mnu_fatigue")->trigger();
    ds.folderChanged(scratch.path().string());
    ds.choose("chk_Read_Dbase");
    ds.clickOk();
    ASSERT_GE(s.materialDbState.batchCount, 2);
    w.action("mnu_fatigue")->trigger();
    ds.choose("chk_Input_Dbase");
    ds.clickOk();
    ASSERT_TRUE(w.control("frm_Fatigue_Dbase")->isVisibleTo(&w));
    materialdb::MaterialDbBrowser &browser = w.materialDatabase().browser();
    model::int16 batch = 2;
    browser.ShowMaterialBatch(s, batch);
    platform::gui::events(w.control("cmd_Fatigue_Db_More")).fireClick(); // the cyclic view
    platform::gui::events(w.control("cmd_Fatigue_Db_More")).fireClick();
    const auto again = snapshot(&w);

    // Sized by their own rules: the progress display's widths (0.65 of the
    // panel and a button), the result line, the final crack and aspect ratio
    // and the allowable crack of a finished run.
    // Also the crack-loading captions and boxes and the scaling-factor
    // captions, which their diagrams size to their texts.
    const std::set<std::string> widthByRule{"pic_CRshow(0)", "pic_CRshow(1)", "CRshow", "Result",
                                            "Crack_aT(1)", "Crack_ac(1)", "CrackACR(0)", "CrackACR(1)",
                                            "CLO(0)", "CLO(1)", "CLO(2)", "CLOt(0)", "CLOt(1)", "CLOt(2)",
                                            "SHscal(0)", "SHscal(1)", "SHscal(2)", "SHscal(3)"};
    // The distribution tags of the database set end where their design width
    // ends, sized to their captions.
    const std::set<std::string> sizedToCaption{"dN_distr(5)", "dN_distr(6)", "dN_distr(7)", "dN_distr(8)",
                                               "dN_distr(9)"};
    for (const auto &[name, g] : again) {
        SCOPED_TRACE(name);
        const auto before = scaled.find(name);
        if (before == scaled.end())
            continue;
        // Fonts: as the start-up scaling left them.
        EXPECT_EQ(g.font, before->second.font);
        // Sizes: a second pass of the placements changes nothing.
        const auto once = placed.find(name);
        // The crack-loading pane is placed whole by its drawing, which gives
        // it the upper right quarter of the window (checked below); the job
        // opened above drew no crack loading, so the pane still had the
        // frame placement's size.
        static const std::set<std::string> placedByRule{"frm_CLO"};
        if (once != placed.end() && !placedByRule.count(name) && !sizedToCaption.count(name)) {
            if (!widthByRule.count(name)) {
                EXPECT_EQ(g.width, once->second.width);
            }
            // The crack-loading captions size themselves to their text, so
            // their height follows the (unchanged) font, not the scaled box.
            // So does the pane's scaling-factor caption, which its first
            // drawing captions.
            static const std::set<std::string> sizedToText{"CLO(0)", "CLO(1)", "CLO(2)", "SHscal(3)"};
            if (!sizedToText.count(name)) {
                EXPECT_EQ(g.height, once->second.height);
            }
        }
    }

    // The crack-loading pane takes the quarter of the window that the
    // material pane's drawing gives that pane.
    EXPECT_EQ(twWidth(w.control("frm_CLO")), twWidth(w.control("frm_dN")));
    EXPECT_EQ(twHeight(w.control("frm_CLO")), twHeight(w.control("frm_dN")));
    EXPECT_EQ(twLeft(w.control("frm_CLO")), twWidth(w.control("frm_dN")));

    // The batch display places the unit labels and tags from the scaled row
    // captions with offsets times the font factor, once: in the da/dN view
    // the unit labels 650 x f before the end of Label22(0) (240 + 2595 wide
    // as designed) at the tops of rows 1 and 2, a tag ending 80 x f before
    // them.
    const float x = ls.x, y = ls.y, f = ls.font;
    const float captionLeft = 240 * x, captionWidth = 2595 * x;
    const float unitLeft = captionLeft + captionWidth - 650 * f;
    EXPECT_FLOAT_EQ(twLeft(w.control("Label28", 0)), unitLeft);
    EXPECT_FLOAT_EQ(twTop(w.control("Label28", 0)), 1750 * y);
    EXPECT_FLOAT_EQ(twTop(w.control("Label28", 1)), 2115 * y);
    QWidget *tag = w.control("dN_distr", 7);
    EXPECT_NEAR(twLeft(tag) + twWidth(tag), unitLeft - 80 * f, 0.01);
    EXPECT_FLOAT_EQ(twTop(tag), 1750 * y);

    // The progress line is printed in the picture's scaled font.
    auto *table = qobject_cast<PictureBox *>(w.control("pic_CRshow", 0));
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(table->surface().font.size), 7.0f * ls.font);
    EXPECT_FLOAT_EQ(fontSize(table), 7.0f * ls.font);
}
