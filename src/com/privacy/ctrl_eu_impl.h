// The interpreter's private state, shared by its source files.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "com/privacy/ctrl_eu.h"
#include "com/privacy/script_text.h"

namespace com::privacy {

struct CtrlEU::Impl {
    // The popups of the script's group, in order.
    std::vector<NamedText> popups;
    // The elements of the popup on show, in the order they were built; "this" (the container) first.
    std::vector<std::pair<std::string, stage::DisplayObjectPtr>> elements;
    void putElement(const std::string& name, stage::DisplayObjectPtr element);
    // Set while a popup is being built: gotos wait in deferredGotos for the next frame.
    int building = 0;
    std::vector<std::string> deferredGotos;
    // Counts popup switches, so the per-frame pass notices one made under it.
    uint64_t generation = 0;
    std::vector<std::pair<stage::DisplayObjectPtr, std::string>> pass;
    // Nesting of command lists and conditions now running.
    int depth = 0;
    // Once the values were loaded from the store or saved to it, every change goes into the store too.
    bool storeLive = false;
    std::mt19937_64 rng;

    std::shared_ptr<platform::Store> store(const PrivacyContext& context) const {
        return context.storage ? context.storage->store(kStoreName) : nullptr;
    }
};

}  // namespace com::privacy
