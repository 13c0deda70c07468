#pragma once
// The entries of the Monte Carlo result page: the unit label Res_prob(0)
// and the fit label Res_prob(1) with their pop-up pop_rand, and the three
// boxes Res_probT(0..2) for the failure probability, the reference value
// and the end of the left tail, with their range checks and corrections.
#include "model/state.h"

#include <functional>
#include <optional>
#include <string>

namespace zemlo::results {

inline constexpr int kAcceptedColour = 0xC00000; // dark blue
inline constexpr int kEditBack = 0xFFFFFF;
inline constexpr int kEditFore = 0xFF00FF;       // magenta

// form_show as the entries use it.
class McsEntriesView {
public:
    virtual ~McsEntriesView() = default;
    // pop_dispR(index) and the pop-up pop_rand.
    virtual void setPopupItem(int index, const std::string &caption, bool visible, bool checked) = 0;
    virtual void popupRandom() = 0;
    virtual void setBusy(bool busy) = 0; // form_show's pointer
    virtual void processEvents() = 0;
    // Res_prob(1)'s caption.
    virtual void setFitCaption(const std::string &caption) = 0;
    // mnu_prt and mnu_prt_res enabled.
    virtual void enablePrintCommands(bool enabled) = 0;
    // Res_probT(k): text, colours, focus, selection start.
    virtual std::string boxText(int k) = 0;
    virtual void setBoxText(int k, const std::string &text) = 0;
    // The box's text while it still shows what the program wrote into it.
    virtual std::optional<std::string> writtenBoxText(int k)
    {
        (void)k;
        return std::nullopt;
    }
    virtual void setBoxColours(int k, int back, int fore) = 0;
    virtual void setBoxFore(int k, int fore) = 0;
    virtual void selectStart(int k) = 0;
    // form_show shown modeless, owned by form_main (before a message).
    virtual void showWindow() = 0;
};

class McsEntries {
public:
    // `idle` tells whether no run is going or paused; `showPage` redraws the
    // page (ShowMcsResults).
    McsEntries(model::ProgramState &state, McsEntriesView &view, std::function<bool()> idle,
               std::function<void()> showPage);

    void labelMouseDown(int index, int button); // Res_prob(index)
    void popupChosen(int index);                // pop_dispR(index)
    void gotFocus(int k);
    // Enter (13) asks the window to move the focus to pic_diag: true then.
    bool keyDown(int k, int keyCode);
    // false when the entry was refused: the corrected text stands in the
    // box and the focus goes back to it.
    bool lostFocus(int k);

private:
    bool refuse(int k, const std::string &detail, double correction);
    void finish(int k);
    bool runIdle();

    model::ProgramState &s_;
    McsEntriesView &view_;
    std::function<bool()> idle_;
    std::function<void()> showPage_;
};

} // namespace zemlo::results
