// The one rule every template reads an item's number by.
#include "steps/item_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ItemNumber, OneAnswerForEveryName) {
    struct Case {
        const char* prefix;
        const char* name;
        int number;
    };
    // The digits straight after the prefix count and a trailing letter is ignored, so cup3b gives
    // 3. Zero means no number: another prefix, a different case, no digits, an empty name, or
    // digits too large for an int.
    const std::vector<Case> cases = {
        {"item", "item1", 1}, {"item", "item12", 12}, {"item", "item3b", 3}, {"cup", "cup3b", 3},
        {"cup", "cup12", 12}, {"it", "it7", 7},       {"item", "item", 0},   {"item", "shadow2", 0},
        {"item", "Item4", 0}, {"cup", "mug3", 0},     {"cup", "cupx", 0},    {"item", "cup3", 0},
        {"cup", "item3b", 0}, {"item", "", 0},        {"c", "c4", 4},        {"item", "item99999999999", 0},
    };
    // EXPECT lets the remaining cases run after a failure, and the streamed name tells which one
    // failed.
    for (const auto& c : cases) EXPECT_EQ(steps::itemNumber(c.prefix, c.name), c.number) << c.name;
}

}  // namespace
