// Fuzz entry for the popup script's command reader: the input is one command list, run on a popup of every
// element kind (see popup_fuzz.h).
#include "fuzz/popup_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return popup_fuzz::commands(data, size);
}
