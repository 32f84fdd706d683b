// The scoop steps as drawn: every part the step reaches by name is there, every member its props call is
// public on it, and a step drawn without its parts logs and waits instead of failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kessa/rows.h"
#include "props/prop.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "steps/scoop_step.h"
#include "support/headless_game.h"
#include "support/prop_members.h"

namespace kessa_tests {
namespace {

// Checks the scoop steps from two sides: first each row's step built from the library with its
// art, then one built by hand on a bare one-frame timeline. The first looks parts up by dotted
// path and runs the shared prop member check; the second drives the step through time, a tap and
// direct calls while a log sink collects its lines.
TEST(ScoopContent, EveryStepHoldsItsPartsAndAnswersItsProps) {
    testing_support::HeadlessGame game({.startGame = true});
    for (const auto& [name, row] : kessa::scoopRows()) {
        auto step = std::dynamic_pointer_cast<kessa::ScoopStep>(game.library().create(name));
        ASSERT_TRUE(step) << name;
        const bool cups = row->form == kessa::ScoopForm::BowlToCups;
        std::vector<std::string> parts = {"bowl.bowlhit", "item1.hit", "item1.sh", "hand_mc"};
        for (int n = 1; n <= row->cups; ++n) {
            // The form decides the paths: with two cups, BowlToCups needs box.c1.hit, box.c2.hit
            // and loader_mc, while other forms need obj1 and obj2 in both box and bowl, plus
            // box.hit.
            parts.push_back(cups ? "box.c" + std::to_string(n) + ".hit" : "box.obj" + std::to_string(n));
            if (!cups) parts.push_back("bowl.obj" + std::to_string(n));
        }
        parts.push_back(cups ? "loader_mc" : "box.hit");
        for (const auto& p : parts) EXPECT_TRUE(step->find(p)) << name << " lacks " << p;
        EXPECT_EQ(step->tool()->totalFrames(), 2) << name << ": the ladle empty and full";
        EXPECT_EQ(step->tool()->currentFrame(), 1);
        EXPECT_EQ(step->bowl()->scaleX(), 0) << name << " waits to pop in";

        const int props = testing_support::checkPropMembers(*step, name);
        EXPECT_GE(props, cups ? 7 : 6) << name << ": the bowl and every cup are props";
    }
}

TEST(ScoopContent, DrawnWithoutItsPartsItLogsAndWaits) {
    testing_support::HeadlessGame game({.startGame = true});
    std::vector<std::string> lines;
    // The sink writes into the local lines vector by reference, so the previous sink must go back
    // before this test returns.
    const auto previous = stage::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    const kessa::ScoopRow& row = *kessa::scoopRows().back().second;
    auto step = stage::DisplayObject::create<kessa::ScoopStep>(
        std::make_shared<stage::Timeline>(stage::Timeline{.totalFrames = 1}), game.game()->context(), row,
        "kessa.level14");
    game.stage().addChild(step);
    game.wait(6000);
    game.tap(stage::Point{640, 400});
    // Called directly, since without parts no play would lead to them; both must cope with the
    // absent children.
    step->func1();
    step->truefun();
    stage::setLogSink(previous);
    for (const char* part : {"no bowl", "no item1", "no box"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // rfind with position 0 matches only at the start, so the line must open with this
            // step's own tag.
            return l.rfind("[kessa.level14]", 0) == 0 && l.find(part) != std::string::npos;
        })) << part;
    }
    EXPECT_EQ(step->count, 0);
    EXPECT_FALSE(step->dummy_mc);
}

}  // namespace
}  // namespace kessa_tests
