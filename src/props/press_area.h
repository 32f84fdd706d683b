// A clip whose press area is drawn apart from its art: an invisible rect named "hit_area" in the symbol says
// where a finger presses it, so the area can be of a finger's size and kept off its neighbours whatever the
// art's boxes cover (a shadow, a rim reaching over the next cup). The art under it takes no press of its
// own. Without that child the clip is pressed where its art is, like any clip.
//
// A symbol asks for it with "class": "press_area" (the shell's own screens name it "shell.press_area").
#pragma once

#include <memory>
#include <string>

#include "stage/clip.h"

namespace stage {
class ClassRegistry;
}

namespace props {

class PressArea : public stage::Clip {
  public:
    static constexpr const char* kClass = "press_area";
    static constexpr const char* kAreaName = "hit_area";

    explicit PressArea(std::shared_ptr<const stage::Timeline> timeline) : Clip(std::move(timeline)) {}
    void init() override;
    bool hitLocal(stage::Point local) const override;
};

// Binds the class under `name`.
void registerPressArea(stage::ClassRegistry& registry, const std::string& name = PressArea::kClass);

}  // namespace props
