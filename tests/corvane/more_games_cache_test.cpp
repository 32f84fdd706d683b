// The more-games list's merge and its cache on the device, against the loopback kit server for the icons.
#include <gtest/gtest.h>

#include "com/corvane/more_games_app.h"
#include "com/corvane/utils/length_prefixed.h"
#include "kit_pictures.h"
#include "kit_world.h"
#include "platform/storage.h"
#include "stage/image_codec.h"

namespace {

using com::corvane::CorVane;
using com::corvane::MoreGamesApp;
using kit_test::KitWorld;
using nlohmann::json;

// A world for driving MoreGamesApp directly, without the kit's init(). The icon replies stand
// ready before a list names them, and a test can replace one by calling reply() again for the same
// route. Two worlds given the same root act as two runs of the game on one device.
struct CacheWorld : KitWorld {
    explicit CacheWorld(std::filesystem::path root = {}) : KitWorld(std::move(root)) {
        server.reply("icon/21", {.body = kit_test::pngBytes(32, 32, 0xFF40A0E0)});
        server.reply("icon/22", {.body = kit_test::pngBytes(32, 32, 0xFF40A0E0)});
    }
    bool right = true;
    // The app gets raw pointers into this world's platform and a callback that reads `right`
    // through `this`, so it has to be destroyed before the world. The tests ensure that by
    // declaring it after the world.
    std::unique_ptr<MoreGamesApp> app() {
        auto& p = game.device().platform;
        return std::make_unique<MoreGamesApp>(
            kit_test::kKey, nullptr,
            MoreGamesApp::Cache{
                .http = p.http.get(), .storage = p.storage.get(), .storageRight = [this] { return right; }});
    }
    // The key the app lists a game under is campaign_id and id_game joined, so id 21 becomes
    // "31_21". The icon address carries the route icon/<id>, which lets a test count the requests
    // for each icon.
    json entry(int id, const std::string& date, int featured) {
        return {{"campaign_id", "31"},
                {"id_game", std::to_string(id)},
                {"title", "Game " + std::to_string(id)},
                {"icon_url", server.base() + "/index.php?r=icon/" + std::to_string(id)},
                {"icon_last_update", date},
                {"market_url", "https://store.example/app/" + std::to_string(id)},
                {"featured", featured},
                {"priority", 1}};
    }
    std::string file(const std::string& rel) {
        const auto f =
            storage().readFile(platform::Storage::Folder::Documents, std::string("halvora/moreApps/") + rel);
        // A missing file and one whose length prefix cannot be read both come back as "", so an
        // expected "" means that no readable content is there.
        const auto t = f ? com::corvane::readLengthPrefixed(*f) : std::nullopt;
        return t.value_or("");
    }
    void removeFile(const std::string& rel) {
        storage().removeFile(platform::Storage::Folder::Documents, std::string("halvora/moreApps/") + rel);
    }
    // Settling after each ef() lets a request sent in one tick be answered before the next, so the
    // tick counts in the tests do not depend on real network timing.
    void ticks(MoreGamesApp& a, int n) {
        for (int i = 0; i < n; ++i) {
            a.ef();
            settle();
        }
    }
};

TEST(KitMoreGames, IconDatesCompareDigitByDigit) {
    const struct {
        const char *newer, *older;
        bool result;
    } cases[] = {
        {"24-03-05", "24-02-28", true},  {"24-3-5", "24-02-28", true},    {"24-02", "24-02-28", false},
        {"24-02-28", "24-02-28", false}, {"24-02-27", "24-02-28", false}, {"", "24-02-28", false},
    };
    // Equal dates are not newer, and neither is a date that breaks off early: "24-02" loses to
    // "24-02-28" although all it has matches. Unpadded parts are accepted, as "24-3-5" shows.
    for (const auto& c : cases)
        EXPECT_EQ(MoreGamesApp::isNewVersion(c.newer, c.older), c.result) << c.newer << " vs " << c.older;
}

TEST(KitMoreGames, MergeWritesOnlyWhatChangedAndAChangedFeaturedFlagReloadsItsIcon) {
    CacheWorld w;
    auto a = w.app();
    EXPECT_TRUE(a->externalWrite());
    // total 2 of three entries: the third is not taken.
    a->newGamesListFromServer(
        {{"total", 2},
         {"games", {w.entry(21, "24-03-05", 1), w.entry(22, "24-02-28", 0), w.entry(23, "24-01-01", 0)}}});
    EXPECT_EQ(a->displayOrder(), (std::vector<std::string>{"31_21", "31_22"}));
    EXPECT_EQ(w.file("list_" + kit_test::kKey + ".jsn"), "31_21,31_22");
    // Enough ticks for both icons: the second in the queue is first tried at tick 45.
    w.ticks(*a, 61);
    ASSERT_TRUE(a->icon("31_21") && a->icon("31_22"));
    EXPECT_EQ(a->queued(), 0u);
    EXPECT_EQ(json::parse(w.file("31/22/info.jsn"))["featured"], 0);

    // The same list again: nothing written (the removed file stays away), the rows keep their icons.
    w.removeFile("list_" + kit_test::kKey + ".jsn");
    const int redraws = a->redraws();
    a->newGamesListFromServer(
        {{"total", 2}, {"games", {w.entry(21, "24-03-05", 1), w.entry(22, "24-02-28", 0)}}});
    EXPECT_EQ(w.file("list_" + kit_test::kKey + ".jsn"), "");
    EXPECT_TRUE(a->icon("31_22"));
    // An unchanged list still redraws the rows exactly once, even though it writes nothing.
    EXPECT_EQ(a->redraws(), redraws + 1);

    // 22 becomes featured: replaced, its icon fetched again, its record file rewritten after the download.
    w.server.clear();
    // The icon dates are the same as before, so only the featured flag can cause the reload. The
    // order is swapped too, to show that the list file follows the server while the display order
    // does not.
    a->newGamesListFromServer(
        {{"total", 2}, {"games", {w.entry(22, "24-02-28", 1), w.entry(21, "24-03-05", 1)}}});
    EXPECT_EQ(w.file("list_" + kit_test::kKey + ".jsn"), "31_22,31_21");
    EXPECT_EQ(a->displayOrder(),
              (std::vector<std::string>{"31_21", "31_22"}));  // known keys keep their places
    EXPECT_FALSE(a->icon("31_22"));
    // Index 1 is 31_22 in display order. The record in memory changes with the merge, while
    // info.jsn waits for the icon.
    EXPECT_EQ((*a->getGameInfo(1))["featured"], 1);
    w.ticks(*a, 30);
    EXPECT_EQ(w.server.lines("icon/22").size(), 1u);
    EXPECT_TRUE(a->icon("31_22"));
    EXPECT_EQ(json::parse(w.file("31/22/info.jsn"))["featured"], 1);
    EXPECT_TRUE(w.server.lines("icon/21").empty());

    // A game the server dropped stays for the run; the list file no longer names it.
    a->newGamesListFromServer({{"total", 1}, {"games", {w.entry(21, "24-03-05", 1)}}});
    EXPECT_EQ(w.file("list_" + kit_test::kKey + ".jsn"), "31_21");
    EXPECT_EQ(a->displayOrder().size(), 2u);
}

TEST(KitMoreGames, IconTriesGrowAndTheNextRunStartsFromTheCache) {
    const auto root = std::filesystem::temp_directory_path() / ("kit_more_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    {
        CacheWorld w(root);
        w.server.reply("icon/22", {.status = 404, .body = "no"});
        auto a = w.app();
        a->newGamesListFromServer(
            {{"total", 2}, {"games", {w.entry(21, "24-03-05", 0), w.entry(22, "24-02-28", 0)}}});
        std::vector<int> triedAt;
        for (int tick = 1; tick <= 340; ++tick) {
            // Counting before and after a single tick ties each request to the tick that sent it.
            const size_t before = w.server.lines("icon/22").size();
            w.ticks(*a, 1);
            if (w.server.lines("icon/22").size() > before) triedAt.push_back(tick);
        }
        // Second in the queue: its first wait is (1 + 2) * 15 frames, then 30 more per try made.
        EXPECT_EQ(triedAt, (std::vector<int>{45, 75, 135, 225}));
        EXPECT_TRUE(a->icon("31_21"));
    }
    {
        // 22 never got its icon, so it has no record file and is not restored.
        CacheWorld later(root);
        // Switched off first, so that finding it on again below proves that restoring a cached
        // game enables the feature.
        CorVane::setMoreGamesEnable(false);
        auto a = later.app();
        EXPECT_EQ(a->displayOrder(), (std::vector<std::string>{"31_21"}));
        EXPECT_TRUE(CorVane::moreGamesEnable());
        EXPECT_TRUE(a->icon("31_21"));  // from ico.ibm, no request
        EXPECT_EQ(a->queued(), 0u);
        // Only the picture goes; the record stays, so the next run restores the game but has to
        // fetch its icon.
        later.removeFile("31/21/ico.ibm");
    }
    {
        CacheWorld again(root);
        auto a = again.app();
        EXPECT_FALSE(a->icon("31_21"));
        EXPECT_EQ(a->queued(), 1u);  // queued at once, panel closed or not
    }
    {
        CacheWorld refused(root);
        // Must be set before app(), because the cache is read during construction. The list is
        // still on disk here, yet without the right nothing is restored and the feature stays off.
        refused.right = false;
        CorVane::setMoreGamesEnable(false);
        auto a = refused.app();
        EXPECT_TRUE(a->displayOrder().empty());
        EXPECT_FALSE(CorVane::moreGamesEnable());
    }
    std::filesystem::remove_all(root);
}

}  // namespace
