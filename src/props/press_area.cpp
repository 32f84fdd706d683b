#include "props/press_area.h"

#include "stage/content/class_registry.h"

namespace props {

void PressArea::init() {
    Clip::init();
    // The clip itself is the target, so the routing asks hitLocal below rather than the art's own boxes.
    setMouseChildren(false);
}

bool PressArea::hitLocal(stage::Point local) const {
    const auto area = child(kAreaName);
    if (!area) return Clip::hitLocal(local);
    return area->boundsIn(this).contains(local);
}

void registerPressArea(stage::ClassRegistry& registry, const std::string& name) {
    registry.registerClass(name, [](std::shared_ptr<const stage::Timeline> t, const std::string&) {
        return stage::DisplayObject::create<PressArea>(std::move(t));
    });
}

}  // namespace props
