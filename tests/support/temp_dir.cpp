#include "support/temp_dir.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "stage/log.h"

namespace testing_support {
namespace {

// A test that crashes, or is stopped, never runs its destructors: its folder stays. The folder's name
// carries its process ("<prefix><pid>-<random>"), so the next folder made with the same prefix removes
// those whose process is gone. A folder of a process that lives (or whose number was taken again) stays.
void removeWhatEndedProcessesLeft(const std::filesystem::path& base, const std::string& prefix) {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(base, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        stale.push_back(it->path());
    }
    for (const auto& p : stale) std::filesystem::remove_all(p, ec);
}

}  // namespace

TempDir::TempDir(const std::string& prefix) {
    std::random_device rd;
    std::error_code ec;
    const auto base = std::filesystem::temp_directory_path(ec);
    if (!ec) removeWhatEndedProcessesLeft(base, prefix);
    for (int attempt = 0; attempt < 16 && !ec; ++attempt) {
        auto p =
            base / (prefix + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
        // Made here, not found: a folder that already stands is someone else's.
        if (std::filesystem::create_directory(p, ec) && !ec) {
            path_ = std::move(p);
            return;
        }
    }
    // A test with no folder of its own would write into someone else's: it stops here, reported.
    throw std::runtime_error("[TempDir] no folder of our own under the temporary folder" +
                             (ec ? ": " + ec.message() : std::string()));
}

TempDir::~TempDir() { remove(); }

TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    if (this != &other) {
        remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void TempDir::remove() noexcept {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) stage::log("[TempDir] " + path_.string() + " not removed: " + ec.message());
    path_.clear();
}

}  // namespace testing_support
