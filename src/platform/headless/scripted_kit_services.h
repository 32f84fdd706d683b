// Scripted twins of the kit's device services for tests: a native extension that is there or not and answers
// what the test says, app-group defaults in memory that become ready when the test says, and an
// external-files folder at a path the test chooses (a temporary tree, checked on the real disk).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_group.h"
#include "platform/external_files.h"
#include "platform/kit_extension.h"

namespace platform::headless {

class ScriptedNativeExtensions final : public NativeExtensions {
  public:
    struct Call {
        std::string function;
        std::vector<std::string> args;
    };

    std::shared_ptr<ExtensionContext> createContext(const std::string& extensionId,
                                                    const std::string& contextType) override;

    // Script. Without an extension every creation fails (the default, as on the desktop).
    void setAvailable(const std::string& extensionId) { available_ = extensionId; }
    void setUnavailable() { available_.reset(); }
    // What "deviceUniqueId" answers; nullopt: the native function fails.
    void setUniqueId(std::optional<std::string> id) { uniqueId_ = std::move(id); }
    // A status message from the native side to the last context made (nothing when none listens).
    void sendStatus(const std::string& code, const std::string& level);

    // What it was asked.
    int creations() const { return creations_; }
    const std::vector<Call>& calls() const { return calls_; }

  private:
    class Context;
    std::optional<std::string> available_;
    std::optional<std::string> uniqueId_ = "vendor-0001";
    std::shared_ptr<Context> last_;
    std::vector<Call> calls_;
    int creations_ = 0;
};

class ScriptedAppGroupDefaults final : public AppGroupDefaults {
  public:
    struct Setup {
        std::string setupKey, groupId, providerType;
    };

    void setup(const std::string& setupKey, const std::string& groupId, const std::string& providerType,
               std::function<void()> onInitialised) override;
    std::optional<std::string> getValue(const std::string& key) const override;
    bool setValue(const std::string& key, const std::string& value) override;

    // Script: ready inside setup (the default), or only when initialise() is called.
    void setReadyAtSetup(bool ready) { readyAtSetup_ = ready; }
    void initialise();
    void setWritesFail(bool fail) { writesFail_ = fail; }
    std::map<std::string, std::string>& values() { return values_; }

    const std::vector<Setup>& setups() const { return setups_; }

  private:
    std::map<std::string, std::string> values_;
    std::vector<Setup> setups_;
    std::function<void()> onInitialised_;
    bool readyAtSetup_ = true;
    bool writesFail_ = false;
};

class ScriptedExternalFiles final : public ExternalFiles {
  public:
    std::optional<std::string> externalFilesDir() const override { return dir_; }
    bool folderExists(const std::string& absolutePath) const override;

    void setExternalFilesDir(std::optional<std::string> dir) { dir_ = std::move(dir); }
    // Folders asked about, in order.
    const std::vector<std::string>& checked() const { return checked_; }

  private:
    std::optional<std::string> dir_;
    mutable std::vector<std::string> checked_;
};

}  // namespace platform::headless
