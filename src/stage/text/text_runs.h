// Cutting a line of text into runs that SDL_ttf can shape one at a time.
//
// A run is a stretch of one font, one script and one direction. Each letter goes to the first font of the
// chain that has it; spaces, digits, punctuation, combining marks and joiners stay in the run they follow
// when its font has them, so a space or a virama never breaks Arabic joining or a Devanagari conjunct.
// Directions come from the Unicode bidi algorithm: the line reads right to left when most of its letters are
// right-to-left ones, and numbers and Latin words inside it still read left to right.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/text/font_chain.h"

namespace stage {

struct TextRun {
    size_t font = 0;      // index in the chain
    std::u32string text;  // in reading (logical) order; the shaper lays it out in its direction
    std::string script;   // ISO 15924 tag for the shaper: "Latn", "Arab", "Deva", "Thai", "Hani", "Hang", ...
    bool rtl = false;
};

// The runs of one line (no line breaks in it), in visual order from left to right.
std::vector<TextRun> splitRuns(std::u32string_view line, FontChain& chain, bool bold);

// Whether a line reads right to left as a whole (most of its strong letters are right-to-left ones).
bool isRightToLeftLine(std::u32string_view line);

// Lines of a text at "\n", "\r\n" and a lone "\r". An empty text is one empty line.
std::vector<std::u32string> splitLines(std::u32string_view text);

}  // namespace stage
