#pragma once
// Residual stress from local plasticity ahead of the crack tip.
//
// The library follows one point of a crack front through the growth steps of a
// run and answers, at each step, the stress intensity factor of the residual
// stress that earlier load cycles left ahead of the tip. The program binds the
// three plain exports below by name at run time:
//
//   CreateKalvet_VB   makes one object and returns its handle (null when memory
//                     for it could not be obtained);
//   DestroyKalvet_VB  releases the object of a handle; a null handle does nothing;
//   ResidualSIF_VB    runs one growth step on the object of a handle and returns
//                     the residual K (MPa m^0.5, 0 or negative); a null handle
//                     gives 0.0 and does nothing.
//
// Arguments of a step, all by value and in this order: crack length a (m),
// maximum and minimum applied K of this step, maximum and minimum K passed in
// the previous step for the same handle (MPa m^0.5), Young's modulus E (MPa),
// Poisson's ratio, cyclic strength coefficient K' (MPa), cyclic strain-hardening
// exponent n', cyclic yield stress Sy' (MPa), material length r (m).
//
// A handle is pointer-sized and opaque. Handles are independent of each other;
// the library keeps no shared state.

#if defined(KALVET_BUILD)
#define KALVET_API extern "C" __attribute__((visibility("default")))
#else
#define KALVET_API extern "C"
#endif

using KalvetHandle = void *;

KALVET_API KalvetHandle CreateKalvet_VB();
KALVET_API void DestroyKalvet_VB(KalvetHandle handle);
KALVET_API double ResidualSIF_VB(KalvetHandle handle, double a, double kMaxIn, double kMinIn,
                                 double kMaxPrev, double kMinPrev, double E, double nu,
                                 double kPrime, double nPrime, double sy, double r);

// Pointer types of the exports, for binding them by name.
using CreateKalvetFunction = KalvetHandle (*)();
using DestroyKalvetFunction = void (*)(KalvetHandle handle);
using ResidualSifFunction = double (*)(KalvetHandle handle, double a, double kMaxIn,
                                       double kMinIn, double kMaxPrev, double kMinPrev,
                                       double E, double nu, double kPrime, double nPrime,
                                       double sy, double r);

// Export names as the program binds them.
inline constexpr const char *kCreateKalvetExport = "CreateKalvet_VB";
inline constexpr const char *kDestroyKalvetExport = "DestroyKalvet_VB";
inline constexpr const char *kResidualSifExport = "ResidualSIF_VB";
