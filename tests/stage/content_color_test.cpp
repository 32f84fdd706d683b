// One picture reused in colour variants by the content: "tint" and "colorTransform" on items, tweened like
// the rest of an item's transform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "stage/content/library.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// Builds a throwaway content folder with one picture and one library file around the given
// symbols, and deletes it on destruction. Declare it before the Library that reads it, so that the
// files outlast the library.
struct ContentFolder {
    fs::path root = fs::temp_directory_path() / ("content_color_" + std::to_string(::getpid()));
    explicit ContentFolder(const std::string& symbols) {
        fs::create_directories(root / "library");
        fs::create_directories(root / "pictures");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a library is loaded.
        std::ofstream(root / "pictures" / "cake.svg") << R"(<svg width="100" height="80"></svg>)";
        std::ofstream(root / "library" / "a.json") << R"({"symbols": [)" << symbols << "]}";
    }
    ~ContentFolder() { fs::remove_all(root); }
};

TEST(ContentColor, ItemsTintAndTransformTheirColours) {
    ContentFolder folder(R"({"name": "cakes", "frames": 3, "layers": [{"name": "a", "keyframes": [
        {"start": 1, "tween": true, "items": [
            {"type": "picture", "picture": "cake", "name": "pink", "tint": "#ff8000"},
            {"type": "picture", "picture": "cake", "name": "dark", "tint": "#808080",
             "colorTransform": {"multiply": [1, 1, 0.5, 0.5], "offset": [10, 0, -20, 0]}},
            {"type": "picture", "picture": "cake", "name": "plain"}]},
        {"start": 3, "items": [
            {"type": "picture", "picture": "cake", "name": "pink", "tint": "#ffffff"},
            {"type": "picture", "picture": "cake", "name": "dark"},
            {"type": "picture", "picture": "cake", "name": "plain"}]}]}]})");
    const Library lib = Library::fromDirectory(folder.root);
    // The message is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(lib.issues().empty()) << lib.issues().front();
    const ClipPtr clip = lib.create("cakes");
    ASSERT_TRUE(clip);

    // A tint becomes multipliers of channel / 255: #ff8000 gives 255 / 255 = 1, 128 / 255 or about
    // 0.502, and 0.
    const ColorTransform pink = clip->child("pink")->colorTransform();
    EXPECT_DOUBLE_EQ(pink.redMultiplier, 1);
    EXPECT_NEAR(pink.greenMultiplier, 128 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(pink.blueMultiplier, 0);
    // Tint and colorTransform multiply together: blue is 128 / 255 * 0.5, about 0.251. The tint
    // has no alpha, so alpha keeps its 0.5, and the offsets come through unscaled.
    const ColorTransform dark = clip->child("dark")->colorTransform();
    EXPECT_NEAR(dark.redMultiplier, 128 / 255.0, 1e-9);
    EXPECT_NEAR(dark.blueMultiplier, 0.5 * 128 / 255.0, 1e-9);
    EXPECT_DOUBLE_EQ(dark.alphaMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(dark.redOffset, 10);
    EXPECT_DOUBLE_EQ(dark.blueOffset, -20);
    EXPECT_TRUE(clip->child("plain")->colorTransform().isIdentity());

    // A motion tween fades the colour on the way to the next keyframe.
    clip->gotoAndStop(2);
    // Frame 2 lies halfway between keyframes 1 and 3, so green is the mean of 128 / 255 and the 1
    // of a white tint, about 0.751.
    EXPECT_NEAR(clip->child("pink")->colorTransform().greenMultiplier, (1 + 128 / 255.0) / 2, 1e-9);
    // The second keyframe gives this item no colours, which counts as identity: the offset runs
    // from 10 to 0 and passes 5.
    EXPECT_NEAR(clip->child("dark")->colorTransform().redOffset, 5, 1e-9);
}

TEST(ContentColor, BadColoursAreLoggedAndLeaveTheColoursAlone) {
    // The three faults are a colour that is not in hex form, a list where an object belongs, and a
    // multiply list with two numbers instead of four.
    for (const char* item : {R"("tint": "orange")", R"("colorTransform": [1, 1, 1])",
                             R"("colorTransform": {"multiply": [1, 1]})"}) {
        ContentFolder folder(std::string(R"({"name": "s", "layers": [{"name": "a", "keyframes": [{"start": 1,
            "items": [{"type": "picture", "picture": "cake", "name": "p", )") +
                             item + "}]}]}]}");
        const Library lib = Library::fromDirectory(folder.root);
        // Exactly one issue is wanted, so a bad value must not be reported twice.
        EXPECT_EQ(lib.issues().size(), 1u) << item;
        const ClipPtr clip = lib.create("s");
        // The item itself must still be placed; a bad colour costs it the colour and nothing else.
        ASSERT_TRUE(clip && clip->child("p")) << item;
        EXPECT_TRUE(clip->child("p")->colorTransform().isIdentity()) << item;
    }
}

}  // namespace
}  // namespace stage
