#pragma once
// Small text routines shared by the result diagrams, lists and reports.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zemlo::results {

// Splits a "/"-joined list of numbers (the da/dN segment lists of an a-N
// results file header, "3.5/4.1"). Item i goes to values[i] as the leading
// number of its text (0 when it has none), i from 1; count is the number of
// items stored: the number of "/" plus 1, so an empty text gives count 1 and
// value 0. Items that would fall beyond the last element of `values` are
// dropped and not counted, so a caller that loops 1..count never reads past
// its array. Element 0 is never written.
void SplitSlashList(const std::string &text, std::int16_t &count, std::span<float> values);

// Width minus the length of the plain number-to-text form of Int(value)
// (leading blank when not negative): the Tab shift that puts the integer
// part's last digit in a fixed column. IntWidthDiff(123.4, 0) = -4.
std::int16_t IntWidthDiff(float value, std::int16_t width);

// Leading blanks for a list line in a proportional font: with
// d = len(pad) + 2 - len(text form of Int(value)), at least 0, the first
// 2d characters of pad & pad.
std::string PadText(float value, std::string pad);

// A numeric list shown in a fixed-pitch font (the heading label and the
// list box of the second window): the heading and the rows.
struct ColumnList {
    std::string heading;
    std::vector<std::string> rows;
};

// Lays `titles` and the rows' `cells` (one text per title, numbers as
// formatted) out in columns of a fixed-pitch font: every column starts
// with its title, its numbers stand under it with their integer parts
// ending in one character column, and `gap` blanks at least part two
// columns. The first column starts after `lead` blanks.
ColumnList LayOutColumns(const std::vector<std::string> &titles,
                         const std::vector<std::vector<std::string>> &cells, int lead = 2, int gap = 4);

} // namespace zemlo::results
