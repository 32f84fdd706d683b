// The tests' temporary folders: each test's own, gone with it, and what a crashed or stopped test left is
// removed by the next one.
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(TempDir, IsAFolderOfItsOwnRemovedWithAllItHoldsOnceWhereverItWasMoved) {
    fs::path kept;
    {
        TempDir a("tempdir-test-");
        TempDir b("tempdir-test-");
        ASSERT_TRUE(fs::is_directory(a.path()));
        EXPECT_NE(a.path(), b.path());
        fs::create_directories(a.path() / "app" / "stores");
        std::ofstream(a.path() / "app" / "stores" / "x.json") << "{}";
        kept = a.path();
        TempDir moved(std::move(a));
        EXPECT_EQ(moved.path(), kept);
        b = std::move(moved);  // b's own folder goes now; kept goes with b
        EXPECT_TRUE(fs::exists(kept));
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDir, AGamesOwnFolderIsGoneWithItThoughItsStoresWriteAsTheyClose) {
    fs::path root;
    {
        testing_support::HeadlessGame game({.startGame = true});
        root = game.storageRoot();
        game.wait(500);
        ASSERT_TRUE(fs::is_directory(root / "app"));
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(TempDir, TheNextOneRemovesWhatEndedProcessesLeftAndNothingOfTheLivingOnes) {
    // A process that has ended: its folder was never removed (it crashed, or was stopped).
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string prefix = "tempdir-test-";
    const fs::path base = fs::temp_directory_path();
    const fs::path ended = base / (prefix + std::to_string(child) + "-1");
    const fs::path living = base / (prefix + "1-1");   // the first process lives as long as the system
    const fs::path other = base / (prefix + "notes");  // not a name of ours
    for (const auto& p : {ended, living, other}) fs::create_directories(p / "app");
    TempDir mine(prefix);

    TempDir next(prefix);
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(living));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(mine.path())) << "this process lives";
    fs::remove_all(living);
    fs::remove_all(other);
}

}  // namespace
