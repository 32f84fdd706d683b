// The kit's native extension: started with the kit when the device has it, logged and done without when not.
#include <gtest/gtest.h>

#include "com/corvane/extension/corvane.h"
#include "kit_world.h"

namespace {

using com::corvane::CorVane;
using com::corvane::extension::Corvane;
using com::corvane::extension::PackageManagerEvent;
using kit_test::KitWorld;

TEST(KitExtension, AFailedContextIsLoggedAndTheKitGoesOn) {
    KitWorld w;
    w.start(false);
    EXPECT_EQ(CorVane::testEventText(), "[CorVane] ERROR::The native extension context could not be created");
    w.settle();
    EXPECT_TRUE(CorVane::started());
    EXPECT_FALSE(Corvane::exists());
    EXPECT_EQ(w.server.lines("getAuth/index").size(), 1u) << "sent all the same";
    EXPECT_EQ(CorVane::masterId(), 4711);
    // The next use tries again.
    const int before = w.game.device().extensions->creations();
    // A failed creation is not remembered. A direct caller gets an exception where the kit's own
    // start only logged the failure, and the counter going up by one shows that a new context was
    // really tried.
    EXPECT_THROW(Corvane::service(), std::runtime_error);
    EXPECT_EQ(w.game.device().extensions->creations(), before + 1);
}

TEST(KitExtension, ThereTheVendorIdReachesTheDebugTextAndMessagesBecomeEvents) {
    KitWorld w;
    auto& ext = *w.game.device().extensions;
    // The extension and its id must be there before the kit starts, since asking for the vendor id
    // is the first call the kit makes on it.
    ext.setAvailable(Corvane::EXT_CONTEXT_ID);
    ext.setUniqueId("vendor-42");
    w.start(false);
    EXPECT_TRUE(Corvane::exists());
    ASSERT_FALSE(ext.calls().empty());
    EXPECT_EQ(ext.calls()[0].function, "deviceUniqueId");
    EXPECT_EQ(ext.calls()[0].args, std::vector<std::string>{"vendor"});
    w.settle();

    std::vector<std::string> heard;
    for (const char* type : {Corvane::ERROR_EVENT, PackageManagerEvent::PACKAGE_REMOVED})
        Corvane::service().events().addListener(
            type, {}, "", [&](stage::Event& e) { heard.push_back(e.type + ":" + e.data); });
    // An error message is raised under the shorter type "error" with its text unchanged. A package
    // message keeps its full type, but its data is cut down to the package name.
    ext.sendStatus("extension:error", "native failure");
    ext.sendStatus("packagemanager:packageremoved", R"({"packageName":"com.studio.pizza"})");
    // This message and the next must raise nothing: one is not JSON, and the other's package name
    // is a number. The last one, of an unknown type, must not turn up as either event heard here.
    ext.sendStatus("packagemanager:packageremoved", "not json");
    ext.sendStatus("packagemanager:packageremoved", R"({"packageName":5})");
    ext.sendStatus("something:else", "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"error:native failure",
                                               "packagemanager:packageremoved:com.studio.pizza"}));

    // A failing native function gives no id; the request goes out anyway.
    ext.setUniqueId(std::nullopt);
    // The failure comes back as an empty value and not as an exception, so a caller has to check
    // for it.
    EXPECT_EQ(Corvane::service().uniqueId(), std::nullopt);
}

}  // namespace
