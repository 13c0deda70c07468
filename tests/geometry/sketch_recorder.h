/*
 * Plays the part of the program's windows while a sketch runs, then helps a test search the
 * drawing. A test sets the plain fields first, since they are the answers the sketch will get.
 * Setters store what they are given, so later getters return the sketch's own writes, and the
 * window, tag and list changes also go into one ordered log. Nothing is reset between draws, so
 * logs and counters keep growing. The free functions scan the operations in drawing order, and the
 * find functions return pointers into the caller's vector, which must stay alive and unchanged.
 */
#pragma once
// A SketchView that records what a sketch does to the windows and answers
// with fixed window sizes; helpers that look up recorded drawing operations.
#include "geometry/sketch_view.h"
#include "platform/drawing/surface.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

// The colours of the sketches as the drawing records them (0xBBGGRR).
namespace zemlo::geometry::testing {
// The low byte is red in this order, so 0x0000FF is pure red, and 0xC000C0 is equal parts of blue
// and red.
inline constexpr int red = 0x0000FF, darkGrey = 0x404040, lightGrey = 0xC0C0C0, magenta = 0xC000C0,
                     white = 0xFFFFFF;
} // namespace zemlo::geometry::testing
#include <vector>

namespace zemlo::geometry::testing {

// One object answers for both the main window and the show window. Controls are told apart by
// their kind and an index together, and each map holds the last value written for such a pair.
struct RecordingSketchView : SketchView {
    // Window sizes in twips.
    float clientWidth = 12000, clientHeight = 8000, formShowWidth = 10740, formShowHeight = 8625;
    std::string mainCaption = "Geometry:  Crack Case", showCaption = "Component & Crack Geometry";
    bool weightFunction = true;
    // Goes up with each question, whatever the answer, so a test can show that a sketch did not
    // ask at all.
    int weightFunctionAsked = 0;

    // Holds the order of window, tag and list changes. Control setters and selections' index
    // values are not in it; look in the maps and in selections for those.
    std::vector<std::string> calls;
    // Stays -1 until a back colour is set.
    int showBackColour = -1;
    // False is also the starting value, so only the log shows whether the tag was shown on
    // purpose.
    bool tagHidden = false;
    std::string tagCaption = "{N}";
    // Empty until the tag is placed, so check the size before reading an element.
    std::vector<double> tagPlace; // left, top
    double boxWidth = 20;         // every control's width (picture user units)
    // The text a box reads back, where it differs from what was written.
    std::map<int, std::string> boxReadsBack;
    std::vector<float> mainFrame, mainPicture, showFrame, showPicture; // left, top, width, height
    std::map<std::pair<ViewControl, int>, std::string> text, font;
    std::map<std::pair<ViewControl, int>, bool> visible;
    std::map<std::pair<ViewControl, int>, double> left, top;
    std::map<std::pair<ViewControl, int>, int> back;
    std::vector<std::string> list;
    std::vector<int> selections; // every selection, in order

    void setShowBackColour(int colour) override { showBackColour = colour; calls.push_back("back colour"); }
    void hideDistributionTag() override { tagHidden = true; calls.push_back("hide geom_distr"); }
    void showDistributionTag() override { tagHidden = false; calls.push_back("show geom_distr"); }
    std::string distributionTagCaption() override { return tagCaption; }
    void placeDistributionTag(double l, double t) override { tagPlace = {l, t}; calls.push_back("place geom_distr"); }
    float mainClientWidth() override { return clientWidth; }
    float mainClientHeight() override { return clientHeight; }
    void placeMainFrame(float l, float t, float w, float h) override { mainFrame = {l, t, w, h}; calls.push_back("place frm_Geom"); }
    // The log has "place pic_geom" for this picture and for the one in the show window. Only
    // mainPicture and showPicture tell which of them was placed.
    void placeMainPicture(float l, float t, float w, float h) override { mainPicture = {l, t, w, h}; calls.push_back("place pic_geom"); }
    std::string mainFrameCaption() override { return mainCaption; }
    void setMainFrameCaption(const std::string &c) override { mainCaption = c; calls.push_back("caption frm_Geom"); }
    float showWidth() override { return formShowWidth; }
    float showHeight() override { return formShowHeight; }
    void placeShowFrame(float l, float t, float w, float h) override { showFrame = {l, t, w, h}; calls.push_back("place frm_geom"); }
    void placeShowPicture(float l, float t, float w, float h) override { showPicture = {l, t, w, h}; calls.push_back("place pic_geom"); }
    std::string showFrameCaption() override { return showCaption; }
    void setShowFrameCaption(const std::string &c) override { showCaption = c; calls.push_back("caption frm_geom"); }
    void setControlLeft(ViewControl c, int i, double x) override { left[{c, i}] = x; }
    void setControlTop(ViewControl c, int i, double y) override { top[{c, i}] = y; }
    void setControlVisible(ViewControl c, int i, bool v) override { visible[{c, i}] = v; }
    void setControlText(ViewControl c, int i, const std::string &t) override { text[{c, i}] = t; }
    void setControlBackColour(ViewControl c, int i, int colour) override { back[{c, i}] = colour; }
    void setControlFontName(ViewControl c, int i, const std::string &n) override { font[{c, i}] = n; }
    // The sketch sees 0 for a control that was never placed, whereas leftOf and topOf give a test
    // -1 for it.
    double controlLeft(ViewControl c, int i) override { return valueOr(left, c, i, 0.0); }
    double controlTop(ViewControl c, int i) override { return valueOr(top, c, i, 0.0); }
    double controlWidth(ViewControl, int) override { return boxWidth; }
    std::string controlText(ViewControl c, int i) override
    {
        // The override applies to what the sketch reads. The written text stays in the map, and
        // boxText still returns it.
        if (c == ViewControl::Box && boxReadsBack.count(i))
            return boxReadsBack[i];
        return get(text, c, i);
    }
    int listCount() override { return static_cast<int>(list.size()); }
    void setListEntry(int i, const std::string &t) override
    {
        // An index equal to the size appends and a smaller one replaces. With two entries, 2 adds
        // a third and 1 rewrites the second, while 3 makes at() throw, so a gap in the list cannot
        // go unnoticed.
        if (i == static_cast<int>(list.size()))
            list.push_back(t);
        else
            list.at(static_cast<std::size_t>(i)) = t;
        calls.push_back("list entry");
    }
    // Later entries move down by one: after removing entry 1 of four, the old entries 2 and 3 are
    // 1 and 2.
    void removeListEntry(int i) override { list.erase(list.begin() + i); calls.push_back("list remove"); }
    void selectListEntry(int i) override { selections.push_back(i); calls.push_back("list select"); }
    bool weightFunctionChosen() override { ++weightFunctionAsked; return weightFunction; }

    std::string labelText(int i) const { return get(text, ViewControl::Label, i); }
    // The -1 marks a control that was never placed, which a plain 0 could not be told from.
    double leftOf(ViewControl c, int i = 0) const { return valueOr(left, c, i, -1.0); }
    double topOf(ViewControl c, int i = 0) const { return valueOr(top, c, i, -1.0); }
    int backOf(ViewControl c, int i = 0) const { return valueOr(back, c, i, -1); }
    std::string fontOf(ViewControl c, int i = 0) const { return get(font, c, i); }
    std::string boxText(int i) const { return get(text, ViewControl::Box, i); }
    bool shown(ViewControl c, int i = 0) const
    {
        // A control whose visibility was never set counts as not shown. The lookup uses find
        // because operator[] would add an entry and is not allowed on a const map.
        auto it = visible.find({c, i});
        return it != visible.end() && it->second;
    }

private:
    // T is deduced from both the map and the fallback, so the two must agree exactly: 0.0 for the
    // position maps and -1 for the colours. A plain 0 with a map of doubles does not compile.
    template <typename T>
    static T valueOr(const std::map<std::pair<ViewControl, int>, T> &m, ViewControl c, int i, T none)
    {
        auto it = m.find({c, i});
        return it == m.end() ? none : it->second;
    }
    static std::string get(const std::map<std::pair<ViewControl, int>, std::string> &m, ViewControl c, int i)
    {
        auto it = m.find({c, i});
        // The marker keeps a text that was never written apart from one written as an empty
        // string.
        return it == m.end() ? std::string("<unset>") : it->second;
    }
};

using platform::DrawOp;

// An absolute tolerance in sketch units. It absorbs rounding in computed points such as 53 - 3.6,
// yet keeps apart letters that differ by one unit.
inline bool near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Returns copies, so the result stays valid after the source list has gone.
inline std::vector<DrawOp> ofKind(const std::vector<DrawOp> &ops, DrawOp::Kind kind)
{
    std::vector<DrawOp> out;
    for (const DrawOp &op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

// The texts printed, in order.
inline std::vector<std::string> texts(const std::vector<DrawOp> &ops)
{
    // Empty texts are kept too, so an empty result means that nothing was printed.
    std::vector<std::string> out;
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text)
            out.push_back(op.text);
    return out;
}

// The first text op with this text, or null.
inline const DrawOp *findText(const std::vector<DrawOp> &ops, const std::string &text)
{
    for (const DrawOp &op : ops)
        if (op.kind == DrawOp::Kind::Text && op.text == text)
            return &op;
    return nullptr;
}

// The first op of a kind with these corners (either way round for lines), or null.
inline const DrawOp *findShape(const std::vector<DrawOp> &ops, DrawOp::Kind kind, double x1, double y1, double x2,
                               double y2)
{
    // If the same shape was drawn twice, the earlier one is returned. Its colour and width are the
    // ones a test then checks.
    for (const DrawOp &op : ops) {
        if (op.kind != kind)
            continue;
        bool same = near(op.x1, x1) && near(op.y1, y1) && near(op.x2, x2) && near(op.y2, y2);
        // A line from 195 to 178 is also found when asked for as 178 to 195. A box is not turned
        // round, so its corners must be given as they were drawn.
        bool reversed = kind == DrawOp::Kind::Line && near(op.x1, x2) && near(op.y1, y2) && near(op.x2, x1) &&
                        near(op.y2, y1);
        if (same || reversed)
            return &op;
    }
    return nullptr;
}

inline const DrawOp *findLine(const std::vector<DrawOp> &ops, double x1, double y1, double x2, double y2)
{
    return findShape(ops, DrawOp::Kind::Line, x1, y1, x2, y2);
}

inline const DrawOp *findBox(const std::vector<DrawOp> &ops, double x1, double y1, double x2, double y2)
{
    return findShape(ops, DrawOp::Kind::Box, x1, y1, x2, y2);
}

} // namespace zemlo::geometry::testing
