// The gesture-hint cards speak no language: the game is played in 27 languages and the string tables have no
// word for tilt, shake or hold, so every card of every recipe's overlay tells the gesture by its picture
// alone. The desktop's key card, shown where keys stand in for the sensor, has no word either: it draws the
// key to press (the arrow key, the S keycap), and the only letter on it is the one printed on that cap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stage/clip.h"
#include "stage/container.h"
#include "stage/text/text_field.h"
#include "support/headless_game.h"

namespace shell_tests {
namespace {

// Every word under `node`, as "path: text": any text outside the key card, and on the key card anything
// longer than the one letter a keycap shows on the keyboard.
void wordsOn(const stage::DisplayObject& node, const std::string& path, bool onKeyCard, std::string& found) {
    onKeyCard = onKeyCard || node.name() == "keys";
    if (const auto* text = dynamic_cast<const stage::TextField*>(&node); text && !text->text().empty()) {
        if (!onKeyCard || text->text().size() > 1) found += path + ": \"" + text->text() + "\" ";
    }
    if (const auto* box = dynamic_cast<const stage::Container*>(&node)) {
        for (const auto& child : box->children()) wordsOn(*child, path + "." + child->name(), onKeyCard, found);
    }
}

TEST(GestureCards, TellTheirGestureWithoutWords) {
    testing_support::HeadlessGame game;
    for (const char* overlay : {"shell.hints_recipe0", "shell.hints_recipe1", "shell.hints", "shell.hints_recipe5",
                                "shell.hints_recipe6"}) {
        auto clip = game.library().create(overlay);
        ASSERT_TRUE(clip) << overlay;
        ASSERT_GT(clip->totalFrames(), 1);
        int keyCards = 0;
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            keyCards += clip->find("keys") ? 1 : 0;
            std::string found;
            wordsOn(*clip, overlay, false, found);
            EXPECT_EQ(found, "") << "frame " << f;
        }
        EXPECT_GT(keyCards, 0) << overlay << " has no key card";
    }
}

}  // namespace
}  // namespace shell_tests
