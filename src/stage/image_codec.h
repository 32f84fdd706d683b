// PNG and JPEG to and from Pixmaps: photos the game downloads, the saved picture of a finished dish.
//
// Decoding takes whatever bytes it is given (a file, a server's reply): anything that is not a readable
// image is logged as "[ImageCodec] ..." and gives an empty Pixmap, never a crash. JPEG has no alpha: a
// picture saved as JPEG is flattened onto white, unless it was flattened onto a colour of the caller's
// choice first (opaqueCopy in bitmap_data.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "stage/pixmap.h"

namespace stage {

// PNG or JPEG bytes (told apart by their content) to pixels. Empty on failure, and for images of more than
// 4096 x 4096 pixels (checked before decoding).
Pixmap decodeImage(std::span<const uint8_t> bytes);

// Lossless, alpha kept. Empty on failure (an empty Pixmap included).
std::vector<uint8_t> encodePng(const Pixmap& pixmap);
// `quality` 1..100 (clamped); see above for alpha.
std::vector<uint8_t> encodeJpeg(const Pixmap& pixmap, int quality = 90);

// Files: loadImage is decodeImage of the file's bytes; the savers return false (and log) on failure.
Pixmap loadImage(const std::string& path);
bool savePng(const Pixmap& pixmap, const std::string& path);
bool saveJpeg(const Pixmap& pixmap, const std::string& path, int quality = 90);

}  // namespace stage
