#include "platform/storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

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

TEST_F(StorageTest, TextThatCannotBeWrittenIsRepairedOrRefusedAtSet) {
    Storage storage(root);
    auto s = storage.store("kit");
    LogCapture log;
    // A server's bad byte in a value is replaced, so the store can still be written.
    EXPECT_TRUE(s->set("answer", std::string("caf\xc3 ok \xff")));
    EXPECT_TRUE(s->set("list", nlohmann::json::array({"a", std::string("\xed\xa0\x80")})));
    EXPECT_EQ(log.count("[Storage] store 'kit': replaced invalid UTF-8"), 2u);
    EXPECT_EQ(s->get("answer"), "caf\xef\xbf\xbd ok \xef\xbf\xbd");
    // A key is the game's own text: a bad one is refused.
    EXPECT_FALSE(s->set(std::string("k\xff"), 1));
    // So is a value nested too deep to write back.
    nlohmann::json deep = 1;
    for (int i = 0; i < 200; ++i) deep = nlohmann::json::array({deep});
    EXPECT_FALSE(s->set("deep", deep));
    EXPECT_FALSE(s->has("deep"));
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(Storage(root).store("kit")->get("list")[1], "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
}

TEST_F(StorageTest, AStoreNestedTooDeepIsKeptAsideAtLoad) {
    const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    spit(storeFile("deep"), deep);
    LogCapture log;
    Storage storage(root);
    auto s = storage.store("deep");
    EXPECT_TRUE(s->values().empty());
    EXPECT_TRUE(s->get("a").is_null());
    EXPECT_EQ(slurp(storeFile("deep").string() + ".bad"), deep);
    s->set("fresh", 1);
    EXPECT_TRUE(s->flush());
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Fills every free file descriptor for its lifetime, so the next open fails with EMFILE.
class NoFreeDescriptors {
  public:
    NoFreeDescriptors() {
        getrlimit(RLIMIT_NOFILE, &old_);
        rlimit low = old_;
        low.rlim_cur = std::min<rlim_t>(old_.rlim_cur, 512);
        setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) fds_.push_back(fd);
    }
    ~NoFreeDescriptors() {
        for (const int fd : fds_) ::close(fd);
        setrlimit(RLIMIT_NOFILE, &old_);
    }

  private:
    rlimit old_{};
    std::vector<int> fds_;
};

TEST_F(StorageTest, AStoreThatCannotBeReadIsLeftAloneForTheRun) {
    const std::string good = R"({"stars":7})";
    // Too many open files; a folder where the file should be (read() fails with EISDIR). Under the
    // sanitizers no free descriptor breaks their own checks, which need a pipe: only the folder is tried.
    for (const bool descriptors : {true, false}) {
        if (descriptors && kSanitized) continue;
        SCOPED_TRACE(descriptors);
        fs::remove_all(root);
        Storage storage(root);
        if (descriptors) {
            spit(storeFile("progress"), good);
        } else {
            fs::create_directories(storeFile("progress"));
        }
        LogCapture log;
        std::shared_ptr<platform::Store> s;
        if (descriptors) {
            const NoFreeDescriptors full;
            s = storage.store("progress");
        } else {
            s = storage.store("progress");
        }
        ASSERT_TRUE(s);
        EXPECT_EQ(log.count("[Storage] store 'progress' cannot be read"), 1u);
        // The game plays on with what it sets, but nothing is written over the file this run.
        EXPECT_TRUE(s->set("stars", 0));
        EXPECT_FALSE(s->flush());
        EXPECT_FALSE(storage.flushAll());
        EXPECT_FALSE(fs::exists(storeFile("progress").string() + ".bad"));
        if (descriptors) {
            EXPECT_EQ(slurp(storeFile("progress")), good);
        } else {
            EXPECT_TRUE(fs::is_directory(storeFile("progress")));
        }
    }
    // The next run reads it again.
    fs::remove_all(root);
    spit(storeFile("progress"), good);
    if (!kSanitized) {
        Storage storage(root);
        const NoFreeDescriptors full;
        storage.store("progress")->set("stars", 0);
    }
    EXPECT_EQ(Storage(root).store("progress")->get("stars"), 7);
}

TEST_F(StorageTest, AFailedWriteNeverThrowsNorEndsTheGame) {
    // Values that slipped past set() (written through values() by a const_cast, or a failing disk) must
    // still give false, not an exception, and the Storage must go away quietly.
    auto storage = std::make_unique<Storage>(root);
    auto s = storage->store("progress");
    s->set("level", 3);
    const fs::path blocker = storeFile("progress").string() + ".tmp";
    spit(blocker / "occupied", "x");
    const_cast<nlohmann::json&>(s->values())["raw"] = std::string("\xff");
    bool result = true;
    EXPECT_NO_THROW(result = s->flush());
    EXPECT_FALSE(result);
    EXPECT_NO_THROW(storage.reset());
}

// A writer killed at any moment (as a phone ends a background app) leaves each store old or new, never torn.
TEST_F(StorageTest, AWriterKilledAtAnyMomentLeavesEveryStoreOldOrNew) {
    std::mt19937 rng(1234);
    long lastSeen = 0;
    for (int kill = 0; kill < 100; ++kill) {
        // The writer says when its first round is written, so that each kill lands at a random moment of
        // the rounds after it however slow the build (a sanitizer's is) makes starting up.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Storage storage(root);
            auto a = storage.store("progress");
            auto b = storage.store("settings");
            long gen = a->get("gen").is_number() ? a->get("gen").get<long>() : 0;
            for (bool first = true;; first = false) {
                ++gen;
                // Big enough that a kill often lands inside a write.
                const std::string payload(64 * 1024, static_cast<char>('a' + gen % 26));
                for (auto* s : {a.get(), b.get()}) {
                    s->set("gen", gen);
                    s->set("payload", payload);
                    if (!s->flush()) ::_exit(2);
                }
                if (first && ::write(ready[1], "r", 1) != 1) ::_exit(3);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer never wrote at kill " << kill;
        ::close(ready[0]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself at kill " << kill;

        LogCapture log;
        Storage storage(root);
        for (const char* name : {"progress", "settings"}) {
            SCOPED_TRACE(std::string(name) + " after kill " + std::to_string(kill));
            auto s = storage.store(name);
            ASSERT_FALSE(fs::exists(storeFile(name).string() + ".bad"));
            ASSERT_FALSE(s->values().empty());
            const long gen = s->get("gen").get<long>();
            EXPECT_EQ(s->get("payload"), std::string(64 * 1024, static_cast<char>('a' + gen % 26)));
            if (std::string(name) == "progress") {
                EXPECT_GE(gen, lastSeen);
                lastSeen = gen;
            }
        }
        EXPECT_EQ(log.count("[Storage]"), 0u);
    }
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
