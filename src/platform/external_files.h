// The app's external-files folder (on Android every app has one, named after its package id, beside those of
// the other apps) and a check whether a folder exists there. The desktop has none.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

class ExternalFiles {
  public:
    virtual ~ExternalFiles() = default;
    // This app's external-files folder as an absolute path; nullopt when the device has none.
    virtual std::optional<std::string> externalFilesDir() const = 0;
    virtual bool folderExists(const std::string& absolutePath) const = 0;
};

std::unique_ptr<ExternalFiles> makeNoExternalFiles();

}  // namespace platform
