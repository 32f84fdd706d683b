// A privacy page or a cache record as the consent server (or a damaged disk) might deliver it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "com/privacy/privacy_text.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string cleaned = com::privacy::cleanPrivacyPage(input);
    (void)com::privacy::htmlToLines(cleaned, 40);
    (void)com::privacy::htmlToLines(input, 1);
    if (const auto text = com::privacy::decodeLengthPrefixed(input)) {
        const auto again = com::privacy::encodeLengthPrefixed(*text);
        if (!again || *again != input) __builtin_trap();
    }
    return 0;
}
