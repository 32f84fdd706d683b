/*
 * Stores factories by class name and refuses empty ones, so whatever find() points at can be
 * called.
 */
#include "stage/content/class_registry.h"

#include "stage/log.h"

namespace stage {

void ClassRegistry::registerClass(const std::string& className, Factory factory) {
    if (!factory) {
        log("[ClassRegistry] empty factory for '" + className + "' ignored");
        return;
    }
    if (has(className)) log("[ClassRegistry] '" + className + "' registered again; the new factory wins");
    factories_[className] = std::move(factory);
}

// The pointer aims at a map node, which stays put as other names are added.
const ClassRegistry::Factory* ClassRegistry::find(const std::string& className) const {
    const auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace stage
