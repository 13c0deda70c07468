#pragma once
// Arithmetic of the random-factor model: every random input is a factor X
// with mean 1 described by a distribution type and a coefficient of
// variation. Standard parameters, default ranges, densities, the Gamma
// function, the normal quantile of the probability plots and the chi-square
// rating of a fit to the Monte Carlo results.
#include "model/montecarlo.h"

#include <cstdint>
#include <vector>

namespace zemlo::montecarlo {

// Sets dialog.a and dialog.b (A and B) for a factor of mean 1 with the given
// C.O.V. Defined for C.O.V.s from 0.01 to 1.0; the shape search for Weibull
// raises platform::RuntimeError (InvalidArgument) when it does not settle.
void StdDistrParams(model::DistrDialog &dialog, std::int16_t type, float cov);

// From dialog.a and dialog.b sets the default truncation and plot range
// dialog.xMin and dialog.xMax.
void DistrPlotRange(model::DistrDialog &dialog, std::int16_t type);

// Gamma function by the modified Stirling series (relative error below 5e-5
// for x from 0.5 to 3).
double GammaFn(float x);

// Code of the Beta density on [0, 1] (shape parameters a and b), which no
// random variable uses: the density of the fit without a named distribution.
inline constexpr std::int16_t kBetaDensity = 10;

// Density of a distribution type (or kBetaDensity) at x; 0 wherever it is not
// defined.
double DistrPdf(std::int16_t type, float a, float b, float x);

// Density of a fit of the results (FitType code) at x = value / cutValue:
// NoFit is the Beta distribution of its moment estimates, LogNormal and
// Weibull are those densities. Any other code gives 0.
double FitPdf(std::int16_t fitType, float a, float b, float x);

// Standard normal quantile of p by linear interpolation in the table of the
// probability plots. Outside the table (p below 0.0001 or above 0.99999) it
// is the exact quantile of the normal distribution, so that it keeps falling
// towards -infinity and rising towards +infinity; p <= 0 gives -infinity and
// p >= 1 +infinity, which a caller that plots must clip.
double NormalQuantile(float p);

// Chi-square statistic of the current fit of results: over the classes (log-
// normal fit; count = number of classes) or over the sorted sample (other
// fits; count = number of sample values), only where the class bound or the
// sample value is below limit. sample is the sorted sample, indexed from 1.
// A term whose fitted density is 0 against observed results rates the fit as
// infinitely poor: the statistic is then 1e30.
float ChiSquareFit(const model::McsResults &results, const std::vector<float> &sample,
                   std::int32_t count, float limit);

} // namespace zemlo::montecarlo
