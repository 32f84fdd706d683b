// Looking into a symbol's definition the way the content tests do.
#pragma once

#include <string>

#include "stage/content/symbol.h"

namespace kessa_tests {

// The first item placed under that instance name on any layer and keyframe of the symbol; nullptr when none.
inline const stage::ItemDef* placed(const stage::SymbolDef& def, const std::string& name) {
    for (const auto& layer : def.layers) {
        for (const auto& kf : layer.keyframes) {
            for (const auto& item : kf.items) {
                if (item.name == name) return &item;
            }
        }
    }
    return nullptr;
}

}  // namespace kessa_tests
