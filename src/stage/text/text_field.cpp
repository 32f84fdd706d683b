/*
 * Works out measurements and pixels only when they are asked for. The setters drop the cached
 * results that depend on the new value, and the const getters rebuild them. measured_ holds the
 * layout at scale 1; pixmap_ counts as current only while pixmapScale_ equals the scale asked for.
 */
#include "stage/text/text_field.h"

#include <cmath>

#include "stage/log.h"
#include "stage/text/utf8.h"

namespace stage {
namespace {

// A pixmap side past this is a content or scale mistake; the field draws at this size at most.
constexpr int kMaxPixmapSide = 4096;

double sanitizedSide(double v, const char* what) {
    if (std::isfinite(v) && v >= 0) return v;
    log(std::string("[TextField] bad box ") + what + " " + std::to_string(v) + ", using 0");
    return 0;
}

}  // namespace

TextField::TextField(double width, double height) : DisplayObject(Kind::Text) {
    boxWidth_ = sanitizedSide(width, "width");
    boxHeight_ = sanitizedSide(height, "height");
    chain_ = FontChain::shared(format_.font);
}

void TextField::changed() {
    measured_.reset();
    pixmapScale_.reset();
    touchContent();
}

void TextField::setText(std::string utf8) {
    if (utf8 == text_) return;
    Utf8Decoded d = decodeUtf8(utf8);
    if (d.invalid > 0)
        log("[TextField] " + name() + ": invalid UTF-8, " + std::to_string(d.invalid) +
            " sequence(s) replaced");
    // The layout works from chars_, while text_ keeps the caller's bytes, so the same invalid text
    // set twice stops at the comparison above and is logged once.
    chars_ = std::move(d.text);
    text_ = std::move(utf8);
    changed();
}

void TextField::setFormat(const TextFormat& format) {
    // Bad numbers are replaced in a copy before the comparison, because NaN is unequal even to
    // itself and would make each call look like a change.
    TextFormat f = format;
    if (!std::isfinite(f.size) || f.size <= 0) {
        log("[TextField] " + name() + ": bad text size " + std::to_string(f.size) + ", using 24");
        f.size = 24;
    }
    if (!std::isfinite(f.leading)) f.leading = 0;
    if (f == format_) return;
    // Has to run before format_ is overwritten, since it compares the old family with the new one.
    if (!ownChain_ && f.font != format_.font) chain_ = FontChain::shared(f.font);
    format_ = std::move(f);
    changed();
}

void TextField::setBox(double w, double h) {
    w = sanitizedSide(w, "width");
    h = sanitizedSide(h, "height");
    if (w == boxWidth_ && h == boxHeight_) return;
    boxWidth_ = w;
    boxHeight_ = h;
    // Text does not wrap to the box, so measured_ stays valid and only the pixels go.
    pixmapScale_.reset();
    touchContent();
}

void TextField::setFontChain(std::shared_ptr<FontChain> chain) {
    if (!chain) {
        ownChain_ = false;
        chain_ = FontChain::shared(format_.font);
    } else {
        ownChain_ = true;
        chain_ = std::move(chain);
    }
    changed();
}

const TextLayout& TextField::measured() const {
    if (!measured_) measured_.emplace(chars_, format_, 1.0, *chain_);
    return *measured_;
}

double TextField::textWidth() const { return measured().width(); }
double TextField::textHeight() const { return measured().height(); }
int TextField::numLines() const { return static_cast<int>(measured().lines().size()); }

const Pixmap& TextField::render(double scale) const {
    if (pixmapScale_ && *pixmapScale_ == scale) return pixmap_;
    // Set before the check, so asking again for a scale of 0 returns the stored empty pixmap
    // without another log line.
    pixmapScale_ = scale;
    if (!std::isfinite(scale) || scale <= 0) {
        log("[TextField] " + name() + ": bad render scale " + std::to_string(scale));
        pixmap_ = Pixmap();
        return pixmap_;
    }
    const auto side = [&](double v) {
        const double px = std::ceil(v * scale);
        if (px > kMaxPixmapSide) {
            log("[TextField] " + name() + ": " + std::to_string(px) + " pixels is too big, cut");
            return kMaxPixmapSide;
        }
        return static_cast<int>(px);
    };
    pixmap_ = Pixmap(side(boxWidth_), side(boxHeight_));
    if (pixmap_.empty() || chars_.empty()) return pixmap_;
    // Alignment uses the rounded box, while the pixmap is rounded up: a width of 100.2 at scale 1
    // gives 101 columns but aligns within 100.
    const int boxPixels = static_cast<int>(std::lround(boxWidth_ * scale));
    if (scale == 1.0) {
        measured().draw(pixmap_, boxPixels);
    } else {
        TextLayout(chars_, format_, scale, *chain_).draw(pixmap_, boxPixels);
    }
    return pixmap_;
}

}  // namespace stage
