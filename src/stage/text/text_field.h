// A box of text on the stage, as the editor places it: a width and height, one format for the whole text, and
// line breaks only where the text has them ("\n", "\r\n"); it never wraps on its own.
//
// Text of any of the game's scripts can be mixed in one field: it is split into runs by the fonts of the
// chain (font_chain.h, text_runs.h) and each run is shaped, so Arabic joins and reads right to left and
// Devanagari forms its conjuncts. Lines are aligned within the box and start at its top; what falls outside
// the box is cut.
//
// Measurements are in the field's own space. Pixels are made for the screen: render(scale) lays the text out
// again at scale times its size, so text drawn on a 2x screen is sharp rather than stretched.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "stage/display_object.h"
#include "stage/pixmap.h"
#include "stage/text/font_chain.h"
#include "stage/text/text_format.h"
#include "stage/text/text_layout.h"

namespace stage {

class TextField : public DisplayObject {
  public:
    TextField(double width, double height);  // the box, in the field's own space

    // Invalid UTF-8 is shown with U+FFFD in place of the bad bytes (and logged).
    void setText(std::string utf8);
    const std::string& text() const { return text_; }
    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return format_; }

    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBox(double w, double h);

    double textWidth() const;   // the widest line
    double textHeight() const;  // all lines, with the leading between them
    int numLines() const;

    // The whole box at `scale` device pixels per unit, text drawn in; (0,0) of the pixmap is the box's top
    // left. Kept until the text, the format, the box or the scale changes, so pass a steady scale (the
    // window's) rather than one that moves every frame with a tween.
    const Pixmap& render(double scale) const;

    // The fonts it draws with: by default the game's shared chain for the format's family. Tests and tools
    // can give their own.
    void setFontChain(std::shared_ptr<FontChain> chain);
    const std::shared_ptr<FontChain>& fontChain() const { return chain_; }

    std::string className() const override { return "TextField"; }
    Rect localBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    // The whole box takes the pointer, blank parts too, so a label is easy to tap.
    bool hitLocal(Point local) const override { return localBounds().contains(local); }

  private:
    const TextLayout& measured() const;
    void changed();

    std::string text_;
    std::u32string chars_;
    TextFormat format_;
    double boxWidth_ = 0, boxHeight_ = 0;
    std::shared_ptr<FontChain> chain_;
    bool ownChain_ = false;

    mutable std::optional<TextLayout> measured_;  // at scale 1
    mutable Pixmap pixmap_;
    mutable std::optional<double> pixmapScale_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace stage
