#pragma once
// Distribution tags: "{N10}" for a normal factor with a C.O.V. of 10 %,
// "{C}" for a growth constant that follows the C-n correlation, an en dash in
// braces for a deterministic input. Texts are UTF-8.
#include "model/montecarlo.h"

#include <cstdint>
#include <string>

namespace zemlo::montecarlo {

// The en dash of the deterministic tag (U+2013), UTF-8.
inline constexpr const char *kEnDash = "\xE2\x80\x93";

// Tag of a distribution type with the given C.O.V.; empty for an unknown code.
// The percent is cov x 100 rounded to the nearest integer, halves to even.
std::string DistrTag(std::int16_t code, float cov);

// Replaces the tag at the end of a heading caption with the tag of a dialog
// option (option = distribution type code + 1), the percent taken from
// dialog.cov. An option outside 0 to 6 only removes the old tag.
void SetDistrCaption(std::string &caption, std::int16_t option, const model::DistrDialog &dialog);

} // namespace zemlo::montecarlo
