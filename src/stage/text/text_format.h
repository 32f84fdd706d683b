// How a text field draws its whole text: one font family, size, weight, colour, alignment and line spacing.
#pragma once

#include <cstdint>
#include <string>

namespace stage {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    std::string font = "NotoSans";  // family; scripts it lacks come from the rest of the font chain
    double size = 24;               // pixels in the field's own space
    bool bold = false;
    uint32_t color = 0x000000;  // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    double leading = 0;  // extra pixels between lines
    bool operator==(const TextFormat&) const = default;
};

}  // namespace stage
