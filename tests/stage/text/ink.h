// Where a drawn text has ink, for the text tests.
#pragma once

#include <utility>

#include "stage/pixmap.h"

namespace text_test {

// Columns [first, last] holding any ink; {-1, -1} when blank.
inline std::pair<int, int> inkColumns(const stage::Pixmap& p) {
    int first = -1, last = -1;
    for (int x = 0; x < p.width; ++x)
        for (int y = 0; y < p.height; ++y)
            if ((p.at(x, y) >> 24) > 0) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

}  // namespace text_test
