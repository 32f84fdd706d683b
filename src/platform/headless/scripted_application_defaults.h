// Application defaults that tests fill and read: the IAB TCF texts the consent form leaves, the device id.
#pragma once

#include <map>
#include <string>

#include "platform/application_defaults.h"

namespace platform::headless {

class ScriptedApplicationDefaults final : public ApplicationDefaults {
  public:
    bool isAvailable() const override { return available_; }
    std::string getString(const std::string& key) const override {
        // A key never set reads as empty text, the same as one set to empty; values() tells the
        // two apart. Using find() also keeps a read from adding the key.
        const auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string deviceUniqueId() const override { return deviceId_; }

    // Changes only what isAvailable() reports; getString() and setString() go on working.
    void setAvailable(bool on) { available_ = on; }
    void setDeviceUniqueId(std::string id) { deviceId_ = std::move(id); }
    // Empties the stored texts alone; the device id and availability stay as scripted.
    void clear() { values_.clear(); }
    const std::map<std::string, std::string>& values() const { return values_; }

  private:
    bool available_ = true;
    std::string deviceId_ = "device-unique-id";
    std::map<std::string, std::string> values_;
};

}  // namespace platform::headless
