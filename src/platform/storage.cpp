#include "platform/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

void logStorage(const std::string& line) { base::log("[Storage] " + line); }

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const fs::path& dir) {
    // The rename is durable only once the folder's entry is on disk too.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::optional<std::string> readWhole(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace

bool writeFileAtomically(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp";
    fs::remove(tmp, ec);  // a stale one from an interrupted write
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logStorage("cannot write " + file.filename().string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        logStorage("cannot write " + file.filename().string() + ": " + std::strerror(savedErrno));
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        logStorage("cannot replace " + file.filename().string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

Store::Store(std::string name, fs::path file) : name_(std::move(name)), file_(std::move(file)) { load(); }

void Store::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    const std::optional<std::string> text = readWhole(file_);
    nlohmann::json parsed;
    if (text) parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (text && parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    // Keep the unreadable file: a later version (or a person) may still recover what it held.
    fs::path aside = file_.string() + ".bad";
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file_.string() + ".bad" + std::to_string(n);
    fs::rename(file_, aside, ec);
    logStorage("store '" + name_ + "' is unreadable; starting empty, kept it as " +
               aside.filename().string() + (ec ? " (move failed: " + ec.message() + ")" : ""));
}

nlohmann::json Store::get(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

bool Store::set(const std::string& key, nlohmann::json value) {
    if (value.is_object()) {
        logStorage("store '" + name_ + "': refused an object for '" + key + "'");
        return false;
    }
    if (const auto it = values_.find(key); it != values_.end() && *it == value) return true;
    values_[key] = std::move(value);
    dirty_ = true;
    return true;
}

void Store::remove(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void Store::clear() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool Store::flush() {
    if (!dirty_) return true;
    if (!writeFileAtomically(file_, values_.dump())) return false;
    dirty_ = false;
    return true;
}

Storage::Storage(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    for (const Folder f : {Folder::App, Folder::Documents, Folder::User})
        fs::create_directories(folder(f), ec);
    fs::create_directories(folder(Folder::App) / "stores", ec);
    if (ec) logStorage("cannot create folders under " + root_.string() + ": " + ec.message());
}

Storage::~Storage() { flushAll(); }

bool Storage::validStoreName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<Store> Storage::store(const std::string& name) {
    if (!validStoreName(name)) {
        logStorage("refused store name '" + name + "'");
        return nullptr;
    }
    auto& slot = stores_[name];
    if (!slot) slot = std::make_shared<Store>(name, folder(Folder::App) / "stores" / (name + ".json"));
    return slot;
}

bool Storage::flushAll() {
    bool ok = true;
    for (auto& [name, s] : stores_) ok = s->flush() && ok;
    return ok;
}

fs::path Storage::folder(Folder f) const {
    switch (f) {
        case Folder::App:
            return root_ / "app";
        case Folder::Documents:
            return root_ / "documents";
        case Folder::User:
            return root_ / "user";
    }
    return root_ / "app";
}

std::optional<fs::path> Storage::resolve(Folder f, const std::string& relativePath) const {
    const fs::path rel = fs::path(relativePath).lexically_normal();
    bool escapes =
        relativePath.empty() || rel.is_absolute() || rel.has_root_name() || rel.empty() || rel == ".";
    for (const auto& part : rel)
        if (part == "..") escapes = true;
    if (!escapes) {
        // A link inside the folder could still point outside it.
        std::error_code ec;
        const fs::path base = fs::weakly_canonical(folder(f), ec);
        const fs::path full = fs::weakly_canonical(folder(f) / rel, ec);
        const auto mismatch = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
        if (ec || mismatch.first != base.end()) escapes = true;
    }
    if (escapes) {
        logStorage("refused path '" + relativePath + "'");
        return std::nullopt;
    }
    return folder(f) / rel;
}

std::optional<std::string> Storage::readFile(Folder f, const std::string& relativePath) const {
    const auto path = resolve(f, relativePath);
    if (!path) return std::nullopt;
    return readWhole(*path);
}

bool Storage::writeFile(Folder f, const std::string& relativePath, std::string_view bytes) const {
    const auto path = resolve(f, relativePath);
    return path && writeFileAtomically(*path, bytes);
}

bool Storage::removeFile(Folder f, const std::string& relativePath) const {
    const auto path = resolve(f, relativePath);
    std::error_code ec;
    return path && fs::remove(*path, ec);
}

}  // namespace platform
