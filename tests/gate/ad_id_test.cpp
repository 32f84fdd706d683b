// The advertising identifier and the tracking prompt, by service status and by what the popups allowed.
#include <gtest/gtest.h>

#include "gate/gate_world.h"

namespace gate_test {
namespace {

using A = platform::AdvertisingId::Authorization;

struct IdCase {
    const char* name;
    std::string os;
    bool supported;
    A status;
    // Popup commands run ahead of the shared "int_agree=1; int_iba=1; goto=game;", so a row lists
    // only what sets it apart.
    std::string answers;
    int prompts;
    bool hasId;
    // Opposite of hasId in every row: true goes with no identifier and with isIBA() false, as in
    // Denied.
    bool trackingEnabled;
};

class AdIdStates : public ::testing::TestWithParam<IdCase> {};

TEST_P(AdIdStates, ReportOnceWithTheResult) {
    const IdCase& c = GetParam();
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host(), c.os);
    w.adId().setSupported(c.supported);
    w.adId().setStatus(c.status);
    // The same answer in every row, so an undecided status gains an identifier only if the prompt
    // really came up.
    w.adId().setPromptAnswer(A::Authorized);
    int reports = 0;
    auto counter = std::make_shared<int>(0);
    // Added before start() so that a report at any point of the run is counted; the shared int is
    // only the listener's owner, and the tally is in reports.
    gate::AdId::events().addListener(gate::AdId::IDFA_RECEIVED, counter, "count",
                                     [&](stage::Event&) { ++reports; });
    w.start();
    ASSERT_TRUE(w.tickUntil([&] { return w.popupUp(); }));
    // int_iba is 1 in every row, so a false isIBA() below comes from the identifier's result, not
    // from the player's answer.
    w.answer(c.answers + " int_agree=1; int_iba=1; goto=game;");
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    // Extra ticks in the game give a late or second report time to show.
    w.tick(20);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(w.adId().prompts(), c.prompts);
    const auto id = gate::AdId::instance();
    EXPECT_EQ(id->id().has_value(), c.hasId);
    EXPECT_EQ(id->trackingEnabled(), c.trackingEnabled);
    // Tracking refused or impossible: no interest-based ads.
    EXPECT_EQ(w.gateClip->isIBA(), !c.trackingEnabled);
}

// The undecided rows differ by one condition at a time: iOS with
// int_skip_fundingchoice_idfa_form=1 prompts once, adding int_coppa=1 brings that to 0, and adding
// int_ask_idfa=1 as well brings it back to 1.
INSTANTIATE_TEST_SUITE_P(
    Statuses, AdIdStates,
    ::testing::Values(IdCase{"NoService", "android", false, A::Authorized, "", 0, false, true},
                      IdCase{"Authorized", "android", true, A::Authorized, "", 0, true, false},
                      IdCase{"Restricted", "android", true, A::Restricted, "", 0, true, false},
                      IdCase{"Denied", "android", true, A::Denied, "", 0, false, true},
                      IdCase{"UndecidedOnAndroidNeverPrompts", "android", true, A::NotDetermined,
                             "int_skip_fundingchoice=1;", 0, false, true},
                      IdCase{"UndecidedOnIosWithoutSkip", "ios", true, A::NotDetermined, "", 0, false, true},
                      IdCase{"UndecidedOnIosWithSkipPrompts", "ios", true, A::NotDetermined,
                             "int_skip_fundingchoice_idfa_form=1;", 1, true, false},
                      IdCase{"IosChildNoPrompt", "ios", true, A::NotDetermined,
                             "int_skip_fundingchoice_idfa_form=1; int_coppa=1;", 0, false, true},
                      IdCase{"IosChildAskedAnyway", "ios", true, A::NotDetermined,
                             "int_skip_fundingchoice_idfa_form=1; int_coppa=1; int_ask_idfa=1;", 1, true,
                             false}),
    [](const ::testing::TestParamInfo<IdCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace gate_test
