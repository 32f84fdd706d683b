// The size reader of SVG pictures, over any text: it must never throw, recurse or hang.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "stage/content/svg_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    (void)stage::svgSize(fuzzing::text(data, size));
    return 0;
}
