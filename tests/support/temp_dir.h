// A folder of the test's own under the system's temporary folder: made with a name no other test (nor
// another run at the same time) picks, and removed with all it holds when the object goes.
//
//   testing_support::TempDir dir("game-test-");
//   platform::Storage storage(dir.path());
//
// Whatever writes into the folder must be gone before the TempDir is: declare it first.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
  public:
    // `prefix` starts the folder's name (what a person finds in the temporary folder tells whose it is).
    // Throws when no folder can be made.
    explicit TempDir(const std::string& prefix = "game-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;

    const std::filesystem::path& path() const { return path_; }

  private:
    void remove() noexcept;
    std::filesystem::path path_;
};

}  // namespace testing_support
