#pragma once
// The Material Database frame (frm_Fatigue_Dbase) as state, without the
// window: the one model of the grid that the browser, the batch checks and
// the cell handlers work on, and that the window mirrors.
//
// Texts, enabled, visible and locked states, the focus and the default
// button of the frame's controls are those of the main-window model, under
// the controls' names ("Text6(2)", "Label22(5)", "DB_CGlaw(1)",
// "cmd_Fatigue_Db_Del", "refer_txt"); the mirror of that model shows them.
// This model adds what the main-window model does not hold: the back
// colours of the cells, the places of the controls that are placed at run
// time, the view of the grid and the sizes of the controls it places from.
#include "mainwindow/main_window_model.h"
#include "model/common.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace zemlo::materialdb {

// Colours are red + 256 green + 65536 blue.
inline constexpr int kButtonFace = 0x8000000F; // the system's button-face colour
inline constexpr int kPickedColour = 0xC0FFFF; // the picked set of Browse mode (light yellow)
inline constexpr int kMarkedColour = 0xE0E0E0; // the marked set of Edit mode (light grey)

inline constexpr int kGridRows = 8;
inline constexpr int kGridColumns = 6;

// A text for the database file: each line break (CR LF, CR or LF) becomes
// one blank, since the file's list input ends a text at the line end.
std::string singleLine(const std::string &text);

// Name of the cell of row r (0 = Text2 ... 7 = Text9) in column c.
std::string cellName(int row, int column);
// "Label22", 3 -> "Label22(3)".
std::string itemName(const char *name, int index);

// The sizes and places, in twips of the frame, of the controls that the
// frame places others from. Design values by default; the window gives
// the scaled ones before each routine.
struct FrameMetrics {
    float frameWidth = 9500;
    std::array<float, 8> rowCaptionTop{1400, 1750, 2115, 2480, 2850, 3240, 3550, 3920}; // Label22
    float rowCaptionLeft = 240;   // Label22(0).Left
    float rowCaptionWidth = 2595; // Label22(0).Width
    std::array<float, 6> cellLeft{2880, 3960, 5040, 6120, 7200, 8280};
    float cellWidth = 1095;
    std::array<float, 8> cellTop{1320, 1680, 2040, 2400, 2760, 3120, 3480, 3840};
    float cellHeight = 375;
    float gridBottomRule = 4200; // Line3(8).Y1
    float gridTopRule = 1260;    // Line6.Y1
    float unitLabelWidth = 672;  // Label28
    float tagWidth = 240;        // dN_distr(5..9)
    float segmentLabelWidth = 165; // DB_CGlaw(0)
    float referencePictureHeight = 135;
    float referenceBoxWidth = 5400;
    float referenceBoxHeight = 960;
};

class MaterialDbGrid {
public:
    explicit MaterialDbGrid(mainwindow::MainWindowModel &window) : w(window) {}

    mainwindow::MainWindowModel &w;
    FrameMetrics metrics;
    // Called before each routine that places controls, to take the window's sizes.
    std::function<void(FrameMetrics &)> measure;

    // ----- texts and states (the main-window model)
    const std::string &cell(int row, int column) const { return w.caption(cellName(row, column)); }
    void setCell(int row, int column, const std::string &text);
    // A number cell written from a stored value (in internal units). The
    // value is kept with the text, so that leaving the cell with that text
    // unaltered takes the stored value itself, not its rounded display.
    void setCellValue(int row, int column, const std::string &text, double value);
    // The value the cell was last written from, while it still shows the
    // text it was written with; empty once the text differs or the cell was
    // written by setCell.
    std::optional<double> writtenValue(int row, int column) const;
    bool cellEnabled(int row, int column) const { return w.enabled(cellName(row, column)); }
    void setCellEnabled(int row, int column, bool on) { w.setEnabled(cellName(row, column), on); }
    const std::string &caption(const char *name, int index = -1) const;
    void setCaption(const char *name, int index, const std::string &text);
    bool visible(const char *name, int index = -1) const;
    void setVisible(const char *name, int index, bool on);

    // ----- colours
    int cellColour(int row, int column) const { return colour_[row][column]; }
    void setCellColour(int row, int column, int colour);
    void setColumnColour(int column, int colour);
    std::function<void(int row, int column)> colourChanged;

    // ----- places of the controls placed at run time (twips of the frame)
    struct Place {
        float left = 0, top = 0;
    };
    Place place(const std::string &name) const;
    void setPlace(const std::string &name, float left, float top);
    std::function<void(const std::string &name)> placeChanged;

    // ----- the view: false = the da/dN view (the switch reads "C&yclic")
    bool cyclicView() const { return cyclic_; }
    void setCyclicView(bool cyclic);

private:
    std::array<std::array<int, kGridColumns>, kGridRows> colour_ = [] {
        std::array<std::array<int, kGridColumns>, kGridRows> a{};
        for (auto &row : a)
            row.fill(kButtonFace);
        return a;
    }();
    struct Written {
        std::string text;
        double value = 0;
    };
    std::array<std::array<std::optional<Written>, kGridColumns>, kGridRows> written_{};
    std::map<std::string, Place> places_;
    bool cyclic_ = false;
};

} // namespace zemlo::materialdb
