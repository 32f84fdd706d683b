// Opening a page outside the game (our other games in the store, the privacy policy). Only web pages and the
// app stores' own schemes are allowed; anything else is logged and refused.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Links {
  public:
    virtual ~Links() = default;
    // True when the link was handed to the system.
    virtual bool open(const std::string& url) = 0;
};

// http, https, market and itms-apps links with something after the scheme.
bool isOpenableLink(const std::string& url);

std::unique_ptr<Links> makeSdlLinks();

}  // namespace platform
