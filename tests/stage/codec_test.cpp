/*
 * Checks the image codec by writing pictures to bytes or files, reading them back and comparing
 * pixels. Small generated pictures feed the encoders, and maxChannelError measures how far a lossy
 * result strays. Damaged, foreign and oversized inputs must instead give an empty picture and a
 * log line, which LogLines catches by taking the place of the current log sink. The CMYK case
 * builds its input with libjpeg directly, so that input does not depend on the encoder under test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "stage/image_codec.h"
// clang-format off: jpeglib.h needs the standard headers before it.
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include "stage/log.h"

using stage::Pixmap;

namespace {

// Collects log lines for the test's lifetime.
class LogLines {
  public:
    // Members are built in declaration order, so lines exists before the sink that appends to it
    // is installed. The sink holds this object's address, so the object must stay where it was
    // built.
    LogLines() : previous_(stage::setLogSink([this](std::string_view l) { lines.emplace_back(l); })) {}
    // The earlier sink goes back before lines is destroyed, so a later message can't reach a dead
    // vector.
    ~LogLines() { stage::setLogSink(std::move(previous_)); }
    std::vector<std::string> lines;

  private:
    stage::LogSink previous_;
};

// Every alpha level the game cares about, and colours that differ in every channel.
Pixmap sample() {
    // The products fit their bytes: red peaks at 6 * 36 = 216, green at 4 * 50 = 200, and blue
    // falls to 255 - 6 * 4 * 7 = 87. Beyond 8 x 6 a channel would spill into its neighbour. Pixel
    // (1, 2) is 0x802464F1.
    Pixmap p(7, 5);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t a = x == 0 ? 0x00 : x == 1 ? 0x80 : 0xFF;
            p.at(x, y) = (a << 24) | (static_cast<uint32_t>(x * 36) << 16) |
                         (static_cast<uint32_t>(y * 50) << 8) | static_cast<uint32_t>(255 - x * y * 7);
        }
    }
    return p;
}

// Smooth enough that JPEG can keep it close.
Pixmap gradient() {
    // At this size red ends at 31 * 8 = 248 and green at 23 * 10 = 230, both still within a byte.
    Pixmap p(32, 24);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            p.at(x, y) = 0xFF000000u | (static_cast<uint32_t>(x * 8) << 16) |
                         (static_cast<uint32_t>(y * 10) << 8) | 0x80;
        }
    }
    return p;
}

// Returns the largest difference found in one channel of one pixel, alpha included. The loop runs
// over a's pixels, so b must hold at least as many; compare the dimensions first.
int maxChannelError(const Pixmap& a, const Pixmap& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // The casts to int come before the subtraction because the pixels are unsigned: 3 - 5
            // would otherwise wrap to 4294967294 instead of giving -2.
            worst = std::max(worst, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                             static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
        }
    }
    return worst;
}

}  // namespace

// Exact equality also covers the fully transparent column x = 0, whose hidden colours must
// survive. Pixel (0, 0) is 0x000000FF, and a codec that multiplied colour by alpha would lose its
// blue.
TEST(ImageCodec, PngRoundTripIsExactAlphaIncluded) {
    const Pixmap original = sample();
    const std::vector<uint8_t> png = stage::encodePng(original);
    // The PNG signature takes 8 bytes, so this also guards the read of byte 1 below.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const Pixmap back = stage::decodeImage(png);
    ASSERT_EQ(back.width, original.width);
    ASSERT_EQ(back.height, original.height);
    EXPECT_EQ(back.pixels, original.pixels);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
    const Pixmap original = gradient();
    struct Case {
        int quality;
        int tolerance;
    };
    size_t previousSize = 0;
    // The qualities must run from low to high, since each file has to be larger than the one
    // before it. The first is compared with 0, the second with the size at quality 30.
    for (const Case& c : std::vector<Case>{{30, 24}, {95, 8}}) {
        const std::vector<uint8_t> jpeg = stage::encodeJpeg(original, c.quality);
        ASSERT_GT(jpeg.size(), 2u);
        // 0xFF 0xD8 is the start-of-image marker that opens a JPEG stream.
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        EXPECT_GT(jpeg.size(), previousSize) << "higher quality keeps more";
        previousSize = jpeg.size();
        const Pixmap back = stage::decodeImage(jpeg);
        ASSERT_EQ(back.width, original.width);
        ASSERT_EQ(back.height, original.height);
        // Alpha counts here too: JPEG stores none, so a decoder that left it at 0 would show an
        // error of 255.
        EXPECT_LE(maxChannelError(back, original), c.tolerance) << "quality " << c.quality;
    }
    // Transparent pixels come out white, not as the colour hidden under them.
    const Pixmap clear = stage::decodeImage(stage::encodeJpeg(Pixmap(8, 8, 0x00000000), 90));
    ASSERT_EQ(clear.width, 8);
    // The hidden colour is black, so dropping alpha without blending would give an error of 255 in
    // the colour channels.
    EXPECT_LE(maxChannelError(clear, Pixmap(8, 8, 0xFFFFFFFF)), 2);
}

TEST(ImageCodec, BadBytesGiveAnEmptyPictureAndALogLine) {
    const std::vector<uint8_t> png = stage::encodePng(sample());
    const std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // Valid files whose headers claim a huge size: refused before the decoder allocates anything.
    // IHDR says 16000 x 16000, with its checksum made to match so that only the size is wrong.
    std::vector<uint8_t> hugePng = png;
    // The 8-byte signature, 4-byte length and 4-byte type put the width at bytes 16 to 19 and the
    // height at 20 to 23, high byte first. 0x00003E80 is 16000.
    hugePng[16] = hugePng[20] = 0x00;
    hugePng[17] = hugePng[21] = 0x00;
    hugePng[18] = hugePng[22] = 0x3E;
    hugePng[19] = hugePng[23] = 0x80;
    uint32_t crc = 0xFFFFFFFFu;
    // Bytes 12 to 28 are the 4 type bytes plus 13 data bytes. The length field is not part of a
    // PNG checksum.
    for (size_t i = 12; i < 29; ++i) {  // the chunk's type and data
        crc ^= hugePng[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied exactly when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    // The checksum is stored high byte first: k = 0 writes the top 8 bits to byte 29, k = 3 the
    // lowest to byte 32.
    for (int k = 0; k < 4; ++k)
        hugePng[29 + static_cast<size_t>(k)] = static_cast<uint8_t>(crc >> (24 - 8 * k));
    std::vector<uint8_t> hugeJpeg = stage::encodeJpeg(gradient(), 80);
    // Looks for the baseline frame header, starting after the start-of-image marker. The bound
    // keeps the size bytes, up to i + 8, inside the vector.
    for (size_t i = 2; i + 9 < hugeJpeg.size(); ++i) {
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {
            // After the marker come a 2-byte length and 1 precision byte, then height at i + 5 and
            // width at i + 7. Just the high bytes change, so the low bytes of 24 and 32 stay.
            hugeJpeg[i + 5] = hugeJpeg[i + 7] = 0xEA;  // 60000 x 60000
            break;
        }
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says = "";
    };
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"text", {'<', 'h', 't', 'm', 'l', '>', 'n', 'o', 'p', 'e'}},
        {"png signature only", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
        {"truncated png", truncatedPng},
        {"jpeg marker then noise",
         {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 1, 2, 3, 4, 5}},
        {"another format", {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0}},
        {"png claiming to be huge", hugePng, "too large"},
        {"jpeg claiming to be huge", hugeJpeg, "too large"},
    };
    for (const Case& c : cases) {
        // A new collector for each case keeps front() from returning a line logged by an earlier
        // one.
        LogLines log;
        const Pixmap p = stage::decodeImage(c.bytes);
        EXPECT_TRUE(p.empty()) << c.name;
        EXPECT_TRUE(p.pixels.empty()) << c.name;
        // This has to stop the test when it fails, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(log.lines.empty()) << c.name;
        // rfind with position 0 can match just at the start, so this tests for a prefix.
        EXPECT_EQ(log.lines.front().rfind("[ImageCodec] ", 0), 0u) << log.lines.front();
        EXPECT_NE(log.lines.front().find(c.says), std::string::npos) << c.name << ": " << log.lines.front();
    }
    LogLines log;
    EXPECT_TRUE(stage::encodePng(Pixmap()).empty());
    Pixmap broken(4, 4);
    // The picture still claims 4 x 4 but has no pixels, so an encoder trusting the dimensions
    // would read past the end.
    broken.pixels.clear();
    EXPECT_TRUE(stage::encodeJpeg(broken, 80).empty());
    EXPECT_EQ(log.lines.size(), 2u);
}

// A restart marker before the frame header is skipped by the decoder; a size check that reads markers by
// hand and stops there lets a tiny file decode to gigabytes. The decoder's own header read must decide.
TEST(ImageCodec, ASmallJpegClaimingAHugeSizeIsNeverDecoded) {
    std::vector<uint8_t> jpeg = stage::encodeJpeg(gradient(), 80);
    ASSERT_GT(jpeg.size(), 4u);
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Both size fields become 0x3E80. Decoded at four bytes a pixel, that would need
            // 1,024,000,000 bytes.
            jpeg[i + 5] = jpeg[i + 7] = 0x3E;  // 16000 x 16000
            jpeg[i + 6] = jpeg[i + 8] = 0x80;
            break;
        }
    }
    // Restart markers (no length of their own) right after the start of the image.
    const std::vector<uint8_t> rst = {0xFF, 0xD0, 0xFF, 0xD7};
    // Offset 2 is just behind the start-of-image marker, which must stay first for the data to
    // count as a JPEG.
    jpeg.insert(jpeg.begin() + 2, rst.begin(), rst.end());
    ASSERT_LT(jpeg.size(), 2000u);
    LogLines log;
    const Pixmap p = stage::decodeImage(jpeg);
    EXPECT_TRUE(p.empty());
    ASSERT_FALSE(log.lines.empty());
    // The exact dimensions show that the refusal came from reading the patched frame header, not
    // from stumbling over the restart markers.
    EXPECT_NE(log.lines.front().find("16000x16000 is too large"), std::string::npos) << log.lines.front();
}

// A CMYK JPEG (as print-ready photos are), written with the JPEG library itself: stored inverted, so
// (255, 0, 0, 255) is red.
std::vector<uint8_t> cmykJpeg(int w, int h) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which already reports
    // through it. The standard one exits the process on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // A null buffer with size 0 makes the library allocate and grow the memory itself; the caller
    // then has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality
    // tables, so the quality comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    // Inverted storage makes 255 mean no ink: no cyan, full magenta, full yellow, no black. One
    // row serves for the whole picture.
    for (int x = 0; x < w; ++x) row.insert(row.end(), {255, 0, 0, 255});
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    // Finishing flushes the last data and settles buffer and size, so the copy can't be made
    // earlier.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

TEST(ImageCodec, CmykJpegsDecodeToTheirColours) {
    const Pixmap p = stage::decodeImage(cmykJpeg(16, 8));
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 8);
    Pixmap red(16, 8, 0xFFFF0000u);
    EXPECT_LE(maxChannelError(p, red), 8);
}

TEST(ImageCodec, FilesRoundTripAndMissingOnesAreLogged) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("codec_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Pixmap original = sample();
    ASSERT_TRUE(stage::savePng(original, (dir / "dish.png").string()));
    EXPECT_EQ(stage::loadImage((dir / "dish.png").string()).pixels, original.pixels);
    ASSERT_TRUE(stage::saveJpeg(gradient(), (dir / "dish.jpg").string(), 90));
    EXPECT_EQ(stage::loadImage((dir / "dish.jpg").string()).width, gradient().width);

    // Collecting starts after the successful calls, so the count of two below belongs to the two
    // failures.
    LogLines log;
    EXPECT_TRUE(stage::loadImage((dir / "missing.png").string()).empty());
    EXPECT_FALSE(stage::savePng(original, (dir / "no" / "such" / "folder.png").string()));
    EXPECT_EQ(log.lines.size(), 2u);
    std::filesystem::remove_all(dir);
}
