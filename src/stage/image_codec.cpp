#include "stage/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "stage/bitmap_data.h"
#include "stage/log.h"

namespace stage {
namespace {

// Far above anything the game shows (a 4096x4096 photo), far below what would exhaust a phone's memory.
constexpr uint64_t kMaxPixels = 4096ull * 4096ull;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

// SDL's memory streams have a fixed size; an encoder's output does not, so this one grows a vector.
struct Sink {
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

Sink& sinkOf(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sinkOf(rw).bytes.size()); }

Sint64 SDLCALL sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sink& s = sinkOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.pos)
                                                : static_cast<Sint64>(s.bytes.size());
    const Sint64 to = base + offset;
    if (to < 0) return -1;
    s.pos = static_cast<size_t>(to);
    return to;
}

size_t SDLCALL sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL sinkWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    Sink& s = sinkOf(rw);
    const size_t n = size * num;
    if (s.bytes.size() < s.pos + n) s.bytes.resize(s.pos + n);
    std::memcpy(s.bytes.data() + s.pos, ptr, n);
    s.pos += n;
    return num;
}

int SDLCALL sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

RwPtr openSink(Sink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    return RwPtr(rw);
}

SurfacePtr toSurface(const Pixmap& p) {
    if (p.empty() || p.pixels.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height)) {
        return nullptr;
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    for (int y = 0; y < p.height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    p.pixels.data() + static_cast<size_t>(y) * p.width, static_cast<size_t>(p.width) * 4);
    }
    return s;
}

std::vector<uint8_t> encode(const Pixmap& pixmap, const char* format, int quality) {
    const SurfacePtr surface = toSurface(pixmap);
    if (!surface) {
        log(std::string("[ImageCodec] nothing to encode as ") + format + " (" + std::to_string(pixmap.width) +
            "x" + std::to_string(pixmap.height) + ")");
        return {};
    }
    Sink sink;
    const RwPtr rw = openSink(sink);
    const int rc = !rw                               ? -1
                   : std::strcmp(format, "PNG") == 0 ? IMG_SavePNG_RW(surface.get(), rw.get(), 0)
                                                     : IMG_SaveJPG_RW(surface.get(), rw.get(), 0, quality);
    if (rc != 0 || sink.bytes.empty()) {
        log(std::string("[ImageCodec] ") + format + " encoding failed: " + IMG_GetError());
        return {};
    }
    return std::move(sink.bytes);
}

bool writeFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        log("[ImageCodec] cannot write " + path);
        return false;
    }
    return true;
}

// Width and height from a PNG's header or a JPEG's frame marker, read before decoding so that a hostile
// file cannot make the decoder allocate gigabytes. {0, 0} when they cannot be found (the decoder then fails).
std::pair<uint32_t, uint32_t> declaredSize(std::span<const uint8_t> b) {
    const auto be16 = [&](size_t i) { return static_cast<uint32_t>(b[i] << 8 | b[i + 1]); };
    const auto be32 = [&](size_t i) { return be16(i) << 16 | be16(i + 2); };
    if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P') return {be32(16), be32(20)};
    size_t i = 2;
    while (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xD8 && i + 4 <= b.size()) {
        if (b[i] != 0xFF) break;
        const uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && i + 9 <= b.size()) return {be16(i + 7), be16(i + 5)};
        if (marker == 0xD9 || marker == 0xDA) break;
        i += 2 + be16(i + 2);
    }
    return {0, 0};
}

}  // namespace

Pixmap decodeImage(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        log("[ImageCodec] cannot decode " + std::to_string(bytes.size()) + " bytes");
        return {};
    }
    const auto [w, h] = declaredSize(bytes);
    if (static_cast<uint64_t>(w) * h > kMaxPixels) {
        log("[ImageCodec] image of " + std::to_string(w) + "x" + std::to_string(h) +
            " is too large, not decoded");
        return {};
    }
    const RwPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) {
        log(std::string("[ImageCodec] cannot read the bytes: ") + SDL_GetError());
        return {};
    }
    // Only the two formats the game uses; anything else is treated as bad input.
    SurfacePtr decoded;
    if (IMG_isPNG(rw.get())) {
        decoded.reset(IMG_LoadPNG_RW(rw.get()));
    } else if (IMG_isJPG(rw.get())) {
        decoded.reset(IMG_LoadJPG_RW(rw.get()));
    } else {
        log("[ImageCodec] " + std::to_string(bytes.size()) + " bytes are neither PNG nor JPEG");
        return {};
    }
    if (!decoded) {
        log(std::string("[ImageCodec] broken image (") + std::to_string(bytes.size()) +
            " bytes): " + IMG_GetError());
        return {};
    }
    const SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0) {
        log(std::string("[ImageCodec] cannot convert the decoded image: ") + SDL_GetError());
        return {};
    }
    Pixmap out(argb->w, argb->h);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * out.width,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(out.width) * 4);
    }
    return out;
}

std::vector<uint8_t> encodePng(const Pixmap& pixmap) { return encode(pixmap, "PNG", 0); }

std::vector<uint8_t> encodeJpeg(const Pixmap& pixmap, int quality) {
    // Hidden colours under transparent pixels (often black) would show once the alpha is gone.
    return encode(opaqueCopy(pixmap, 0xFFFFFFFF), "JPEG", std::clamp(quality, 1, 100));
}

Pixmap loadImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("[ImageCodec] cannot open " + path);
        return {};
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeImage(bytes);
}

bool savePng(const Pixmap& pixmap, const std::string& path) { return writeFile(encodePng(pixmap), path); }

bool saveJpeg(const Pixmap& pixmap, const std::string& path, int quality) {
    return writeFile(encodeJpeg(pixmap, quality), path);
}

}  // namespace stage
