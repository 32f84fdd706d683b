// The list of the studio's games installed on this device, each named by its game key, sent to the kit
// server as `installed_games`. Every game of the studio adds its own key; on Android a scan adds the keys of
// the other games whose external-files folders exist.
//
// Where it lives, all copies holding the same text (the keys joined by ","):
//   - "halvora/installedList/installedGames.str" under the app's storage folder, and under the documents and
//     user folders when they are writable (the write probe "support.tss" decides that once), each a
//     length-prefixed string;
//   - the local store "halvora.installedList", property `list`;
//   - or, on Apple devices, the app-group key "installedGames" instead of all of these.
// Loading merges the copies piece by piece from the last to the first, so a load reverses the stored order.
// Reading needs the select right and writing the create right, as they stood at the last loadStorageRights().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/corvane/kit_services.h"

namespace com::corvane {

class StorageInstalledGames {
  public:
    static constexpr const char* FILE_NAME = "installedGames.str";
    static constexpr const char* FILE_NAME_APP_GROUP = "installedGames";
    static constexpr const char* DIRECTORY = "halvora/installedList";
    static constexpr const char* STORE_NAME = "halvora.installedList";
    static constexpr const char* PROBE_FILE = "support.tss";
    enum Place { DIR_APP = 0, DIR_DOC = 1, DIR_USER = 2 };

    // Loads the rights, probes the outer folders, loads the list and adds this game's key.
    StorageInstalledGames(const std::string& gameKey, KitServices services,
                          std::shared_ptr<const KitConsent> consent);

    void loadStorageRights();
    // Adds the key of every listed game whose external-files folder is found beside this game's.
    void retrieveInstalledGamesFromExternalFilesDir(const std::string& gameKey, const std::string& packageIds,
                                                    const std::string& keys);
    // The keys joined by ",".
    std::string istalledGames() const;
    const std::vector<std::string>& keys() const { return keys_; }
    bool enabledWrite() const { return enabledWrite_; }
    bool enabledRead() const { return enabledRead_; }
    bool externalWrite() const { return externalWrite_; }
    bool enabledAppGroup() const { return enabledAppGroup_; }

  private:
    bool probe() const;
    void load();
    void merge(const std::optional<std::string>& text);
    void add(const std::string& key);
    void save();
    std::string filePath() const;

    KitServices services_;
    std::shared_ptr<const KitConsent> consent_;
    std::vector<std::string> keys_;
    bool enabledWrite_ = false;
    bool enabledRead_ = false;
    bool enabledAppGroup_ = false;
    bool externalWrite_ = false;
};

}  // namespace com::corvane
