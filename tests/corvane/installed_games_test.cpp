// The installed-games list: where it is read from and written to, under which rights, and the scan for the
// studio's other games beside this game's external-files folder.
#include <gtest/gtest.h>

#include "com/corvane/app_group.h"
#include "com/corvane/storage_installed_games.h"
#include "com/corvane/utils/checks.h"
#include "com/corvane/utils/length_prefixed.h"
#include "kit_world.h"

namespace {

using com::corvane::AppGroup;
using com::corvane::CorVane;
using com::corvane::StorageInstalledGames;
using kit_test::KitWorld;
using kit_test::kKey;
using Folder = platform::Storage::Folder;

// The path within a storage folder. The same one is used under the app, documents and user
// folders, so a test picks a copy by its folder alone.
const std::string kFile = "halvora/installedList/installedGames.str";

// Writes the text with its length in front, the form the kit reads. A failed ASSERT leaves only
// this helper, and the calling test runs on.
void writeList(platform::Storage& s, Folder f, const std::string& text) {
    ASSERT_TRUE(s.writeFile(f, kFile, *com::corvane::writeLengthPrefixed(text)));
}

// A missing file gives nullopt, which keeps "no copy" apart from a copy holding an empty list.
std::optional<std::string> readList(platform::Storage& s, Folder f) {
    const auto bytes = s.readFile(f, kFile);
    if (!bytes) return std::nullopt;
    return com::corvane::readLengthPrefixed(*bytes);
}

std::string storeList(platform::Storage& s) {
    const auto v = s.store(StorageInstalledGames::STORE_NAME)->get("list");
    return v.is_string() ? v.get<std::string>() : "<none>";
}

// Made by the first authentication request, so the key is in the list that request sends.
StorageInstalledGames& made(KitWorld& w) {
    w.start();
    EXPECT_NE(CorVane::storageInstalledGames(), nullptr);
    return *CorVane::storageInstalledGames();
}

TEST(InstalledGames, LoadReversesAndMergesTheThreeFilesAndTheStore) {
    KitWorld w;
    auto& s = w.storage();
    writeList(s, Folder::App, "aaa,bbb");
    writeList(s, Folder::Documents, "ccc,aaa,x,");
    writeList(s, Folder::User, "ddd");
    // The sources are merged in the order app, documents, user, store. The app's copy gives
    // bbb,aaa. The documents' copy, read backwards, gives an empty piece and x, both too short,
    // then aaa, already known, then ccc. The user's adds ddd, and the store drops ab and adds eee.
    s.store(StorageInstalledGames::STORE_NAME)->set("list", "eee,ab");
    auto& list = made(w);
    EXPECT_TRUE(list.externalWrite());
    EXPECT_TRUE(s.readFile(Folder::Documents, "halvora/installedList/support.tss")) << "the write probe";
    // Each copy from its last piece to its first; short and known pieces dropped; this game's key last.
    EXPECT_EQ(list.istalledGames(), "bbb,aaa,ccc,ddd,eee," + kKey);
    // The merged list goes back to each place it was read from, so the three files and the store
    // agree afterwards.
    for (const Folder f : {Folder::App, Folder::Documents, Folder::User})
        EXPECT_EQ(readList(s, f), list.istalledGames());
    EXPECT_EQ(storeList(s), list.istalledGames());
}

TEST(InstalledGames, AppleDevicesKeepTheOuterFoldersOut) {
    for (const char* maker : {"Apple Mac", "iOS"}) {
        SCOPED_TRACE(maker);
        KitWorld w;
        w.device().setManufacturer(maker);
        w.game.device().appGroup->setReadyAtSetup(false);  // the group never comes up here
        // The manufacturer and the fake group's state are set before init, which sets the group up
        // from them.
        AppGroup::init();
        writeList(w.storage(), Folder::Documents, "ccc");
        auto& list = made(w);
        EXPECT_FALSE(list.externalWrite());
        EXPECT_FALSE(list.enabledAppGroup());
        EXPECT_FALSE(w.storage().readFile(Folder::Documents, "halvora/installedList/support.tss"));
        EXPECT_EQ(list.istalledGames(), kKey) << "documents are not read";
        EXPECT_EQ(readList(w.storage(), Folder::App), kKey);
        EXPECT_EQ(readList(w.storage(), Folder::Documents), "ccc") << "nor written";
        // The user folder is left out like the documents, so the app folder holds the only file
        // written.
        EXPECT_FALSE(w.storage().readFile(Folder::User, kFile));
    }
}

TEST(InstalledGames, OnAnAppleDeviceTheListLivesInTheAppGroup) {
    KitWorld w;
    w.device().setManufacturer("iOS");
    auto& group = *w.game.device().appGroup;
    // The group's list is treated like a file's: it is read from its last piece to its first, then
    // this game's key is added and the result is written back.
    group.values()["installedGames"] = "aaa,bbb";
    // A list in the app folder that must be neither merged nor overwritten while the group is in
    // use.
    writeList(w.storage(), Folder::App, "zzz");
    AppGroup::init();
    ASSERT_EQ(group.setups().size(), 1u);
    EXPECT_EQ(group.setups()[0].setupKey, "48203916");
    EXPECT_EQ(group.setups()[0].groupId, "group.halvora");
    EXPECT_TRUE(AppGroup::instance()->isEnabled());
    auto& list = made(w);
    EXPECT_TRUE(list.enabledAppGroup());
    EXPECT_EQ(group.values()["installedGames"], "bbb,aaa," + kKey);
    EXPECT_EQ(readList(w.storage(), Folder::App), "zzz") << "no file is touched";
    EXPECT_EQ(storeList(w.storage()), "<none>");
}

TEST(InstalledGames, AnAndroidDeviceNeverUsesTheAppGroup) {
    KitWorld w;
    w.device().setManufacturer("samsung Android");
    // A list is put in the group so that reading it by mistake would show up as aaa in the result.
    w.game.device().appGroup->values()["installedGames"] = "aaa";
    AppGroup::init();
    EXPECT_FALSE(AppGroup::instance()->isEnabled());
    EXPECT_EQ(made(w).istalledGames(), kKey);
    EXPECT_EQ(w.game.device().appGroup->values()["installedGames"], "aaa");
    AppGroup::reset();
    // Once reset, asking for the instance throws; it neither gives null nor makes a new one.
    EXPECT_THROW(AppGroup::instance(), std::logic_error);
}

TEST(InstalledGames, RightsDecideWhatIsReadAndWritten) {
    struct Case {
        const char* name;
        // The right to write the list and the right to read it.
        bool create, select;
        std::string sent;                    // installed_games
        std::optional<std::string> appFile;  // after the start
    };
    // With reading alone, the request carries the list as loaded, bbb,aaa, while the file keeps
    // its old order aaa,bbb because nothing is written back. Without the right to read, the
    // request says "null", even where the key has just been written to the file.
    const Case cases[] = {
        {"both", true, true, "bbb,aaa," + kKey, "bbb,aaa," + kKey},
        {"write only: replaces every copy with this game alone", true, false, "null", kKey},
        {"read only: nothing added or written", false, true, "bbb,aaa", "aaa,bbb"},
        {"neither", false, false, "null", "aaa,bbb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld w;
        // The rights have to be set before the kit starts, because the list is loaded and sent
        // during the start.
        w.consent->create = c.create;
        w.consent->select = c.select;
        writeList(w.storage(), Folder::App, "aaa,bbb");
        made(w);
        const auto sent = w.server.lines("getAuth/index").at(0);
        // The "&age=" that follows closes the value, so a list with extra entries at its end can't
        // pass as a match.
        EXPECT_NE(sent.find("&installed_games=" + c.sent + "&age="), std::string::npos) << sent;
        EXPECT_EQ(readList(w.storage(), Folder::App), c.appFile);
        // The probe file follows the right to write alone, whether or not the list may be read.
        EXPECT_EQ(w.storage().readFile(Folder::Documents, "halvora/installedList/support.tss").has_value(),
                  c.create);
    }
}

TEST(InstalledGames, RightsGivenLaterDoNotLoadTheListAgain) {
    KitWorld w;
    w.consent->select = false;
    writeList(w.storage(), Folder::App, "aaa");
    auto& list = made(w);
    w.consent->select = true;
    // Only the flags are brought up to date here: reading is now allowed, but aaa does not join
    // the list already made.
    list.loadStorageRights();
    EXPECT_TRUE(list.enabledRead());
    EXPECT_EQ(list.istalledGames(), kKey);
}

TEST(InstalledGames, ACopyCutShortCountsAsAbsent) {
    KitWorld w;
    // The prefix announces nine bytes and only three follow. The length 5 must be given because
    // the text starts with a zero byte, and the literal is split so that the letters aaa are not
    // taken as more hex digits of the escape.
    ASSERT_TRUE(w.storage().writeFile(Folder::App, kFile,
                                      std::string("\x00\x09"
                                                  "aaa",
                                                  5)));
    writeList(w.storage(), Folder::User, "bbb");
    EXPECT_EQ(made(w).istalledGames(), "bbb," + kKey);
}

// A fake external-files tree: this game's folder and those of the studio's other games beside it.
struct Tree {
    Tree() {
        std::filesystem::remove_all(root);
        // Pizza and pancake get folders and so count as installed. Soup, which the cases below
        // also name, gets none.
        for (const char* id : {"com.studio.cooking", "com.studio.pizza", "com.studio.pancake"})
            std::filesystem::create_directories(root / "Android/data" / id / "files");
        // This folder lies outside Android/data, where the id com.studio.pizza/../../../secret
        // would lead if it were joined to that path.
        std::filesystem::create_directories(root / "secret");
    }
    ~Tree() { std::filesystem::remove_all(root); }
    std::string own() const { return (root / "Android/data/com.studio.cooking/files").string(); }
    // The process id keeps test processes running at the same time from deleting each other's
    // tree.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("kit_tree_" + std::to_string(::getpid()));
};

TEST(InstalledGames, ScanFindsTheOtherGamesBesideThisOne) {
    Tree tree;
    struct Case {
        const char* name;
        std::optional<std::string> dir;
        std::string ids, keys;
        std::string list;
    };
    const std::string own = "com.studio.cooking";
    // Ids and keys are paired by position, and a key is listed when the folder of its id exists.
    // With kfood given twice the later id, soup, replaces pizza; soup has no folder, so kfood is
    // left out although pizza is there.
    const Case cases[] = {
        {"two of three installed", tree.own(), own + ",com.studio.pizza,com.studio.soup,com.studio.pancake",
         kKey + ",kpizza,ksoup,kpancake", kKey + ",kpizza,kpancake"},
        {"the same key twice: the later id", tree.own(), own + ",com.studio.pizza,com.studio.soup",
         kKey + ",kfood,kfood", kKey},
        {"an id without a key is ignored", tree.own(), own + ",com.studio.pizza", kKey, kKey},
        {"this game not listed", tree.own(), "com.studio.pizza", "kpizza", ""},
        {"no external-files folder", std::nullopt, own + ",com.studio.pizza", kKey + ",kpizza", ""},
        {"the folder does not name this game", (tree.root / "elsewhere").string(), own + ",com.studio.pizza",
         kKey + ",kpizza", ""},
        {"ids that leave the folder are refused", tree.own(),
         own + ",../../../secret,com.studio.pizza/../../../secret", kKey + ",k1,k2", kKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitWorld w;
        w.game.device().externalFiles->setExternalFilesDir(c.dir);
        CorVane::init(w.root, kKey);  // the gate scans before the kit starts
        CorVane::scanInstalledGames(c.ids, c.keys);
        ASSERT_NE(CorVane::storageInstalledGames(), nullptr);
        // This game's own key is in the list even when the scan adds nothing, so an empty list in
        // the table stands for that key alone.
        EXPECT_EQ(CorVane::storageInstalledGames()->istalledGames(), c.list.empty() ? kKey : c.list);
        // A refused id must not even be looked up: no path handed to the device may contain "..".
        for (const auto& checked : w.game.device().externalFiles->checked())
            EXPECT_EQ(checked.find(".."), std::string::npos) << checked;
    }
}

TEST(InstalledGames, ScanNeedsBothTextsAndBothRights) {
    Tree tree;
    const std::string ids = "com.studio.cooking,com.studio.pizza", keys = kKey + ",kpizza";
    {
        KitWorld w;
        CorVane::init(w.root, kKey);
        CorVane::scanInstalledGames(std::nullopt, keys);
        CorVane::scanInstalledGames(ids, "");
        // With either text missing, the scan ends before it makes the list object.
        EXPECT_EQ(CorVane::storageInstalledGames(), nullptr);
    }
    {
        KitWorld w;
        w.consent->select = false;
        w.game.device().externalFiles->setExternalFilesDir(tree.own());
        CorVane::init(w.root, kKey);
        CorVane::scanInstalledGames(ids, keys);
        // The folder and both texts are good here, so it is the missing right to read that keeps
        // the scan from looking at any folder.
        EXPECT_TRUE(w.game.device().externalFiles->checked().empty());
    }
}

TEST(InstalledGames, PackageIdsAreDottedIdsOnly) {
    using com::corvane::isPackageId;
    for (const char* ok : {"com.studio.game", "a.b", "_x.y_2", "com.Studio.Game2"})
        EXPECT_TRUE(isPackageId(ok)) << ok;
    // Two pieces are the least an id may have. Empty pieces, a leading digit, spaces, slashes and
    // letters outside ASCII are refused, so an id that passes names a single folder and can't lead
    // out of its parent.
    for (const char* bad : {"", "com", "com..x", ".com.x", "com.x.", "com/x.y", "../x.y", "com.x/..",
                            "1com.x", "com.x y", "com.ü.x"})
        EXPECT_FALSE(isPackageId(bad)) << bad;
}

}  // namespace
