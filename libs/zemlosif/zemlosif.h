#pragma once
// Stress intensity factor solutions. Every export takes the same argument
// list: crack size a (mm), aspect a/c, dim1 and dim2 (mm), K and F at the
// deepest point A and the surface point C (K added to the value held, F set),
// the piecewise-linear stress distribution (positions, stresses, point count,
// relative-position flag) and, for the four semi-elliptical cylinder cracks,
// the coefficient set.
#include <cstdint>

#if defined(ZEMLOSIF_BUILD)
#define ZEMLOSIF_API extern "C" __attribute__((visibility("default")))
#else
#define ZEMLOSIF_API extern "C"
#endif

#define ZEMLOSIF_ARGS                                                                          \
    double a, double aspect, double dim1, double dim2, double *kA, double *fA, double *kC,    \
        double *fC, const double *positions, const double *stresses, std::int16_t pointCount, \
        std::int16_t relative

// Pointer type of the plate, corner, embedded and straight-fronted cylinder solutions.
using SifFunction = void (*)(ZEMLOSIF_ARGS);
// Pointer type of the semi-elliptical cylinder solutions (with the coefficient set).
using SifSetFunction = void (*)(ZEMLOSIF_ARGS, std::int16_t tRiSet);

// Plate through cracks (point A only; kC and fC are neither read nor written).
// dim1 = W; aspect and dim2 are not read.
ZEMLOSIF_API void CenThrgh(ZEMLOSIF_ARGS);     // centre crack, a = half-length
ZEMLOSIF_API void EdgeCrack(ZEMLOSIF_ARGS);    // single edge crack, a = depth
ZEMLOSIF_API void DblEdgeCrack(ZEMLOSIF_ARGS); // double edge crack, a = depth of each

// Plate cracks with a two-dimensional front (points A and C); dim1 = t.
ZEMLOSIF_API void SemEllPlate(ZEMLOSIF_ARGS);       // semi-elliptical surface crack
ZEMLOSIF_API void CornCrackOutPlane(ZEMLOSIF_ARGS); // corner crack, stress through the thickness
ZEMLOSIF_API void CornCrackInPlane(ZEMLOSIF_ARGS);  // corner crack, stress along the width W = dim2
ZEMLOSIF_API void Embeded(ZEMLOSIF_ARGS);           // embedded crack; aspect not read

// Semi-elliptical cracks in the wall of a cylinder (points A and C); dim1 = t,
// positions measured from the cracked surface; dim2 is not read. tRiSet picks
// the coefficient set 0..3: t/Ri = 0.1, 0.25, 0.5, 1.0 for the axial cracks and
// 0.1, 0.2, 0.4, 0.6 for the circumferential ones. Another set index leaves K
// as it was and sets F to 0.
ZEMLOSIF_API void IntAxSem(ZEMLOSIF_ARGS, std::int16_t tRiSet);   // axial, inner surface
ZEMLOSIF_API void ExtAxSem(ZEMLOSIF_ARGS, std::int16_t tRiSet);   // axial, outer surface
ZEMLOSIF_API void IntCircSem(ZEMLOSIF_ARGS, std::int16_t tRiSet); // circumferential, inner surface
ZEMLOSIF_API void ExtCircSem(ZEMLOSIF_ARGS, std::int16_t tRiSet); // circumferential, outer surface

// Straight-fronted cracks in the wall of a cylinder (point A only; kC and fC
// are neither read nor written); dim1 = t; aspect and dim2 are not read.
ZEMLOSIF_API void ExtAxial(ZEMLOSIF_ARGS);    // axial, outer surface
ZEMLOSIF_API void DblIntAxial(ZEMLOSIF_ARGS); // two axial cracks, inner surface
ZEMLOSIF_API void IntCircumf(ZEMLOSIF_ARGS);  // circumferential, inner surface
