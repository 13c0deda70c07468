// Through cracks of a plate whose stress varies across the width: centre
// crack, single edge crack and double edge crack. The weight-function
// coefficients of the crack tip are fitted directly as functions of a/W.
#include "zemlosif/sif_frame.h"
#include "zemlosif/zemlosif.h"

namespace zemlosif {
namespace {

// Centre crack: M1..M3 as polynomials in a/W, ascending powers.
constexpr double kCentreM1[] = {0.06987, 0.40117, -5.5407, 50.0886, -200.699, 395.552, -377.939, 140.218};
constexpr double kCentreM2[] = {-0.09049, -2.14886, 22.5325, -89.6553, 210.599, -239.445, 111.128, 0.0};
constexpr double kCentreM3[] = {0.427216, 2.56001, -29.6349, 138.4, -347.255, 457.128, -295.882, 68.1575};

// Single edge crack: each coefficient is numerator / denominator, both
// polynomials in a/W, ascending powers.
constexpr double kEdgeM1Num[] = {-0.0292071478394017, 0.213074435858404, -3.02955324495561,
                                 5.90193295807094,    -2.6578204303659,  0.0};
constexpr double kEdgeM1Den[] = {1.0,                -1.25972354903216, -0.0484758714828437,
                                 0.481250651260743,  -0.526796749877923, 0.34501199294852};
constexpr double kEdgeM2Num[] = {0.451115985134076, 3.46242578252817,  -1.07845922186819,
                                 3.55857387280303,  -7.55353324980767, 0.0};
constexpr double kEdgeM2Den[] = {1.0,                -1.49661237127156, 0.764586439074785,
                                 -0.659315970922133, 0.25850598482339,  0.114568539812004};
constexpr double kEdgeM3Num[] = {0.427195300447173,  -3.73011444249,   16.2763333120709,
                                 -18.7999567290634,  14.1121189742479, 0.0};
constexpr double kEdgeM3Den[] = {1.0,               -1.12918921599845,  0.0337582791285512,
                                 0.192114491997164, -0.658242840905683, 0.554666306750474};

// Double edge crack: M1..M3 as polynomials in a/W, ascending powers.
constexpr double kDoubleEdgeM1[] = {0.08502, -0.0223,  -1.41028, 4.64559, 19.6924,
                                    -148.266, 336.837, -336.591, 127.009};
constexpr double kDoubleEdgeM2[] = {0.2234, -0.6146, 11.1687, -56.5326, 151.937, -182.634, 86.4731, 0.0, 0.0};
constexpr double kDoubleEdgeM3[] = {0.4983, 0.7512, -10.5597, 47.9251, -115.933, 131.976, -59.8893, 0.0, 0.0};

Frame throughFrame(double a, double width) { return {a / width, width, false, false}; }

} // namespace
} // namespace zemlosif

using namespace zemlosif;

ZEMLOSIF_API void CenThrgh(ZEMLOSIF_ARGS)
{
    const SifArgs s = ZEMLOSIF_PACK_ARGS;
    const Frame frame = throughFrame(a, dim1);
    const double x = frame.crackRatio;
    solveDeepestPoint(s, frame, [x] {
        return WeightCoefficients{polynomial(kCentreM1, x), polynomial(kCentreM2, x), polynomial(kCentreM3, x)};
    });
}

ZEMLOSIF_API void EdgeCrack(ZEMLOSIF_ARGS)
{
    const SifArgs s = ZEMLOSIF_PACK_ARGS;
    const Frame frame = throughFrame(a, dim1);
    const double x = frame.crackRatio;
    solveDeepestPoint(s, frame, [x] {
        return WeightCoefficients{polynomial(kEdgeM1Num, x) / polynomial(kEdgeM1Den, x),
                                  polynomial(kEdgeM2Num, x) / polynomial(kEdgeM2Den, x),
                                  polynomial(kEdgeM3Num, x) / polynomial(kEdgeM3Den, x)};
    });
}

ZEMLOSIF_API void DblEdgeCrack(ZEMLOSIF_ARGS)
{
    const SifArgs s = ZEMLOSIF_PACK_ARGS;
    const Frame frame = throughFrame(a, dim1);
    const double x = frame.crackRatio;
    solveDeepestPoint(s, frame, [x] {
        return WeightCoefficients{polynomial(kDoubleEdgeM1, x), polynomial(kDoubleEdgeM2, x),
                                  polynomial(kDoubleEdgeM3, x)};
    });
}
