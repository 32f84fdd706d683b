// The interstitial's picture cache against the loopback kit server: built-in pictures, the memory and disk
// caches, the waiting slots, the download tries and their give-up, and what a server cannot make it do.
#include "com/corvane/pic_loader.h"

#include <gtest/gtest.h>

#include "kit_world.h"
#include "platform/storage.h"
#include "stage/bitmap.h"
#include "stage/image_codec.h"
#include "stage/picture.h"

namespace {

using com::corvane::PicLoader;
using kit_test::KitWorld;
using kit_test::Reply;

// A w x h PNG whose left half is fully transparent.
std::string png(int w, int h) {
    // Colours are ARGB with alpha in the top byte, so the fill is opaque and 0x00000000 is fully
    // transparent. In png(40, 20) columns 0 to 19 are clear, which is why the tests probe pixel
    // (1, 1).
    stage::Pixmap px(w, h, 0xFF3080C0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) px.at(x, y) = 0x00000000;
    const auto bytes = stage::encodePng(px);
    return {bytes.begin(), bytes.end()};
}

// JPEG has no alpha channel, so this picture is opaque throughout.
std::string jpeg(int w, int h) {
    const auto bytes = stage::encodeJpeg(stage::Pixmap(w, h, 0xFFC08030), 100);
    return {bytes.begin(), bytes.end()};
}

// A world for driving PicLoader by hand: nothing is tried until a test calls ef(), and answers
// arrive only in settle(). Worlds sharing a root share the disk cache, but each loader starts with
// its own empty memory cache.
struct PicWorld : KitWorld {
    explicit PicWorld(std::filesystem::path root = {}) : KitWorld(std::move(root)) {}
    // The loader keeps raw pointers to this world's network and storage, so it must be destroyed
    // first; the tests declare it after the world.
    std::unique_ptr<PicLoader> loader() {
        auto& p = game.device().platform;
        return std::make_unique<PicLoader>(PicLoader::Deps{.http = p.http.get(), .storage = p.storage.get()},
                                           false);
    }
    // The route makes requests countable with lines(route). Such an address contains a "?", like
    // the a.png?v=2 case that diskSafe refuses, so tests of the disk cache use a plain path
    // instead.
    std::string url(const std::string& route) { return server.base() + "/index.php?r=" + route; }
    // Ticks until the picture's queue entry is gone (or `max` ticks), answers settled after each.
    void run(PicLoader& l, int max = 1000) {
        // The default of 1000 ticks outlasts a whole failing series, which leaves the queue at
        // tick 901.
        for (int i = 0; i < max && l.queued() > 0; ++i) {
            l.ef();
            settle();
        }
    }
};

std::shared_ptr<stage::Container> slot() { return stage::DisplayObject::create<stage::Container>(); }

stage::BitmapPtr shown(const stage::Container& s) {
    // Null for an empty slot, and also when the first child is not a Bitmap, so a true result
    // means that a decoded picture has arrived.
    return s.numChildren() ? std::dynamic_pointer_cast<stage::Bitmap>(s.childAt(0)) : nullptr;
}

TEST(KitPictures, BuiltInsShowAtOnceWithoutDiskOrNetwork) {
    PicWorld w;
    auto l = w.loader();
    auto s = slot();
    // The name is looked up among the built-in pictures and the slot is filled inside the call,
    // with no ef() needed. The height of -1 leaves that side to the picture.
    l->replaceBmd(s, 150, -1, "frame_default_150");
    ASSERT_EQ(s->numChildren(), 1u);
    auto pic = std::dynamic_pointer_cast<stage::Picture>(s->childAt(0));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->pictureId(), "corvane/DsIntrsFrame150");
    EXPECT_DOUBLE_EQ(s->width(), 150);
    EXPECT_EQ(l->queued(), 0u);
    l->replaceBmd(s, 10, 10, "");  // an empty name leaves the slot as it is
    EXPECT_DOUBLE_EQ(s->width(), 150);
    EXPECT_TRUE(w.server.lines().empty());
}

TEST(KitPictures, FileNamesKeepTheOldMappingAndUnsafeOnesStayOffDisk) {
    // Each "/" becomes "#", each "." becomes "$" and each ":" becomes "@", so a whole address
    // turns into one flat file name of the same length.
    EXPECT_EQ(PicLoader::fileName("images/uploads/frame_150.png"), "images#uploads#frame_150$png");
    EXPECT_EQ(PicLoader::fileName("http://k.example:8080/a.png"), "http@##k$example@8080#a$png");
    const struct {
        std::string url;
        bool safe;
    } cases[] = {
        {"https://k.example/images/uploads/a.png", true},
        {"https://k.example/a.png?v=2", false},
        {"https://k.example/a%20b.png", false},
        {"https://k.example/a\\b.png", false},
        {"https://k.example/*.png", false},
        {"https://k.example/a\nb.png", false},
        {"https://k.example/" + std::string(240, 'a') + ".png", false},
        {"https://k.example/" + std::string(200, 'a') + ".png", true},
    };
    // The check runs on the mapped name. The long cases give names of 262 characters, refused, and
    // 222, accepted; the table does not fix where between them the limit lies.
    for (const auto& c : cases) EXPECT_EQ(PicLoader::diskSafe(PicLoader::fileName(c.url)), c.safe) << c.url;
}

TEST(KitPictures, DownloadFillsEveryWaitingSlotAtItsSizeAndKeepsThePngBytes) {
    const auto root = std::filesystem::temp_directory_path() / ("kit_pics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::string body = png(40, 20);
    // Kept outside both blocks because the cache file is named after the full address, server base
    // included. The second run has to ask for the address the first one stored.
    std::string url;
    {
        PicWorld w(root);
        w.server.reply("", {.body = body});  // every address that names no route
        url = w.server.base() + "/images/uploads/frame_150.png";
        auto l = w.loader();
        auto a = slot(), b = slot();
        l->replaceBmd(a, 80, 40, url);
        l->replaceBmd(b, 20, -1, url);
        l->replaceBmd(a, 80, 40, url);  // asked twice: still one entry, one slot in the list
        EXPECT_EQ(l->queued(), 1u);
        w.run(*l);
        // Both slots are served by a single download, each with its own size.
        EXPECT_EQ(w.server.lines().size(), 1u);
        ASSERT_TRUE(shown(*a) && shown(*b));
        EXPECT_DOUBLE_EQ(a->width(), 80);
        EXPECT_DOUBLE_EQ(a->height(), 40);
        EXPECT_DOUBLE_EQ(b->width(), 20);
        EXPECT_DOUBLE_EQ(b->height(), 20);  // its own height
        // Transparent where the picture is, in this run and from its file.
        EXPECT_EQ(shown(*a)->bitmapData()->getPixel32(1, 1) >> 24, 0u);
        // The file holds the bytes as the server sent them, not a new encoding, which is also what
        // preserves the transparency.
        EXPECT_EQ(w.storage().readFile(platform::Storage::Folder::App, l->filePath(url)), body);
    }
    {
        PicWorld later(root);  // the next run: from disk, no request
        auto l = later.loader();
        auto c = slot();
        // No tick is run after this: a picture found on disk fills the slot within the call. With
        // -1 for both sides it keeps its own 40 x 20.
        l->replaceBmd(c, -1, -1, url);
        ASSERT_TRUE(shown(*c));
        EXPECT_DOUBLE_EQ(c->width(), 40);
        EXPECT_EQ(shown(*c)->bitmapData()->getPixel32(1, 1) >> 24, 0u);
        EXPECT_TRUE(later.server.lines().empty());
    }
    std::filesystem::remove_all(root);
}

TEST(KitPictures, OldJpegFilesStillLoad) {
    PicWorld w;
    auto l = w.loader();
    // The .invalid host cannot resolve, so the picture can only come from the file written below.
    const std::string url = "https://kit.example.invalid/images/uploads/old.jpg";
    ASSERT_TRUE(w.storage().writeFile(platform::Storage::Folder::App, l->filePath(url), jpeg(30, 30)));
    auto s = slot();
    l->replaceBmd(s, 60, 60, url);
    ASSERT_TRUE(shown(*s));
    EXPECT_DOUBLE_EQ(s->width(), 60);
    EXPECT_EQ(l->queued(), 0u);
}

TEST(KitPictures, TriesComeAtTheirTicksAndAreGivenUpAtTheLast) {
    PicWorld w;
    w.server.reply("pic/missing", {.status = 404, .body = "no"});
    auto l = w.loader();
    const std::string url = w.url("pic/missing");
    auto s = slot();
    l->replaceBmd(s, 10, 10, url);
    std::vector<int> triedAt;
    int leftAt = 0;
    // Stops at the tick on which the entry leaves the queue; leftAt stays 0 until then.
    for (int tick = 1; tick <= 1000 && !leftAt; ++tick) {
        const size_t before = w.server.lines("pic/missing").size();
        l->ef();
        w.settle();
        if (w.server.lines("pic/missing").size() > before) triedAt.push_back(tick);
        if (l->queued() == 0) leftAt = tick;
    }
    // The gaps grow by 60 ticks: 60, 120, 180, 240. After the fifth try the loader waits another
    // 300, and at tick 901 it drops the entry instead of asking again.
    EXPECT_EQ(triedAt, (std::vector<int>{1, 61, 181, 361, 601}));
    EXPECT_EQ(leftAt, 901);
    EXPECT_EQ(s->numChildren(), 0u);
    // Asked again, a new series starts.
    l->replaceBmd(s, 10, 10, url);
    // A new entry is tried on its first tick, so the try count restarts at 1 while the server has
    // now seen 5 + 1 requests.
    l->ef();
    w.settle();
    EXPECT_EQ(l->tries(url), 1);
    EXPECT_EQ(w.server.lines("pic/missing").size(), 6u);
}

TEST(KitPictures, WhatIsNoPictureOrTooBigIsAFailedTryAndNeverStored) {
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"text", "not a picture"},
        {"wide", png(PicLoader::kMaxSide + 1, 4)},
        {"high", png(4, PicLoader::kMaxSide + 1)},
    };
    for (const auto& c : cases) {
        PicWorld w;
        w.server.reply("pic/bad", {.body = c.body});
        auto l = w.loader();
        const std::string url = w.url("pic/bad");
        auto s = slot();
        l->replaceBmd(s, 10, 10, url);
        w.run(*l);
        // A 200 answer with an unusable body uses up the same five tries as a 404.
        EXPECT_EQ(w.server.lines("pic/bad").size(), 5u) << c.name;
        EXPECT_EQ(s->numChildren(), 0u) << c.name;
        EXPECT_FALSE(l->inMemory(url)) << c.name;
        EXPECT_FALSE(w.storage().readFile(platform::Storage::Folder::App, l->filePath(url))) << c.name;
    }
}

TEST(KitPictures, AnUnsafeNameIsDownloadedButNeverWritten) {
    PicWorld w;
    w.server.reply("pic/q", {.body = png(8, 8)});
    auto l = w.loader();
    // The server still reads the route as pic/q, since the parameter ends at "&". The "%" is what
    // the unsafe names in the table above also contain.
    const std::string url = w.url("pic/q") + "&v=%31";
    auto s = slot();
    l->replaceBmd(s, 8, 8, url);
    w.run(*l);
    EXPECT_TRUE(shown(*s));
    const auto folder = w.storage().folder(platform::Storage::Folder::App) / PicLoader::kCacheFolder;
    // Looks at the whole cache folder, so a file stored under any other name would be noticed too.
    // A folder that was never created passes as well.
    EXPECT_FALSE(std::filesystem::exists(folder) && !std::filesystem::is_empty(folder));
}

TEST(KitPictures, ASlotAskedForTwoPicturesTakesBothAndTheSizeOnlyAtTheFirst) {
    PicWorld w;
    w.server.reply("pic/one", {.body = png(10, 10)});
    w.server.reply("pic/two", {.body = png(20, 20)});
    auto l = w.loader();
    auto s = slot();
    l->replaceBmd(s, 50, 50, w.url("pic/one"));
    // The pictures are 10 and 20 wide, so a final width of 30 can only come from this request. The
    // single child shows that the later arrival replaces the earlier one instead of lying on top
    // of it.
    l->replaceBmd(s, 30, 30, w.url("pic/two"));
    w.run(*l);
    ASSERT_TRUE(shown(*s));
    EXPECT_EQ(s->numChildren(), 1u);
    EXPECT_DOUBLE_EQ(s->width(), 30);  // the latest size, applied at the first arrival and kept
}

}  // namespace
