#pragma once

namespace tessellor {

// Texts that follow each other in the text table and are shown in the same order, such as the
// hints of an address's four bytes: named by their first and last text.
struct TextRun {
    int first;
    int last;

    constexpr int size() const { return last - first + 1; }
    // The text at `position` of the run, from 0.
    constexpr int operator[](int position) const { return first + position; }
    // In a run that holds one text for each column of a table from the first data column
    // (column 1; column 0 numbers the rows): the text of `column`.
    constexpr int ofColumn(int column) const { return first + column - 1; }
};

}  // namespace tessellor
