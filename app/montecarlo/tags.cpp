#include "montecarlo/tags.h"

#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

#include <cmath>

namespace zemlo::montecarlo {

namespace {

std::string percentOf(float cov) {
    // The product is formed in single precision before it is rounded.
    const float percent = cov * 100.0f;
    if (std::fabs(percent) < 32767.5f)
        return std::to_string(platform::toInt16(percent));
    // A C.O.V. from a damaged results file may lie beyond any 16-bit count:
    // it is shown as it is, rounded, rather than ending the drawing.
    return platform::plainForm(std::nearbyint(percent));
}

std::string tagOfOption(std::int16_t option, float cov) {
    static constexpr char kLetters[] = {'N', 'L', 'W', 'E', 'U'};
    switch (option) {
    case 0:
        return "{C}";
    case 1:
        return std::string("{") + kEnDash + "}";
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return std::string("{") + kLetters[option - 2] + percentOf(cov) + "}";
    default:
        return {};
    }
}

} // namespace

std::string DistrTag(std::int16_t code, float cov) {
    if (code < -1 || code > 5) return {};
    return tagOfOption(static_cast<std::int16_t>(code + 1), cov);
}

void SetDistrCaption(std::string &caption, std::int16_t option, const model::DistrDialog &dialog) {
    // The last character is the closing brace of the old tag: search from the
    // one before it. A caption without a tag keeps its text.
    if (caption.size() >= 2) {
        const auto open = caption.rfind('{', caption.size() - 2);
        if (open != std::string::npos) caption.erase(open);
    }
    caption += tagOfOption(option, dialog.cov);
}

} // namespace zemlo::montecarlo
