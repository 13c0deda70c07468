#pragma once
// The Material Database frame's routines, without the window: the batch
// display, marking and picking a set column, stepping through the da/dN
// segments of a set, the view switch, and the browser's commands (Close,
// Delete, Next, Previous, Select, the reference box and the labels).
//
// Browse mode while the Data Services option "chk_Input_Dbase" is set,
// Edit mode while "chk_Edit_Dbase" is set. Every routine takes the state it
// works on (the job open passes its working copy). Questions and messages
// go through the host.
#include "materialdb/grid_model.h"
#include "model/state.h"

#include <functional>

namespace zemlo::materialdb {

// The batch check and the deletions, which the commands call (the frame
// puts in those of batch_checks.h, which works through the browser; tests
// put their own in). A check left empty is passed over.
struct BatchChecks {
    // CheckMaterialBatch(limit): leaves MaterialDbState.setCheck at 7 to hold the caller.
    std::function<void(model::ProgramState &, model::int16 limit)> checkBatch;
    // Check_dNDB of a set of the shown batch (it may lower the segment
    // count); returns the error flag, 1 when the curve is faulty.
    std::function<model::int16(model::ProgramState &, model::int16 set)> checkDaDn;
    std::function<void(model::ProgramState &, model::int16 batch)> deleteBatch;
    std::function<void(model::ProgramState &, model::int16 set)> deleteSet;
};

struct BrowserSeams {
    BatchChecks checks;
    std::function<void(model::ProgramState &)> drawDaDnDiagram;   // on Pic_dN
    std::function<void(model::ProgramState &)> refreshMiscellanea;
    std::function<void(model::ProgramState &)> dataServicesCancel; // cmd_data_cancel
};

// Law names as the law pop-up and the law cells show them; "" outside 0 to 4.
const char *lawCaption(int law);

class MaterialDbBrowser {
public:
    explicit MaterialDbBrowser(mainwindow::MainWindowModel &window, BrowserSeams seams = {});

    MaterialDbGrid &grid() { return grid_; }
    BrowserSeams &seams() { return seams_; }
    bool browseMode() const { return grid_.w.checked("chk_Input_Dbase"); }
    bool editMode() const { return grid_.w.checked("chk_Edit_Dbase"); }

    // The frame's controls at their design state (captions, views, hidden parts).
    void resetFrame();

    void ShowMaterialBatch(model::ProgramState &s, model::int16 &batch);
    void SelectMaterialSetColumn(model::ProgramState &s, model::int16 &column);
    void ShowMaterialSetColumn(model::ProgramState &s, model::int16 &set);
    // MouseDown of DB_CGlaw(label): button 1 left, 2 right, 4 middle.
    void segmentMouseDown(model::ProgramState &s, int label, int button);
    // cmd_Fatigue_Db_More.
    void switchView(model::ProgramState &s);
    // Click of a grid cell (row 0 = Text2 ... 7 = Text9).
    void clickCell(model::ProgramState &s, int row, int column);

    void close(model::ProgramState &s);
    void deleteCommand(model::ProgramState &s);
    void next(model::ProgramState &s);
    void previous(model::ProgramState &s);
    // "&Select": the marked set of the batch shown becomes the current
    // material; a set of another law than the chosen one asks first.
    void select(model::ProgramState &s);
    // The same for a job being opened, which asks nothing: a set of the job's
    // law is taken as the database holds it now; a set whose law is not the
    // job's (the law was changed after the set was taken) leaves the job's own
    // material, law and mean stress as the file holds them.
    void selectForJobOpen(model::ProgramState &s);

    void clickReferencePicture(model::ProgramState &s, int column);
    void leaveReferenceBox(model::ProgramState &s);
    void clickBatchLabel(model::ProgramState &s, int index);
    void clickDescriptionLabel(model::ProgramState &s);
    // LostFocus of Txt1_Fatigue_DB.
    void leaveDescriptionBox(model::ProgramState &s);

    // The distribution tags dN_distr(5..9) placed beside the unit labels again.
    void placeTags(const model::ProgramState &s);

    // The caret position the reference box was last opened with (-1 none).
    int referenceCaret = -1;

private:
    void selectSet(model::ProgramState &s, bool jobOpen);
    void measure();
    void lockCells();
    void showActiveColumn(model::ProgramState &s, int column, int colour);
    void colourColumns(model::ProgramState &s, int active, int colour, int law);
    void setUnitLabels(const model::ProgramState &s);
    void placeSegmentLabels(int column);
    void fillColumn(model::ProgramState &s, model::int16 batch, int set);
    void storeReference(model::ProgramState &s, int set, const std::string &text);
    void checkBatch(model::ProgramState &s);
    void enableCalculate(const model::ProgramState &s);
    bool held(const model::ProgramState &s) const { return s.materialDbState.setCheck == 7; }

    MaterialDbGrid grid_;
    BrowserSeams seams_;
};

} // namespace zemlo::materialdb
