// The kit answers' fuzz entry, run over its seed corpus and the kit fixtures, so the seeds stay inputs the
// kit survives in every ordinary test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../fuzz/kit_answer_fuzz.cpp"

namespace {

TEST(KitAnswerFuzz, SeedCorpusAndFixturesAreSurvived) {
    int inputs = 0;
    for (const std::string& dir : {std::string(GAME_SOURCE_DIR) + "/tests/fuzz/seeds/kit_answer_fuzz",
                                   std::string(GAME_TEST_FIXTURES) + "/kit"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string bytes = ss.str();
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                      0);
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 10);
    stage::setLogSink(nullptr);  // the fuzz entry silenced the log
}

}  // namespace
