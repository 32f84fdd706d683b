// Which C++ class plays a symbol. Game code registers a factory under the class name a symbol names
// ("kessa.level8" -> its step template with its row); the library asks here when it makes an instance and
// falls back to a plain Clip when nothing is registered.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "stage/clip.h"

namespace stage {

class ClassRegistry {
  public:
    // Gets the symbol's timeline (shared by every instance) and the symbol's name, returns the new clip.
    using Factory = std::function<ClipPtr(std::shared_ptr<const Timeline>, const std::string& symbol)>;

    // A second registration under the same name replaces the first (logged), so a test can swap a class.
    void registerClass(const std::string& className, Factory factory);
    bool has(const std::string& className) const { return factories_.count(className) != 0; }
    // Nullptr when nothing is registered under the name.
    const Factory* find(const std::string& className) const;

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace stage
