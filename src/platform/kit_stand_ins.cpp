// The desktop answers of the kit's device services: no native extension, no external-files folder, and
// app-group defaults kept in a local store.
#include <filesystem>

#include "base/log.h"
#include "platform/app_group.h"
#include "platform/external_files.h"
#include "platform/kit_extension.h"
#include "platform/storage.h"

namespace platform {
namespace {

// Ignores both names, so callers always take their path for a device without the extension.
class NoNativeExtensions final : public NativeExtensions {
  public:
    std::shared_ptr<ExtensionContext> createContext(const std::string&, const std::string&) override {
        return nullptr;
    }
};

// folderExists() answers false without looking at the disk, even for a folder that is there.
class NoExternalFiles final : public ExternalFiles {
  public:
    std::optional<std::string> externalFilesDir() const override { return std::nullopt; }
    bool folderExists(const std::string&) const override { return false; }
};

// Needs setup() first: until that has found a store, reads give nullopt and writes give false.
class StoreAppGroupDefaults final : public AppGroupDefaults {
  public:
    explicit StoreAppGroupDefaults(Storage& storage) : storage_(storage) {}

    void setup(const std::string&, const std::string& groupId, const std::string&,
               std::function<void()> onInitialised) override {
        // Each group id has its own store, so a second setup() with another id moves later reads
        // and writes there. The setup key and provider type are not used.
        store_ = storage_.store("appgroup_" + groupId);
        if (!store_) {
            base::log("[AppGroup] no store for the group '" + groupId + "'");
            // onInitialised does not run on this path.
            return;
        }
        // Runs inside setup(), with store_ already set, so the callback can read and write at
        // once.
        if (onInitialised) onInitialised();
    }
    std::optional<std::string> getValue(const std::string& key) const override {
        if (!store_) return std::nullopt;
        const auto v = store_->get(key);
        // A value of another type, such as a number, counts as absent.
        if (!v.is_string()) return std::nullopt;
        return v.get<std::string>();
    }
    bool setValue(const std::string& key, const std::string& value) override {
        // True needs both the set and the flush to succeed; a failed set skips the flush.
        if (!store_ || !store_->set(key, value)) return false;
        return store_->flush();
    }

  private:
    Storage& storage_;
    std::shared_ptr<Store> store_;
};

}  // namespace

std::unique_ptr<NativeExtensions> makeNoNativeExtensions() { return std::make_unique<NoNativeExtensions>(); }
std::unique_ptr<ExternalFiles> makeNoExternalFiles() { return std::make_unique<NoExternalFiles>(); }
// Only a reference is kept, so the storage must outlive the result.
std::unique_ptr<AppGroupDefaults> makeStoreAppGroupDefaults(Storage& storage) {
    return std::make_unique<StoreAppGroupDefaults>(storage);
}

}  // namespace platform
