// Calculated stress concentration factors of the weld-toe joints, against
// hand calculations with the program's decimal-logarithm constant 2.3.
#include "geometry/weld_scf.h"
#include "platform/numbers/numtext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zemlo::geometry {
namespace {

using model::WeldType;

model::ProgramState joint(double t, double w)
{
    model::ProgramState s;
    s.dimensions.thickness[model::GeometryClass::WeldedJoint] = t;
    s.dimensions.width[model::GeometryClass::WeldedJoint] = w;
    return s;
}

TEST(WeldScf, HandCalculatedFactorsAndTheirShownText)
{
    model::ProgramState s = joint(10, 100);
    s.weldGeometry.tc = 10;
    s.weldGeometry.coverS = 6;
    s.weldGeometry.s = 6;
    s.weldGeometry.tg = 10;
    s.weldGeometry.h = 50;
    s.dimensions.gussetLength = 100;
    s.dimensions.gussetRadius = 1;
    struct Case {
        model::int16 type;
        double expected; // by hand, ln(x) / 2.3
        const char *shown;
    };
    const Case cases[] = {
        {WeldType::CoverPlate, 6.584005, "6.58"}, // 5.798 - 3.539 ln 0.6 / 2.3
        {WeldType::Stiffener, 3.602979, "3.6"},   // 3.963 + 1.621 ln 0.6 / 2.3
        {WeldType::Gusset, 2.459283, "2.46"},
    };
    for (const Case &c : cases) {
        const auto kt = CalculateWeldScf(s, c.type);
        ASSERT_TRUE(kt) << c.type;
        EXPECT_NEAR(*kt, c.expected, 2e-5) << c.type;
        EXPECT_EQ(platform::formatNumber(*kt, "#0.0#"), c.shown) << c.type;
    }
    // The decimal logarithm proper would give 6.58312 for the cover plate.
    EXPECT_GT(std::fabs(*CalculateWeldScf(s, WeldType::CoverPlate) - 6.583122), 5e-4);
}

TEST(WeldScf, EdgeValuesOfTheFormulas)
{
    model::ProgramState s = joint(10, 100);
    // A cover plate as thick as the plate: only s/t counts.
    s.weldGeometry.coverS = 6;
    s.weldGeometry.tc = 10;
    const float equal = *CalculateWeldScf(s, WeldType::CoverPlate);
    s.weldGeometry.tc = 20;
    EXPECT_GT(*CalculateWeldScf(s, WeldType::CoverPlate), equal);
    // The stiffener at s/t = 0.015 stays just above 1 (1.00311 by hand).
    s.weldGeometry.s = 0.15f;
    EXPECT_NEAR(*CalculateWeldScf(s, WeldType::Stiffener), 1.00311, 2e-5);
    // Other types have no calculated factor.
    EXPECT_FALSE(CalculateWeldScf(s, WeldType::ButtWeld));
    EXPECT_FALSE(CalculateWeldScf(s, WeldType::Cruciform));
}

TEST(WeldScf, UpdateSetsTheCoefficientsAndRecalculatesOnlyACalculatedFactor)
{
    model::ProgramState s = joint(10, 100);
    UpdateWeldScf(s, WeldType::Stiffener);
    EXPECT_FLOAT_EQ(s.weldToeMk.exponent, 0.3602f);
    EXPECT_FLOAT_EQ(s.weldToeMk.divisor, 0.2487f);
    EXPECT_NEAR(s.weldGeometry.scf[WeldType::Stiffener], 3.602979, 2e-5);

    // Entered, or any text other than exactly " (C)": the factor survives.
    for (const char *source : {" (A)", "", "(C)"}) {
        s.weldGeometry.scf[WeldType::CoverPlate] = 2.5f;
        s.weldGeometry.scfSource[WeldType::CoverPlate] = source;
        UpdateWeldScf(s, WeldType::CoverPlate);
        EXPECT_FLOAT_EQ(s.weldGeometry.scf[WeldType::CoverPlate], 2.5f) << '"' << source << '"';
        EXPECT_FLOAT_EQ(s.weldToeMk.exponent, 0.1473f);
        EXPECT_FLOAT_EQ(s.weldToeMk.divisor, 0.4348f);
    }

    // The butt weld and the cruciform joint leave the pair of the type before.
    for (model::int16 type : {WeldType::ButtWeld, WeldType::Cruciform}) {
        UpdateWeldScf(s, type);
        EXPECT_FLOAT_EQ(s.weldToeMk.exponent, 0.1473f);
        EXPECT_FLOAT_EQ(s.weldToeMk.divisor, 0.4348f);
    }
}

TEST(WeldScf, AFactorThatIsNotPositiveIsNeverStored)
{
    // The gusset with h = 100, l = 10, r = 100: 0.6801 + 0.1384 ln 10 / 2.3
    // - 1.115 ln 10 / 2.3 + 0.02848 = -0.2691 by hand.
    model::ProgramState s = joint(10, 100);
    s.weldGeometry.tg = 10;
    s.weldGeometry.h = 100;
    s.dimensions.gussetLength = 10;
    s.dimensions.gussetRadius = 100;
    const auto kt = CalculateWeldScf(s, WeldType::Gusset);
    ASSERT_TRUE(kt);
    EXPECT_NEAR(*kt, -0.269117, 2e-5);
    EXPECT_FALSE(usableScf(kt));
    s.weldGeometry.scf[WeldType::Gusset] = 2.0f;
    UpdateWeldScf(s, WeldType::Gusset);
    EXPECT_FLOAT_EQ(s.weldGeometry.scf[WeldType::Gusset], 2.0f);

    // A weld size of zero from a job file: no logarithm, no NaN stored.
    s.weldGeometry.s = 0.0f;
    EXPECT_FALSE(CalculateWeldScf(s, WeldType::Stiffener));
    s.weldGeometry.scf[WeldType::Stiffener] = 1.7f;
    UpdateWeldScf(s, WeldType::Stiffener);
    EXPECT_FLOAT_EQ(s.weldGeometry.scf[WeldType::Stiffener], 1.7f);
    // Nor a plate of zero thickness.
    s = joint(0, 100);
    EXPECT_FALSE(CalculateWeldScf(s, WeldType::CoverPlate));
}

} // namespace
} // namespace zemlo::geometry
