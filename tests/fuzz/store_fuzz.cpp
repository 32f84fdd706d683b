// A store file as a damaged disk, an older version or a person might leave it: loaded, read, changed and
// written back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "platform/storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const auto root = fuzzing::scratch("store");
    std::filesystem::create_directories(root / "app" / "stores");
    std::ofstream(root / "app" / "stores" / "progress.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::Storage storage(root);
    const auto store = storage.store("progress");
    for (const auto& [key, value] : store->values().items()) (void)store->get(key);
    // The same bytes as a value from a server.
    store->set("answer", std::string(fuzzing::text(data, size)));
    store->set(std::string(fuzzing::text(data, std::min<size_t>(size, 16))), 1);
    (void)store->flush();
    return 0;
}
