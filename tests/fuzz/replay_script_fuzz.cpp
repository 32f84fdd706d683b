// A replay script as anyone could write it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "support/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    (void)testing_support::parseReplayScript(std::string(fuzzing::text(data, size)));
    return 0;
}
