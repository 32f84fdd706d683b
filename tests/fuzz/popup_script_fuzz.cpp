// Fuzz entry for the popup-script interpreter: the input is a whole script as the consent server would send
// it (see popup_fuzz.h).
#include "fuzz/popup_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return popup_fuzz::script(data, size);
}
