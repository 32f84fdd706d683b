// Every item a bowl step offers stands on its shadow: what the picture draws reaches down into the shadow
// beneath it. A picture whose drawing ends above its bottom edge (the mixer's beaters) stood in the air.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "stage/picture.h"
#include "stage/render/headless.h"
#include "stage/stage.h"
#include "support/headless_game.h"

namespace bowl_tests {
namespace {

// The lowest stage row where `obj`, drawn alone on an empty stage, shows anything; -1 when it shows nothing.
int lowestDrawnRow(stage::HeadlessRenderer& out, const stage::DisplayObjectPtr& obj) {
    stage::Stage empty;
    const auto blank = [&] {
        out.draw(empty);
        return out.capture();
    }();
    stage::Stage alone;
    alone.addChild(obj);
    out.draw(alone);
    const auto drawn = out.capture();
    for (int y = drawn.height - 1; y >= 0; --y)
        for (int x = 0; x < drawn.width; ++x)
            if (drawn.at(x, y) != blank.at(x, y)) return y;
    return -1;
}

TEST(ItemShadows, EveryOfferedItemReachesDownIntoItsShadow) {
    testing_support::HeadlessGame game({.startGame = false});
    stage::HeadlessRenderer out;
    ASSERT_TRUE(out.ok());
    const std::regex item(R"((kessa|kessaCake|kessaCup)\.level\d+\.item(\d+))");
    int items = 0, mixers = 0;
    for (const auto& name : game.library().symbolNames()) {
        std::smatch m;
        if (!std::regex_match(name, m, item)) continue;
        auto it = std::dynamic_pointer_cast<stage::Container>(game.library().create(name));
        ASSERT_TRUE(it) << name;
        auto shadow = it->child("shadow" + m[2].str());
        auto art = it->child("art");
        if (!shadow || !art) continue;  // the any-order items stand without shadows
        SCOPED_TRACE(name);
        ++items;
        it->setPosition(640, 300);
        const auto s = it->localToGlobal({0, 0});
        const auto under = shadow->boundsInParent();
        shadow->setVisible(false);
        const int bottom = lowestDrawnRow(out, it);
        ASSERT_GE(bottom, 0) << "the item draws nothing";
        // The shadow is an ellipse across its box: the drawing ends within a pixel or two of its top, or
        // lower.
        constexpr double kTouch = 2;
        EXPECT_GE(bottom + 1 + kTouch, s.y + under.y)
            << "the item stands " << s.y + under.y - bottom - 1 << " px above its shadow";
        EXPECT_LE(bottom, s.y + under.bottom()) << "the item reaches down through its shadow";
        const auto* pic = dynamic_cast<const stage::Picture*>(art.get());
        if (pic && pic->pictureId().find("mixer") != std::string::npos) ++mixers;
    }
    EXPECT_GT(items, 20);
    EXPECT_GT(mixers, 3) << "the mixers are among them";
}

}  // namespace
}  // namespace bowl_tests
