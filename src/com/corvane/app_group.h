// The studio's app group on Apple devices: defaults that every app of the group reads and writes, where the
// installed-games list lives there. Made once by the start-up gate (AppGroup::init()); it sets the platform's
// service up and becomes enabled when the service reports it is ready on an Apple device ("Mac" or "iOS" in
// the maker string). Elsewhere it stays disabled and nothing is read or written through it.
#pragma once

#include <optional>
#include <string>

#include "base/one_of.h"

namespace platform {
class AppGroupDefaults;
}

namespace com::corvane {

class AppGroup : public base::OneOf<AppGroup> {
  public:
    static constexpr const char* GROUP_IDENTIFIER = "group.halvora";
    static constexpr const char* CONTENT_PROVIDER = "defaults";

    // Makes the group once, with the service, setup key and maker string the kit was configured with
    // (CorVane::configure); later calls return the same group. instance() and exists() come with OneOf.
    static AppGroup& init();
    static void reset();

    bool isEnabled() const { return enabled_; }
    std::optional<std::string> getKeyValue(const std::optional<std::string>& key) const;
    bool setKeyValue(const std::string& key, const std::string& value);

    AppGroup(Token, platform::AppGroupDefaults* service, bool appleDevice);

  private:
    platform::AppGroupDefaults* service_;
    bool appleDevice_;
    bool enabled_ = false;
};

// True when the maker string names an Apple device.
bool isAppleMaker(const std::string& manufacturer);

}  // namespace com::corvane
