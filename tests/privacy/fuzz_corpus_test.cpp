// The popup fuzz targets' code run over their seed corpora, so the seeds stay inputs the interpreter
// survives in every ordinary test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/popup_fuzz.h"

namespace {

int feed(const std::string& corpus, int (*entry)(const uint8_t*, size_t)) {
    const auto sink = base::setLogSink([](std::string_view) {});
    int inputs = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(GAME_SOURCE_DIR) + "/tests/fuzz/seeds/" + corpus)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        SCOPED_TRACE(file.path().string());
        EXPECT_EQ(entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++inputs;
    }
    base::setLogSink(sink);
    return inputs;
}

TEST(PopupFuzz, SeedCorporaAreSurvived) {
    EXPECT_GE(feed("popup_script_fuzz", popup_fuzz::script), 5);
    EXPECT_GE(feed("popup_command_fuzz", popup_fuzz::commands), 4);
    // And the worst shapes the caps are for.
    const std::string deep = std::string(300000, '{') + std::string(300000, '[');
    EXPECT_EQ(popup_fuzz::script(reinterpret_cast<const uint8_t*>(deep.data()), deep.size()), 0);
    EXPECT_EQ(popup_fuzz::commands(reinterpret_cast<const uint8_t*>(deep.data()), 200000), 0);
}

}  // namespace
