// What pours runs out of the item's mouth: a child tips each item over its bowl through the real game, and
// while the stream runs, the spot where it starts is on the item tipped over the bowl (its open neck), not
// on the wall beside it. Opened bottles and tins have their mouth well below the top of their picture,
// where the cap was; the jug pours from its spout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "bowl/bowl_contents.h"

namespace bowl_tests {
namespace {

using testing_support::colours::captureWithout;
using testing_support::colours::rgbOf;

struct StreamPlay {
    int recipe;
    int lev;
    std::vector<Turn> before;  // the turns played first
    int item;                  // the item then tipped, while its stream is looked at
    const char* what;
};

void PrintTo(const StreamPlay& p, std::ostream* os) {
    *os << "recipe " << p.recipe << " level " << p.lev << " item " << p.item << " (" << p.what << ")";
}

const std::vector<StreamPlay>& plays() {
    static const std::vector<StreamPlay> kPlays = {
        {2, 2, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}}, 4, "vanilla, opened"},
        {2, 2, {}, 1, "flour"},
        {2, 2, {{1, Use::Tilt}}, 2, "sugar"},
        {2, 2, {{1, Use::Tilt}, {2, Use::Tilt}}, 3, "oil, its cap off"},
        {2, 2, {{1, Use::Tilt}, {2, Use::Tilt}, {3, Use::Tilt}, {4, Use::Tilt}}, 5, "milk"},
        {2, 3, {}, 1, "the jug, from its spout"},
        {2, 4, {}, 1, "cocoa, opened"},
        {2, 4, {{1, Use::Tilt}}, 2, "syrup, opened"},
        {2, 6, {}, 1, "cream"},
        {2, 7, {}, 1, "pink syrup, opened"},
        {3, 13, {}, 1, "chocolate syrup, opened"},
    };
    return kPlays;
}

// How near the stream's start the item must be drawn, in screen px.
constexpr int kNear = 5;

int apart(const Rgb& a, const Rgb& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class PourStream : public ::testing::TestWithParam<StreamPlay> {};

TEST_P(PourStream, StartsAtTheMouthOfWhatIsTipped) {
    const StreamPlay& p = GetParam();
    BowlGame g(p.recipe);
    // The desktop's sensor is keys; a child with only a mouse tips by a tap where the hint points.
    g.game.accelerometer().setSupported(true);
    g.game.accelerometer().setKeyboard(true);
    g.byTouch = true;
    ASSERT_NO_FATAL_FAILURE(open(g, p.lev));
    ASSERT_NO_FATAL_FAILURE(play(g, p.before));
    ASSERT_TRUE(g.waitOffered(p.item));
    g.dropOnBowl(p.item);
    auto bowl = g.step->pourBowl();
    auto stream = bowl->child("stream");
    auto pourer = bowl->child("pourer");
    // Tipped, the bowl then pours by itself.
    std::string why;
    ASSERT_TRUE(g.tapTheHint("item" + std::to_string(p.item), why)) << why;
    ASSERT_TRUE(g.game.waitUntil(
        [&] {
            stream = bowl->child("stream");
            pourer = bowl->child("pourer");
            return stream && stream->visible() && pourer && pourer->visible();
        },
        1500))
        << "no stream runs from the tipped item";
    // The stream's start, looked at with the stream put aside, and again with the tipped item put aside too:
    // near the start (the stream is a few px wide, the mouth a little wider) the item is drawn.
    const std::vector<stage::DisplayObjectPtr> aside{g.step->hand(), g.root().find("dis_screen"), stream};
    auto without = aside;
    without.push_back(pourer);
    const auto withItem = captureWithout(aside, [&] { return g.game.capture(); });
    const auto withoutItem = captureWithout(without, [&] { return g.game.capture(); });
    const stage::Point at = stream->localToGlobal({0, 0});
    const int cx = static_cast<int>(at.x * withItem.width / stage::Stage::kWidth);
    const int cy = static_cast<int>(at.y * withItem.height / stage::Stage::kHeight);
    bool drawn = false;
    for (int dy = -kNear; dy <= kNear && !drawn; ++dy)
        for (int dx = -kNear; dx <= kNear && !drawn; ++dx)
            drawn = apart(rgbOf(withItem.at(cx + dx, cy + dy)), rgbOf(withoutItem.at(cx + dx, cy + dy))) > 60;
    EXPECT_TRUE(drawn) << "the stream starts in the air beside the item, at " << int(at.x) << ","
                       << int(at.y);
}

// The jug tipped over the bowl still holds the batter it showed a moment before, held over the bowl.
TEST(TippedJug, HoldsTheBatterItShowedBeforeItTipped) {
    BowlGame g(2);
    g.game.accelerometer().setSupported(true);
    g.game.accelerometer().setKeyboard(true);
    ASSERT_NO_FATAL_FAILURE(open(g, 3));
    g.dropOnBowl(1);
    // Low in the jug's body (its picture's px from its registration point), where the batter lies in it.
    const stage::Point low{0, 142.5};
    const std::vector<stage::DisplayObjectPtr> aside{g.step->hand(), g.root().find("dis_screen")};
    auto jug = g.item(1);
    const stage::Point heldAt = jug->localToGlobal({low.x * 0.8, low.y * 0.8});
    const auto held = captureWithout(aside, [&] { return g.game.capture(); });
    const Rgb before = rgbOf(held.at(static_cast<int>(heldAt.x * held.width / stage::Stage::kWidth),
                                     static_cast<int>(heldAt.y * held.height / stage::Stage::kHeight)));
    std::string why;
    ASSERT_TRUE(g.tapTheHint("item1", why)) << why;
    auto bowl = g.step->pourBowl();
    stage::DisplayObjectPtr pourer;
    ASSERT_TRUE(
        g.game.waitUntil([&] { return (pourer = bowl->child("pourer")) && pourer->visible(); }, 1500));
    const auto tipped = captureWithout(aside, [&] { return g.game.capture(); });
    const stage::Point at = pourer->localToGlobal(low);
    const Rgb now = rgbOf(tipped.at(static_cast<int>(at.x * tipped.width / stage::Stage::kWidth),
                                    static_cast<int>(at.y * tipped.height / stage::Stage::kHeight)));
    EXPECT_LT(apart(now, before), 40)
        << "the tipped jug looks empty: rgb " << str(now) << ", held it was " << str(before);
}

INSTANTIATE_TEST_SUITE_P(Pours, PourStream, ::testing::ValuesIn(plays()),
                         [](const ::testing::TestParamInfo<StreamPlay>& i) {
                             return "recipe" + std::to_string(i.param.recipe) + "_level" +
                                    std::to_string(i.param.lev) + "_item" + std::to_string(i.param.item);
                         });

}  // namespace
}  // namespace bowl_tests
