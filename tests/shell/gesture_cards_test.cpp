// The gesture-hint cards speak no language: the game is played in 27 languages and the string tables have no
// word for tilt, shake or hold, so every card of every recipe's overlay tells the gesture by its picture
// alone. The only words are the desktop's key card (the key's own name), shown where keys stand in for the
// sensor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stage/clip.h"
#include "stage/container.h"
#include "stage/text/text_field.h"
#include "support/headless_game.h"

namespace shell_tests {
namespace {

// Every non-empty text under `node`, outside the key card, as "path: text".
void wordsOutsideTheKeyCard(const stage::DisplayObject& node, const std::string& path, std::string& found) {
    if (node.name() == "keys") return;
    if (const auto* text = dynamic_cast<const stage::TextField*>(&node); text && !text->text().empty()) {
        found += path + ": \"" + text->text() + "\" ";
    }
    if (const auto* box = dynamic_cast<const stage::Container*>(&node)) {
        for (const auto& child : box->children()) wordsOutsideTheKeyCard(*child, path + "." + child->name(), found);
    }
}

TEST(GestureCards, TellTheirGestureWithoutWords) {
    testing_support::HeadlessGame game;
    for (const char* overlay : {"shell.hints_recipe0", "shell.hints_recipe1", "shell.hints", "shell.hints_recipe5",
                                "shell.hints_recipe6"}) {
        auto clip = game.library().create(overlay);
        ASSERT_TRUE(clip) << overlay;
        ASSERT_GT(clip->totalFrames(), 1);
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            std::string found;
            wordsOutsideTheKeyCard(*clip, overlay, found);
            EXPECT_EQ(found, "") << "frame " << f;
        }
    }
}

}  // namespace
}  // namespace shell_tests
