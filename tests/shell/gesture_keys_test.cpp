// The gesture-hint overlay's key card: where keys stand in for the sensor (the desktop), the card asking for a
// tilt shows the Left arrow key and the card asking for a shake the S keycap, drawn (the card has no words,
// as the game speaks 27 languages), on the overlay of every recipe's page; a device with a real sensor never
// sees it, and no other gesture has one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell_fixture.h"
#include "stage/container.h"
#include "stage/picture.h"
#include "stage/text/text_field.h"

namespace shell_tests {
namespace {

// Whether the card shows the picture `id` among its children.
bool showsPicture(const stage::DisplayObject& card, const std::string& id) {
    const auto* box = dynamic_cast<const stage::Container*>(&card);
    if (!box) return false;
    for (const auto& child : box->children()) {
        const auto* picture = dynamic_cast<const stage::Picture*>(child.get());
        if (picture && picture->pictureId() == id && child->visible()) return true;
    }
    return false;
}

TEST(GestureHint, TheTiltAndShakeCardsShowTheirKeyOnlyWhereKeysStandInForTheSensor) {
    const struct {
        int frame;
        const char* key;     // the key's picture; nullptr: no key card
        const char* letter;  // the letter printed on the keycap, "" for none
    } frames[] = {{1, "shell/key_left", ""}, {2, "shell/key_cap", "S"}, {3, nullptr, ""}, {4, nullptr, ""}};
    // With no sensor at all the card shows too, for its tapping finger, but without the key.
    enum class Sensor { Keys, Real, None };
    for (const Sensor sensor : {Sensor::Keys, Sensor::Real, Sensor::None}) {
        const bool keys = sensor == Sensor::Keys;
        ShellGame g;
        g.game.accelerometer().setSupported(sensor != Sensor::None);
        g.game.accelerometer().setKeyboard(keys);
        // Each page has its own overlay (recipes 2 to 4 share one).
        for (const int recipe : {0, 1, 3, 5, 6}) {
            SCOPED_TRACE("recipe " + std::to_string(recipe) +
                         (keys ? ", keys" : sensor == Sensor::Real ? ", a sensor" : ", no sensor"));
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
                if (!f.key) {
                    EXPECT_TRUE(!card || !card->visible());
                    continue;
                }
                ASSERT_TRUE(card) << "the overlay has no key card here";
                EXPECT_EQ(card->visible(), sensor != Sensor::Real);
                EXPECT_EQ(showsPicture(*card, f.key), keys) << f.key;
                auto letter = std::dynamic_pointer_cast<stage::TextField>(g.game.find("dis_screen.keys.letter"));
                EXPECT_EQ(letter ? letter->text() : "", f.letter);
                if (letter) {
                    EXPECT_EQ(letter->visible(), keys) << "the key's letter";
                }
            }
            g.root().hideGestureHint();
        }
    }
}

}  // namespace
}  // namespace shell_tests
