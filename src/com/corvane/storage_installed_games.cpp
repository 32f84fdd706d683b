#include "com/corvane/storage_installed_games.h"

#include <algorithm>
#include <map>

#include "com/corvane/app_group.h"
#include "com/corvane/utils/checks.h"
#include "com/corvane/utils/length_prefixed.h"
#include "platform/device.h"
#include "platform/external_files.h"
#include "platform/storage.h"
#include "stage/log.h"

namespace com::corvane {
namespace {

using Folder = platform::Storage::Folder;

void trace(const std::string& line) { stage::log("[StorageInstalledGames] " + line); }

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t cut = text.find(by, start);
        out.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) return out;
        start = cut + 1;
    }
}

}  // namespace

StorageInstalledGames::StorageInstalledGames(const std::string& gameKey, KitServices services,
                                             std::shared_ptr<const KitConsent> consent)
    : services_(std::move(services)), consent_(std::move(consent)) {
    loadStorageRights();
    externalWrite_ = probe();
    load();
    add(gameKey);
}

void StorageInstalledGames::loadStorageRights() {
    if (AppGroup::exists() && AppGroup::instance()->isEnabled()) enabledAppGroup_ = true;
    enabledWrite_ = consent_->createPersonalisedAdsSupported();
    enabledRead_ = consent_->selectPersonalisedAdsSupported();
}

std::string StorageInstalledGames::filePath() const { return std::string(DIRECTORY) + "/" + FILE_NAME; }

bool StorageInstalledGames::probe() const {
    if (!enabledWrite_ || !services_.storage) return false;
    if (services_.device && isAppleMaker(services_.device->manufacturer())) return false;
    return services_.storage->writeFile(Folder::Documents, std::string(DIRECTORY) + "/" + PROBE_FILE, "");
}

void StorageInstalledGames::load() {
    if (!enabledRead_) return;
    keys_.clear();
    if (enabledAppGroup_) {
        merge(AppGroup::instance()->getKeyValue(std::string(FILE_NAME_APP_GROUP)));
        return;
    }
    platform::Storage* storage = services_.storage;
    if (!storage) return;
    const auto fromFile = [&](Folder f) -> std::optional<std::string> {
        const auto bytes = storage->readFile(f, filePath());
        if (!bytes) return std::nullopt;
        return readLengthPrefixed(*bytes);
    };
    merge(fromFile(Folder::App));
    if (externalWrite_) {
        merge(fromFile(Folder::Documents));
        merge(fromFile(Folder::User));
    }
    if (const auto store = storage->store(STORE_NAME)) {
        const auto list = store->get("list");
        if (list.is_string()) merge(list.get<std::string>());
    }
}

void StorageInstalledGames::merge(const std::optional<std::string>& text) {
    if (!text) return;
    const auto pieces = split(*text, ',');
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (it->size() < 3) continue;
        if (std::find(keys_.begin(), keys_.end(), *it) != keys_.end()) continue;
        keys_.push_back(*it);
    }
}

void StorageInstalledGames::add(const std::string& key) {
    if (!enabledWrite_) return;
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
    keys_.push_back(key);
    save();
}

void StorageInstalledGames::save() {
    if (!enabledWrite_) return;
    const std::string text = istalledGames();
    if (enabledAppGroup_) {
        if (!AppGroup::instance()->setKeyValue(FILE_NAME_APP_GROUP, text))
            trace("the app group refused the list");
        return;
    }
    platform::Storage* storage = services_.storage;
    if (!storage) return;
    // Over the length prefix's reach the files keep their last content; the local store still takes it.
    if (const auto bytes = writeLengthPrefixed(text)) {
        if (!storage->writeFile(Folder::App, filePath(), *bytes)) trace("could not write the list file");
        if (externalWrite_) {
            if (!storage->writeFile(Folder::Documents, filePath(), *bytes))
                trace("could not write to documents");
            if (!storage->writeFile(Folder::User, filePath(), *bytes))
                trace("could not write to the user folder");
        }
    } else {
        trace("the list is too long for its files");
    }
    if (const auto store = storage->store(STORE_NAME)) {
        store->set("list", text);
        store->flush();
    }
}

std::string StorageInstalledGames::istalledGames() const {
    std::string out;
    for (const auto& k : keys_) {
        if (!out.empty()) out += ',';
        out += k;
    }
    return out;
}

void StorageInstalledGames::retrieveInstalledGamesFromExternalFilesDir(const std::string& gameKey,
                                                                       const std::string& packageIds,
                                                                       const std::string& keys) {
    if (!enabledWrite_ || !enabledRead_) return;
    // Pairs filed by key, a later pair replacing an earlier one; kept in the order the keys first came.
    const auto ids = split(packageIds, ',');
    const auto keyList = split(keys, ',');
    std::vector<std::string> order;
    std::map<std::string, std::string> idOf;
    for (size_t i = 0; i < ids.size() && i < keyList.size(); ++i) {
        if (!idOf.contains(keyList[i])) order.push_back(keyList[i]);
        idOf[keyList[i]] = ids[i];
    }
    const auto own = idOf.find(gameKey);
    if (own == idOf.end()) {
        trace("this game is not among the listed keys");
        return;
    }
    // The ids come from the consent server's script and become folder names: only plain package ids.
    if (!isPackageId(own->second)) {
        trace("refused package id '" + own->second + "'");
        return;
    }
    const auto dir = services_.externalFiles ? services_.externalFiles->externalFilesDir() : std::nullopt;
    if (!dir) {
        trace("no external-files folder");
        return;
    }
    const auto at = dir->find(own->second);
    if (at == std::string::npos) {
        trace("the external-files folder does not name this game");
        return;
    }
    const std::string root = dir->substr(0, at);
    for (const auto& key : order) {
        const std::string& id = idOf[key];
        if (!isPackageId(id)) {
            trace("refused package id '" + id + "'");
            continue;
        }
        if (services_.externalFiles->folderExists(root + id)) add(key);
    }
}

}  // namespace com::corvane
