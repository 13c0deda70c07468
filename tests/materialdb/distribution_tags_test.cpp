// The distribution tags of the material: the panel opened on the slot of a
// parameter, its buttons by mode, and the write-back into a database set on
// the panel's OK, with a scripted panel.
#include "browser_fixture.h"

#include "materialdb/distribution_tags.h"
#include "montecarlo/tags.h"

namespace zemlo::test {
namespace {

using model::GrowthLaw;

class DistributionTags : public BrowserFixture {
protected:
    materialdb::DistributionPanel panel;
    struct Opened {
        std::string category;
        int label;
        std::string cancel;
        bool okEnabled;
        model::int16 type;
        float cov, xMin;
    };
    std::vector<Opened> opened;
    std::string cancelCaption;
    bool okEnabled = true;
    // What the panel's user does: OK with a distribution, Cancel, or nothing yet.
    enum class Answer { Ok, Cancel, Later } answer = Answer::Ok;
    model::int16 chosenType = 1;
    float chosenCov = 0.2f;
    std::function<void(bool)> pending;

    DistributionTags()
    {
        panel.setButtons = [this](const std::string &c, bool ok) { cancelCaption = c, okEnabled = ok; };
        panel.show = [this](model::ProgramState &st, const std::string &category, model::int16 label,
                            std::function<void(bool)> closed) {
            const int slot = label + (w.visible("frm_Fatigue_Dbase") ? 6 : 1);
            auto &rv = st.randomVars;
            opened.push_back({category, label, cancelCaption, okEnabled, rv.type[slot], rv.cov[slot], rv.xMin[slot]});
            if (answer == Answer::Later) {
                pending = closed;
                return;
            }
            if (answer == Answer::Ok) {
                rv.type[slot] = chosenType;
                rv.cov[slot] = chosenCov;
                rv.xMin[slot] = 0.5f;
            }
            closed(answer == Answer::Ok);
        };
        w.show("frm_Fatigue_Dbase");
        addSet(1, 1, {.name = "A"});
        addSet(1, 2, {.name = "B"});
        auto &db = s.materialDatabase;
        db.kcDistrType[1][2] = 3;
        db.kcDistrCov[1][2] = 0.15f;
        db.kcDistrXmin[1][2] = 0.7f;
        db.kthDistrType[1][2] = -1;
    }
    void click(int label) { materialdb::ClickDistributionTag(b, s, label, panel); }
    void editMarked(int column)
    {
        edit();
        show(1);
        s.materialDbState.set = -1;
        mark(column);
    }
};

TEST_F(DistributionTags, NothingWithoutAMarkedColumnOrAValue)
{
    edit();
    show(1);
    s.materialDbState.set = -1;
    click(5);
    EXPECT_TRUE(opened.empty());
    mark(0);
    s.materialDatabase.c[1][1][1] = 0;
    b.grid().setCell(4, 0, "");
    click(5); // None and an empty cell
    b.grid().setCell(4, 0, "0.0E+0");
    click(5); // None and a zero
    click(9); // K' has no cell
    EXPECT_TRUE(opened.empty());
    s.uiState.idle = 0;
    click(7);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(DistributionTags, PreLoadOfTheSlotFromTheSet)
{
    editMarked(1);
    auto &rv = s.randomVars;
    // A stored distribution is taken whole.
    answer = Answer::Cancel;
    click(7);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].category, "Material Data");
    EXPECT_EQ(opened[0].type, 3);
    EXPECT_FLOAT_EQ(opened[0].cov, 0.15f);
    EXPECT_FLOAT_EQ(opened[0].xMin, 0.7f);
    EXPECT_EQ(opened[0].cancel, "&Cancel");
    EXPECT_TRUE(opened[0].okEnabled);
    // Dependent is not taken as stored; the cell's value gives a start of COV 0.1.
    rv.type[14] = 4;
    rv.xMin[14] = 0.3f;
    click(8);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].type, 0);
    EXPECT_FLOAT_EQ(opened[1].cov, 0.1f);
    EXPECT_FLOAT_EQ(opened[1].xMin, 1.0f);
    // Cancel writes nothing and sets no flag.
    EXPECT_EQ(s.materialDatabase.kthDistrType[1][2], -1.0f);
    EXPECT_EQ(s.materialDbState.changed, 0);
    // Slots 1 to 5 stay as Select left them.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(rv.type[i], 0) << i;
}

TEST_F(DistributionTags, EditModeOkWritesTheSlotBack)
{
    editMarked(1);
    s.layoutScale.font = 1.0f;
    click(5);
    const auto &db = s.materialDatabase;
    EXPECT_EQ(db.cDistrType[1][2], 1.0f);
    EXPECT_FLOAT_EQ(db.cDistrCov[1][2], 0.2f);
    EXPECT_FLOAT_EQ(db.cDistrXmin[1][2], 0.5f);
    EXPECT_EQ(caption("dN_distr", 5), "{N20}");
    EXPECT_EQ(s.materialDbState.changed, 1);
    EXPECT_TRUE(w.visible("frm_data_serv"));
    chosenType = -1;
    click(6);
    EXPECT_EQ(caption("dN_distr", 6), "{C}");
    chosenType = 0;
    click(7);
    EXPECT_EQ(caption("dN_distr", 7), std::string("{") + montecarlo::kEnDash + "}");
    // The tags stand 80 twips left of the unit labels.
    EXPECT_FLOAT_EQ(b.grid().place("dN_distr(6)").left, b.grid().place("Label28(0)").left - 240 - 80);
}

TEST_F(DistributionTags, AnOkGivenLaterIsWrittenThen)
{
    editMarked(1);
    answer = Answer::Later;
    click(5);
    EXPECT_EQ(s.materialDatabase.cDistrType[1][2], 0.0f);
    ASSERT_TRUE(pending);
    s.randomVars.type[11] = 2;
    s.randomVars.cov[11] = 0.05f;
    pending(true);
    EXPECT_EQ(s.materialDatabase.cDistrType[1][2], 2.0f);
    EXPECT_EQ(caption("dN_distr", 5), "{L5}");
}

TEST_F(DistributionTags, BrowseModeShowsOnly)
{
    browse();
    s.materialDbState.selectedBatch = 1;
    s.materialDbState.selectedSet = 1;
    show(1);
    click(7);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].cancel, "E&xit");
    EXPECT_FALSE(opened[0].okEnabled);
    EXPECT_EQ(s.materialDatabase.kcDistrType[1][2], 3.0f);
    EXPECT_EQ(s.materialDbState.changed, 0);
}

TEST_F(DistributionTags, CurrentMaterialIsReadOnlyWhenItsDatabaseSetStoresDistributions)
{
    w.hide("frm_Fatigue_Dbase");
    auto &m = s.materialData;
    m.source = model::DataSource::Database;
    m.dbBatch = 1;
    m.dbSet = 1; // set B stores distributions
    s.materialDbState.batch = 1;
    s.materialDbState.set = 0; // the frame was left on set A
    answer = Answer::Cancel;
    click(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].cancel, "E&xit");
    EXPECT_FALSE(opened[0].okEnabled);
    m.dbSet = 0; // set A stores none
    click(0);
    EXPECT_EQ(opened[1].cancel, "&Cancel");
    EXPECT_TRUE(opened[1].okEnabled);
    m.dbSet = 1;
    m.source = model::DataSource::Keyboard;
    click(4);
    EXPECT_TRUE(opened[2].okEnabled);
    EXPECT_EQ(opened[2].label, 4);
}

} // namespace
} // namespace zemlo::test
