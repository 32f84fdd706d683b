// The cross-promotion kit's own native library, reached through the runtime's native-extension bridge: the
// game creates a context by the extension's id, calls its functions by name and hears its status messages
// (a code and a level text). Devices without the library fail the creation; the desktop never has it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ExtensionContext {
  public:
    virtual ~ExtensionContext() = default;
    // Calls a native function; nullopt when it is unknown or failed on the native side.
    virtual std::optional<std::string> call(const std::string& function,
                                            const std::vector<std::string>& args) = 0;
    // Status messages from the native side, delivered on the game's thread.
    using StatusHandler = std::function<void(const std::string& code, const std::string& level)>;
    virtual void setStatusHandler(StatusHandler handler) = 0;
};

class NativeExtensions {
  public:
    virtual ~NativeExtensions() = default;
    // The context of an extension, or null when the extension is not on this device.
    virtual std::shared_ptr<ExtensionContext> createContext(const std::string& extensionId,
                                                            const std::string& contextType) = 0;
};

// The desktop: no native extensions at all.
std::unique_ptr<NativeExtensions> makeNoNativeExtensions();

}  // namespace platform
