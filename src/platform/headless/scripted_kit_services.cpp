/*
 * Scripts native extensions, app-group defaults and external files, writing down calls, setups and
 * folder checks for tests. Statuses flow from sendStatus() through the newest context to the
 * handler set on it; the app-group callback waits in onInitialised_ until initialise() runs.
 */
#include "platform/headless/scripted_kit_services.h"

#include <filesystem>
#include <utility>

namespace platform::headless {

// Keeps a plain reference to its owner, so the owner must outlive every context it has handed out.
class ScriptedNativeExtensions::Context final : public ExtensionContext {
  public:
    explicit Context(ScriptedNativeExtensions& owner) : owner_(owner) {}

    std::optional<std::string> call(const std::string& function,
                                    const std::vector<std::string>& args) override {
        owner_.calls_.push_back({function, args});
        if (function == "deviceUniqueId") return owner_.uniqueId_;
        return std::nullopt;
    }
    void setStatusHandler(StatusHandler handler) override { handler_ = std::move(handler); }
    void send(const std::string& code, const std::string& level) {
        if (handler_) handler_(code, level);
    }

  private:
    ScriptedNativeExtensions& owner_;
    StatusHandler handler_;
};

std::shared_ptr<ExtensionContext> ScriptedNativeExtensions::createContext(const std::string& extensionId,
                                                                          const std::string&) {
    ++creations_;
    // Only the one scripted id gets a context; a refused request is still counted and leaves the
    // previous last_ in place.
    if (!available_ || *available_ != extensionId) return nullptr;
    last_ = std::make_shared<Context>(*this);
    return last_;
}

void ScriptedNativeExtensions::sendStatus(const std::string& code, const std::string& level) {
    if (last_) last_->send(code, level);
}

void ScriptedAppGroupDefaults::setup(const std::string& setupKey, const std::string& groupId,
                                     const std::string& providerType, std::function<void()> onInitialised) {
    setups_.push_back({setupKey, groupId, providerType});
    onInitialised_ = std::move(onInitialised);
    // Comes after the callback is stored, since initialise() takes it from there.
    if (readyAtSetup_) initialise();
}

void ScriptedAppGroupDefaults::initialise() {
    // Emptied before the call, so the callback runs at most once per setup, even if it calls
    // initialise() itself.
    if (auto fn = std::exchange(onInitialised_, nullptr)) fn();
}

std::optional<std::string> ScriptedAppGroupDefaults::getValue(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool ScriptedAppGroupDefaults::setValue(const std::string& key, const std::string& value) {
    // A failed write leaves the old value readable.
    if (writesFail_) return false;
    values_[key] = value;
    return true;
}

bool ScriptedExternalFiles::folderExists(const std::string& absolutePath) const {
    checked_.push_back(absolutePath);
    std::error_code ec;
    // Looks at the real disk; ec turns a failed lookup into false.
    return std::filesystem::is_directory(absolutePath, ec);
}

}  // namespace platform::headless
