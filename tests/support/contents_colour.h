// What the bowl tests read of a bowl's contents on the screen: a pixel's colour, and what a turn must have
// done to it (from how it looked before the turn), as a child would tell it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "stage/display_object.h"
#include "stage/pixmap.h"
#include "stage/stage.h"

namespace testing_support::colours {

using Rgb = std::array<int, 3>;
inline int sum(const Rgb& c) { return c[0] + c[1] + c[2]; }
// Warm: red well above blue, as cocoa and batter are; white and milk are not.
inline int warmth(const Rgb& c) { return c[0] - c[2]; }
inline Rgb rgbOf(uint32_t c) {
    return {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)};
}

// The screen as `capture()` takes it with `aside` hidden for the look (the items, the hint hand, the gesture
// card in front of the bowl), each shown again as it was.
template <class Capture>
stage::Pixmap captureWithout(const std::vector<stage::DisplayObjectPtr>& aside, Capture capture) {
    std::vector<std::pair<stage::DisplayObjectPtr, bool>> was;
    for (const auto& o : aside) {
        if (!o) continue;
        was.emplace_back(o, o->visible());
        o->setVisible(false);
    }
    stage::Pixmap px = capture();
    for (auto& [o, shown] : was) o->setVisible(shown);
    return px;
}
// The colour the screen shows at a point of `thing` (its own px).
inline Rgb colourAt(const stage::Pixmap& px, const stage::DisplayObject& thing, stage::Point at) {
    const stage::Point p = thing.localToGlobal(at);
    return rgbOf(px.at(static_cast<int>(p.x * px.width / stage::Stage::kWidth),
                       static_cast<int>(p.y * px.height / stage::Stage::kHeight)));
}

struct Expect {
    const char* what;
    std::function<bool(const Rgb& before, const Rgb& after)> holds;
};

inline const Expect kWhite{"white as flour",
                           [](const Rgb&, const Rgb& c) { return sum(c) > 690 && warmth(c) < 30; }};
inline const Expect kBrowner{"browner than before", [](const Rgb& b, const Rgb& c) {
                                 return warmth(c) > warmth(b) + 25 && sum(c) < sum(b) - 60;
                             }};
inline const Expect kStillBrown{"still brown",
                                [](const Rgb&, const Rgb& c) { return warmth(c) > 40 && sum(c) < 600; }};
inline const Expect kCream{"a cream batter", [](const Rgb&, const Rgb& c) {
                               return sum(c) > 560 && warmth(c) > 25 && c[1] > c[2] + 15;
                           }};

}  // namespace testing_support::colours
