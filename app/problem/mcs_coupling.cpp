/*
 * Changes one Monte Carlo switch and carries the change into the stored options and the linked
 * switches; the chain ends because switching on spreads from the fast algorithm, while switching
 * off spreads only to it.
 */
#include "problem/mcs_coupling.h"

namespace zemlo::problem {

void McsSwitchCoupling::set(int box, bool on)
{
    if (box < RandomStart || box > NeglectKc)
        return;
    const bool was = value(box);
    window_.setChecked(boxName(box), on);
    // Setting a box to the value it already has stops here, which keeps the mutual calls of set
    // and rule finite.
    if (was != on)
        rule(box, on);
}

void McsSwitchCoupling::rule(int box, bool on)
{
    const model::int16 v = on ? 1 : 0;
    switch (box) {
    case RandomStart:
        options_.randomStart = v;
        break;
    case NeglectKth:
        options_.neglectKth = v;
        options_.neglectKthChoice = v;
        if (on) {
            options_.kthTag = "/NoKth";
        } else {
            options_.kthTag = "/Kth";
            set(FastSimulation, false);
        }
        break;
    case FastSimulation:
        options_.fastSimulation = v;
        if (on) {
            options_.fastTag = "/FSA";
            // A disabled box keeps its value, even when the fast algorithm goes on.
            if (enabled(NeglectKth))
                set(NeglectKth, true);
            if (enabled(NeglectKc))
                set(NeglectKc, true);
        } else {
            options_.fastTag = "/SSA";
        }
        break;
    case NeglectKc:
        options_.neglectKc = v;
        if (on) {
            options_.kcTag = "/NoKc";
        } else {
            options_.kcTag = "/Kc";
            set(FastSimulation, false);
        }
        break;
    default:
        break;
    }
}

} // namespace zemlo::problem
