// A string-table file as a translator (or a download) might deliver it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "localization/localization_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    localization::LocalizationDictionary dictionary;
    dictionary.reserveDictionary(fuzzing::text(data, size));
    dictionary.parseAndFillDic(localization::decodeStringFile(fuzzing::text(data, size)));
    (void)dictionary.getTxt("IDS_TR_PLAY");
    (void)dictionary.getTxt("");
    return 0;
}
