/*
 * Turns text into positioned runs and paints them through SDL_ttf onto a pixmap. The constructor
 * splits the text into lines and runs, measures each run with its font and stacks the lines
 * downwards from 0; draw walks the same lines later. Only font indices are kept, and draw asks the
 * chain for each handle again, because a handle from layout time may have been closed since. The
 * chain must therefore outlive the layout. characterAdvances is a separate, unshaped path that
 * shares only the chain and the size limit.
 */
#include "stage/text/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "stage/log.h"
#include "stage/text/utf8.h"

namespace stage {
namespace {

// Past this a size is a content mistake, not a wish; it would make glyph caches of hundreds of megabytes.
constexpr int kMaxPixelSize = 1024;

// Direction and script are settings of the shared font object, so each run sets them before it is used.
void prepareFont(TTF_Font* f, const TextRun& run) {
    TTF_SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, run.script.c_str());
}

uint8_t channel(uint32_t argb, int shift) { return static_cast<uint8_t>((argb >> shift) & 0xFF); }

// Source-over of a straight-alpha pixel onto a straight-alpha pixel.
uint32_t over(uint32_t src, uint32_t dst) {
    const uint32_t sa = channel(src, 24);
    if (sa == 0) return dst;
    const uint32_t da = channel(dst, 24);
    // Past these early returns sa is at least 1, so oa, the divisor below, cannot be zero. Half
    // over half gives 128 + 128 * 127 / 255 = 191.
    if (sa == 255 || da == 0) return src;
    const uint32_t oa = sa + da * (255 - sa) / 255;
    auto mix = [&](int shift) {
        const uint32_t s = channel(src, shift), d = channel(dst, shift);
        return (s * sa + d * da * (255 - sa) / 255) / oa;
    };
    return (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

// Clips pixel by pixel, so dx and dy may be negative. The caller keeps ownership of surface; only
// a converted copy is freed here.
void blit(SDL_Surface* surface, Pixmap& into, int dx, int dy) {
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= into.height) continue;
        // pitch counts bytes and may include padding, so the row is found in bytes before the cast
        // to pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= into.width) continue;
            into.at(tx, ty) = over(row[x], into.at(tx, ty));
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
}

// Relaxed order is enough because the count guards no other data.
std::atomic<size_t> layoutsMade{0};

}  // namespace

size_t TextLayout::madeSoFar() { return layoutsMade.load(std::memory_order_relaxed); }

std::vector<double> characterAdvances(std::u32string_view text, const TextFormat& format, FontChain& chain) {
    std::vector<double> out(text.size(), 0.0);
    // Anything below 0.5 would round to a font of 0 pixels, so the advances stay 0.
    if (!std::isfinite(format.size) || format.size < 0.5) return out;
    const int px = std::min(kMaxPixelSize, static_cast<int>(std::lround(format.size)));
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n' || c == U'\r') continue;
        // A character that no font has is measured with the first font.
        const size_t face = chain.firstWithGlyph(c, format.bold).value_or(0);
        TTF_Font* f = chain.font(face, format.bold, px);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
            out[i] = advance;
    }
    return out;
}

TextLayout::TextLayout(std::u32string_view text, const TextFormat& format, double scale, FontChain& chain)
    : chain_(&chain), format_(format) {
    layoutsMade.fetch_add(1, std::memory_order_relaxed);
    const double want = format.size * scale;
    // Leaving here keeps px_ at 0, which draw takes as nothing to do. Size 24 at scale 0.02 is
    // 0.48 pixels and ends here.
    if (!std::isfinite(want) || want < 0.5) {
        // A good size in a window too small to show it (a window dragged down to a few pixels) simply lays
        // out nothing; only a size or a scale that is no number of pixels at all is worth a line.
        const bool good = std::isfinite(format.size) && format.size > 0 && std::isfinite(scale) && scale >= 0;
        if (!good)
            log("[TextLayout] bad text size " + std::to_string(format.size) + " at scale " +
                std::to_string(scale));
        return;
    }
    px_ = std::min(kMaxPixelSize, static_cast<int>(std::lround(want)));
    leading_ = std::isfinite(format.leading) ? static_cast<int>(std::lround(format.leading * scale)) : 0;

    const bool bold = format.bold;
    // Its metrics are read at once, since the chain.font calls in the loop may close this handle.
    TTF_Font* primary = chain.font(0, bold, px_);
    // SDL_ttf gives the descent as a negative number. Without a font the line height is estimated:
    // 24 pixels give 22 + 7 = 29.
    const int baseAscent = primary ? TTF_FontAscent(primary) : static_cast<int>(std::lround(px_ * 0.9));
    const int baseDescent = primary ? -TTF_FontDescent(primary) : static_cast<int>(std::lround(px_ * 0.3));

    int top = 0;
    // There is at least one line even for empty text, and a blank line has no runs but keeps its
    // full height.
    for (const auto& lineText : splitLines(text)) {
        Line line;
        line.ascent = baseAscent;
        line.descent = baseDescent;
        int x = 0;
        for (auto& r : splitRuns(lineText, chain, bold)) {
            Run run;
            // Must come before the move below, which takes the text out of r.
            run.utf8 = encodeUtf8(r.text);
            run.run = std::move(r);
            TTF_Font* f = chain.font(run.run.font, bold, px_);
            if (f) {
                prepareFont(f, run.run);
                int w = 0, h = 0;
                if (TTF_SizeUTF8(f, run.utf8.c_str(), &w, &h) == 0) run.width = w;
            }
            run.x = x;
            x += run.width;
            line.runs.push_back(std::move(run));
        }
        line.width = x;
        if (!lines_.empty()) top += leading_;
        line.top = top;
        top += line.height();
        width_ = std::max(width_, line.width);
        lines_.push_back(std::move(line));
    }
    height_ = top;
}

void TextLayout::draw(Pixmap& into, int boxWidth) const {
    if (into.empty() || px_ <= 0) return;
    const SDL_Color color{static_cast<Uint8>(format_.color >> 16), static_cast<Uint8>(format_.color >> 8),
                          static_cast<Uint8>(format_.color), 255};
    for (const auto& line : lines_) {
        // A line wider than the box gets a negative left when centred or right-aligned: 130 in a
        // box of 100, right-aligned, starts at -30 and loses its left end.
        int left = 0;
        if (format_.align == TextAlign::Center) left = (boxWidth - line.width) / 2;
        if (format_.align == TextAlign::Right) left = boxWidth - line.width;
        const int baseline = line.top + line.ascent;
        for (const auto& run : line.runs) {
            TTF_Font* f = chain_->font(run.run.font, format_.bold, px_);
            if (!f || run.utf8.empty()) continue;
            prepareFont(f, run.run);
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), color);
            if (!s) continue;
            // The surface's top lies one ascent of its own font above the baseline. With the
            // baseline at 22, a font of ascent 30 starts at -8, so its top rows are cut.
            blit(s, into, left + run.x, baseline - TTF_FontAscent(f));
            SDL_FreeSurface(s);
        }
    }
}

}  // namespace stage
