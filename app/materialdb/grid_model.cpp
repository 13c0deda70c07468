/*
 * Keeps what the main-window model lacks about the grid and builds the control names under which
 * texts and states are looked up there. Colours and places are stored first and then announced
 * through optional callbacks, which read them back from here. A number cell also remembers the
 * value behind its text, and that value holds only while the text is the same.
 */
#include "materialdb/grid_model.h"

namespace zemlo::materialdb {

std::string cellName(int row, int column) { return itemName(("Text" + std::to_string(row + 2)).c_str(), column); }

std::string singleLine(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // The CR of a CR LF pair is dropped and its LF gives the blank, so "a\r\nb" becomes "a b",
        // with one blank.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += ch == '\r' || ch == '\n' ? ' ' : ch;
    }
    return out;
}

std::string itemName(const char *name, int index)
{
    return index < 0 ? std::string(name) : mainwindow::indexedName(name, index);
}

const std::string &MaterialDbGrid::caption(const char *name, int index) const
{
    return w.caption(itemName(name, index));
}

void MaterialDbGrid::setCaption(const char *name, int index, const std::string &text)
{
    w.setCaption(itemName(name, index), text);
}

bool MaterialDbGrid::visible(const char *name, int index) const { return w.visible(itemName(name, index)); }

void MaterialDbGrid::setVisible(const char *name, int index, bool on) { w.setVisible(itemName(name, index), on); }

namespace {
bool inGrid(int row, int column) { return row >= 0 && row < kGridRows && column >= 0 && column < kGridColumns; }
} // namespace

void MaterialDbGrid::setCell(int row, int column, const std::string &text)
{
    // The new text has no stored value behind it, so the old one must not survive.
    if (inGrid(row, column))
        written_[row][column].reset();
    w.setCaption(cellName(row, column), text);
}

void MaterialDbGrid::setCellValue(int row, int column, const std::string &text, double value)
{
    w.setCaption(cellName(row, column), text);
    if (inGrid(row, column))
        written_[row][column] = Written{text, value};
}

std::optional<double> MaterialDbGrid::writtenValue(int row, int column) const
{
    // The comparison is made on reading, so typing needs no notice here, and typing the same text
    // again makes the value count once more.
    if (!inGrid(row, column) || !written_[row][column] || written_[row][column]->text != cell(row, column))
        return std::nullopt;
    return written_[row][column]->value;
}

void MaterialDbGrid::setCellColour(int row, int column, int colour)
{
    colour_[row][column] = colour;
    if (colourChanged)
        colourChanged(row, column);
}

void MaterialDbGrid::setColumnColour(int column, int colour)
{
    for (int r = 0; r < kGridRows; ++r)
        setCellColour(r, column, colour);
}

MaterialDbGrid::Place MaterialDbGrid::place(const std::string &name) const
{
    auto it = places_.find(name);
    // A name that was never placed gives 0, 0.
    return it == places_.end() ? Place{} : it->second;
}

void MaterialDbGrid::setPlace(const std::string &name, float left, float top)
{
    places_[name] = {left, top};
    if (placeChanged)
        placeChanged(name);
}

void MaterialDbGrid::setCyclicView(bool cyclic)
{
    cyclic_ = cyclic;
    w.setCaption("cmd_Fatigue_Db_More", cyclic ? "d&a/dN" : "C&yclic");
}

} // namespace zemlo::materialdb
