// What the fuzz targets share: a quiet log (writing every line would slow the fuzzer down to a crawl) and a
// private scratch folder for targets whose parser reads files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "stage/log.h"

namespace fuzzing {

inline void quietLog() {
    static const bool once = [] {
        stage::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)once;
}

// A folder of this process's own, emptied on each call. In memory where the machine has such a folder:
// stores sync every write to disk, which would cost the fuzzer most of its runs.
inline std::filesystem::path scratch(const std::string& what) {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    const auto dir = base / ("fuzz_" + what + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
