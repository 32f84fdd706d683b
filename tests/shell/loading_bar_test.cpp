// The loading bar as a child sees it while it fills: a pill from its first few percent, never a square stub.
#include <gtest/gtest.h>

#include "shell/game_services.h"
#include "shell/mainclass.h"
#include "stage/text/text_field.h"
#include "support/headless_game.h"

namespace {

TEST(LoadingBar, EarlyBarHasARoundEnd) {
    struct CleanSingletons {
        CleanSingletons() { shell::resetGameSingletons(); }
        ~CleanSingletons() { shell::resetGameSingletons(); }
    } clean;
    testing_support::HeadlessGame g{{.startGame = true}};
    const auto percent = [&] {
        auto t = std::dynamic_pointer_cast<stage::TextField>(g.find("bar_content.Loader_txt"));
        return t ? t->text() : std::string();
    };
    ASSERT_TRUE(g.waitUntil([&] { return percent() == "5%"; }, 5000)) << percent();
    const auto bar = g.find("bar_content.loadbar.bar");
    ASSERT_TRUE(bar);
    const stage::Rect r = bar->stageBounds();
    EXPECT_NEAR(r.w, 588 * 0.05, 2);
    const stage::Pixmap px = g.capture();
    ASSERT_FALSE(px.empty());
    const auto at = [&](double x, double y) {
        const uint32_t c =
            px.at(static_cast<int>(x * px.width / 1280.0), static_cast<int>(y * px.height / 768.0));
        return std::array<int, 3>{static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF),
                                  static_cast<int>(c & 0xFF)};
    };
    const auto orange = [](std::array<int, 3> c) { return c[0] > 200 && c[1] < 190 && c[2] < 140; };
    EXPECT_TRUE(orange(at(r.x + r.w * 0.7, r.y + r.h / 2))) << "the bar shows";
    // Its corners are the track's, rounded off: the end is a half circle, not a square.
    EXPECT_FALSE(orange(at(r.x + 2, r.y + 2)));
    EXPECT_FALSE(orange(at(r.x + 2, r.bottom() - 2)));
}

}  // namespace
