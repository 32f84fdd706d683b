// Defaults shared by the studio's apps on Apple devices (an app group): text values by key, readable by every
// app of the group. The service is set up with a setup key and the group's id and reports once that it is
// ready; only then may values be read and written.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Storage;

class AppGroupDefaults {
  public:
    virtual ~AppGroupDefaults() = default;
    // `onInitialised` runs once the service is ready, possibly inside this call.
    virtual void setup(const std::string& setupKey, const std::string& groupId,
                       const std::string& providerType, std::function<void()> onInitialised) = 0;
    virtual std::optional<std::string> getValue(const std::string& key) const = 0;
    // False when the value could not be stored.
    virtual bool setValue(const std::string& key, const std::string& value) = 0;
};

// The desktop: the group's values in a local store of its own ("appgroup_<group id>"), ready at setup.
std::unique_ptr<AppGroupDefaults> makeStoreAppGroupDefaults(Storage& storage);

}  // namespace platform
