/*
 * Keeps app texts in one named store fetched at construction; when that store is null, reads give
 * empty text and writes do nothing.
 */
#include "platform/application_defaults.h"

#include "platform/storage.h"

namespace platform {
namespace {

class StoredApplicationDefaults final : public ApplicationDefaults {
  public:
    explicit StoredApplicationDefaults(Storage& storage) : store_(storage.store("appDefaults")) {}
    bool isAvailable() const override { return store_ != nullptr; }
    std::string getString(const std::string& key) const override {
        if (!store_) return {};
        const auto v = store_->get(key);
        // Only a stored string is returned: a number 5 under the key reads as empty text.
        return v.is_string() ? v.get<std::string>() : std::string();
    }
    void setString(const std::string& key, const std::string& value) override {
        if (!store_) return;
        store_->set(key, value);
        // Flushed after each write, because the interface gives callers no flush of their own.
        store_->flush();
    }
    std::string deviceUniqueId() const override { return {}; }

  private:
    std::shared_ptr<Store> store_;
};

}  // namespace

std::unique_ptr<ApplicationDefaults> makeStoredApplicationDefaults(Storage& storage) {
    return std::make_unique<StoredApplicationDefaults>(storage);
}

}  // namespace platform
