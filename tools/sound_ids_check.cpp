// Build step: fails the build when the code or a step table names a sound id that the sound library lacks.
//   sound_ids_check <assets/sounds> <src> [<stamp file to touch when all is well>]
#include <fstream>
#include <iostream>

#include "sound_ids.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: sound_ids_check <sounds dir> <source dir> [stamp]\n";
        return 2;
    }
    // A failed check leaves no stamp behind, so the next build checks again.
    if (argc > 3) std::filesystem::remove(argv[3]);
    if (sound_ids::library(argv[1]).empty()) {
        std::cerr << argv[1] << ": no sound recipes found\n";
        return 2;
    }
    const auto problems = sound_ids::check(argv[1], argv[2]);
    for (const auto& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " unknown sound id(s): add the sound to " << argv[1]
                  << " or name one the library has\n";
        return 1;
    }
    if (argc > 3) std::ofstream(argv[3]) << "ok\n";
    return 0;
}
