/*
 * Builds the panel's controls with placeholder texts, then lays them out and fills them from the
 * program state on each refresh. Positions are fractions of the frame's size plus offsets scaled
 * by the layout factors, and a control to the right of a label starts where the label's measured
 * width ends. For that reason a caption is set before its neighbour is placed. The refresh ends by
 * setting visibility from the analysis target, the analysis kind and the crack geometry, and then
 * notifies the window once.
 */
#include "mainwindow/miscellanea.h"

#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

namespace zemlo::mainwindow {

using model::AnalysisKind;
using model::AnalysisTarget;
using model::GeometryClass;

namespace {

// The width stays 0 here; the constructor measures it once all the labels exist.
PanelControl labelOf(const char *name, const char *caption)
{
    PanelControl c;
    c.name = name;
    c.label = true;
    c.text = caption;
    c.height = 216;
    return c;
}

PanelControl boxOf(const char *name, const char *text, float width, float height)
{
    PanelControl c;
    c.name = name;
    c.label = false;
    c.text = text;
    c.width = width;
    c.height = height;
    return c;
}

} // namespace

// No labelWidth can be installed yet, so the widths set here are the estimate of 90 twips a
// character: "{C}" gets 270.
MiscellaneaPanel::MiscellaneaPanel()
{
    Subj = labelOf("Subj", "SUBJECT:       ");
    Subjt = boxOf("Subjt", "Text1", 2375, 240);
    Load = labelOf("Load", "Loading Data:      ");
    Loadt = boxOf("Loadt", "Text10", 2035, 240);
    Material = labelOf("Material", "Material Data:      ");
    Materialt = boxOf("Materialt", "Text11", 2035, 240);
    CrLO = labelOf("CrLO", "Crack Loading:");
    AnalOpt = labelOf("AnalOpt", "Analysis Option:");
    Crack_a[0] = labelOf("Crack_a(0)", "Initial Crack:            ai  [mm] =  ");
    Crack_aT[0] = boxOf("Crack_aT(0)", "0.001", 1095, 240);
    Crack_ac[0] = labelOf("Crack_ac(0)", "a/c =   ");
    Crack_acT = boxOf("Crack_acT", "0.834", 495, 240);
    Crack_distr[0] = labelOf("Crack_distr(0)", "{C}");
    Crack_distr[1] = labelOf("Crack_distr(1)", "{C}");
    Crack_distr[0].pointer = Crack_distr[1].pointer = PanelPointer::Tag;
    Crack_a[1] = labelOf("Crack_a(1)", "Final Crack:             af  [mm] =  ");
    Crack_aT[1] = boxOf("Crack_aT(1)", "1234.2", 1095, 240);
    Crack_ac[1] = labelOf("Crack_ac(1)", "a/c =  ");
    CrackSt = labelOf("CrackSt", "Step:                         da [mm] =   ");
    CrackStT = boxOf("CrackStT", "0.123", 615, 255);
    CrackACR[0] = labelOf("CrackACR(0)", "Allowable Crack Size  [mm]:");
    // The one label of a fixed size.
    CrackACR[1] = boxOf("CrackACR(1)", "a  =  0.2345", 1935, 240);
    // Built as a box to get its width of 1935, then turned into a label. The name tests here and
    // in setCaption keep that width from being measured again.
    CrackACR[1].label = true;
    Result = labelOf("Result", "Fatigue Life =   1.2345E+6  cyc");
    // No run has shown a result yet.
    for (PanelControl *c : {&Result, &Crack_ac[1], &CrackACR[0], &CrackACR[1]})
        c->visible = false;
    forEach([this](PanelControl &c) {
        if (c.label && c.name != "CrackACR(1)")
            c.width = measure(c, c.text);
    });
}

float MiscellaneaPanel::measure(const PanelControl &label, const std::string &caption) const
{
    if (labelWidth)
        return labelWidth(label, caption);
    return 90.0f * static_cast<float>(caption.size());
}

// Changes the text and width only. Whatever stands to the right of the label has to be placed
// again afterwards, or it overlaps or leaves a gap.
void MiscellaneaPanel::setCaption(PanelControl &label, const std::string &caption)
{
    label.text = caption;
    if (label.label && label.name != "CrackACR(1)")
        label.width = measure(label, caption);
}

// The pointer leads into this panel object and is good only as long as the panel lives.
PanelControl *MiscellaneaPanel::find(std::string_view name)
{
    PanelControl *found = nullptr;
    forEach([&](PanelControl &c) {
        if (!found && c.name == name)
            found = &c;
    });
    return found;
}

std::string lengthText(const model::ProgramState &s, double mm)
{
    return platform::formatNumber(static_cast<double>(s.units.lengthFactor) * mm, s.units.lengthFormat);
}

std::string initialBoxText(const model::ProgramState &s) { return lengthText(s, s.nominal.initialCrack); }

// A final life is a count of cycles, so it gets neither the length factor nor the length format.
std::string finalBoxText(const model::ProgramState &s)
{
    if (s.runSettings.endCriterion == model::EndCriterion::FinalLife)
        return platform::plainForm(s.runSettings.targetLife); // every digit of the count that runs
    return lengthText(s, s.crack.finalDepth);
}

// From 1 mm to 21 mm the step is 20 / 20 = 1 mm. With equal sizes, or a final size below the
// initial one, the quotient is not positive and 0.001 is used.
float defaultCrackStep(const model::ProgramState &s)
{
    const float step = static_cast<float>((s.crack.finalDepth - s.nominal.initialCrack) / 20.0);
    return step > 0.0f ? step : 0.001f;
}

// The order of the steps matters: captions come before the controls placed behind them, box widths
// before the tags, and the values written back to the state before the texts that show them.
void RefreshMiscellanea(model::ProgramState &s, MiscellaneaPanel &p, const PanelWindow &window)
{
    const int T = s.analysisOptions.target;
    const int K = s.analysisOptions.analysisKind;
    const int G = s.geometry.componentClass;
    const bool E = s.geometry.ellipticalCrack == 1;
    const float x = s.layoutScale.x, y = s.layoutScale.y, f = s.layoutScale.font;
    const bool growth = T == AnalysisTarget::CrackGrowth;
    const bool ka = T == AnalysisTarget::KaDiagram;
    const bool sizeTarget = T == AnalysisTarget::TolerableCrack || T == AnalysisTarget::CriticalCrack;
    const std::string &sym = s.crack.sizeSymbol;
    const std::string &unit = s.units.lengthLabel;

    // 1, 2: the picture box and the frame, in the lower right quarter.
    p.picFontSize = 10.0f * f;
    // A client area of 12000 by 9000 gives a frame of 6000 by 4500 at (6000, 4500). The picture
    // box is then 5760 wide and 4140 high, and the left margin L is 400.
    p.frameHeight = window.scaleHeight / 2;
    p.frameWidth = window.scaleWidth / 2;
    p.frameLeft = window.scaleWidth / 2;
    p.frameTop = window.scaleHeight / 2;
    const double W = p.frameWidth, H = p.frameHeight;
    p.picHeight = static_cast<float>(0.92 * H);
    p.picWidth = static_cast<float>(0.96 * W);
    p.picLeft = static_cast<float>(0.02 * p.picWidth);
    p.picTop = static_cast<float>(0.07 * H / y);
    const double L = W / 15;
    // Moves a control without touching its size. The sums are done in double and narrowed to float
    // only here.
    auto place = [](PanelControl &c, double left, double top) {
        c.left = static_cast<float>(left);
        c.top = static_cast<float>(top);
    };

    // 3 to 5: the three names.
    place(p.Subj, L, H / 16);
    p.Subjt.text = s.jobInfo.subject;
    place(p.Subjt, L + 1560.0 * x, H / 16);
    place(p.Load, L, 0.16 * H);
    p.Loadt.text = s.loadingData.name;
    place(p.Loadt, L + 1560.0 * x, 0.16 * H);
    // A name that came from the database is read-only. The flag is written on every refresh, so
    // the box opens again once the source changes.
    p.Loadt.locked = s.loadingData.source == model::DataSource::Database;
    place(p.Material, L, 0.26 * H);
    p.Materialt.text = s.materialData.name;
    place(p.Materialt, L + 1560.0 * x, 0.26 * H);
    p.Materialt.locked = s.materialData.source == model::DataSource::Database;

    // 6: the crack-loading line.
    place(p.CrLO, L, 0.36 * H);
    // These two classes show a fixed text; the crack loading's name and the residual stress do not
    // appear for them.
    if (G == GeometryClass::WeldedJoint || G == GeometryClass::StandardSpecimen) {
        p.setCaption(p.CrLO, "Specimen Loading:   Tension");
    } else {
        std::string c = "Crack Loading:       " + s.crackLoading.name;
        if (s.tableEditor.display == model::CrackLoadingDisplay::Linear) {
            // Prints the elements at index 1 and at index count. An index past the end of the
            // table gives 0 instead of being read; a negative count becomes a huge index and ends
            // up there too.
            const auto &v = s.crackLoading.value;
            const std::size_t last = static_cast<std::size_t>(s.crackLoading.count);
            c += " (" + platform::formatNumber(v.size() > 1 ? v[1] : 0.0, "#0.0") + "," +
                 platform::formatNumber(last < v.size() ? v[last] : 0.0, "#0.0") + ")";
        }
        if (!s.residualStress.name.empty() && s.analysisOptions.residualStress == model::EffectOption::Account)
            c += " + ReStr: " + s.residualStress.name;
        p.setCaption(p.CrLO, c);
    }

    // 7: the rows.
    const double r = ka ? 5.6 : 6.6;
    // The rows lie at 0.56, 0.66 and 0.76 of the frame height, or at 0.46, 0.56 and 0.66 for a K-a
    // diagram. The first row can then take the height of the analysis-option line, because that
    // line is hidden for this target.
    const double row1 = (r - 1) * H / 10, row2 = r * H / 10, row3 = (r + 1) * H / 10;

    // 8: captions of the first crack row.
    if (growth || ka)
        p.setCaption(p.Crack_a[0], "Initial Crack:     " + sym + "i  [" + unit + "] =  ");
    else
        p.setCaption(p.Crack_a[0], "Crack Aspect Ratio:     ");
    p.setCaption(p.Crack_ac[0], s.crack.aspectSymbol + " =  ");

    // 9: the allowable-crack row.
    if (sizeTarget) {
        // Only the places are set here. The refresh never makes this pair visible; that is left to
        // the code that has a result to show.
        place(p.CrackACR[0], L, 0.7 * H);
        place(p.CrackACR[1], L + p.CrackACR[0].width, 0.7 * H);
    }

    // 10: the analysis-option line.
    place(p.AnalOpt, L, 0.46 * H);
    const model::AnalysisOptions &o = s.analysisOptions;
    // A K-a diagram keeps the previous caption, which does not show because the line is hidden
    // below.
    if (growth)
        p.setCaption(p.AnalOpt, "Analysis Option:      " + s.materialData.lawName + "/" + o.loadingOptionTag +
                                    o.growthMethodTag + "/" + o.meanStressTag);
    else if (sizeTarget)
        p.setCaption(p.AnalOpt, "Analysis Option:      " + o.meanStressTag);

    // 11: the aspect ratio across the first row.
    place(p.Crack_a[0], L, row1);
    // Extra room for the distribution tag behind the first box: none when K is 1, and 200 twips
    // times the x scale when K is 2.
    const double tagRoom = (200.0 * K - 200.0) * x;
    if (growth || ka) {
        p.Crack_ac[0].left = static_cast<float>(L + 3340.0 * x + tagRoom);
        p.Crack_acT.left = p.Crack_ac[0].left + p.Crack_ac[0].width;
    } else {
        // Chains the aspect-ratio label and its box behind the row heading, reading the widths at
        // the moment of the call.
        auto across = [&] {
            p.Crack_ac[0].left = static_cast<float>(L + p.Crack_a[0].width);
            p.Crack_acT.left = p.Crack_ac[0].left + p.Crack_ac[0].width;
        };
        across();
        if (E && K == AnalysisKind::Deterministic) {
            p.setCaption(p.Crack_a[0], "Crack Aspect Ratio:   ");
            // The shorter caption has narrowed the heading, so the chain is laid out again from
            // the new width.
            across();
        }
    }

    // 12: the aspect-ratio box of a two-dimensional crack.
    if (E) {
        if (G == GeometryClass::WeldedJoint || G == GeometryClass::EmbeddedCrack) {
            p.Crack_acT.enabled = false;
            // Written to the state before the box text is formatted further down, so the disabled
            // box shows the forced 1.0.
            s.nominal.aspectRatio = 1.0;
        } else {
            p.Crack_acT.enabled = true;
        }
    }

    // 13: the final crack or final life.
    place(p.Crack_a[1], L, row2);
    if (s.runSettings.endCriterion == model::EndCriterion::FinalLife)
        p.setCaption(p.Crack_a[1], "Final Life:       Nf  [cyc] =  ");
    else
        p.setCaption(p.Crack_a[1], "Final Crack:      " + sym + "f  [" + unit + "] =  ");
    p.Crack_aT[1].text = finalBoxText(s);

    // 14, 15: the two crack boxes after their headings.
    p.Crack_aT[0].text = initialBoxText(s);
    place(p.Crack_aT[0], L + p.Crack_a[0].width, row1);
    // The box grows with its text: at a font scale of 1, five characters give (5 + 2) * 100 = 700
    // twips here and (5 + 1) * 110 = 660 for the final box.
    p.Crack_aT[0].width = static_cast<float>((p.Crack_aT[0].text.size() + 2) * 100.0 * f);
    place(p.Crack_aT[1], L + p.Crack_a[1].width, row2);
    p.Crack_aT[1].width = static_cast<float>((p.Crack_aT[1].text.size() + 1) * 110.0 * f);

    // 16: the final crack heading switches the end criterion by its pop-up.
    if (growth) {
        p.Crack_a[1].pointer = PanelPointer::Crosshair;
        p.Crack_a[1].toolTip = "Right click to change the target";
        if (s.uiState.toolTipMode == model::ToolTipMode::Hide)
            p.Crack_a[1].toolTip.clear();
    } else {
        p.Crack_a[1].pointer = PanelPointer::Default;
    }

    // 17, 18: the step of a K-a diagram.
    if (s.crack.step == 0.0f)
        s.crack.step = defaultCrackStep(s);
    // A step of 0 has just been replaced by the default and stored; a step that is already set is
    // kept, even when the crack sizes change later.
    p.setCaption(p.CrackSt, "Step:                d" + sym + "  [" + unit + "] =  ");
    place(p.CrackSt, L, row3);
    place(p.CrackStT, L + p.CrackSt.width, row3);
    // The stored step stays in mm; the unit factor is applied for display only.
    p.CrackStT.text = platform::formatNumber(platform::toSingle(s.crack.step * s.units.lengthFactor),
                                             s.units.lengthFormat);

    // 19: the aspect ratio (no unit factor).
    p.Crack_ac[0].top = static_cast<float>(row1);
    p.Crack_acT.top = static_cast<float>(row1);
    p.Crack_acT.text = platform::formatNumber(s.nominal.aspectRatio, s.units.lengthFormat);

    // 20: the final aspect ratio after a run.
    p.Crack_ac[1].left = static_cast<float>(L + 3340.0 * x + tagRoom);
    p.Crack_ac[1].top =
        static_cast<float>(s.runSettings.endCriterion == model::EndCriterion::FinalLife ? 0.75 * H : row2);

    // 21: the distribution tags behind their boxes.
    place(p.Crack_distr[0], p.Crack_aT[0].left + p.Crack_aT[0].width, p.Crack_aT[0].top);
    place(p.Crack_distr[1], p.Crack_acT.left + p.Crack_acT.width, p.Crack_acT.top);

    // 22: the result line.
    place(p.Result, L, 0.75 * H);

    // Visibility.
    const bool probabilistic = K == AnalysisKind::Probabilistic;
    // These flags depend only on the current options, so a control shown for an earlier target
    // disappears when the target changes.
    p.AnalOpt.visible = !ka;
    p.CrackSt.visible = p.CrackStT.visible = ka;
    p.Crack_a[0].visible = growth || ka || E;
    p.Crack_aT[0].visible = p.Crack_a[1].visible = p.Crack_aT[1].visible = growth || ka;
    p.Crack_ac[0].visible = p.Crack_acT.visible = E;
    p.Crack_distr[0].visible = probabilistic && growth;
    // The two excluded classes have their aspect ratio fixed at 1.0 above, so no distribution tag
    // is offered for it.
    p.Crack_distr[1].visible =
        probabilistic && growth && E && G != GeometryClass::WeldedJoint && G != GeometryClass::EmbeddedCrack;
    // A refresh takes the last run's result off the panel. Code that shows a result has to do so
    // after the refresh, or it is hidden again.
    p.Crack_ac[1].visible = false;
    p.Result.visible = false;
    // For a tolerable or critical crack the allowable-size pair keeps the visibility it had before
    // the refresh.
    if (!sizeTarget)
        p.CrackACR[0].visible = p.CrackACR[1].visible = false;

    // Called once at the end, so the window never draws a half-laid-out panel.
    p.changed();
}

} // namespace zemlo::mainwindow
