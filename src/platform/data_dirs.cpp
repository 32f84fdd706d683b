/*
 * Finds the folders for content and sounds by probing up to two places near the program, and
 * otherwise returns the paths compiled into the build without checking them.
 */
#include "platform/data_dirs.h"

#include <system_error>

namespace platform {
namespace {

bool isDataFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    // With ec, a missing or unreadable folder counts as no match instead of throwing.
    return std::filesystem::is_directory(dir / "library", ec) &&
           std::filesystem::is_directory(dir / "pictures", ec) &&
           std::filesystem::is_directory(dir / "strings", ec);
}

}  // namespace

DataDirs findDataDirs(const std::filesystem::path& programDir) {
    if (!programDir.empty()) {
        const std::pair<std::filesystem::path, const char*> candidates[] = {
            {programDir / "data", "beside"},
            {programDir / ".." / "share" / kInstalledDataName, "installed"},
        };
        for (const auto& [dir, how] : candidates) {
            if (!isDataFolder(dir)) continue;
            // Folds the ".." in the text alone: /opt/bin/../share/x becomes /opt/share/x.
            const std::filesystem::path clean = dir.lexically_normal();
            return {clean, clean / "sounds", how};
        }
    }
    return {GAME_ASSETS_DIR, std::filesystem::path(GAME_GENERATED_DIR) / "sounds", "build"};
}

}  // namespace platform
