// The carry-and-return component on a headless stage: what a take lifts, a stow hides, a hand-back brings
// under the finger (with and without the distance of the let-go), and a glide home gives back.
#include "steps/carry.h"

#include <gtest/gtest.h>

#include <memory>

#include "stage/clip.h"
#include "support/headless_game.h"

namespace {

struct Scene {
    Scene() {
        parent = stage::DisplayObject::create<stage::Clip>();
        other = stage::DisplayObject::create<stage::Clip>();
        item = stage::DisplayObject::create<stage::Clip>();
        shadow = stage::DisplayObject::create<stage::Clip>();
        shadow->setName("sh");
        item->addChild(shadow);
        item->setPosition(300, 200);
        parent->setPosition(100, 50);  // the item's home is in its parent's coordinates
        parent->addChild(item);
        parent->addChild(other);
        game.stage().addChild(parent);
    }
    bool onTop() const { return parent->children().back() == item; }

    testing_support::HeadlessGame game;
    std::shared_ptr<stage::Clip> parent, other, item, shadow;
    steps::Carry carry{game.stage()};
};

TEST(Carry, TakeLiftsTheItemAndStowHidesItStillInHand) {
    Scene s;
    s.game.move({250, 300});
    s.carry.take(s.item, {.atPointer = true, .angle = -10});
    EXPECT_EQ(s.carry.held(), s.item);
    EXPECT_EQ(s.carry.home().x, 300);
    EXPECT_EQ(s.carry.home().y, 200);
    EXPECT_NEAR(s.item->x(), 150, 1e-6) << "at the finger, in the parent's coordinates";
    EXPECT_NEAR(s.item->rotation(), -10, 1e-6);
    EXPECT_FALSE(s.shadow->visible());
    EXPECT_TRUE(s.onTop());
    EXPECT_TRUE(s.item->dragging());

    s.carry.stow();
    EXPECT_FALSE(s.item->visible());
    EXPECT_FALSE(s.item->dragging());
    EXPECT_TRUE(s.carry.holding());
    s.game.move({400, 400});
    EXPECT_NEAR(s.item->x(), 150, 1e-6) << "a stowed item does not follow";
}

// Handed back under the finger, the item either keeps the distance it had at the let-go (the finger's next
// move takes it there) or stays under the finger.
TEST(Carry, HandBackWithAndWithoutTheLetGoDistance) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keeping the let-go distance" : "under the finger");
        Scene s;
        s.game.move({250, 300});
        s.carry.take(s.item, {.atPointer = true});
        s.carry.stow();
        s.game.move({450, 300});  // the finger moves while the prop plays (a tap elsewhere)
        s.carry.handBack(-33, 0, keep);
        EXPECT_TRUE(s.item->visible());
        EXPECT_NEAR(s.item->x(), 350, 1e-6) << "under the finger at once";
        EXPECT_NEAR(s.item->rotation(), -33, 1e-6);
        s.game.move({460, 300});
        EXPECT_NEAR(s.item->x(), keep ? 160 : 360, 1e-6);
    }
}

TEST(Carry, GoingHomeGivesTheShadowBackAndCallsOnlyAWaitingOwner) {
    for (const bool ownerStays : {true, false}) {
        SCOPED_TRACE(ownerStays ? "the owner waits" : "the owner is gone");
        Scene s;
        s.carry.take(s.item, {});
        s.game.move({600, 500});
        auto owner = std::make_shared<int>(0);
        int arrived = 0;
        s.carry.goHome(
            1, [&] { ++arrived; }, owner);
        EXPECT_FALSE(s.carry.holding()) << "nothing is held from the start of the glide";
        EXPECT_FALSE(s.item->dragging());
        s.parent->addChild(s.other);  // something else came on top meanwhile
        if (!ownerStays) owner.reset();
        s.game.wait(1200);
        EXPECT_NEAR(s.item->x(), 300, 1e-6);
        EXPECT_NEAR(s.item->y(), 200, 1e-6);
        EXPECT_EQ(arrived, ownerStays ? 1 : 0);
        EXPECT_EQ(s.shadow->visible(), ownerStays);
        EXPECT_EQ(s.onTop(), ownerStays);
    }
}

// A box hands out what is carried: the box's floor shadow is the one that hides and comes back, never the
// carried item's own. Put down, the item stays where it was let go and is still the one in hand.
TEST(Carry, PutDownKeepsTheItemInHandAndAShadowNotItsOwnComesBackHome) {
    Scene s;
    auto boxShadow = stage::DisplayObject::create<stage::Clip>();
    s.parent->addChild(boxShadow);
    s.carry.take(s.item, {.shadow = "", .shadowOf = boxShadow});
    EXPECT_FALSE(boxShadow->visible());
    EXPECT_TRUE(s.shadow->visible()) << "the item's own shadow is not the one taken away";

    s.game.move({600, 500});
    const double x = s.item->x();
    s.carry.putDown();
    EXPECT_FALSE(s.item->dragging());
    EXPECT_EQ(s.carry.held(), s.item);
    s.game.move({200, 100});
    EXPECT_NEAR(s.item->x(), x, 1e-6) << "a put-down item does not follow";

    auto owner = std::make_shared<int>(0);
    s.carry.goHome(1, {}, owner);
    s.game.wait(1200);
    EXPECT_NEAR(s.item->x(), 300, 1e-6);
    EXPECT_TRUE(boxShadow->visible());
}

}  // namespace
