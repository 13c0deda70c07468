// The Material Database frame on the real window, offscreen: opened by Data
// Services on the sample database, clicks on cells, segment labels and the
// view switch, Select and a job saved and opened again; screenshots of the
// frame in both views and both modes.
#include "material_db_window.h"

#include "material/databasefile.h"
#include "materialdb/gui/material_db_frame.h"
#include "platform/gui/controls.h"
#include "commands/gui/data_services_frame.h"
#include "commands/jobopen.h"
#include "platform/gui/build.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTextEdit>
#include <cstdlib>

namespace zemlo::ui::testing {
namespace {

using materialdb::kMarkedColour;
using materialdb::kPickedColour;

// Covers browse mode from opening to Select. Cells, columns and set indices count from 0 on the
// screen, so a click in column 1 is set 2 of the batch.
TEST(MaterialDbFrame, BrowseTheSampleDatabaseAndPickWithClicks)
{
    DatabaseWindow d;
    ASSERT_EQ(d.s.materialDbState.batchCount, 2);
    d.open("chk_Input_Dbase");
    ASSERT_TRUE(d.w.control("frm_Fatigue_Dbase")->isVisible());
    EXPECT_EQ(d.text(0, 0), "Ferrite-pearlite steel");
    EXPECT_EQ(d.text(1, 0), "100.0");
    EXPECT_EQ(d.text(4, 0), "6.9E-12");
    EXPECT_EQ(d.text(7, 0), "Paris");
    // Label20 index 3 shows the current batch and index 1 the number of batches, here 1 of 2.
    EXPECT_EQ(d.caption("Label20", 3), "1");
    EXPECT_EQ(d.caption("Label20", 1), "2");
    EXPECT_TRUE(d.w.control("cmd_fatigue_Db_OK")->isVisible());
    EXPECT_FALSE(d.w.control("cmd_Fatigue_Db_Del")->isVisible());
    EXPECT_EQ(d.colour(0, 0), kPickedColour);
    EXPECT_TRUE(d.w.control("refer_pic", 0)->isVisible());

    // A click on a cell of column 2 picks set 2; the colours follow.
    d.clickCell(3, 1);
    // The click lands on row 3 but the colour is read from row 5, which shows that picking a set
    // repaints its column beyond the clicked cell.
    EXPECT_EQ(d.s.materialDbState.selectedSet, 1);
    EXPECT_EQ(d.colour(5, 1), kPickedColour);
    EXPECT_NE(d.colour(5, 0), kPickedColour);
    EXPECT_FALSE(d.w.control("refer_pic", 0)->isVisible());
    EXPECT_TRUE(d.w.control("refer_pic", 1)->isVisible());
    EXPECT_EQ(d.w.focusWidget(), d.w.control("cmd_Fatigue_Db_Cancel"));

    // The view switch rewrites the real cells and captions.
    d.click("cmd_Fatigue_Db_More");
    // The button's caption names the view that the next click leads to, so it reads da/dN while
    // the cyclic values are showing.
    EXPECT_EQ(qobject_cast<QPushButton *>(d.w.control("cmd_Fatigue_Db_More"))->text(), "d&a/dN");
    EXPECT_EQ(d.caption("Label22", 4), "Young's Modulus  (E)");
    // Both views share the same line edits. Row 4 held C in the da/dN view and now holds Young's
    // modulus, so a cell's meaning depends on the view.
    EXPECT_EQ(d.text(4, 1), "2.1E+5");
    EXPECT_EQ(d.caption("Label28", 2), "[MPa]");
    EXPECT_TRUE(d.w.control("Label28", 2)->isVisible());
    EXPECT_FALSE(d.w.control("dN_distr", 5)->isVisible());
    d.save("material_db_browse_cyclic.png");
    d.click("cmd_Fatigue_Db_More");
    EXPECT_EQ(d.caption("Label22", 1), "Fracture Toughn.(KIc)");
    EXPECT_TRUE(d.w.control("dN_distr", 5)->isVisible());
    EXPECT_FALSE(d.w.control("Label28", 2)->isVisible());
    d.save("material_db_browse_dadn.png");

    // Select copies the pick into the current material and leaves the frame.
    d.click("cmd_fatigue_Db_OK");
    EXPECT_EQ(d.s.materialData.name, "Martensitic steel");
    EXPECT_EQ(d.s.materialData.source, model::DataSource::Database);
    EXPECT_FLOAT_EQ(d.s.daDnSegments.n[1], 2.25f);
    EXPECT_FALSE(d.w.control("frm_Fatigue_Dbase")->isVisible());
    EXPECT_FALSE(d.w.windowModel.visible("frm_data_serv"));
}

// Covers marking, segment stepping and the reference box in Edit mode. The database arrays count
// batches and sets from 1 while the grid counts from 0, so column 1 is the entry [1][2].
TEST(MaterialDbFrame, EditModeMarksWithClicksAndStepsSegmentsWithBothButtons)
{
    DatabaseWindow d;
    model::MaterialDatabase &db = d.s.materialDatabase;
    // Set 2 of batch 1 becomes a Custom set of two segments, the second empty.
    db.law[1][2] = model::GrowthLaw::Custom;
    db.segmentCount[1][2] = 2;
    // Cleared before the frame opens, so that the 1 expected after the segment step comes from the
    // test's own actions.
    d.s.materialDbState.changed = 0;
    d.open("chk_Edit_Dbase");
    ASSERT_TRUE(d.w.control("frm_Fatigue_Dbase")->isVisible());
    EXPECT_TRUE(d.w.control("cmd_Fatigue_Db_Del")->isVisible());
    EXPECT_FALSE(d.w.control("cmd_fatigue_Db_OK")->isVisible());
    // -1 means that no set is marked, since 0 is already the first column.
    EXPECT_EQ(d.s.materialDbState.set, -1);

    d.clickCell(2, 1);
    EXPECT_EQ(d.s.materialDbState.set, 1);
    EXPECT_EQ(d.colour(0, 1), kMarkedColour);
    EXPECT_TRUE(d.w.control("DB_CGlaw", 0)->isVisible());
    EXPECT_EQ(d.caption("DB_CGlaw", 1), "of 2");
    EXPECT_TRUE(d.w.control("cmd_Fatigue_Db_Del")->isEnabled());
    EXPECT_TRUE(d.cell(3, 1)->isEnabled()); // Custom: R editable

    // A left click on label 0 steps the shown segment from 1 to 2. Segment 2 has no values yet, so
    // the step fills it from segment 1, which counts as a change to the database.
    d.segmentLabel(0, Qt::LeftButton);
    EXPECT_EQ(d.caption("DB_CGlaw", 0), "2");
    EXPECT_EQ(d.caption("Label22", 2), "Transition  (Ktr)");
    EXPECT_EQ(d.text(4, 1), "1.35E-10"); // segment 1 copied into the empty segment 2
    EXPECT_FALSE(d.cell(2, 1)->isEnabled());
    EXPECT_EQ(d.s.materialDbState.changed, 1);
    // On label 1 the left button adds a segment and the right button removes one, so the count
    // goes 2, 3, 2, 1. The shown segment was 2 and has to fall back to 1 with the count.
    d.segmentLabel(1, Qt::LeftButton);
    EXPECT_EQ(d.caption("DB_CGlaw", 1), "of 3");
    d.segmentLabel(1, Qt::RightButton);
    d.segmentLabel(1, Qt::RightButton);
    EXPECT_EQ(d.caption("DB_CGlaw", 1), "of 1");
    EXPECT_EQ(d.caption("DB_CGlaw", 0), "1");
    EXPECT_EQ(db.segmentCount[1][2], 1);
    d.save("material_db_edit_dadn.png");

    // The reference box of the marked set, over the grid.
    d.click("refer_pic", 1);
    auto *reference = qobject_cast<QTextEdit *>(d.w.control("refer_txt"));
    EXPECT_TRUE(reference->isVisible());
    EXPECT_FALSE(reference->isReadOnly());
    EXPECT_TRUE(reference->toPlainText().startsWith("Description & Reference:"));
    d.save("material_db_edit_reference.png");
    // The same picture closes the box that it opened.
    d.click("refer_pic", 1);
    EXPECT_FALSE(reference->isVisible());

    d.click("cmd_Fatigue_Db_More");
    d.save("material_db_edit_cyclic.png");
    // The mark belongs to the set and not to the view, so it must survive the switch.
    EXPECT_EQ(d.colour(0, 1), kMarkedColour);
    EXPECT_EQ(d.caption("Label28", 0), "[MPa]");
    d.click("cmd_Fatigue_Db_More");

    // Leaving after a change closes the frame and leaves the Save option checked in Data Services.
    d.click("cmd_Fatigue_Db_Cancel");
    EXPECT_FALSE(d.w.control("frm_Fatigue_Dbase")->isVisible());
    EXPECT_TRUE(d.w.windowModel.checked("chk_Save_Dbase"));
}

TEST(MaterialDbFrame, AJobSavedAfterSelectOpensToTheSameMaterial)
{
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.dir.isValid());
    // The job and the database it refers to are kept together in the scratch folder, so the test
    // writes nothing beside the sample data.
    for (const char *f : {"zemlo.dat", "zemdt.dat", "welded_joint_spectrum.prs"})
        std::filesystem::copy_file(std::filesystem::path(ZEMLO_DATA_DIR) / f, scratch.path() / f);
    DatabaseWindow d;
    d.s.dataPaths.currentFolder = scratch.path().string();
    d.s.dataPaths.folder[model::DataKind::Material] = scratch.path().string();
    d.ds.folderChanged(scratch.path().string());
    // The constructor has already read the database from the sample folder. This reads it again
    // from the copy, now that the folders point there.
    d.open("chk_Read_Dbase");
    d.open("chk_Input_Dbase");
    d.click("cmd_fatigue_Db_Next");
    d.clickCell(0, 0);
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    d.desktop.answers = {platform::AnswerOK}; // the Walker set replaces the Paris law
    d.click("cmd_fatigue_Db_OK");
    ASSERT_EQ(d.s.materialData.dbBatch, 2);
    // The remaining checks hold only for this particular set, so the test is skipped when the
    // sample data holds another one there.
    if (d.s.materialData.name != "2024-T3 sheet (Walker)")
        GTEST_SKIP() << "batch 2 set 1 of the sample database changed";
    ASSERT_TRUE(commands::saveJobFile(d.s, scratch.file("walker.prs")));

    // Name, source and batch count are overwritten so that the checks below can pass only if
    // opening the job restores them. With the count at 0, the final 2 shows that the database was
    // read again.
    d.s.materialData.name = "typed";
    d.s.materialData.source = model::DataSource::Keyboard;
    d.s.materialDbState.batchCount = 0;
    d.desktop.openAnswers = {scratch.file("walker.prs")};
    ASSERT_TRUE(scratch.enter());
    d.w.clickStart(0);
    EXPECT_EQ(d.s.materialData.name, "2024-T3 sheet (Walker)");
    EXPECT_EQ(d.s.materialData.source, model::DataSource::Database);
    // The batch is stored counting from 1 and the set counting from 0, so batch 2 with set 0 is
    // the first column of the second batch.
    EXPECT_EQ(d.s.materialData.dbBatch, 2);
    EXPECT_EQ(d.s.materialData.dbSet, 0);
    EXPECT_EQ(d.s.analysisOptions.law, model::GrowthLaw::Walker);
    EXPECT_FLOAT_EQ(d.s.materialData.gamma, 0.68f);
    EXPECT_EQ(d.s.materialDbState.batchCount, 2);
}

} // namespace
} // namespace zemlo::ui::testing
