// The tilt and shake cards over every row of the bowl's second form, also the rows of recipes whose steps
// are not all built yet: each row played from the menu to its end on the desktop (the keys stand in for the
// sensor, so the key card shows beside the card), and the card may cover neither the item waiting above the
// bowl, nor the bowl, nor the step's demonstration of the gesture (support/gesture_card.h).
#include <algorithm>

#include "bowl2_fixture.h"
#include "support/gesture_card.h"

namespace kessaup_tests {
namespace {

class SecondFormCard : public ::testing::TestWithParam<Bowl2Case> {};

TEST_P(SecondFormCard, CoversNothingTheChildWorksWith) {
    const Bowl2Case& row = GetParam();
    Bowl2Game g;
    g.game.accelerometer().setKeyboard(true);
    testing_support::GestureCardWatch watch(g.game, [&](std::string& name) -> steps::DragStep* {
        name = row.className;
        return g.step.get();
    });
    g.open(row);
    ASSERT_TRUE(g.step);
    std::string why;
    ASSERT_TRUE(g.player->play(testing_support::Gestures::Keys, why)) << why;
    for (const auto& [name, c] : watch.byStep()) EXPECT_EQ(c.area, 0) << name << ": " << c.worst;
}

INSTANTIATE_TEST_SUITE_P(Bowl2, SecondFormCard, ::testing::ValuesIn(allBowl2Rows()), [](const auto& info) {
    std::string s = info.param.className;
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
});

}  // namespace
}  // namespace kessaup_tests
