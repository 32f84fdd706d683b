// What the benchmarks share: reading the process's memory, ordering frame times, and making the software
// renderer finish what it queued.
#pragma once

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// Resident memory of this process now, and the most it has had, in megabytes (from /proc; 0 elsewhere).
inline double residentMb(const char* key = "VmRSS:") {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    }
    return 0;
}
inline double peakResidentMb() { return residentMb("VmHWM:"); }

// What the process holds on its heap now, in megabytes: allocated and not freed, whatever the allocator keeps
// of the freed (0 where the C library cannot tell). A freed picture's pages stay resident in the allocator's
// arenas, so resident memory alone counts fragmentation as growth.
inline double heapInUseMb() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

// The value below which `q` (0..1) of the samples lie.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The software renderer may queue commands; reading one pixel makes it draw them, as presenting would.
inline void finishDrawing(SDL_Renderer* sdl) {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// One figure beside its target: "  start to first frame      123.4 ms   target <= 150 ms   met".
inline void figure(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("  %-44s %9.2f %-3s  target %-12s %s\n", what, value, unit, target, met ? "met" : "NOT MET");
}

}  // namespace bench
