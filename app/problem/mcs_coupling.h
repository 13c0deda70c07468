#pragma once
// The four switches of the Monte Carlo options ("Random Start", "Neglect the
// Threshold (Kth)", "Fast Simulation Algorithm", "Neglect the Toughness
// (KIc)": the check boxes chk_StartNo(0) to chk_StartNo(3)) and how they pull
// each other: the fast algorithm neglects threshold and toughness, and
// accounting for either switches the fast algorithm off. Each switch is
// stored in McsOptions with its tag.
//
// A box's checked and enabled state is held in the main-window model, so
// that the window, the analysis-options commit and the Monte Carlo options
// frame share it.
#include "mainwindow/main_window_model.h"
#include "model/montecarlo.h"

namespace zemlo::problem {

class McsSwitchCoupling {
public:
    enum Box { RandomStart = 0, NeglectKth = 1, FastSimulation = 2, NeglectKc = 3 };

    McsSwitchCoupling(model::McsOptions &options, mainwindow::MainWindowModel &window)
        : options_(options), window_(window)
    {
    }

    static std::string boxName(int box) { return mainwindow::indexedName("chk_StartNo", box); }

    bool value(int box) const { return window_.checked(boxName(box)); }
    bool enabled(int box) const { return window_.enabled(boxName(box)); }
    void setEnabled(int box, bool on) { window_.setEnabled(boxName(box), on); }

    // Sets a box from code or by the user's click: the box's rule runs only
    // when its value changes (the rules of the boxes it sets run the same way).
    void set(int box, bool on);

private:
    void rule(int box, bool on);
    model::McsOptions &options_;
    mainwindow::MainWindowModel &window_;
};

} // namespace zemlo::problem
