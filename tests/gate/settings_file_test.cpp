// The settings file that points a build at other servers.
#include <gtest/gtest.h>

#include <fstream>

#include "gate/gate_world.h"
#include "platform/settings.h"

namespace gate_test {
namespace {

// Each table row is written out as settings.json under a Device's root and given to
// platform::loadSettingsFile with the compiled settings as the base. The loader must either return
// settings and report no problem, or return nothing and report at least one. Two plain tests cover
// what the table cannot: a path with no file behind it, and a loaded host and application id
// followed into the request that a running headless game sends.
struct SettingsCase {
    const char* name;
    std::string json;
    bool ok;
    // Compared only when settings come back, so the rejected rows leave it empty.
    std::string consentHost;  // when ok
};

class SettingsFile : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFile, TakesTheFileWholeOrNotAtAll) {
    const SettingsCase& c = GetParam();
    Device device;
    const auto file = device.root / "settings.json";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // loader opens the file.
    std::ofstream(file) << c.json;
    std::vector<std::string> problems;
    const platform::Settings compiled;
    const auto s = platform::loadSettingsFile(file, compiled, problems);
    EXPECT_EQ(s.has_value(), c.ok);
    EXPECT_EQ(problems.empty(), c.ok);
    if (s) {
        EXPECT_EQ(s->consentHost, c.consentHost);
        EXPECT_EQ(s->gameKey, compiled.gameKey);  // what the file leaves out keeps its compiled value
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFile,
    ::testing::Values(
        SettingsCase{"LoopbackHttp",
                     R"({"consentHost": "http://127.0.0.1:8080/", "kitHost": "http://localhost:9"})", true,
                     "http://127.0.0.1:8080"},
        SettingsCase{"Https", R"({"consentHost": "https://consent.studio.example"})", true,
                     "https://consent.studio.example"},
        SettingsCase{"Empty", "{}", true, "https://consent.example.invalid"},
        SettingsCase{"PlainHttpElsewhere", R"({"consentHost": "http://consent.studio.example"})", false, ""},
        SettingsCase{"NotAUrl", R"({"consentHost": "file:///etc/passwd"})", false, ""},
        SettingsCase{"UnknownKey", R"({"consentHots": "https://a.example"})", false, ""},
        SettingsCase{"NotAText", R"({"version": 2})", false, ""},
        SettingsCase{"AppIdAddingPairs", R"({"applicationId": "com.x&os=IOS"})", false, ""},
        SettingsCase{"NotJson", "consentHost=https://a.example", false, ""},
        SettingsCase{"NotAnObject", "[1, 2]", false, ""}),
    [](const ::testing::TestParamInfo<SettingsCase>& i) { return std::string(i.param.name); });

TEST(SettingsFile, MissingFileIsAProblem) {
    std::vector<std::string> problems;
    EXPECT_FALSE(platform::loadSettingsFile("/nonexistent/settings.json", {}, problems));
    ASSERT_EQ(problems.size(), 1u);
}

// The game built from a settings file asks the server the file names.
TEST(SettingsFile, TheGameAsksTheServerOfTheFile) {
    ConsentServer server;
    Device device;
    const auto file = device.root / "settings.json";
    // The host is written with a trailing slash, so a slash kept by the loader would show up
    // doubled in the request counted below.
    std::ofstream(file) << R"({"consentHost": ")" + server.host() +
                               R"(/", "applicationId": "com.studio.test"})";
    std::vector<std::string> problems;
    const auto settings = platform::loadSettingsFile(file, {}, problems);
    ASSERT_TRUE(settings);
    useTestInterpreter();
    testing_support::HeadlessGame g({.startGame = true, .settings = *settings});
    // Ends at the first script request or after 300 frames; the 2 ms pauses give the server real
    // time to receive it.
    for (int i = 0; i < 300 && server.scriptRequests() == 0; ++i) {
        g.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(server.count("GET /consent.php?&application_id=com.studio.test&os=LNX"), 1);
}

}  // namespace
}  // namespace gate_test
