/*
 * Checks event dispatch: the order in which listeners run, how they are registered and removed,
 * and how an event climbs from its target through the parents. Listeners write short marks to a
 * Trace, and comparing the joined marks checks both who ran and in what order. Owners are held
 * weakly, so the tests also cover owners that die before or after registration.
 */
#include <gtest/gtest.h>

#include "stage/container.h"
#include "stage/event.h"
#include "stage_fixture.h"

using namespace stage;
using stage_test::LogCapture;
using stage_test::Trace;

namespace {

// Two listening objects with two member handlers each, writing "<object><member>" to a shared trace.
struct Listening {
    std::string id;
    // A plain pointer, so the Trace must outlive the dispatches that reach this object.
    Trace* trace = nullptr;
    void a(Event&) { trace->add(id + "a"); }
    void b(Event&) { trace->add(id + "b"); }
};

struct Registration {
    int object;   // 0 or 1
    char member;  // 'a' or 'b'
    int priority;
};

struct OrderCase {
    const char* name;
    std::vector<Registration> registrations;
    const char* expected;
};

}  // namespace

TEST(Events, ListenersRunByPriorityThenRegistrationOrderAndRegisterOnce) {
    // Order is by falling priority, then by first registration. In the fifth case Xa enters at 0
    // and Ya at 1; the later request for Xa at 10 changes nothing, so Ya still leads.
    const std::vector<OrderCase> cases = {
        {"registration order", {{0, 'a', 0}, {1, 'a', 0}, {0, 'b', 0}}, "Xa Ya Xb"},
        {"higher priority first", {{0, 'a', 0}, {1, 'a', 5}, {0, 'b', -1}}, "Ya Xa Xb"},
        {"equal priority keeps order", {{0, 'a', 3}, {1, 'b', 3}, {1, 'a', 9}}, "Ya Xa Yb"},
        {"same owner and member once", {{0, 'a', 0}, {0, 'a', 0}, {0, 'a', 0}}, "Xa"},
        {"a second registration keeps the first priority", {{0, 'a', 0}, {1, 'a', 1}, {0, 'a', 10}}, "Ya Xa"},
        {"same member on two owners is two", {{0, 'b', 0}, {1, 'b', 0}}, "Xb Yb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace trace;
        auto x = std::make_shared<Listening>(Listening{"X", &trace});
        auto y = std::make_shared<Listening>(Listening{"Y", &trace});
        EventDispatcher d;
        for (const auto& r : c.registrations) {
            const auto& owner = r.object == 0 ? x : y;
            // Owner and member function together identify a listener, which is why repeating the
            // pair adds no second entry.
            d.on("ping", owner, r.member == 'a' ? &Listening::a : &Listening::b, r.priority);
        }
        Event e{"ping"};
        d.dispatchEvent(e);
        EXPECT_EQ(trace.take(), c.expected);
    }
}

TEST(Events, OwnersAreHeldWeaklyAndRemovalIsByOwnerAndMember) {
    Trace trace;
    auto x = std::make_shared<Listening>(Listening{"X", &trace});
    auto y = std::make_shared<Listening>(Listening{"Y", &trace});
    EventDispatcher d;
    d.on("ping", x, &Listening::a);
    d.on("ping", x, &Listening::b);
    d.on("ping", y, &Listening::a);
    EXPECT_EQ(y.use_count(), 1);  // the dispatcher does not keep its listeners' owners alive

    // Takes out just the pair of x and a; x's other handler must stay.
    d.off("ping", x.get(), &Listening::a);
    EXPECT_FALSE(d.has("ping", x.get(), &Listening::a));
    EXPECT_TRUE(d.has("ping", x.get(), &Listening::b));
    // Drops the last reference to y without calling off, so the dispatcher has to notice the dead
    // owner and skip its handler.
    y.reset();
    Event e{"ping"};
    d.dispatchEvent(e);
    EXPECT_EQ(trace.take(), "Xb");

    d.removeAllListeners(x.get());
    // y's handler was not removed by name, so this also requires that an expired owner's listener
    // no longer counts.
    EXPECT_FALSE(d.hasListener("ping"));
}

namespace {

// stage-ish root -> mid -> leaf, each with two listeners that write "<node>1" and "<node>2".
struct BubbleTree {
    ContainerPtr root = stage_test::group("root");
    ContainerPtr mid = stage_test::group("mid");
    ContainerPtr leaf = stage_test::group("leaf");
    Trace trace;
    BubbleTree() {
        root->addChild(mid);
        mid->addChild(leaf);
    }
    // Adds two listeners so that a test can tell stopping the event after this node from stopping
    // it at once. They capture the tree's address, so the tree must not be copied or moved
    // afterwards.
    void listen(const ContainerPtr& node, const std::function<void(Event&)>& extra = {}) {
        const std::string n = node->name();
        node->addListener("poke", {}, "first", [this, n, extra](Event& e) {
            trace.add(n + "1");
            // Runs after the mark is written, so a node that stops the event still shows up in the
            // trace.
            if (extra) extra(e);
        });
        node->addListener("poke", {}, "second", [this, n](Event&) { trace.add(n + "2"); });
    }
};

struct BubbleCase {
    const char* name;
    bool bubbles;
    const char* stopAt;  // node whose first listener stops the event, or ""
    bool immediate;
    const char* expected;
};

}  // namespace

TEST(Events, BubblingGoesFromTargetThroughParentsAndStopsWhereAsked) {
    // With mid as the stopper, stopPropagation lets mid2 run but keeps the event from root, while
    // the immediate form cuts off mid2 as well.
    const std::vector<BubbleCase> cases = {
        {"no bubbling", false, "", false, "leaf1 leaf2"},
        {"bubbles to the top", true, "", false, "leaf1 leaf2 mid1 mid2 root1 root2"},
        {"stopPropagation finishes the node", true, "mid", false, "leaf1 leaf2 mid1 mid2"},
        {"stopImmediatePropagation stops at once", true, "mid", true, "leaf1 leaf2 mid1"},
        {"stopping at the target", true, "leaf", false, "leaf1 leaf2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BubbleTree t;
        for (const auto& node : {t.root, t.mid, t.leaf}) {
            const bool stopper = node->name() == c.stopAt;
            // stopper is captured by value because it ends with this loop pass, before the
            // dispatch; c lives on through it.
            t.listen(node, [stopper, &c](Event& e) {
                if (!stopper) return;
                if (c.immediate)
                    e.stopImmediatePropagation();
                else
                    e.stopPropagation();
            });
        }
        Event e{"poke", c.bubbles};
        t.leaf->dispatchEvent(e);
        EXPECT_EQ(t.trace.take(), c.expected);
        // The target stays the node that dispatched, however far the event climbed.
        EXPECT_EQ(e.target, t.leaf.get());
    }
}

TEST(Events, EachNodeListIsReadWhenTheEventReachesIt) {
    BubbleTree t;
    // While the leaf handles the event: a listener added to the root hears it, one added to the leaf itself
    // does not, and a root listener removed meanwhile is skipped.
    t.root->addListener("poke", {}, "doomed", [&](Event&) { t.trace.add("doomed"); });
    // Changes both lists in the middle of a dispatch. The leaf's list is already in use, the
    // root's has not been read yet.
    t.leaf->addListener("poke", {}, "adder", [&](Event&) {
        t.trace.add("leaf");
        t.root->addListener("poke", {}, "late", [&](Event&) { t.trace.add("rootLate"); });
        // Priority 100 would put this first if the running dispatch picked it up, so its absence
        // from the first trace is clear.
        t.leaf->addListener(
            "poke", {}, "late", [&](Event&) { t.trace.add("leafLate"); }, 100);
        t.root->removeListener("poke", nullptr, "doomed");
    });
    Event e{"poke", true};
    t.leaf->dispatchEvent(e);
    EXPECT_EQ(t.trace.take(), "leaf rootLate");
    Event again{"poke", true};
    t.leaf->dispatchEvent(again);
    // The late leaf listener now leads by priority. The adder has registered both late listeners
    // again, but the same name without an owner counts as one, so no mark appears twice.
    EXPECT_EQ(t.trace.take(), "leafLate leaf rootLate");
}

TEST(Events, CurrentTargetFollowsTheEventUp) {
    BubbleTree t;
    std::vector<EventDispatcher*> seen;
    for (const auto& node : {t.root, t.mid, t.leaf})
        node->addListener("poke", {}, "m", [&](Event& e) { seen.push_back(e.currentTarget); });
    Event e{"poke", true};
    t.leaf->dispatchEvent(e);
    // The same event object visits the three nodes, so currentTarget has to be set anew at each
    // one.
    EXPECT_EQ(seen, (std::vector<EventDispatcher*>{t.leaf.get(), t.mid.get(), t.root.get()}));
}

TEST(Events, DefaultActionIsPreventedOnlyWhenCancelable) {
    for (const bool cancelable : {false, true}) {
        EventDispatcher d;
        d.addListener("back", {}, "m", [](Event& e) { e.preventDefault(); });
        Event e{"back", false, cancelable};
        // dispatchEvent returns false when the default action was prevented. A non-cancelable
        // event ignores preventDefault and returns true.
        EXPECT_EQ(d.dispatchEvent(e), !cancelable);
        EXPECT_EQ(e.isDefaultPrevented(), cancelable);
    }
}

TEST(Events, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    LogCapture logs;
    Trace trace;
    EventDispatcher d;
    // Priority 1 makes the throwing listener run first, so the good one is reached just if
    // dispatch goes on after the exception.
    d.addListener(
        "ping", {}, "bad", [](Event&) { throw std::runtime_error("boom"); }, 1);
    d.addListener("ping", {}, "good", [&](Event&) { trace.add("good"); });
    Event e{"ping"};
    d.dispatchEvent(e);
    EXPECT_EQ(trace.take(), "good");
    EXPECT_TRUE(logs.contains("[stage] error in ping: boom"));
}

TEST(Events, AListenerWhoseOwnerIsGoneWhenRegisteredIsRefused) {
    LogCapture logs;
    EventDispatcher d;
    std::weak_ptr<const void> gone;
    {
        auto owner = std::make_shared<int>(1);
        gone = owner;
    }
    // An expired owner is not the same as the empty {} used elsewhere, which means no owner at
    // all. Both lock to null, so registration has to tell them apart.
    d.addListener("ping", gone, "m", [](Event&) { ADD_FAILURE() << "called for a gone owner"; });
    Event e{"ping"};
    d.dispatchEvent(e);
    // Refused means not stored, rather than stored and skipped at dispatch.
    EXPECT_FALSE(d.hasListener("ping"));
    EXPECT_TRUE(logs.contains("[EventDispatcher]"));
}
