#include "stage/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
// clang-format off: jpeglib.h needs the standard headers before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
// clang-format on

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

bool tooLarge(uint64_t w, uint64_t h) {
    if (w * h <= kMaxPixels) return false;
    log("[ImageCodec] image of " + std::to_string(w) + "x" + std::to_string(h) +
        " is too large, not decoded");
    return true;
}

// The sizes below come from each decoder's own reading of the header, right before that same decoder
// decodes, so no file can show one size to the check and another to the decoder.

// On a little-endian machine the bytes B, G, R, A read as one 0xAARRGGBB word, the Pixmap's layout.
constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;

Pixmap decodePng(std::span<const uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        log(std::string("[ImageCodec] broken PNG (") + std::to_string(bytes.size()) +
            " bytes): " + image.message);
        return {};
    }
    if (tooLarge(image.width, image.height)) {
        png_image_free(&image);
        return {};
    }
    image.format = kLittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    Pixmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        log(std::string("[ImageCodec] broken PNG (") + std::to_string(bytes.size()) +
            " bytes): " + image.message);
        png_image_free(&image);
        return {};
    }
    return out;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the decoder.
struct JpegErrors {
    jpeg_error_mgr mgr;
    jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    longjmp(errors->back, 1);
}

// Warnings about damaged data are expected of outside files; the image is still shown as far as it goes.
void jpegQuiet(j_common_ptr) {}

// No C++ object with a destructor lives in this function's frame between setjmp and the jumps back to it.
bool decodeJpegInto(std::span<const uint8_t> bytes, Pixmap* out) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegFail;
    errors.mgr.output_message = jpegQuiet;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        log(std::string("[ImageCodec] broken JPEG (") + std::to_string(bytes.size()) +
            " bytes): " + errors.message);
        *out = Pixmap();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (tooLarge(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Print-ready photos come as CMYK, which libjpeg does not turn into RGB itself: those are converted below.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 4 || info.output_width == 0 || info.output_height == 0 ||
        tooLarge(info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    out->pixels.assign(static_cast<size_t>(out->width) * static_cast<size_t>(out->height), 0xFF000000u);
    while (info.output_scanline < info.output_height) {
        uint32_t* pixels = out->pixels.data() + static_cast<size_t>(info.output_scanline) * out->width;
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels);
        jpeg_read_scanlines(&info, &row, 1);
        if (!cmyk) continue;
        // Stored inverted, as the common editors write them: each channel times K is the colour.
        for (int x = 0; x < out->width; ++x) {
            const uint8_t* p = row + static_cast<size_t>(x) * 4;
            const auto times = [k = p[3]](uint8_t v) { return static_cast<uint32_t>(v * k / 255); };
            pixels[x] = 0xFF000000u | times(p[0]) << 16 | times(p[1]) << 8 | times(p[2]);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

Pixmap decodeJpeg(std::span<const uint8_t> bytes) {
    Pixmap out;
    if (!decodeJpegInto(bytes, &out)) return {};
    return out;
}

bool isPng(std::span<const uint8_t> b) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::equal(kSignature, kSignature + 8, b.begin());
}

bool isJpeg(std::span<const uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

}  // namespace

Pixmap decodeImage(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        log("[ImageCodec] cannot decode " + std::to_string(bytes.size()) + " bytes");
        return {};
    }
    // Only the two formats the game uses; anything else is treated as bad input.
    if (isPng(bytes)) return decodePng(bytes);
    if (isJpeg(bytes)) return decodeJpeg(bytes);
    log("[ImageCodec] " + std::to_string(bytes.size()) + " bytes are neither PNG nor JPEG");
    return {};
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
