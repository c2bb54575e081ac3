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
};

}  // namespace tessellor
