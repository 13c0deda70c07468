#pragma once
// Pi as the program and its libraries write it (ten figures).
namespace zemlo::testing {
inline constexpr double kPi = 3.141592654;
} // namespace zemlo::testing
