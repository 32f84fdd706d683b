// The consent rights and flags each state of the answers gives.
#include <gtest/gtest.h>

#include "gate/gate_world.h"

namespace gate_test {
namespace {

using gate::AdvertConsent;

struct RightsCase {
    const char* name;
    std::string answers;  // what the popups stored
    std::string publisherConsent;
    std::string legitimateInterest;
    bool gdpr, age;
    bool storage, create, select, measure;
};

class ConsentRights : public ::testing::TestWithParam<RightsCase> {};

// The consent service is built at the end of the popups, from the flags as they stand then.
TEST_P(ConsentRights, FollowRegionAgeAndPurposes) {
    const RightsCase& c = GetParam();
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    w.defaults().setString("IABTCF_PublisherConsent", c.publisherConsent);
    w.defaults().setString("IABTCF_PublisherLegitimateInterests", c.legitimateInterest);
    // The script chose the consent form; the form answers nothing new (no form available).
    w.form().setFormAvailable(false);
    w.start();
    ASSERT_TRUE(w.tickUntil([&] { return w.popupUp(); }));
    w.answer(c.answers + " int_agree=1; int_fundingchoice=1; goto=game;");
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    const auto consent = AdvertConsent::instance();
    EXPECT_EQ(consent->gdprSupported(), c.gdpr);
    EXPECT_EQ(consent->ageToConsent(), c.age);
    EXPECT_EQ(consent->storageSupported(), c.storage);
    EXPECT_EQ(consent->createPersonalisedAdsSupported(), c.create);
    EXPECT_EQ(consent->selectPersonalisedAdsSupported(), c.select);
    EXPECT_EQ(consent->measureAdPerformanceSupported(), c.measure);
    // The consent request says "under the age of consent" exactly for a child in the GDPR zone.
    EXPECT_EQ(w.form().lastParameters().underAgeOfConsent, c.gdpr && !c.age);

    // A child flag set after the service was built does not change its age field.
    w.answer("int_coppa_eu=1;");
    EXPECT_EQ(consent->ageToConsent(), c.age);
    EXPECT_TRUE(w.gateClip->isCoppaEU());
}

INSTANTIATE_TEST_SUITE_P(
    States, ConsentRights,
    ::testing::Values(RightsCase{"OutsideNoChild", "", "", "", false, true, true, true, true, true},
                      RightsCase{"EmptyCountryIsNotTheZone", "str_country=str_;", "", "", false, true, true,
                                 true, true, true},
                      RightsCase{"OutsideChild", "str_country=str_US; int_coppa=1;", "", "", false, false,
                                 true, true, true, false},
                      RightsCase{"ZoneChild", "str_country=str_EU; int_coppa_eu=1;", "1", "1111111111", true,
                                 false, false, false, false, false},
                      RightsCase{"ZoneAdultConsentOnly", "str_country=str_EU;", "1", "0", true, true, true,
                                 false, false, false},
                      RightsCase{"ZoneAdultInterests", "str_country=str_EU;", "0", "1111111", true, true,
                                 true, true, true, true},
                      RightsCase{"ZoneAdultNothing", "str_country=str_EU;", "", "", true, true, false, false,
                                 false, false},
                      RightsCase{"ZoneAdultNoMeasure", "str_country=str_EU;", "1", "1111110", true, true,
                                 true, true, true, false}),
    [](const ::testing::TestParamInfo<RightsCase>& i) { return std::string(i.param.name); });

// Legacy consent mode (no consent form): the gate forces the publisher purposes from int_iba.
struct LegacyCase {
    const char* name;
    std::string answers;
    bool rights;  // all four
    bool iba;
};

class LegacyConsent : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyConsent, ForcesThePublisherPurposes) {
    const LegacyCase& c = GetParam();
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    w.start();
    ASSERT_TRUE(w.tickUntil([&] { return w.popupUp(); }));
    w.answer("str_country=str_EU; int_agree=1; " + c.answers + " goto=game;");
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    const auto consent = AdvertConsent::instance();
    EXPECT_EQ(consent->storageSupported(), c.rights);
    EXPECT_EQ(consent->createPersonalisedAdsSupported(), c.rights);
    EXPECT_EQ(consent->selectPersonalisedAdsSupported(), c.rights);
    EXPECT_EQ(consent->measureAdPerformanceSupported(), c.rights);
    EXPECT_EQ(w.gateClip->isIBA(), c.iba);
}

INSTANTIATE_TEST_SUITE_P(
    Iba, LegacyConsent,
    ::testing::Values(LegacyCase{"Yes", "int_iba=1;", true, true},
                      LegacyCase{"No", "int_iba=0;", false, false}, LegacyCase{"Unset", "", false, false},
                      LegacyCase{"TwoForcesYesButNoInterestAds", "int_iba=2;", true, false}),
    [](const ::testing::TestParamInfo<LegacyCase>& i) { return std::string(i.param.name); });

TEST(ConsentPurposes, TenFlagsFromTheText) {
    const auto p = AdvertConsent::getPurposes;
    EXPECT_EQ(p("10"),
              std::vector<bool>({true, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(p(std::string(12, '1')), std::vector<bool>(10, true));
    EXPECT_EQ(p(""), std::vector<bool>(10, false));
    EXPECT_EQ(p("0"), std::vector<bool>(10, false));
    EXPECT_EQ(p("x1"),
              std::vector<bool>({false, true, false, false, false, false, false, false, false, false}));
}

// The flags before and around the popups.
TEST(GateFlags, ReadTheValuesAfresh) {
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    w.start();
    EXPECT_TRUE(w.gateClip->isIBA());  // before the first pass
    EXPECT_EQ(w.gateClip->agree(), 0);
    ASSERT_TRUE(w.tickUntil([&] { return w.popupUp(); }));
    EXPECT_FALSE(w.gateClip->approximativeRegion().has_value());
    EXPECT_EQ(w.gateClip->getContentRating(), "");
    w.answer("int_fundingchoice=2; str_country=str_; str_content_rating=str_PG; int_coppa_wr=1;");
    EXPECT_TRUE(w.gateClip->isFundingChoice());
    EXPECT_EQ(w.gateClip->approximativeRegion(), "");
    EXPECT_EQ(w.gateClip->getContentRating(), "PG");
    EXPECT_TRUE(w.gateClip->isCoppaWR());
    EXPECT_FALSE(w.gateClip->isCoppa());
    EXPECT_EQ(w.gateClip->os(), "AND");
}

TEST(GateSingletons, FailBeforeInit) {
    gate::BootUp::reset();
    EXPECT_THROW(
        {
            try {
                gate::BootUp::instance();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Call init method first");
                throw;
            }
        },
        std::logic_error);
    EXPECT_THROW(AdvertConsent::instance(), std::logic_error);
    EXPECT_THROW(gate::AdId::instance(), std::logic_error);
}

}  // namespace
}  // namespace gate_test

namespace gate_test {
namespace {

// Every path of the ad network's consent form ends in exactly one COMPLETED, and the chain goes on.
struct FormPath {
    const char* name;
    bool supported, updateFails, available, loadFails;
    int status;
    int shown;
    bool agreeSet;  // the form's dismissal is an agreement
};

class ConsentFormPaths : public ::testing::TestWithParam<FormPath> {};

TEST_P(ConsentFormPaths, EndInOneCompleted) {
    const FormPath& c = GetParam();
    ConsentServer server;
    Device device;
    GateWorld w(device.root, server.host());
    w.form().setSupported(c.supported);
    w.form().setUpdateFails(c.updateFails);
    w.form().setFormAvailable(c.available);
    w.form().setLoadFails(c.loadFails);
    w.form().setStatus(c.status);
    w.form().setObtainedAfterDismissal(false);
    int completed = 0;
    auto owner = std::make_shared<int>(0);
    w.start();
    ASSERT_TRUE(w.tickUntil([&] { return w.popupUp(); }));
    AdvertConsent::events().addListener(AdvertConsent::COMPLETED, owner, "count",
                                        [&](stage::Event&) { ++completed; });
    // The popup's answer: the consent form, no agreement of its own.
    w.answer("int_fundingchoice=1; int_iba=1; goto=game;");
    ASSERT_TRUE(w.tickUntil([&] { return w.inGame(); }));
    w.tick(30);
    // Without the ad network the build itself completes, and so does the consent step after it.
    EXPECT_EQ(completed, c.supported ? 1 : 2);
    EXPECT_EQ(w.form().formsShown(), c.shown);
    EXPECT_EQ(w.intValue("int_agree") == 1, c.agreeSet);
    EXPECT_EQ(w.preloaderActive, 0);
    EXPECT_EQ(w.acquired, 1);

    // From the settings, the form is offered to those who gave consent before (status 3).
    const int before = completed;
    w.interpreter().showSettings();
    w.tick(30);
    EXPECT_EQ(completed, before + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentFormPaths,
    ::testing::Values(FormPath{"NoAdNetwork", false, false, true, false, 2, 0, false},
                      FormPath{"UpdateFails", true, true, true, false, 2, 0, false},
                      FormPath{"NoFormAvailable", true, false, false, false, 2, 0, false},
                      FormPath{"LoadFails", true, false, true, true, 2, 0, false},
                      FormPath{"NotRequired", true, false, true, false, 1, 0, false},
                      FormPath{"Shown", true, false, true, false, 2, 1, true}),
    [](const ::testing::TestParamInfo<FormPath>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace gate_test
