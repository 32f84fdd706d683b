// The size of an SVG picture from its root element, read without a full parse: what the build writes into the
// picture manifest and what the library falls back to for a picture the manifest does not know.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace stage {

// width and height of the first <svg> element (plain numbers or "px"), else its viewBox's width and height.
// Nothing when neither gives two sizes above 0 and at most kMaxSvgSide. Any text is safe: the reader never
// throws, never recurses, and reads each byte a bounded number of times.
std::optional<std::pair<double, double>> svgSize(std::string_view svgText);

// A side longer than this is a typing mistake, not a picture.
inline constexpr double kMaxSvgSide = 100000;

}  // namespace stage
