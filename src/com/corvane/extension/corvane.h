// The kit's native extension ("com.corvane.Plugin"): one wrapper that makes the bridge context, calls its
// functions by name and turns its status messages into events on events():
//   "error"                           data: the native side's error text
//   PACKAGE_REMOVED                   data: the removed package's id
// Nothing in the game listens to them yet; the kit only reads the vendor unique id for its debug text.
//
// A device without the extension fails the creation ("The native extension context could not be created")
// and keeps no wrapper, so the next use tries again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "stage/event.h"

namespace platform {
class NativeExtensions;
class ExtensionContext;
}  // namespace platform

namespace com::corvane::extension {

struct PackageManagerEvent {
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";
};

class Corvane {
  public:
    static constexpr const char* EXT_CONTEXT_ID = "com.corvane.Plugin";
    static constexpr const char* VERSION = "1.1.129";
    static constexpr const char* VENDOR = "vendor";
    static constexpr const char* ERROR_EVENT = "error";

    // Where contexts come from (the platform's bridge); null: nowhere, every creation fails.
    static void useBridge(platform::NativeExtensions* bridge);
    // The wrapper, made on first use. Throws std::runtime_error when the context cannot be created.
    static Corvane& service();
    static void init() { service(); }
    static bool exists();
    // For tests only: drops the wrapper and the bridge.
    static void reset();

    // The device's unique id of that kind; nullopt when the native side gives none.
    std::optional<std::string> uniqueId(const std::string& type = VENDOR);
    stage::EventDispatcher& events() { return events_; }

    struct Token {
      private:
        friend class Corvane;
        Token() = default;
    };
    Corvane(Token, std::shared_ptr<platform::ExtensionContext> context);

  private:
    void onStatus(const std::string& code, const std::string& level);

    std::shared_ptr<platform::ExtensionContext> context_;
    stage::EventDispatcher events_;
};

}  // namespace com::corvane::extension
