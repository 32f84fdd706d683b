// The jar of every bowl step's jar-and-spoon phase, as the content places it: one of the cup-fill props whose
// one filling stops at 21, 22 or 23 and gives the spoon back, standing directly on its step (the jar that
// calls the step it is placed on needs that).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "props/cup_props.h"
#include "stage/clip.h"
#include "support/headless_game.h"

namespace props {
namespace {

TEST(JarContent, EveryJarIsACupFillJarOnItsStep) {
    testing_support::HeadlessGame game;
    int jars = 0;
    for (const auto& name : game.library().symbolNames()) {
        if (name.find(".level") == std::string::npos) continue;
        auto step = game.library().create(name);
        auto jar = step ? step->child("coco1") : nullptr;
        if (!jar) continue;
        ++jars;
        const auto& fills = cupFillProps();
        auto prop = std::find_if(fills.begin(), fills.end(),
                                 [&](const SegmentProp& p) { return p.symbol == jar->className(); });
        ASSERT_NE(prop, fills.end()) << name << "'s jar " << jar->className() << " is not a cup-fill prop";
        ASSERT_EQ(prop->calls.size(), 1u) << name;
        EXPECT_EQ(prop->calls[0].second, "truefun") << name;
        EXPECT_GE(prop->calls[0].first, 21) << name;
        EXPECT_LE(prop->calls[0].first, 23) << name;
        EXPECT_EQ(jar->parent(), step.get()) << name;
    }
    // Recipe 1's step 6 and recipe 3's step 5.
    EXPECT_GE(jars, 2);
    EXPECT_TRUE(game.library().has("kessa.level6"));
    EXPECT_NE(game.library().create("kessa.level6")->child("coco1"), nullptr);
}

}  // namespace
}  // namespace props
