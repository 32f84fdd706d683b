// Everything the game keeps on the device, under one root folder:
//   <root>/app        the app's own data; local stores live in <root>/app/stores/<name>.json
//   <root>/documents  files the player could see (saved pictures)
//   <root>/user       per-player files
// The real game passes SDL_GetPrefPath's folder; tests pass a temporary one.
//
// A store is a flat JSON object of values (progress, settings, unlocked recipes) the game reads and writes
// by key; flush() writes it out. Writes never leave a half-written file: the new content goes to a temporary
// file in the same folder, is synced to disk, then renamed over the old one, so a failed or interrupted write
// keeps the previous store whole. A store that cannot be read back (corrupt, not an object) is logged and
// starts empty, and the bad file is moved aside as <name>.json.bad so nothing is lost for good.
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
    Store(std::string name, std::filesystem::path file);

    const std::string& name() const { return name_; }
    // The value stored under key, or a null json when there is none.
    nlohmann::json get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.contains(key); }
    // Objects are refused (the store stays flat); everything else is kept as given.
    bool set(const std::string& key, nlohmann::json value);
    void remove(const std::string& key);
    void clear();
    const nlohmann::json& values() const { return values_; }

    // Writes the store if it changed since the last write. False (logged) when the write failed; the values
    // stay in memory and the file on disk is the last good one.
    bool flush();
    bool dirty() const { return dirty_; }

  private:
    void load();

    std::string name_;
    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
};

class Storage {
  public:
    enum class Folder { App, Documents, User };

    explicit Storage(std::filesystem::path root);
    ~Storage();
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
