// The gesture-hint overlay's key card: where keys stand in for the sensor (the desktop), the card asking for a
// tilt shows the Left arrow and the card asking for a shake shows S, on the overlay of every recipe's page;
// a device with a real sensor never sees it, and no other gesture has one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell_fixture.h"
#include "stage/text/text_field.h"

namespace shell_tests {
namespace {

TEST(GestureHint, TheTiltAndShakeCardsShowTheirKeyOnlyWhereKeysStandInForTheSensor) {
    const struct {
        int frame;
        const char* label;  // nullptr: no key card
    } frames[] = {{1, "Left arrow"}, {2, "S key"}, {3, nullptr}, {4, nullptr}};
    for (const bool keys : {true, false}) {
        ShellGame g;
        g.game.accelerometer().setKeyboard(keys);
        // Each page has its own overlay (recipes 2 to 4 share one).
        for (const int recipe : {0, 1, 3, 5, 6}) {
            SCOPED_TRACE("recipe " + std::to_string(recipe) + (keys ? ", keys" : ", a sensor"));
            if (g.root().currentFrame() != g.root().frameOf("startpage")) {
                g.root().goToStartPage();
                g.game.wait(100);
            }
            g.startRecipe(recipe);
            if (::testing::Test::HasFatalFailure()) return;
            for (const auto& f : frames) {
                SCOPED_TRACE("frame " + std::to_string(f.frame));
                g.root().showGestureHint(f.frame, "dis");
                auto card = g.game.find("dis_screen.keys");
                if (!f.label) {
                    EXPECT_TRUE(!card || !card->visible());
                    continue;
                }
                ASSERT_TRUE(card) << "the overlay has no key card here";
                EXPECT_EQ(card->visible(), keys);
                auto label = std::dynamic_pointer_cast<stage::TextField>(g.game.find("dis_screen.keys.label"));
                ASSERT_TRUE(label);
                EXPECT_EQ(label->text(), f.label);
            }
            g.root().hideGestureHint();
        }
    }
}

}  // namespace
}  // namespace shell_tests
