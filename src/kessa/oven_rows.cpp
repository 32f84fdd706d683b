// Recipe 1's two oven steps.
#include "kessa/oven_step.h"
#include "props/oven_props.h"

namespace kessa {

const std::vector<std::pair<std::string, const OvenRow*>>& ovenRows() {
    static const OvenRow k3{};
    static const OvenRow k15{.clickOnPress = false, .growSet = 0.4, .growBy = 0.1};
    static const std::vector<std::pair<std::string, const OvenRow*>> kRows = {
        {"kessa.level3", &k3},
        {"kessa.level15", &k15},
    };
    return kRows;
}

void registerOvenSteps(stage::ClassRegistry& registry, game::Context& context) {
    props::registerOvenProps(registry);
    for (const auto& [name, row] : ovenRows()) {
        registry.registerClass(name, [&context, row = row, name = name](
                                         std::shared_ptr<const stage::Timeline> tl, const std::string&) {
            return stage::DisplayObject::create<OvenStep>(std::move(tl), context, *row, name);
        });
    }
}

}  // namespace kessa
