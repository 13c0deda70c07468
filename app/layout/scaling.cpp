/*
 * Scales the controls of the main window by multiplying their current positions, sizes and fonts
 * by the layout factors. Static tables say which properties of which controls are scaled and how;
 * applyScaling walks a table and scaleControl does the arithmetic through a ScalingTarget, which
 * hides the real window. Since the products start from the current values, a second pass over the
 * same controls compounds the factors. The Scale functions each run one group of tables, and those
 * for labels and material controls also set some values by hand between two tables. ScaleLabels
 * reads text box positions, so the text boxes must be scaled before it.
 */
#include "layout/scaling.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace zemlo::layout {

namespace {

using P = Prop;
constexpr auto Obj = FontRoute::Object;
constexpr auto Pty = FontRoute::Property;
constexpr auto Always = HeightMode::Always;
constexpr auto Shrink = HeightMode::ShrinkOnly;

// Horizontal measures follow x, vertical ones y, and fonts have a factor of their own.
float factorOf(Prop p, const model::LayoutScale &s)
{
    switch (p) {
    case P::Left:
    case P::Width:
    case P::X1:
    case P::X2:
        return s.x;
    case P::Top:
    case P::Height:
    case P::Y1:
    case P::Y2:
        return s.y;
    case P::Font:
        return s.font;
    }
    return 1.0f;
}

// A font object keeps its size to four decimals.
double fourDecimals(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

// Works through the properties in the order the table lists them. A control that the target does
// not have is skipped silently, so a misspelt name in a table shows up only as a control that
// keeps its size.
void scaleControl(const ScaleControl &c, int index, const model::LayoutScale &s, ScalingTarget &t)
{
    if (!t.has(c.name, index))
        return;
    for (Prop p : c.props) {
        // A ShrinkOnly height follows y only below 1: at 0.8 a height of 300 becomes 240, while at
        // 1 or 1.2 it stays 300. Written as a negation, the test also leaves the height alone when
        // y is not a number.
        if (p == P::Height && c.height == HeightMode::ShrinkOnly && !(s.y < 1.0f))
            continue;
        // A fixed base size replaces the current font: with fontSet 8 and a font factor of 1.25
        // the result is 10, however often the pass is run.
        if (p == P::Font && c.fontSet > 0) {
            const float size = c.fontSet * s.font;
            if (c.route == FontRoute::Object)
                t.setFontObjectSize(c.name, index, static_cast<double>(size));
            else
                t.set(c.name, index, p, size);
            continue;
        }
        if (p == P::Font && c.route == FontRoute::Object) {
            // The size read is rounded before the multiplication and the product is not: 8.123456
            // becomes 8.1235, and a factor of 2 then gives 16.247.
            double size = fourDecimals(t.fontObjectSize(c.name, index));
            t.setFontObjectSize(c.name, index, size * static_cast<double>(s.font));
            continue;
        }
        float v = t.get(c.name, index, p) * factorOf(p, s);
        // The throw comes before this property is written, but the properties and controls already
        // done keep their scaled values.
        if (!std::isfinite(v))
            throw std::overflow_error("layout product overflows");
        t.set(c.name, index, p, v);
    }
}

// The common case, with all four measures and the font. Height is scaled both up and down unless
// the caller asks for Shrink.
ScaleControl full(std::string name, FontRoute route = Pty, HeightMode h = Always)
{
    return {std::move(name), {P::Font, P::Width, P::Top, P::Left, P::Height}, route, h};
}

// The range from -1 to -1 makes applyScaling run the step once, with the index that stands for a
// control outside any array.
ScaleStep plain(std::vector<ScaleControl> controls) { return {-1, -1, std::move(controls)}; }
// Both ends are included: loop(0, 3) covers four elements.
ScaleStep loop(int first, int last, std::vector<ScaleControl> controls) { return {first, last, std::move(controls)}; }

// A line is scaled by its end points; it has no width, height or font entry.
const std::vector<P> lineProps{P::X1, P::Y1, P::X2, P::Y2};

// In the grid from Text2 to Text9 the name gives the row and the index the column, so that step
// covers 8 x 6 = 48 boxes. The database boxes and No_simult may lose height but do not gain any.
const ScaleTable &textBoxes()
{
    static const ScaleTable t = [] {
        ScaleTable t;
        t.push_back(loop(0, 3, {{"chk_StartNo", {P::Width, P::Font, P::Left, P::Top}, Pty}}));
        t.push_back(plain({{"No_simul", {P::Width, P::Font, P::Left, P::Top}, Pty}}));
        t.push_back(plain({{"No_simult", {P::Width, P::Font, P::Height, P::Left, P::Top}, Pty, Shrink}}));
        t.push_back(plain({{"refer_txt", {P::Font, P::Width, P::Height}, Pty, Always}}));
        t.push_back(loop(0, 9, {{"dN_distr", {P::Top, P::Left, P::Font}, Obj}}));
        std::vector<ScaleControl> column;
        for (const char *n : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"})
            column.push_back({n, {P::Width, P::Top, P::Left, P::Height, P::Font}, Obj, Always});
        t.push_back(loop(0, 5, column));
        for (const char *n : {"txt_Fatigue_Db", "Txt1_Fatigue_DB", "txt_Load_Db", "txt_wrt"})
            t.push_back(plain({{n, {P::Font, P::Width, P::Top, P::Left, P::Height}, Obj, Shrink}}));
        return t;
    }();
    return t;
}

// Line3 and Line5 are missing here on purpose: ScaleLabels works out the grid lines of Line3 from
// the text boxes after this table, and then applies Line5 from its own table.
const ScaleTable &labels()
{
    static const ScaleTable t = [] {
        ScaleTable t;
        t.push_back(plain({full("Label1", Obj), full("Label2", Obj), full("Label3", Obj), full("Label4", Obj)}));
        t.push_back(plain({full("Label6"), full("Label7"), full("Label11"), full("Label18"), full("Label19"),
                           full("Label21")}));
        t.push_back(loop(0, 7, {full("Label22")}));
        t.push_back(plain({full("Label40")}));
        t.push_back(loop(0, 3, {full("Label8"), full("Label9"), full("Label10"), full("Label20")}));
        t.push_back(loop(0, 1, {full("Label14"), full("Label16"), full("DB_CGlaw")}));
        t.push_back(loop(0, 2, {full("Label28"), full("Label5"), full("Label15"), full("Label17"), full("CLO"),
                                full("CLOt", Pty, Shrink)}));
        t.push_back(loop(0, 4, {full("Label12"), full("Label13")}));
        t.push_back(plain({{"Line1", lineProps}, {"Line2", lineProps}, {"Line6", lineProps}, {"Line7", lineProps}}));
        return t;
    }();
    return t;
}

const ScaleTable &lineFive()
{
    static const ScaleTable t{loop(0, 0, {{"Line5", lineProps}})};
    return t;
}

// Neither this nor loadBox differs in the properties scaled; they differ in height, where loadBox
// asks for ShrinkOnly and this leaves the mode to the default of ScaleControl.
ScaleControl loadLabel(std::string n) { return {std::move(n), {P::Font, P::Left, P::Top, P::Width, P::Height}, Obj}; }
// An onlyAt of -1 puts no limit on the index; any other value picks the one pass of a loop in
// which the control is scaled.
ScaleControl loadBox(std::string n, int onlyAt = -1)
{
    return {std::move(n), {P::Font, P::Left, P::Top, P::Width, P::Height}, Obj, Shrink, onlyAt};
}

// SHscalt shares the loop from 0 to 3 but is limited to index 0, so only that element is scaled.
// SSrng has no Width entry and keeps its width.
const ScaleTable &loadingControls()
{
    static const ScaleTable t{
        loop(0, 3, {loadLabel("SHscal"), {"load_distr", {P::Font}, Obj}, loadBox("SHscalt", 0)}),
        plain({loadLabel("SHSmax")}),
        loop(0, 1, {loadLabel("SSmax"), loadBox("SSmaxt"), {"SSrng", {P::Font, P::Top, P::Left, P::Height}, Pty, Shrink}}),
        loop(0, 1, {loadLabel("SSmean"), loadBox("SSmeant"), loadLabel("SSmse")}),
        plain({loadBox("SSNt")}),
    };
    return t;
}

// This helper and the next two list neither Left nor Top, so the controls keep their position.
// They differ in height: always scaled here, untouched in widened, and only reduced in sizedBox.
ScaleControl sized(std::string n) { return {std::move(n), {P::Width, P::Height, P::Font}, Obj, Always}; }
ScaleControl widened(std::string n) { return {std::move(n), {P::Width, P::Font}, Obj}; }
ScaleControl sizedBox(std::string n) { return {std::move(n), {P::Width, P::Height, P::Font}, Obj, Shrink}; }

// The Graphics array is scaled from element 1 to 6; element 0 is not part of the step.
const ScaleTable &miscellaneaControls()
{
    static const ScaleTable t{
        plain({sized("Subj"), sizedBox("Subjt"), widened("Load"), sizedBox("Loadt"), widened("Material"),
               sizedBox("Materialt"), sizedBox("Crack_acT"), sized("CrLO"), widened("AnalOpt"), widened("Result"),
               widened("CrackSt"), sizedBox("CrackStT")}),
        loop(0, 1, {widened("Crack_a"), sizedBox("Crack_aT"), widened("Crack_ac"), sized("CrackACR"),
                    widened("Crack_distr")}),
        loop(1, 6, {full("Graphics", Obj)}),
    };
    return t;
}

// Left is omitted because placeFrames works it out for these buttons from the width of their
// frame, with the x factor already in it.
ScaleControl keepLeft(std::string n) { return {std::move(n), {P::Font, P::Width, P::Top, P::Height}, Obj, Always}; }

// The mixed spellings, such as cmd_fatigue_Db_Next beside cmd_Fatigue_Db_Prev, are lookup keys.
// The window target compares names case-sensitively, so changing one here would make its button
// drop out of the scaling.
const ScaleTable &commandButtons()
{
    static const ScaleTable t{
        plain({keepLeft("cmd_analysis_cancel"), keepLeft("cmd_analysis_done"), keepLeft("cmd_analysis_next")}),
        plain({keepLeft("cmd_data_cancel"), keepLeft("cmd_data_do"), keepLeft("cmd_data_next")}),
        plain({full("Cmd_Load_Db_Cancel", Obj), full("Cmd_Load_Db_Next", Obj), full("Cmd_Load_Db_Prev", Obj),
               full("Cmd_Load_Db_Show", Obj), full("Cmd_Load_Db_OK", Obj)}),
        plain({full("cmd_Fatigue_Db_Cancel", Obj), full("cmd_fatigue_Db_Next", Obj), full("cmd_Fatigue_Db_Prev", Obj),
               full("cmd_Fatigue_Db_Del", Obj), full("cmd_fatigue_Db_OK", Obj), full("cmd_Fatigue_Db_More", Obj)}),
        plain({full("cmd_settings_done", Obj), full("cmd_settings_cancel", Obj)}),
        loop(0, 1, {full("cmd_MCS_opt", Pty), full("cmd_wrt", Pty), full("pic_CRshow", Pty)}),
        plain({full("CRshow", Pty), full("cmd_CRbreak", Obj), full("cmd_CRpause", Obj)}),
        plain({full("cmd_geom_cancel", Obj), full("cmd_geom_done", Obj), full("cmd_geom_show", Obj)}),
    };
    return t;
}

ScaleControl option(std::string n) { return {std::move(n), {P::Font, P::Width, P::Top, P::Left, P::Height}, Obj}; }
// Like option but without Left, which placeFrames sets for the prompts that use this.
ScaleControl prompt(std::string n, int onlyAt = -1)
{
    return {std::move(n), {P::Font, P::Width, P::Top, P::Height}, Obj, Always, onlyAt};
}

const ScaleTable &optionButtons()
{
    static const ScaleTable t = [] {
        ScaleTable t;
        std::vector<ScaleControl> analysis;
        for (const char *n : {"chk_life", "chk_toler_crack", "chk_crit_crack", "chk_Ka_diagr", "chk_rev_rev",
                              "chk_rnf_cyc", "chk_equ_stress", "chk_cyc_cyc", "chk_blk_rep", "chk_da_incr", "Chk_JX",
                              "chk_history", "chk_spectrum", "chk_constant", "chk_neglect", "chk_account",
                              "chk_resid_negl", "chk_resid_acc"})
            analysis.push_back(option(n));
        t.push_back(plain(analysis));
        t.push_back(loop(0, 4, {option("chk_law")}));
        t.push_back(loop(0, 1, {option("chk_probabil")}));
        // A loop with equal ends picks a single element of a control array.
        t.push_back(loop(2, 2, {prompt("select_option")}));
        // The number is the last index, not a count: chk_der1 with 4 covers elements 0 to 4.
        for (auto [n, last] : std::initializer_list<std::pair<const char *, int>>{
                 {"chk_der1", 4}, {"chk_szc", 4}, {"chk_der", 4}, {"chk_weld", 1}, {"chk_emb", 1}, {"chk_der2", 1},
                 {"chk_der3", 3}, {"chk_ct", 1}, {"chk_corn", 4}})
            t.push_back(loop(0, last, {option(n)}));
        t.push_back(plain({prompt("select_geometry")}));
        std::vector<ScaleControl> data;
        for (const char *n : {"chk_Read_Dbase", "chk_Input_Dbase", "chk_Edit_Dbase", "chk_Save_Dbase", "chk_new_Dbase",
                              "chk_input", "chk_edit", "chk_save", "chk_linear", "chk_nonlin", "chk_resid"})
            data.push_back(option(n));
        // Unlike the directory list after it, the drive list has no Height entry.
        data.push_back({"Drive1", {P::Font, P::Width, P::Top, P::Left}, Obj});
        data.push_back({"Dir1", {P::Height, P::Font, P::Width, P::Top, P::Left}, Obj});
        t.push_back(plain(data));
        t.push_back(loop(1, 1, {prompt("select_option")}));
        // Element 0 does get its Left scaled, because placeFrames places only elements 1 and 2 of
        // this array.
        t.push_back(loop(0, 0, {option("select_option")}));
        return t;
    }();
    return t;
}

const ScaleTable &materialControls()
{
    static const ScaleTable t{
        loop(0, 5, {sized("Cyc_lab"), sized("Cyc_par")}),
        loop(0, 7, {sized("dN")}),
        plain({{"dNCt", {P::Width, P::Font}, Obj}}),
        plain({sizedBox("dNKct"), sizedBox("dNktht"), sizedBox("dNnt"), sizedBox("dNrt"), sizedBox("dnEt")}),
    };
    return t;
}

// Kept apart from materialControls because ScaleMaterialControls sets the width of dnGamt between
// the two. That is why dnGamt has no Width entry here: it would be scaled a second time.
const ScaleTable &materialTail()
{
    static const ScaleTable t{plain({{"dnGamt", {P::Height, P::Font}, Obj, Shrink}}),
                              loop(0, 1, {sizedBox("dN_CGlaw")})};
    return t;
}

// Only the caption fonts are scaled here; the position and size of the frames are the business of
// placeFrames.
const ScaleTable &frames()
{
    static const ScaleTable t = [] {
        ScaleTable t;
        std::vector<ScaleControl> all;
        auto add = [&](const char *n) { all.push_back({n, {P::Font}, Pty}); };
        for (const char *n : {"frm_Load_Dbase", "frm_Fatigue_Dbase", "frm_data_serv", "frm_data_path", "frm_data_do",
                              "frm_cr_do", "frm_cr_type", "frm_geometry", "frm_geom1", "frm_plate", "frm_embed"})
            add(n);
        t.push_back(plain(all));
        t.push_back(loop(0, 1, {{"frm_corner", {P::Font}, Pty}}));
        // The step already pushed holds its own copy of the list, so the vector can be refilled,
        // and the add lambda still refers to it.
        all.clear();
        for (const char *n : {"frm_weld", "frm_weld1", "frm_cyl", "frm_cyl1", "frm_stand", "frm_analysis",
                              "frm_anal_loading", "frm_anal_loadopt", "frm_anal_target", "frm_anal_mean",
                              "frm_anal_law", "frm_anal_resid", "frm_anal_CG", "frm_anal_probab", "frm_settings",
                              "frm_set_graphics"})
            add(n);
        t.push_back(plain(all));
        return t;
    }();
    return t;
}

} // namespace

// The index is the outer loop of a step, so element 0 of every control in it is done before
// element 1. A control named in two steps with the same property and index would be multiplied
// twice.
void applyScaling(const ScaleTable &table, const model::LayoutScale &scale, ScalingTarget &target)
{
    for (const ScaleStep &step : table)
        for (int i = step.first; i <= step.last; ++i)
            for (const ScaleControl &c : step.controls)
                if (c.onlyAt < 0 || c.onlyAt == i)
                    scaleControl(c, i, scale, target);
}

void ScaleTextBoxes(const model::LayoutScale &s, ScalingTarget &t) { applyScaling(textBoxes(), s, t); }

void ScaleLabels(const model::LayoutScale &s, ScalingTarget &t)
{
    applyScaling(labels(), s, t);
    // The grid lines lie along the tops of the scaled first-column boxes, the
    // last 15 twips above the foot of the last row.
    static const char *rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
    // These tops are already scaled, so Y1 is taken over as it is. If the line or its box is
    // missing, nothing is set for that row.
    for (int k = 0; k < 8; ++k)
        if (t.has("Line3", k) && t.has(rows[k], 0))
            t.set("Line3", k, P::Y1, t.get(rows[k], 0, P::Top));
    // With Text9 at a top of 4000 and a height of 300, the last line lies at 4285.
    if (t.has("Line3", 8) && t.has("Text9", 0))
        t.set("Line3", 8, P::Y1,
              static_cast<float>(static_cast<double>(t.get("Text9", 0, P::Top)) +
                                 static_cast<double>(t.get("Text9", 0, P::Height)) - 15.0));
    // Only the X ends are multiplied here, since Y1 already holds a scaled position.
    for (int j = 0; j <= 8; ++j) {
        if (!t.has("Line3", j))
            continue;
        t.set("Line3", j, P::X1, t.get("Line3", j, P::X1) * s.x);
        t.set("Line3", j, P::X2, t.get("Line3", j, P::X2) * s.x);
        // Copying Y1 keeps the line level.
        t.set("Line3", j, P::Y2, t.get("Line3", j, P::Y1));
    }
    applyScaling(lineFive(), s, t);
}

void ScaleLoadingControls(const model::LayoutScale &s, ScalingTarget &t) { applyScaling(loadingControls(), s, t); }
void ScaleMiscellaneaControls(const model::LayoutScale &s, ScalingTarget &t)
{
    applyScaling(miscellaneaControls(), s, t);
}
void ScaleCommandButtons(const model::LayoutScale &s, ScalingTarget &t) { applyScaling(commandButtons(), s, t); }
void ScaleOptionButtons(const model::LayoutScale &s, ScalingTarget &t) { applyScaling(optionButtons(), s, t); }

// The width of dnGamt is copied from dNKct after the first table has scaled it: 900 at a factor of
// 1.2 gives 1080 for both. Copied earlier, it would be the unscaled 900.
void ScaleMaterialControls(const model::LayoutScale &s, ScalingTarget &t)
{
    applyScaling(materialControls(), s, t);
    if (t.has("dnGamt", -1) && t.has("dNKct", -1))
        t.set("dnGamt", -1, P::Width, t.get("dNKct", -1, P::Width));
    applyScaling(materialTail(), s, t);
}

void ScaleFrames(const model::LayoutScale &s, ScalingTarget &t) { applyScaling(frames(), s, t); }

// The names are also the keys that scaleTableOf accepts, so the two lists must change together.
// ScaleTextBoxes stands before ScaleLabels, the order that the grid lines need.
const std::vector<ScalingMember> &scalingMembers()
{
    static const std::vector<ScalingMember> members{
        {"ScaleTextBoxes", ScaleTextBoxes},
        {"ScaleLabels", ScaleLabels},
        {"ScaleLoadingControls", ScaleLoadingControls},
        {"ScaleMiscellaneaControls", ScaleMiscellaneaControls},
        {"ScaleCommandButtons", ScaleCommandButtons},
        {"ScaleOptionButtons", ScaleOptionButtons},
        {"ScaleMaterialControls", ScaleMaterialControls},
        {"ScaleFrames", ScaleFrames},
    };
    return members;
}

// Gives the table behind a named member, built once from copies so that additions here do not
// reach the tables used for scaling. An unknown name makes at() throw std::out_of_range.
const ScaleTable &scaleTableOf(const std::string &member)
{
    static const std::map<std::string, ScaleTable> tables = [] {
        std::map<std::string, ScaleTable> m;
        m["ScaleTextBoxes"] = textBoxes();
        ScaleTable l = labels();
        // This entry records that Line3 is handled by ScaleLabels; its Y values there come from
        // the text boxes, not from a product with y.
        l.push_back(loop(0, 8, {{"Line3", lineProps}}));
        l.push_back(lineFive().front());
        m["ScaleLabels"] = l;
        m["ScaleLoadingControls"] = loadingControls();
        m["ScaleMiscellaneaControls"] = miscellaneaControls();
        m["ScaleCommandButtons"] = commandButtons();
        m["ScaleOptionButtons"] = optionButtons();
        ScaleTable mat = materialControls();
        // The two material tables are joined in the order they are applied. The copied width of
        // dnGamt is not a table entry and does not appear in the result.
        for (const ScaleStep &s : materialTail())
            mat.push_back(s);
        m["ScaleMaterialControls"] = mat;
        m["ScaleFrames"] = frames();
        return m;
    }();
    return tables.at(member);
}

} // namespace zemlo::layout
