/*
 * Opens the second window as a modal sketch of the chosen geometry, lets the list change t/Ri, and
 * ends it by OK, Cancel or the close box. The constructor hooks the view into the frame's seams,
 * through which the frame opens it, hides it and fills its Ri box. show() has the frame read its
 * buttons into DisplayGeometry, which the list and restore code rely on, and saves the t/Ri state
 * that restoreTOverRi() puts back. While frm_rand is visible, OK and Cancel go to the distribution
 * handlers instead.
 */
#include "geometry/geometry_view.h"

#include "geometry/sketch.h"
#include "mainwindow/seams.h"
#include "platform/numbers/numtext.h"

namespace zemlo::geometry {

using model::GeometryClass;

namespace {

const std::string kRunMenu = mainwindow::indexedName("mnu_main", 3);

} // namespace

GeometryView::GeometryView(model::ProgramState &state, mainwindow::MainWindowModel &mainWindow, GeometryFrame &frame,
                           SecondWindow &window, mainwindow::ProblemSeams &seams)
    : s_(state), w_(mainWindow), frame_(frame), window_(window), seams_(seams)
{
    // These functions capture this, so the view must outlive any call the frame makes through
    // them.
    GeometryFrameSeams &f = frame_.geometrySeams;
    f.showGeometryView = [this](model::ProgramState &) { show(); };
    f.hideSecondWindow = [this] { window_.hide(); };
    f.setRadiusBox = [this](const std::string &text) { window_.setBoxText(0, text); };
    // A list cut to the one entry of a through crack offers no choice: its
    // selection must not replace the t/Ri chosen for the cases with four.
    f.tOverRiListIndex = [this] { return window_.listCount() > 1 ? window_.listIndex() : -1; };
}

bool GeometryView::panelShown() { return window_.visible("frm_rand"); }

void GeometryView::returnFromPanel()
{
    // Set before show(), which then keeps the t/Ri saved at the opening; a fresh save would take a
    // choice made since then as the state to go back to.
    returning_ = true;
    show();
}

void GeometryView::show()
{
    auto &s = s_;
    SecondWindow &v = window_;
    // 1
    v.setBackColour(kShowBackColour);
    s.geometryEdit.dimensionChanged = 0;
    v.setCaption("mnu_prt1", "&Print");
    // 2
    for (const char *control : {"frm_diag", "frm_diag1", "frm_diag2", "frm_rand", "Label1", "List1"})
        v.setVisible(control, false);
    v.setVisible("frm_geom", true);
    v.setVisible("pic_geom", true);
    v.setControlBackColour("pic_geom", s.colours.geometry);
    // 3
    float left = 0, top = 0, width = 0, height = 0;
    v.mainPlacement(left, top, width, height);
    // The view takes 80% of the main window and sits centred on it: over a main window of 10000 by
    // 8000 twips at (0, 0) it is 8000 by 6400 at (1000, 800), with OK at (2720, 5248).
    const float viewWidth = 0.8f * width, viewHeight = 0.8f * height;
    v.placeWindow(left + 0.1f * width, top + 0.1f * height, viewWidth, viewHeight);
    v.placeControl("cmd_ok", 0.34f * viewWidth, 0.82f * viewHeight);
    v.placeControl("cmd_cancel", 0.56f * viewWidth, 0.82f * viewHeight);
    // 4
    for (const char *control : {"Res_probT(0)", "Res_probT(1)", "Res_probT(2)", "Res_prob(0)", "Res_prob(1)"})
        v.setVisible(control, false);
    v.setVisible("cmd_ok", true);
    v.setVisible("cmd_cancel", true);
    v.setEnabled("cmd_cancel", true);
    v.setDefaultButton("cmd_cancel");
    v.setVisible("cmd_draw", false);
    v.setVisible("mnu_prt_res", false);
    v.setVisible("mnu_prt_form", true);
    v.setEnabled("mnu_prt_form", true);
    for (const char *menu : {"mnu_an_show", "mnu_an_list", "sepbar1"})
        v.setVisible(menu, false);
    v.setNormalState();
    // 5
    frame_.readChoice();
    // 6
    s.geometryNames.cylinderCrackUpper[2] =
        s.displayGeometry.cylinderSide == model::CylinderSide::Internal ? "DOUBLE AXIAL" : "AXIAL";
    // 7
    s.uiState.showMode = model::ShowMode::GeometryView;
    // Must be set before drawSketch() below, which picks its sketch by this target.
    s.uiState.drawTarget = model::DrawTarget::GeometryView;
    // What Cancel puts back: t/Ri as it was when the view opened.
    if (!returning_) {
        savedTOverRi_ = s.geometry.tOverRi;
        savedIndex_ = s.geometry.tOverRiIndex;
        savedList_ = v.listIndex();
    }
    // The flag serves one call. Left set, the next opening would skip the save and its Cancel
    // would put back values from an earlier one.
    returning_ = false;
    // 8
    mainwindow::ProblemSeams::call(seams_.drawLoadingSpectrum, s, s.loadingData.batch);
    v.drawSketch(s);
    // 9
    if (!v.shown())
        v.showModal();
}

void GeometryView::listClick()
{
    // Keeps a click raised while the selection is being put back from overwriting the restored
    // t/Ri.
    if (restoring_)
        return;
    auto &s = s_;
    const model::DisplayGeometry &d = s.displayGeometry;
    if (!semiEllipticalCylinder(d.cylinderCase))
        return;
    s.geometry.tOverRi = tOverRiOfList(d.cylinderCase, window_.listIndex());
    // A class outside 0 to 6 falls back to the cylinder, so the index into the thicknesses stays
    // in range.
    const int cls =
        d.componentClass >= 0 && d.componentClass < 7 ? d.componentClass : static_cast<int>(GeometryClass::Cylinder);
    // Ri follows from the wall thickness: a thickness of 10 at t/Ri 0.25 gives 40, then scaled to
    // the display unit. Only the box gets it; the stored Ri is not written here.
    const double ri = s.dimensions.thickness[static_cast<std::size_t>(cls)] / s.geometry.tOverRi;
    window_.setBoxText(0, platform::formatNumber(ri * s.units.lengthFactor, s.units.lengthFormat));
}

void GeometryView::restoreTOverRi()
{
    auto &s = s_;
    s.geometry.tOverRi = savedTOverRi_;
    s.geometry.tOverRiIndex = savedIndex_;
    restoring_ = true;
    window_.selectListQuietly(savedList_);
    restoring_ = false;
    const model::DisplayGeometry &d = s.displayGeometry;
    if (d.componentClass == GeometryClass::Cylinder && semiEllipticalCylinder(d.cylinderCase)) {
        // Takes the stored Ri, which listClick() leaves alone, so the box drops the value derived
        // from the abandoned choice.
        const double ri = s.dimensions.width[GeometryClass::Cylinder];
        window_.setBoxText(0, platform::formatNumber(ri * s.units.lengthFactor, s.units.lengthFormat));
    }
}

void GeometryView::okClick()
{
    if (panelShown()) {
        if (distribution.ok)
            distribution.ok();
        return;
    }
    if (!frame_.commitChoice(CommitSource::GeometryView)) {
        // The warning's Cancel: the view stays open, nothing committed.
        restoreTOverRi();
        return;
    }
}

// A panel opened for the component geometry gives way to the view, with the window still open. Any
// other panel closes the window, and the view itself first puts t/Ri back.
void GeometryView::cancelClick()
{
    // Read once before the handlers run, because they may hide the panel and the later branches
    // need the state at the click.
    const bool panel = panelShown();
    if (panel && randData == kComponentGeometry) {
        if (distribution.cancel)
            distribution.cancel();
        returnFromPanel();
        return;
    }
    if (panel) {
        if (distribution.cancel)
            distribution.cancel();
    } else {
        restoreTOverRi();
    }
    window_.hide();
    // The geometry frame the view was shown from comes back without Run.
    if (!mainwindow::frameHoldsRun(w_))
        w_.enable(kRunMenu);
    w_.setDefaultButton("Cmd_Load_Db_Cancel");
    if (w_.visible(GeometryFrame::kFrame))
        w_.setFocus("cmd_geom_cancel");
}

bool GeometryView::leave()
{
    // The Kt panel ends back in the view, which then ends in turn.
    for (int step = 0; step < 3 && window_.shown(); ++step) {
        const bool panel = panelShown();
        // A disabled Cancel makes closing count as OK, unless the panel's own answer replaces it
        // below.
        bool ok = !window_.enabled("cmd_cancel");
        if (panel && distribution.leaving) {
            const int answer = distribution.leaving();
            if (answer < 0)
                return false;
            ok = answer > 0;
        }
        // Closing from a component geometry panel by Cancel takes two passes: the first returns to
        // the view, the second hides the window and ends the loop. A pass that leaves the same
        // panel state on an open window counts as refused.
        ok ? okClick() : cancelClick();
        if (window_.shown() && panelShown() == panel)
            return false; // refused: the window stays as it was
    }
    return !window_.shown();
}

} // namespace zemlo::geometry
