// A library file of symbols: loaded, then every symbol made and played through its frames.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "stage/content/library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const auto dir = fuzzing::scratch("library");
    std::filesystem::create_directories(dir / "library");
    std::ofstream(dir / "library" / "symbols.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const stage::Library lib = stage::Library::fromDirectory(dir);
    for (const std::string& name : lib.symbolNames()) {
        const stage::ClipPtr clip = lib.create(name);
        if (!clip) continue;
        // Stepping through the frames makes what each keyframe places; a few are enough to reach them all
        // in inputs of this size, without letting a long timeline make the fuzzer slow.
        for (int frame = 1; frame <= std::min(clip->totalFrames(), 8); ++frame) clip->gotoAndStop(frame);
    }
    return 0;
}
