/*
 * Registers each roll symbol with one shared table whose single entry stops frame 1; both lists
 * are function statics, so the references handed out stay valid until exit.
 */
#include "props/roll_props.h"

namespace props {

const std::vector<std::string>& rollPropSymbols() {
    static const std::vector<std::string> kSymbols = {"kessa.level16.cake", "kessa.level17.cake",
                                                      "kessa.level18.cake", "kessa.roll.loader"};
    return kSymbols;
}

const FrameTable& restingTable() {
    static const FrameTable kTable = {{1, {stop()}}};
    return kTable;
}

void registerRollProps(stage::ClassRegistry& registry) {
    for (const auto& s : rollPropSymbols()) registerProp(registry, s, restingTable());
}

}  // namespace props
