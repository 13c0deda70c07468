#include "results/textroutines.h"

#include "platform/numbers/numeric.h"
#include "platform/numbers/numtext.h"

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

namespace {

// Characters of a number's text up to the end of its integer part: up to
// its point, else up to its exponent, else the whole text.
std::size_t integerEnd(const std::string &cell)
{
    const std::size_t point = cell.find_first_of(".,");
    if (point != std::string::npos)
        return point;
    const std::size_t exponent = cell.find_first_of("Ee");
    return exponent != std::string::npos ? exponent : cell.size();
}

} // namespace

ColumnList LayOutColumns(const std::vector<std::string> &titles, const std::vector<std::vector<std::string>> &cells,
                         int lead, int gap)
{
    const std::size_t n = titles.size();
    // Per column: the widest integer part, the widest rest and the width.
    std::vector<std::size_t> left(n, 0), right(n, 0), width(n, 0);
    for (const auto &row : cells)
        for (std::size_t i = 0; i < n && i < row.size(); ++i) {
            const std::size_t end = integerEnd(row[i]);
            left[i] = std::max(left[i], end);
            right[i] = std::max(right[i], row[i].size() - end);
        }
    ColumnList list;
    list.heading = std::string(static_cast<std::size_t>(std::max(lead, 0)), ' ');
    std::vector<std::size_t> start(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            list.heading += std::string(static_cast<std::size_t>(std::max(gap, 1)), ' ');
        start[i] = list.heading.size();
        width[i] = std::max(titles[i].size(), left[i] + right[i]);
        list.heading += titles[i];
        list.heading.resize(start[i] + width[i], ' ');
    }
    for (const auto &row : cells) {
        std::string line;
        for (std::size_t i = 0; i < n && i < row.size(); ++i) {
            line.resize(start[i] + left[i] - integerEnd(row[i]), ' ');
            line += row[i];
        }
        list.rows.push_back(line);
    }
    const auto trimEnd = [](std::string &text) { text.erase(text.find_last_not_of(' ') + 1); };
    trimEnd(list.heading);
    for (std::string &row : list.rows)
        trimEnd(row);
    return list;
}

} // namespace zemlo::results
