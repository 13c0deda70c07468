#pragma once
// The table editor's diagram in the second window: the working table
// (stress, K/Sref or geometry factor against co-ordinate or crack size)
// drawn as bars joined by a curve in a framed plot with value and
// co-ordinate axes; on paper beside it the printed table. It also lays the
// editor out in form_show, writes the column headings and fills the grid.
//
// The tab pages of the editor and the two mode options (co-ordinates and
// values, absolute or relative) are handled here too, with the one-way
// conversion of absolute co-ordinates to relative ones.
//
// form_show is reached through TableEditorView, so that everything runs on
// recording surfaces and a recording control view in tests.
#include "model/state.h"
#include "platform/drawing/control_view.h"
#include "platform/drawing/surface.h"

#include <string>

namespace zemlo::cracktables {

inline constexpr const char *kAllZeroMessage = "Sorry, Data Incorrect!\rAll data points are equal to 0!";
inline constexpr const char *kConvertQuestion =
    "The absolute co-ordinate will be \rirreversibly converted to the relative one...";

// form_show as the table editor draws on it. The controls (frames, pictures,
// grid boxes, buttons, options, menus, the tab strip whose tab n is
// "TabStrip1"(n)) go through controls(); places and sizes are in twips.
class TableEditorView {
public:
    virtual ~TableEditorView() = default;
    virtual platform::ControlView &controls() = 0;
    // pic_diag, and form_show's heading strip over the grid (pic_CLO).
    virtual platform::DrawSurface &diagram() = 0;
    virtual platform::DrawSurface &headingStrip() = 0;
    // form_show takes the back colour 808080 and form_main's size and place.
    virtual void matchMainWindow() = 0;
    // form_show shown and brought to the front (before a message).
    virtual void showWindow() = 0;
    // Whether an option of the main window's Data Services frame is chosen
    // ("chk_nonlin", "chk_resid").
    virtual bool mainChosen(const std::string &option) = 0;
    // The Data Services action "Save" (chk_save) enabled.
    virtual void enableMainSave() = 0;
    // Shows option `name`(index) selected, the other of its pair cleared,
    // without running its handling.
    virtual void showSelected(const std::string &name, int index) = 0;
};

// The extremes of the working values and the zero line: max and min in
// single precision; zero offset (height of the zero line above the frame
// bottom, in a frame 220 high) and range. With a negative min, a negative
// max is taken as 0.
struct TableRange {
    float max = 0, min = 0, zeroOffset = 0, range = 0;
};
void GetDistributionTableRange(const model::ProgramState &state, float &max, float &min, float &zeroOffset,
                               float &range);
TableRange GetDistributionTableRange(const model::ProgramState &state);

// Draws the working table on `surface`: pic_diag on the screen (every
// surface whose role is Screen), the printer or the page image Printer2.
void DrawDistributionTable(model::ProgramState &state, platform::DrawSurface &surface, TableEditorView &view);

// Shows the controls of one tab page (1 name and count, 2 co-ordinate mode,
// else value mode) and selects the page's option with its handling.
void ShowTableEditorPage(model::ProgramState &state, TableEditorView &view, model::int16 page);

// The Click of chk_Coor(m) and chk_Strs(m): m is a TableMode.
void SelectCoordinateMode(model::ProgramState &state, TableEditorView &view, model::int16 m);
void SelectValueMode(model::ProgramState &state, TableEditorView &view, model::int16 m);

// In phase Edit, Insert and Delete disabled: they act only right after a
// grid box had the focus.
void DisableRowCommands(model::ProgramState &state, TableEditorView &view);

// Rewrites form_show's heading strip: "No", the co-ordinate heading at
// column 10 and the value heading at column 24.
void WriteTableHeadings(const model::ProgramState &state, TableEditorView &view);

// True for a K-table: the plate edge crack solved by K-table.
bool IsKTable(const model::ProgramState &state);

} // namespace zemlo::cracktables
