// Picture bytes from a server: PNG or JPEG, whatever their headers claim.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "stage/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    (void)stage::decodeImage({data, size});
    return 0;
}
