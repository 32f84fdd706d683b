// Everything the game keeps on the device, under one root folder:
//   <root>/app        the app's own data; local stores live in <root>/app/stores/<name>.json
//   <root>/documents  files the player could see (saved pictures)
//   <root>/user       per-player files
// The real game passes SDL_GetPrefPath's folder; tests pass a temporary one.
//
// A store is a flat JSON object of values (progress, settings, unlocked recipes) the game reads and writes
// by key; flush() writes it out. Writes never leave a half-written file: the new content goes to a temporary
// file in the same folder, is synced to disk, then renamed over the old one, so a failed or interrupted write
// keeps the previous store whole. A store whose file is not a JSON object (corrupt, or nested deeper than
// kMaxDepth) is logged and starts empty, and the bad file is moved aside as <name>.json.bad so nothing is
// lost for good. A file that cannot be read at all (no permission, a disk error, no free file descriptors)
// may still be whole: it is left as it is and the store is read-only for the run (changes stay in memory,
// flush() gives false), so the player's data is never replaced by defaults.
//
// Nothing here throws. Text values with bytes that are not UTF-8 (a server's answer) are repaired at set()
// with U+FFFD and logged; keys must be valid UTF-8 and values at most kMaxDepth deep, or set() refuses them.
//
// Flush when the game deactivates: a phone may end a background app without another word. Stores still dirty
// when the Storage goes away are flushed then too.
//
// Store names are letters, digits, '_', '-' and '.', not "." or ".."; anything else is logged and refused.
// File helpers take a path relative to one of the folders and refuse any that would leave it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Store {
  public:
    // Arrays in arrays deeper than this are refused: reading and writing them would exhaust the stack.
    static constexpr int kMaxDepth = 64;

    Store(std::string name, std::filesystem::path file);

    const std::string& name() const { return name_; }
    // The value stored under key, or a null json when there is none.
    nlohmann::json get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.contains(key); }
    // Objects are refused (the store stays flat), and so are bad keys and values nested too deep; text is
    // repaired as above; everything else is kept as given.
    bool set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);
    void clear();
    const nlohmann::json& values() const { return values_; }

    // Writes the store if it changed since the last write. False (logged) when the write failed; the values
    // stay in memory and the file on disk is the last good one.
    bool flush();
    bool dirty() const { return dirty_; }
    // The file could not be read at start: it is never written this run.
    bool readOnly() const { return readOnly_; }

  private:
    void load();

    std::string name_;
    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    bool readOnly_ = false;
};

class Storage {
  public:
    enum class Folder { App, Documents, User };

    explicit Storage(std::filesystem::path root);
    ~Storage();  // flushes what is still dirty; never throws
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The store of that name, loaded on first use and shared by later calls; null (logged) for a bad name.
    std::shared_ptr<Store> store(const std::string& name);
    // Flushes every open store; false when any write failed.
    bool flushAll();

    static bool validStoreName(std::string_view name);

    std::filesystem::path folder(Folder f) const;
    // relativePath must stay inside the folder: not absolute, no "..", no way out through a link.
    std::optional<std::string> readFile(Folder f, const std::string& relativePath) const;
    bool writeFile(Folder f, const std::string& relativePath, std::string_view bytes) const;
    bool removeFile(Folder f, const std::string& relativePath) const;

  private:
    std::optional<std::filesystem::path> resolve(Folder f, const std::string& relativePath) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Store>> stores_;
};

// Writes bytes to file through a synced temporary file in the same folder renamed over it.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform
