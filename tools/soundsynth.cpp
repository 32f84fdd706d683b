// Build step: soundsynth <recipes dir> <out dir>
// Synthesises <out dir>/<id>.wav from every <recipes dir>/<id>.txt. A bad recipe fails the build with its
// line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "../src/platform/synth/recipe_synth.h"

namespace fs = std::filesystem;

// Exits with 2 on a wrong argument count, 1 when there are no recipes or some file failed, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soundsynth <recipes dir> <out dir>\n";
        return 2;
    }
    const fs::path recipes = argv[1];
    const fs::path out = argv[2];
    std::error_code ec;
    // An error here is not reported at once: the iterator below resets ec, so a missing output
    // folder shows up as failed writes.
    fs::create_directories(out, ec);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(recipes, ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::cerr << "soundsynth: no recipes in " << recipes << "\n";
        return 1;
    }
    // Failures are counted instead of ending the loop, so one run reports the bad recipes
    // together.
    int failures = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const platform::synth::SynthResult r = platform::synth::synthesise(text.str());
        if (!r.error.empty()) {
            std::cerr << file.string() << ": " << r.error << "\n";
            ++failures;
            continue;
        }
        // The stem keeps the id's case: "Mixer.txt" gives "Mixer.wav".
        const fs::path target = out / (file.stem().string() + ".wav");
        std::ofstream wav(target, std::ios::binary | std::ios::trunc);
        const std::string bytes = platform::synth::wavBytes(r.samples);
        wav.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Also catches a target that could not be opened, since writing to an unopened stream
        // fails.
        if (!wav) {
            std::cerr << "soundsynth: cannot write " << target.string() << "\n";
            ++failures;
        }
    }
    // The count itself is not returned: on POSIX, 256 failures would wrap to status 0.
    return failures == 0 ? 0 : 1;
}
