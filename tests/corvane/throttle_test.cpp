// The kit's two throttles on the virtual clock: authentication at most once in any 6 s, the more-apps list
// at most once in any 1.5 s and never again once a valid list came.
#include <gtest/gtest.h>

#include "kit_world.h"

namespace {

using com::corvane::CorVane;
using kit_test::KitWorld;

size_t auths(const KitWorld& w) { return w.server.lines("getAuth/index").size(); }

TEST(KitThrottle, NetworkChangesWithinSixSecondsSendOneAuth) {
    KitWorld w;
    w.start();
    EXPECT_EQ(auths(w), 1u);
    w.networkChange();  // 0 s: the start's request holds the throttle
    w.settle();
    EXPECT_EQ(auths(w), 1u);
    w.wait(6100);
    w.networkChange();
    w.settle();
    EXPECT_EQ(auths(w), 2u) << "answered within the 6 s, the next change asks again";
    w.wait(3000);
    w.networkChange();
    CorVane::hndNewWork();  // the network watcher's call goes through the same throttle
    w.settle();
    EXPECT_EQ(auths(w), 2u);
    w.wait(3100);
    w.networkChange();
    w.settle();
    EXPECT_EQ(auths(w), 3u);
    EXPECT_EQ(CorVane::getAuthLoaded(), 1);
}

TEST(KitThrottle, UnansweredAuthIsRetriedAfterTheTick) {
    KitWorld w;
    w.server.reply("getAuth/index", {.hold = true});
    w.start(false);
    EXPECT_EQ(CorVane::getAuthLoaded(), -1);
    w.game.wait(6100);  // the answer is held by the server meanwhile
    EXPECT_EQ(CorVane::getAuthLoaded(), 0);
    w.server.reply("getAuth/index", {.body = kit_test::fixture("getAuth_index.json")});
    w.server.release();
    w.networkChange();  // a second request in flight
    w.settle();
    EXPECT_EQ(auths(w), 2u);
    EXPECT_EQ(CorVane::getAuthLoaded(), 1) << "the first answer is taken, the other ignored";
    EXPECT_EQ(CorVane::testEventText(),
              "[CorVane] getAuth: an answer was taken already, this one is ignored");
}

// An answer later than the 6 s tick must not close the throttle for the rest of the run.
TEST(KitThrottle, ALateAnswerStillLetsTheThrottleOpen) {
    KitWorld w;
    w.server.reply("getAuth/index", {.body = kit_test::fixture("getAuth_index.json"), .hold = true});
    w.start(false);
    w.game.wait(6100);
    w.server.release();
    w.settle();
    EXPECT_EQ(CorVane::getAuthLoaded(), 1);
    EXPECT_EQ(CorVane::masterId(), 4711);
    w.wait(6100);
    EXPECT_EQ(CorVane::getAuthLoaded(), 0);
    w.networkChange();
    w.settle();
    EXPECT_EQ(auths(w), 2u);
}

TEST(KitThrottle, MoreAppsListAskedAtMostEveryOneAndAHalfSeconds) {
    KitWorld w;
    w.server.reply("getAuth/index", {.status = 500});
    w.server.reply("campaign/viewMoreapps", {.body = R"({"total":1})"});
    w.start();
    auto lists = [&] { return w.server.lines("campaign/viewMoreapps").size(); };
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    EXPECT_EQ(lists(), 0u) << "not before 1.5 s from the start";
    w.wait(1600);
    CorVane::showMoreGamesApp(w.root);
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    EXPECT_EQ(lists(), 1u);
    // A bad list leaves the throttle open: 1.5 s later the next tap asks again.
    EXPECT_EQ(CorVane::moreGameListloaded(), -1);
    w.wait(1600);
    w.server.reply("campaign/viewMoreapps", {.body = kit_test::fixture("campaign_viewMoreapps.json")});
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    EXPECT_EQ(lists(), 2u);
    EXPECT_EQ(CorVane::moreGameListloaded(), 1);
    w.wait(1600);
    CorVane::showMoreGamesApp(w.root);
    w.settle();
    EXPECT_EQ(lists(), 2u) << "a valid list closes it for the run";
    EXPECT_TRUE(CorVane::panelOpen());
}

}  // namespace
