#include "results/textroutines.h"

#include "platform/numeric.h"
#include "platform/numtext.h"

#include <algorithm>

namespace zemlo::results {

namespace {

// Length of Str$(Int(value)): a whole number as a Single.
int intTextLength(float value)
{
    const float whole = static_cast<float>(platform::intPart(value));
    return static_cast<int>(platform::strForm(whole).size());
}

} // namespace

void SplitSlashList(const std::string &text, std::int16_t &count, std::span<float> values)
{
    count = 0;
    std::string item;
    auto store = [&] {
        // Element 0 is not a list element; an array of n elements holds n - 1.
        if (count + 1 < static_cast<int>(values.size())) {
            ++count;
            values[count] = platform::toSingle(platform::val(item));
        }
        item.clear();
    };
    for (char ch : text) {
        if (ch == '/')
            store();
        else
            item += ch;
    }
    store();
}

std::int16_t IntWidthDiff(float value, std::int16_t width)
{
    return static_cast<std::int16_t>(width - intTextLength(value));
}

std::string PadText(float value, std::string pad)
{
    int d = static_cast<int>(pad.size()) + 2 - intTextLength(value);
    d = std::max(d, 0);
    const std::string twice = pad + pad;
    return twice.substr(0, std::min<std::size_t>(twice.size(), static_cast<std::size_t>(2 * d)));
}

} // namespace zemlo::results
