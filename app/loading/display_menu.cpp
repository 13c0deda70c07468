/*
 * Builds the four-item display pop-up for the picture or heading that was right-clicked, and
 * carries out the item then chosen. The opening functions record in displayMenu.source who opened
 * the menu and hand back captions, visibility and ticks. ClickDisplayMenuItem later reads that
 * source with the item index to decide what is drawn and which frames change places, so an opening
 * has to come before its click. Drawing and frame switching go through the callbacks and the view
 * the caller passes in.
 */
#include "loading/display_menu.h"

#include "material/material_edit.h"
#include "platform/files/host.h"

namespace zemlo::loading {

using model::AnalysisTarget;
using model::DisplayMenuSource;
using model::GeometryClass;

namespace {

// Calling an empty std::function throws std::bad_function_call; this test is what lets a caller
// leave a drawing out.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

void setItem(DisplayMenuItems &items, int i, const std::string &caption, bool visible)
{
    const auto k = static_cast<std::size_t>(i);
    if (visible)
        items.caption[k] = caption;
    items.visible[k] = visible;
}

void show(const DisplayMenuActions &a, const char *frame, bool visible)
{
    if (a.view)
        a.view->setVisible(frame, -1, visible);
}

} // namespace

// The item index doubles as the value of the end criterion: with endCriterion 1 the loop ticks
// item 1, "Final life". A click stores the index back the same way, so the order of the captions
// is tied to the stored values.
DisplayMenuItems OpenFinalCrackMenu(model::ProgramState &s)
{
    s.displayMenu.source = model::DisplayMenuSource::FinalCrack;
    DisplayMenuItems items;
    items.caption[0] = "Final crack";
    items.caption[1] = "Final life";
    items.visible = {true, true, false, false};
    for (int i = 0; i < 4; ++i)
        items.checked[static_cast<std::size_t>(i)] = i == s.runSettings.endCriterion;
    return items;
}

// The source is set and the items are cleared before the picture is judged. A false return
// therefore still leaves the source changed, and the items empty with nothing visible.
bool OpenDisplayMenu(model::ProgramState &s, DisplayPicture picture, DisplayMenuItems &items)
{
    const model::AnalysisOptions &o = s.analysisOptions;
    const int klass = s.geometry.componentClass;
    const bool R = o.residualStress == model::EffectOption::Account;
    const bool W = klass == GeometryClass::WeldedJoint || klass == GeometryClass::StandardSpecimen;
    const bool CA = o.loadingKind == model::LoadingKind::Constant;
    // A distribution is offered just for a spectrum that is ready and has descending levels.
    // Otherwise item 0 is hidden and item 1 drops the word "Spectrum" from its caption.
    const bool D = s.inputState.loadingReady && o.loadingKind == model::LoadingKind::Spectrum &&
                   s.inputState.spectrumDescending;
    const bool ka = o.target == AnalysisTarget::KaDiagram;
    const std::string crack = s.crackLoading.sifMethod == model::SifMethod::KTable ? "Display SIF Distribution"
                                                                                     : "Display Crack Loading";
    const bool material = picture == DisplayPicture::DaDn || picture == DisplayPicture::Cyclic;
    s.displayMenu.source = material ? DisplayMenuSource::Material : DisplayMenuSource::Loading;

    items = DisplayMenuItems{};
    // 0 suits the da/dN and distribution pictures, whose own entry is the first item; the other
    // cases replace it.
    int ticked = 0;
    switch (picture) {
    case DisplayPicture::DaDn:
        if (o.jxModel == 0)
            return false;
        setItem(items, 0, "Display da/dN_data", true);
        setItem(items, 1, "Display Cyc_data", true);
        break;
    case DisplayPicture::Cyclic:
        setItem(items, 0, "Display &da/dN_data", true);
        setItem(items, 1, "Display &Cyc_data", true);
        ticked = 1;
        break;
    case DisplayPicture::History:
        if (W)
            return false;
        setItem(items, 1, "Display Loading", true);
        setItem(items, 2, crack, true);
        ticked = 1;
        break;
    case DisplayPicture::Spectrum:
        if ((W && CA) || (ka && !R))
            return false;
        setItem(items, 0, "Display Loading &Distribution", D);
        setItem(items, 1, D ? "Display Loading &Spectrum" : "Display Loading", true);
        setItem(items, 2, crack, !W);
        ticked = 1;
        break;
    case DisplayPicture::Distribution:
        if ((W && CA) || ((ka || o.target == AnalysisTarget::CriticalCrack) && !R))
            return false;
        setItem(items, 0, "Display Loading &Distribution", true);
        setItem(items, 1, "Display Loading &Spectrum", true);
        setItem(items, 2, crack, !W);
        break;
    case DisplayPicture::CrackLoading:
        if (ka && !R)
            return false;
        setItem(items, 0, "Display Loading &Distribution", D);
        setItem(items, 1, D ? "Display Loading &Spectrum" : "Display &Loading", true);
        setItem(items, 2, crack, !W);
        // One pane shows both the crack loading and the residual stress, so the tick follows what
        // tableEditor.display says it holds now.
        ticked = s.tableEditor.display == model::CrackLoadingDisplay::Residual ? 3 : 2;
        break;
    }
    if (!material)
        setItem(items, 3, "Display &Residual Stress", R);
    // With the residual stress of a K-a diagram (or, for the distribution, a
    // critical crack) there is no loading to show.
    const bool noLoading = R && (ka || (picture == DisplayPicture::Distribution &&
                                        o.target == AnalysisTarget::CriticalCrack));
    // This has to follow the switch, which has already made the items visible. A history picture
    // is not in the list and keeps its loading item. The ticked item can be one of those hidden
    // here.
    if (noLoading && (picture == DisplayPicture::Spectrum || picture == DisplayPicture::Distribution ||
                      picture == DisplayPicture::CrackLoading)) {
        items.visible[0] = false;
        items.visible[1] = false;
    }
    for (int i = 0; i < 4; ++i)
        items.checked[static_cast<std::size_t>(i)] = i == ticked;
    return true;
}

// Works by elimination: the branches for items 0 and 1 return, and what is left over draws the
// crack loading. Items 2 and 3 are not checked against the source; the final-crack and material
// menus keep them hidden.
void ClickDisplayMenuItem(model::ProgramState &s, int index, const DisplayMenuActions &a)
{
    const model::AnalysisOptions &o = s.analysisOptions;
    const bool loadingItem = index == 0 || index == 1;
    const int source = s.displayMenu.source;

    if (loadingItem && source == DisplayMenuSource::FinalCrack) {
        // The end criterion does not depend on the loading; a run reads it.
        if (material::calculationBusy(s)) {
            material::beepIfSet(s);
            return;
        }
        s.runSettings.endCriterion = static_cast<model::int16>(index);
        call(a.refreshMiscellanea);
        return;
    }
    // The index does not choose the pane: whichever of the two is hidden comes next, judged by
    // frm_Cyc. Without a view the cyclic curve is drawn.
    if (loadingItem && source == DisplayMenuSource::Material) {
        // The material pane switches whatever the state of the loading.
        if (a.view && a.view->visible("frm_Cyc")) {
            call(a.drawDaDnDiagram);
            show(a, "frm_dN", true);
            show(a, "frm_Cyc", false);
        } else {
            call(a.drawCyclicCurve);
            show(a, "frm_Cyc", true);
            show(a, "frm_dN", false);
        }
        return;
    }
    if (source != DisplayMenuSource::Loading && loadingItem)
        return;
    // A constant loading counts as showable even while loadingReady is false.
    const bool loadingShown = s.inputState.loadingReady || o.loadingKind == model::LoadingKind::Constant;
    if (loadingItem && loadingShown) {
        // Both items lead to the same history frame, which is shown without being redrawn.
        if (o.loadingKind == model::LoadingKind::History) {
            show(a, "frm_Hist", true);
        } else if (index == 1) {
            call(a.drawLoadingSpectrum);
            show(a, "frm_Spectr", true);
            show(a, "frm_Distr", false);
        } else {
            call(a.drawLoadingDistribution);
            show(a, "frm_Distr", true);
            show(a, "frm_Spectr", false);
        }
        show(a, "frm_CLO", false);
        return;
    }
    if (index < 0 || index > 3)
        return;
    // Items 0 and 1 also arrive here when the loading cannot be shown, and get the stored kind
    // like item 2. OpenDisplayMenu reads this value for its tick.
    s.tableEditor.display =
        index == 3 ? static_cast<model::int16>(model::CrackLoadingDisplay::Residual) : s.crackLoading.kind;
    call(a.drawCrackLoading);
    show(a, "frm_CLO", true);
    for (const char *frame : {"frm_Hist", "frm_Spectr", "frm_Distr"})
        show(a, frame, false);
}

void ClickCrackLoadingPicture(model::ProgramState &s, const std::function<void()> &drawCrackLoading)
{
    if (!s.inputState.crackLoadingStale)
        return;
    // Going back to the stored kind replaces a residual stress picture too. The flag is cleared
    // after the drawing, so a callback that throws leaves the picture marked stale.
    s.tableEditor.display = s.crackLoading.kind;
    call(drawCrackLoading);
    s.inputState.crackLoadingStale = false;
}

void ClickLoadingDistributionTag(const model::ProgramState &s, int index,
                                 const std::function<void(const std::string &, int)> &showDistrDialog)
{
    // Any idle value other than 1 refuses the click.
    if (s.uiState.idle != 1) {
        material::beepIfSet(s);
        return;
    }
    if (showDistrDialog)
        showDistrDialog("Loading Data", index);
}

} // namespace zemlo::loading
