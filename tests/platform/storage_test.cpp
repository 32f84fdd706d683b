#include "platform/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_helpers.h"

namespace fs = std::filesystem;
using platform::Storage;
using platform::testing::LogCapture;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("storage_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path storeFile(const std::string& name) const { return root / "app" / "stores" / (name + ".json"); }

    fs::path root;
};

TEST_F(StorageTest, ValuesSurviveAFlushAndAReopen) {
    {
        Storage storage(root);
        auto s = storage.store("progress");
        ASSERT_TRUE(s);
        s->set("stars", 3);
        s->set("name", "Mia");
        s->set("sound", false);
        s->set("recipes", nlohmann::json::array({1, 4}));
        s->set("gone", 1);
        s->remove("gone");
        EXPECT_TRUE(s->dirty());
        ASSERT_TRUE(s->flush());
        EXPECT_FALSE(s->dirty());
        // Left dirty on purpose: going away flushes it.
        storage.store("settings")->set("music", 0.5);
        // The same name gives the same store, not a second copy that could overwrite the first.
        EXPECT_EQ(storage.store("progress"), s);
    }
    Storage again(root);
    auto s = again.store("progress");
    EXPECT_EQ(s->get("stars"), 3);
    EXPECT_EQ(s->get("name"), "Mia");
    EXPECT_EQ(s->get("sound"), false);
    EXPECT_EQ(s->get("recipes"), nlohmann::json::array({1, 4}));
    EXPECT_TRUE(s->get("gone").is_null());
    EXPECT_EQ(again.store("settings")->get("music"), 0.5);
    EXPECT_FALSE(fs::exists(storeFile("progress").string() + ".tmp"));
    EXPECT_TRUE(fs::is_directory(root / "documents"));
    EXPECT_TRUE(fs::is_directory(root / "user"));
}

TEST_F(StorageTest, StoresStayFlat) {
    Storage storage(root);
    LogCapture log;
    auto s = storage.store("settings");
    EXPECT_FALSE(s->set("nested", nlohmann::json{{"a", 1}}));
    EXPECT_FALSE(s->has("nested"));
    EXPECT_EQ(log.count("[Storage]"), 1u);
}

TEST_F(StorageTest, AFailedWriteKeepsTheLastGoodStore) {
    {
        Storage storage(root);
        auto s = storage.store("progress");
        s->set("level", 1);
        ASSERT_TRUE(s->flush());
    }
    const std::string good = slurp(storeFile("progress"));

    Storage storage(root);
    auto s = storage.store("progress");
    s->set("level", 2);
    // Something in the way of the temporary file makes the write fail before anything is replaced.
    const fs::path blocker = storeFile("progress").string() + ".tmp";
    spit(blocker / "occupied", "x");
    LogCapture log;
    EXPECT_FALSE(s->flush());
    EXPECT_GE(log.count("[Storage]"), 1u);
    EXPECT_EQ(slurp(storeFile("progress")), good);
    EXPECT_TRUE(s->dirty());
    EXPECT_EQ(s->get("level"), 2);

    fs::remove_all(blocker);
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(Storage(root).store("progress")->get("level"), 2);
}

TEST_F(StorageTest, AnUnreadableStoreStartsEmptyAndIsKeptAside) {
    const std::vector<std::string> badContents = {"{\"stars\": 3", "[1, 2]", "42", "", "\xff\xfe garbage"};
    for (size_t i = 0; i < badContents.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string name = "s" + std::to_string(i);
        spit(storeFile(name), badContents[i]);
        LogCapture log;
        Storage storage(root);
        auto s = storage.store(name);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->values().empty());
        EXPECT_EQ(log.count("[Storage]"), 1u);
        EXPECT_EQ(slurp(storeFile(name).string() + ".bad"), badContents[i]);
        EXPECT_FALSE(fs::exists(storeFile(name)));
    }
    // A second bad file does not overwrite the first one kept aside.
    spit(storeFile("s0"), "second bad");
    Storage storage(root);
    storage.store("s0");
    EXPECT_EQ(slurp(storeFile("s0").string() + ".bad"), badContents[0]);
    EXPECT_EQ(slurp(storeFile("s0").string() + ".bad2"), "second bad");
}

TEST_F(StorageTest, StoreNamesAreChecked) {
    struct Case {
        std::string name;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"progress", true}, {"Game_Data-2.v1", true},
        {"a", true},        {"", false},
        {".", false},       {"..", false},
        {"a/b", false},     {"..\\x", false},
        {"a b", false},     {"caf\xc3\xa9", false},
        {"x:y", false},     {std::string("a\0b", 3), false},
    };
    Storage storage(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Storage::validStoreName(c.name), c.valid);
        EXPECT_EQ(storage.store(c.name) != nullptr, c.valid);
        EXPECT_EQ(log.count("[Storage] refused"), c.valid ? 0u : 1u);
    }
}

TEST_F(StorageTest, FilesStayInsideTheirFolder) {
    Storage storage(root);
    fs::create_directories(root / "outside");
    fs::create_symlink(root / "outside", root / "documents" / "link");
    struct Case {
        std::string path;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"picture.png", true},       {"saved/cake 1.png", true}, {"a/../b.txt", true}, {"../user/x", false},
        {"a/../../x", false},        {"/tmp/x", false},          {"", false},          {".", false},
        {"link/escaped.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(storage.writeFile(Storage::Folder::Documents, c.path, std::string_view("by\0tes", 6)),
                  c.allowed);
        EXPECT_EQ(storage.readFile(Storage::Folder::Documents, c.path).has_value(), c.allowed);
        if (!c.allowed) {
            EXPECT_GE(log.count("[Storage] refused"), 1u);
        }
    }
    EXPECT_TRUE(fs::is_empty(root / "outside"));
    EXPECT_EQ(storage.readFile(Storage::Folder::Documents, "saved/cake 1.png"), std::string("by\0tes", 6));
    // A folder is not a file: it is neither read as one nor replaced by one.
    LogCapture log;
    EXPECT_FALSE(storage.readFile(Storage::Folder::Documents, "saved"));
    EXPECT_FALSE(storage.writeFile(Storage::Folder::Documents, "saved", "x"));
    EXPECT_TRUE(fs::is_directory(root / "documents" / "saved"));
    EXPECT_EQ(log.count("[Storage] cannot replace"), 1u);
}

}  // namespace
