#pragma once
// Residual stress from local plasticity ahead of the crack tip.
#if defined(KALVET_BUILD)
#define KALVET_API extern "C" __attribute__((visibility("default")))
#else
#define KALVET_API extern "C"
#endif
