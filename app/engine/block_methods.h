#pragma once
// The two growth methods that do not integrate every load cycle:
// - block repetition integrates the first loading block cycle by cycle,
//   solves the growth law backwards for the stress range per unit K that
//   gives the growth measured over it, and then advances the crack by whole
//   blocks with that range;
// - the crack increment fixes the growth of the controlling crack-front
//   point per step and solves the law for the equivalent cycles it takes.
#include "engine/grow_crack.h"

#include <cstdint>
#include <string_view>

namespace zemlo::engine {

inline constexpr std::string_view CapMessageA = "The number of cycles exceeds 100M cycles...";
inline constexpr std::string_view CapMessageC = "The number of cycles exceeds 100M cycles.\nCan't continue...";
inline constexpr std::int32_t CycleCap = 100000000;

// The crack increment of the crack-increment method for a growth of `growth`
// mm from the initial to the final crack: growth / n with n from 1000 halved
// (halves to even) or doubled until it lies between 0.001 and 0.005 mm. The
// halving stops at n = 1 (a growth below 0.001 mm takes one step); a growth
// that is not positive gives 0.
float CrackIncrementFor(double growth);

// The growth loop with all three methods.
class GrowCrackAllMethods : public GrowCrack {
public:
    using GrowCrack::GrowCrack;

protected:
    void setUpCrackIncrement() override;
    Next crackIncrementStep() override;
    Next blockRepetitionBlockEnd() override;
    StepOutcome evaluateStep() override;

private:
    // Block repetition, at the end of the first block: the range per unit K
    // that grew the crack by (dA, dC) over the block.
    void solveBlockRange(double dA, double dC);
    // The crack-increment method: cycles for the controlling point to grow
    // by `d` mm (the inverse of its law, plus 0.3).
    double incrementCycles(bool pointA, double d);
    Next endWithoutGrowth();

    bool endAtOnce_ = false;
};

} // namespace zemlo::engine
