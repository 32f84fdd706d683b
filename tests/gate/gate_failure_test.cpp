// Whatever the consent server does, the start reaches the game and nothing stored is lost.
#include <gtest/gtest.h>

#include "gate/gate_world.h"

namespace gate_test {
namespace {

enum class Fault { NotFound, ServerError, Reset, Stall, Garbage, Oversized, NoPopupNoGame };

struct FailureCase {
    const char* name;
    Fault fault;
    bool forcedCallback;  // a transport failure with no agreement stored sends the record once
};

class GateServerFault : public ::testing::TestWithParam<FailureCase> {
  protected:
    void serve(ConsentServer& server, Fault f) {
        ConsentServer::Reply bad;
        switch (f) {
            // Error pages long enough to pass for a privacy text, so only their status tells them apart.
            case Fault::NotFound:
                bad = {.status = 404, .body = "<html>" + std::string(4000, 'n') + "</html>"};
                break;
            case Fault::ServerError:
                bad = {.status = 500, .body = "<html>" + std::string(4000, 'e') + "</html>"};
                break;
            case Fault::Stall:
                bad = {.status = 200, .body = fixture("first_start.txt"), .stall = true};
                break;
            case Fault::Garbage:
                bad = {.status = 200, .body = std::string("\x89PNG\r\n\x1a\n\0\0\xff{{{'", 16)};
                break;
            case Fault::Oversized:
                bad = {.status = 200,
                       .body = std::string(com::privacy::PrivacyPolicy::MAX_BODY_BYTES + 10, 'x')};
                break;
            case Fault::NoPopupNoGame:
                bad = {.status = 200, .body = "onStart:' int_age=7;'"};
                break;
            case Fault::Reset:
                break;
        }
        server.setScript(bad);
        // The privacy page fails the same way: the cached one must stay.
        if (f != Fault::Garbage && f != Fault::NoPopupNoGame) server.setPrivacy(bad);
    }
};

// A first start whose script request fails: the offline default ends the popups at once.
TEST_P(GateServerFault, FirstStartStillReachesTheGame) {
    const FailureCase& c = GetParam();
    ConsentServer server;
    ResettingPort resetting;
    serve(server, c.fault);
    Device device;
    GateWorld w(device.root, c.fault == Fault::Reset ? resetting.base() : server.host());
    w.start();
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }, 400));
    server.release();
    w.tick(30);
    EXPECT_FALSE(w.popupUp());
    EXPECT_FALSE(w.intValue("int_agree").has_value());  // the next start asks again
    EXPECT_EQ(w.intValue("int_iba"), 1);
    EXPECT_EQ(w.acquired, 1);
    if (c.fault != Fault::Reset) {
        ASSERT_TRUE(w.tickUntil([&] { return server.callbacks() == (c.forcedCallback ? 1 : 0); }, 100));
        w.tick(20);
        EXPECT_EQ(server.callbacks(), c.forcedCallback ? 1 : 0);
    }
}

// Answers stored by an earlier start (agreement 2: the script is fetched in the background) survive every
// failure: the child's flags, the region and the cached privacy text.
TEST_P(GateServerFault, StoredAnswersAndTheCachedTextAreKept) {
    const FailureCase& c = GetParam();
    ConsentServer server;
    ResettingPort resetting;
    Device device;
    storeValues(
        device.root,
        R"({"int_agree":2,"int_coppa":1,"int_coppa_eu":1,"int_iba":0,"str_country":"EU","int_callback":0})");
    {
        // A good privacy text first, into the cache.
        GateWorld first(device.root, server.host());
        first.start();
        ASSERT_TRUE(
            first.tickUntil([&] { return first.running() && first.library().privacyHtml().size() > 3000; }));
    }
    const auto cache = device.root / "app" / "privacyPolicyHalvora" / "privacypolicy.ptx";
    ASSERT_TRUE(std::filesystem::exists(cache));
    const auto cacheSize = std::filesystem::file_size(cache);

    serve(server, c.fault);
    GateWorld w(device.root, c.fault == Fault::Reset ? resetting.base() : server.host());
    w.start();
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }, 400));
    // The background download has ended one way or the other.
    ASSERT_TRUE(w.tickUntil([&] { return w.library().takenScript().has_value(); }, 400));
    server.release();
    w.tick(40);
    EXPECT_EQ(w.intValue("int_coppa"), 1);
    EXPECT_EQ(w.intValue("int_coppa_eu"), 1);
    EXPECT_EQ(w.intValue("int_iba"), 0);
    EXPECT_EQ(w.textValue("str_country"), "EU");
    EXPECT_TRUE(w.gateClip->isCoppaEU());
    EXPECT_FALSE(w.gateClip->isIBA());
    EXPECT_FALSE(gate::AdvertConsent::instance()->storageSupported());
    EXPECT_EQ(std::filesystem::file_size(cache), cacheSize);
    EXPECT_GT(w.library().privacyHtml().size(), 3000u);
    EXPECT_EQ(w.acquired, 1);
}

INSTANTIATE_TEST_SUITE_P(Faults, GateServerFault,
                         ::testing::Values(FailureCase{"NotFound", Fault::NotFound, true},
                                           FailureCase{"ServerError", Fault::ServerError, true},
                                           FailureCase{"Reset", Fault::Reset, true},
                                           FailureCase{"Stall", Fault::Stall, false},
                                           FailureCase{"Garbage", Fault::Garbage, false},
                                           FailureCase{"Oversized", Fault::Oversized, true},
                                           FailureCase{"NoPopupNoGame", Fault::NoPopupNoGame, false}),
                         [](const ::testing::TestParamInfo<FailureCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace gate_test
