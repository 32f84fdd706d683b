// Writes the size of every picture under a folder, one line each ("kessa/cuptray/tray 1200 400"), so the game
// knows them at start without reading any SVG. The build runs it whenever a picture changes; pictures without
// a readable size are left out, and the game then reads (and reports) them itself.
//
//   picture_manifest assets/pictures build/generated/picture_sizes.txt
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stage/content/svg_size.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_manifest PICTURES_DIR OUTPUT\n");
        return 2;
    }
    const fs::path dir = fs::weakly_canonical(argv[1]);
    const fs::path outPath = argv[2];
    std::vector<std::string> lines;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto size = stage::svgSize(text.str());
        std::string id = fs::relative(it->path(), dir).replace_extension().generic_string();
        if (!size || id.find_first_of(" \t\n") != std::string::npos) continue;
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, " %.17g %.17g", size->first, size->second);
        lines.push_back(id + numbers);
    }
    if (ec) {
        std::fprintf(stderr, "picture_manifest: cannot read %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(lines.begin(), lines.end());
    fs::create_directories(outPath.parent_path(), ec);
    const fs::path tmp = outPath.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << "# picture sizes of " << dir.generic_string() << "\n";
        for (const auto& l : lines) out << l << "\n";
        if (!out) {
            std::fprintf(stderr, "picture_manifest: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    fs::rename(tmp, outPath, ec);
    if (ec) {
        std::fprintf(stderr, "picture_manifest: cannot write %s: %s\n", outPath.c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
