// Where the game's data is: the content (library/, pictures/, strings/) and the synthesised sounds, found
// from where the program itself stands, so a built game can be moved or installed and still start.
//
// A data folder holds library/, pictures/ and strings/ as assets/ does, and sounds/ with the sounds the build
// synthesised. It is looked for, in this order:
//   1. "data" beside the program (a game copied somewhere as one folder);
//   2. "../share/kitchen-game" from the program's folder (installed: PREFIX/bin/game and
//      PREFIX/share/kitchen-game, what `cmake --install` makes);
//   3. the source tree and build folder the program was built from (`make run` in a checkout).
#pragma once

#include <filesystem>
#include <string>

namespace platform {

struct DataDirs {
    std::filesystem::path assets;  // library/, pictures/, strings/
    std::filesystem::path sounds;  // the synthesised sounds (*.wav)
    std::string foundBy;           // "beside", "installed" or "build", for the log
};

// The folder name of an installed game's data under PREFIX/share.
inline constexpr const char* kInstalledDataName = "kitchen-game";

// `programDir` is the folder of the running program (SDL_GetBasePath()); empty: only the build's own folders.
DataDirs findDataDirs(const std::filesystem::path& programDir);

}  // namespace platform
