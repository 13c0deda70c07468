// The plain exports the program binds by name. No exception leaves them.
#include "kalvet/kalvet.h"
#include "kalvet/residual_stress.h"

using zemlo::kalvet::Kalvet;

KALVET_API KalvetHandle CreateKalvet_VB()
{
    try {
        return new Kalvet();
    } catch (...) {
        // Nothing was kept: a failed table allocation also releases the object.
        return nullptr;
    }
}

KALVET_API void DestroyKalvet_VB(KalvetHandle handle)
{
    delete static_cast<Kalvet *>(handle);
}

KALVET_API double ResidualSIF_VB(KalvetHandle handle, double a, double kMaxIn, double kMinIn,
                                 double kMaxPrev, double kMinPrev, double E, double nu,
                                 double kPrime, double nPrime, double sy, double r)
{
    if (!handle)
        return 0.0;
    try {
        return static_cast<Kalvet *>(handle)->ResidualSIF(a, kMaxIn, kMinIn, kMaxPrev, kMinPrev,
                                                          E, nu, kPrime, nPrime, sy, r);
    } catch (...) {
        // Only a table that could not grow ends up here; the step counts as no residual K.
        return 0.0;
    }
}
