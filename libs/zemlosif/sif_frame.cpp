/*
 * Closed-form solutions, without state, of the small linear systems that turn reference factors
 * into M1..M3. With two references at point A, M2 is preset; at point C a weight function that
 * vanishes at x = a supplies the third condition; a straight front uses three references instead.
 */
#include "zemlosif/sif_frame.h"

namespace zemlosif {

WeightCoefficients DeepestPointCoefficientsDirect(double f0, double f1, double q, RuleConstants width)
{
    const double k = deepestFactor(q);
    const double m1 = k * (4.0 * f0 - 6.0 * f1) - ruleConstant(4.8, width);
    const double m3 = 6.0 * k * (2.0 * f1 - f0) + ruleConstant(1.6, width);
    // M2 = 3 gives the point A weight function zero curvature at x = 0.
    return {m1, 3.0, m3};
}

WeightCoefficients DeepestPointCoefficientsPi(double f0, double f1, double q, RuleConstants width)
{
    const double root = std::sqrt(2.0 * q);
    const double m1 = (kTwoPi / root) * (2.0 * f0 - 3.0 * f1) - ruleConstant(4.8, width);
    // The uniform reference needs M1 + M3/2 = pi F0 / root - 4; the constants give -4.8 + 0.8 =
    // -4.
    const double m3 = (kSixPi / root) * (2.0 * f1 - f0) + ruleConstant(1.6, width);
    return {m1, 3.0, m3};
}

// Follows from the falling rule by replacing its F1 with F0 - F1, since 1 - x/a is uniform minus
// rising.
WeightCoefficients DeepestPointCoefficientsRising(double f0, double f1, double q, RuleConstants width)
{
    const double k = deepestFactor(q);
    const double m1 = 2.0 * k * (3.0 * f1 - f0) - ruleConstant(4.8, width);
    const double m3 = 6.0 * k * (f0 - 2.0 * f1) + ruleConstant(1.6, width);
    return {m1, 3.0, m3};
}

WeightCoefficients DeepestPointCoefficientsRisingPi(double f0, double f1, double q, RuleConstants width)
{
    const double root = std::sqrt(2.0 * q);
    const double m1 = (kTwoPi / root) * (3.0 * f1 - f0) - ruleConstant(4.8, width);
    const double m3 = (kSixPi / root) * (f0 - 2.0 * f1) + ruleConstant(1.6, width);
    return {m1, 3.0, m3};
}

WeightCoefficients SurfacePointCoefficientsPi(double f0, double f1, double q)
{
    const double root = std::sqrt(q);
    const double m1 = (kThreePi / root) * (5.0 * f1 - 3.0 * f0) - 8.0;
    const double m2 = (kFifteenPi / root) * (2.0 * f0 - 3.0 * f1) + 15.0;
    // The F0 and F1 terms cancel in M1 + M2 + M3, leaving -8 + 15 - 8 = -1.
    const double m3 = (kThreePi / root) * (10.0 * f1 - 7.0 * f0) - 8.0;
    return {m1, m2, m3};
}

WeightCoefficients SurfacePointCoefficientsRising(double f0, double f1, double q)
{
    const double kc = surfaceFactor(q);
    const double m1 = 6.0 * kc * (2.0 * f0 - 5.0 * f1) - 8.0;
    const double m2 = 30.0 * kc * (3.0 * f1 - f0) + 15.0;
    const double m3 = 6.0 * kc * (3.0 * f0 - 10.0 * f1) - 8.0;
    return {m1, m2, m3};
}

WeightCoefficients ThroughCrackCoefficients(double g0, double g1, double g2, RuleConstants width)
{
    const double p = kPi / std::sqrt(2.0);
    const double m1 = p * (12.0 * g0 - 78.0 * g1 + 84.0 * g2) - ruleConstant(9.6, width);
    // 21 is exact in single precision, so it needs no ruleConstant.
    const double m2 = p * (-52.5 * g0 + 315.0 * g1 - 315.0 * g2) + 21.0;
    const double m3 = p * (48.0 * g0 - 264.0 * g1 + 252.0 * g2) - ruleConstant(12.8, width);
    return {m1, m2, m3};
}

} // namespace zemlosif
