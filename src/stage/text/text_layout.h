// A text laid out at one pixel size: its lines, their shaped runs and where they go, and the drawing of it
// all.
//
// Lines sit one under the other, each as tall as the format's own font (ascent plus descent), with the
// format's leading between them; runs of other fonts hang on the same baseline. So a translated text keeps
// the line spacing its box was drawn for, whatever the metrics of the script's font (Noto's Arabic one is
// half again as tall as its Latin one). Widths are the shaper's, so Arabic is measured joined and Devanagari
// with its conjuncts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/pixmap.h"
#include "stage/text/font_chain.h"
#include "stage/text/text_format.h"
#include "stage/text/text_runs.h"

namespace stage {

class TextLayout {
  public:
    struct Run {
        TextRun run;
        std::string utf8;
        int x = 0;  // from the line's left edge
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;  // visual order
        int width = 0;
        int ascent = 0;
        int descent = 0;  // positive, below the baseline
        int top = 0;      // from the text's top
        int height() const { return ascent + descent; }
    };

    // Lays the text out with the format at `scale` times its size (the device pixels of a field drawn at that
    // scale). Bad sizes and scales are logged and give an empty layout.
    TextLayout(std::u32string_view text, const TextFormat& format, double scale, FontChain& chain);

    int width() const { return width_; }    // the widest line
    int height() const { return height_; }  // all lines with the leading between them
    int pixelSize() const { return px_; }
    const std::vector<Line>& lines() const { return lines_; }

    // Draws the lines into `into`, aligned within a box `boxWidth` pixels wide from the pixmap's left edge,
    // from its top. Pixels outside the pixmap are cut.
    void draw(Pixmap& into, int boxWidth) const;

    // Layouts made so far in this process. Tests count them to check that an algorithm lays text out as
    // often as it should (a fit that re-lays its text once per letter is too slow for long words).
    static size_t madeSoFar();

  private:
    FontChain* chain_;
    TextFormat format_;
    int px_ = 0;
    int leading_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Line> lines_;
};

// How far each character of `text` moves the pen at the format's size (scale 1), in the text's own order:
// the glyph's advance in the first font of the chain that has it, 0 for line breaks. Shaping (kerning,
// joining) is left out, so a line's sum is close to its laid-out width but not equal to it: it tells where
// a line must break, and a layout of the broken text then measures it. Not counted as a layout.
std::vector<double> characterAdvances(std::u32string_view text, const TextFormat& format, FontChain& chain);

}  // namespace stage
