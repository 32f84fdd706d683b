/*
 * Keeps JSON stores and plain files under one root folder. Storage hands out one shared Store per
 * name; a Store loads its file on construction, changes only in memory after that, and goes back
 * to disk in flush(). Two flags steer the flush: dirty_ says there is something to write, and
 * readOnly_ blocks the write while the file on disk has to be kept. The file helpers pass their
 * path through resolve() first, and both they and the stores write through writeFileAtomically().
 */
#include "platform/storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

void logStorage(const std::string& line) { base::log("[Storage] " + line); }

// write() may take fewer bytes than asked: if it takes 4 of 10, the next round asks for the other
// 6. On failure errno is left as write() set it, for the caller to log.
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
    // The rename has already happened by now, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A whole file, or the errno that stopped the read (ENOENT when there is none).
struct ReadResult {
    // Set even for an empty file, as an empty text, so load() can tell that from a missing one.
    std::optional<std::string> bytes;
    int error = 0;
};

ReadResult readFileBytes(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {std::nullopt, errno};
    std::string out;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close() may change errno.
            const int error = errno;
            ::close(fd);
            return {std::nullopt, error};
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return {std::move(out), 0};
}

std::optional<std::string> readWhole(const fs::path& file) {
    std::error_code ec;
    // Turns folders, pipes and devices away before they are opened; opening a pipe would wait for
    // a writer.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return readFileBytes(file).bytes;
}

// How deep arrays and objects nest in JSON text, counted outside strings; stops counting past `cap`.
int nestingDepth(std::string_view text, int cap) {
    // Works on the raw text, so load() can turn an over-deep file away without parsing it.
    // "[[1],[2]]" gives 2.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > cap) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A plain value has depth 0, [1] has 1 and [[1]] has 2.
int valueDepth(const nlohmann::json& v, int cap) {
    if (!v.is_structured()) return 0;
    // Stops the recursion at the cap, so the result is at most one more than it. With cap 2,
    // [[[[1]]]] gives 3, which is enough to refuse it.
    if (cap <= 0) return 1;
    int deepest = 0;
    for (const auto& item : v) deepest = std::max(deepest, valueDepth(item, cap - 1));
    return deepest + 1;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one (overlong, surrogate, past U+10FFFF).
size_t utf8SequenceAt(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    size_t n = 0;
    // Bounds for the second byte only; the lead bytes E0, ED, F0 and F4 narrow them. ED A0 80
    // would be a surrogate: A0 is above the 9F allowed after ED, so the answer is 0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b == 0xE0)
        n = 3, lo = 0xA0;
    else if (b == 0xED)
        n = 3, hi = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF)
        n = 3;
    else if (b == 0xF0)
        n = 4, lo = 0x90;
    else if (b >= 0xF1 && b <= 0xF3)
        n = 4;
    else if (b == 0xF4)
        n = 4, hi = 0x8F;
    else
        return 0;
    // Has to come before the reads below, which would otherwise run past the end of a cut-off
    // sequence.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Every byte that does not start a valid sequence becomes U+FFFD. True when anything was replaced.
bool repairUtf8(std::string& s) {
    if (validUtf8(s)) return false;
    std::string out;
    out.reserve(s.size() + 8);
    // Only one byte is skipped after a bad one, so good text right behind it survives: 'a', E2,
    // 82, 'b' becomes 'a', two U+FFFD, 'b'.
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8SequenceAt(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s, i, n);
            i += n;
        }
    }
    s = std::move(out);
    return true;
}

// Repairs every string inside the value; true when any was changed.
bool repairStrings(nlohmann::json& v) {
    if (v.is_string()) return repairUtf8(v.get_ref<std::string&>());
    bool changed = false;
    // The call stands to the left of ||, so later items are still repaired once one has changed.
    if (v.is_array())
        for (auto& item : v) changed = repairStrings(item) || changed;
    return changed;
}

}  // namespace

bool writeFileAtomically(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    // A failure here is not checked, as the open() below then fails and is logged.
    fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + ".tmp";
    fs::remove(tmp, ec);  // a stale one from an interrupted write
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logStorage("cannot write " + file.filename().string() + ": " + std::strerror(errno));
        return false;
    }
    // The content must be on disk before the rename; otherwise a crash could leave the final name
    // on a file with missing data.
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
    const ReadResult read = readFileBytes(file_);
    // No file is the normal first run: the store starts empty and may be written.
    if (read.error == ENOENT) return;
    if (!read.bytes) {
        // The file may be whole and only out of reach for now: never treat it as corrupt, never write over
        // it.
        readOnly_ = true;
        logStorage("store '" + name_ + "' cannot be read (" + std::strerror(read.error) +
                   "); left as it is and not written this run");
        return;
    }
    // Stays null when the text nests too deep, so that case, broken JSON and an empty file all end
    // in the move aside below.
    nlohmann::json parsed;
    if (nestingDepth(*read.bytes, kMaxDepth) <= kMaxDepth)
        parsed = nlohmann::json::parse(*read.bytes, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    // Keep the unreadable file: a later version (or a person) may still recover what it held.
    std::error_code ec;
    fs::path aside = file_.string() + ".bad";
    // Takes the first free name of .bad, .bad2, .bad3 and so on, since the rename would replace a
    // copy kept earlier.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file_.string() + ".bad" + std::to_string(n);
    fs::rename(file_, aside, ec);
    logStorage("store '" + name_ + "' is unreadable; starting empty, kept it as " +
               aside.filename().string() + (ec ? " (move failed: " + ec.message() + ")" : ""));
    if (ec) readOnly_ = true;  // the bad file is still in the way: writing would destroy it
}

// Gives a copy, so changing the result leaves the store as it was. A stored null looks like a
// missing key here; has() tells them apart.
nlohmann::json Store::get(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

// True means the value is held in memory; only flush() puts it on disk.
bool Store::set(const std::string& key, nlohmann::json value) {
    if (!validUtf8(key)) {
        logStorage("store '" + name_ + "': refused a key that is not UTF-8");
        return false;
    }
    if (value.is_object()) {
        logStorage("store '" + name_ + "': refused an object for '" + key + "'");
        return false;
    }
    if (valueDepth(value, kMaxDepth) > kMaxDepth) {
        logStorage("store '" + name_ + "': refused a value nested deeper than " + std::to_string(kMaxDepth) +
                   " for '" + key + "'");
        return false;
    }
    if (repairStrings(value)) logStorage("store '" + name_ + "': replaced invalid UTF-8 in '" + key + "'");
    // Compared after the repair, because the stored value was repaired too. An equal value leaves
    // dirty_ alone and saves a rewrite.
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
    // Tested before readOnly_, so a read-only store nobody changed still flushes with success.
    if (!dirty_) return true;
    if (readOnly_) {
        logStorage("store '" + name_ + "' was not readable at start; not written, so its file is kept");
        return false;
    }
    std::string text;
    try {
        // Replacing rather than throwing on bad text: set() repairs it, this catches whatever slipped past.
        text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        logStorage("store '" + name_ + "' cannot be written: " + e.what());
        return false;
    }
    if (!writeFileAtomically(file_, text)) return false;
    // Cleared only after a good write, so a failed one is tried again at the next flush.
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

// An exception leaving a destructor would end the program, so all are caught here. A caller may
// still hold a Store after this; what it changes then needs its own flush().
Storage::~Storage() {
    try {
        flushAll();
    } catch (const std::exception& e) {
        logStorage(std::string("flush on exit failed: ") + e.what());
    } catch (...) {
        logStorage("flush on exit failed");
    }
}

// The name becomes a file name, and without '/' it cannot lead into another folder.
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
    // The map keeps the Store alive, so later calls share its values; two Stores on one file would
    // overwrite each other's changes. The name is checked first because a refused one would leave
    // a null slot for flushAll() to call.
    auto& slot = stores_[name];
    if (!slot) slot = std::make_shared<Store>(name, folder(Folder::App) / "stores" / (name + ".json"));
    return slot;
}

bool Storage::flushAll() {
    bool ok = true;
    // flush() stands to the left of &&, so one failure does not keep the other stores from being
    // written.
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
    // Inner ".." parts are folded first: "a/../b" becomes "b" and passes, while "a/../../b"
    // becomes "../b" and is refused.
    const fs::path rel = fs::path(relativePath).lexically_normal();
    bool escapes =
        relativePath.empty() || rel.is_absolute() || rel.has_root_name() || rel.empty() || rel == ".";
    for (const auto& part : rel)
        if (part == "..") escapes = true;
    if (!escapes) {
        // A link inside the folder could still point outside it.
        std::error_code ec;
        const fs::path base = fs::weakly_canonical(folder(f), ec);
        // The weak form accepts a path whose last parts do not exist yet, as for a new file.
        const fs::path full = fs::weakly_canonical(folder(f) / rel, ec);
        // Compares whole path parts, so "/r/app2" does not count as inside "/r/app", as it would
        // by text prefix.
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
    // A refused path, a missing file and a failed read all give the same empty result.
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
    // Also false when there was nothing to remove.
    return path && fs::remove(*path, ec);
}

}  // namespace platform
