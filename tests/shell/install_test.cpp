// The game installed into a fresh prefix starts from a folder outside the source tree and finds all of its
// data there: the build's install rule and the program's search for its data folder, on SDL's dummy drivers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/data_dirs.h"

namespace {

namespace fs = std::filesystem;

// The build folder: where this test program was made.
fs::path buildDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("kitchen-install-" + std::to_string(::getpid()));
    TempFolder() { fs::remove_all(path); }
    ~TempFolder() { fs::remove_all(path); }
};

TEST(Install, TheInstalledGameStartsFromOutsideTheSourceTree) {
    TempFolder prefix;
    const std::string install = "cmake --install '" + buildDir().string() + "' --prefix '" +
                                prefix.path.string() + "' > '" + (prefix.path.string() + ".log") + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << readAll(prefix.path.string() + ".log");
    fs::remove(prefix.path.string() + ".log");
    const fs::path game = prefix.path / "bin" / "game";
    const fs::path data = prefix.path / "share" / platform::kInstalledDataName;
    ASSERT_TRUE(fs::exists(game));
    for (const char* part : {"library", "pictures", "strings", "sounds"})
        EXPECT_FALSE(fs::is_empty(data / part)) << part;

    // Started from the prefix with a home of its own, so the player's stores and the checkout are untouched.
    const fs::path home = prefix.path / "home";
    fs::create_directories(home);
    const fs::path log = prefix.path / "game.log";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::chdir(prefix.path.c_str()) != 0) ::_exit(120);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) ::_exit(121);
        ::execl(game.c_str(), "game", static_cast<char*>(nullptr));
        ::_exit(122);
    }
    // A few seconds of the preloader, then the window is closed (SDL turns the signal into a quit).
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string out = readAll(log);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("data from " + data.lexically_normal().string() + " (installed)"), std::string::npos)
        << out;
    // What the game logs when its data is not where it looks (the kit's messages about the network and its
    // missing native extension are expected on a desktop without them).
    for (const char* trouble : {"missing picture", "no string file", "no symbol", "could not be made",
                                "could not be written"})
        EXPECT_EQ(out.find(trouble), std::string::npos) << trouble << "\n" << out;
    EXPECT_NE(out.find("[Localization"), std::string::npos) << "the game itself ran\n" << out;
}

TEST(Install, DataIsFoundBesideTheProgramThenInstalledThenInTheBuild) {
    TempFolder root;
    const auto makeData = [](const fs::path& d) {
        for (const char* part : {"library", "pictures", "strings"}) fs::create_directories(d / part);
    };
    const fs::path bin = root.path / "bin";
    fs::create_directories(bin);
    EXPECT_EQ(platform::findDataDirs(bin).foundBy, "build");
    EXPECT_EQ(platform::findDataDirs(bin).assets, fs::path(GAME_ASSETS_DIR));
    makeData(root.path / "share" / platform::kInstalledDataName);
    EXPECT_EQ(platform::findDataDirs(bin).foundBy, "installed");
    EXPECT_EQ(platform::findDataDirs(bin).sounds,
              root.path / "share" / platform::kInstalledDataName / "sounds");
    makeData(bin / "data");
    EXPECT_EQ(platform::findDataDirs(bin).foundBy, "beside");
    EXPECT_EQ(platform::findDataDirs(bin).assets, bin / "data");
    EXPECT_EQ(platform::findDataDirs({}).foundBy, "build");
}

}  // namespace
