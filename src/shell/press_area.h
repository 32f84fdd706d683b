// A button whose press area is drawn apart from its art: an invisible rect named "hit_area" in the symbol
// says where a finger presses it, so the area can be of a finger's size and kept off its neighbours whatever
// the art's boxes cover. The art under it takes no press of its own. Without that child the clip is pressed
// where its art is, like any clip.
#pragma once

#include <memory>
#include <string>

#include "stage/clip.h"

namespace stage {
class ClassRegistry;
}

namespace shell {

class PressArea : public stage::Clip {
  public:
    static constexpr const char* kClass = "shell.press_area";
    static constexpr const char* kAreaName = "hit_area";

    explicit PressArea(std::shared_ptr<const stage::Timeline> timeline) : Clip(std::move(timeline)) {}
    void init() override;
    bool hitLocal(stage::Point local) const override;
};

void registerPressArea(stage::ClassRegistry& registry);

}  // namespace shell
