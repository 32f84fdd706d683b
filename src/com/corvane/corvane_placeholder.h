// The banner placeholder: a clip the editor places on the last step of each recipe (as `corvaneMc`),
// holding an invisible button `corvane_btn` that marks the banner's area. As soon as it is on the stage it
// resets its own scale to 1, takes the horizontal form when it is wider than high (else the vertical one) and
// asks the kit to draw the sister-game banner into itself, scaled to its displayed size; when it leaves the
// stage it asks the kit to hide the banner. The step only moves it; the banner moves with it.
#pragma once

#include <memory>
#include <string>

#include "stage/clip.h"
#include "stage/content/class_registry.h"

namespace steps {
struct Context;
}

namespace com::corvane {

class Corvane : public stage::Clip {
  public:
    // The banner's design sizes; the container and the thumb are laid out in them.
    struct Base {
        double width, height;
        double containerX, containerY, containerWidth, containerHeight;
        double thumb;
    };
    static constexpr Base kHorizontal{780, 300, 20, 20, 742, 264, 242};
    static constexpr Base kVertical{300, 780, 18, 28, 264, 742, 242};

    explicit Corvane(std::shared_ptr<const stage::Timeline> timeline);
    void init() override;
    std::string className() const override { return "Corvane"; }

  private:
    void onAdded(stage::Event& e);
    void onRemoved(stage::Event& e);
    void showBanner();
};

// Binds Corvane to the symbol "Corvane".
void registerCorvane(stage::ClassRegistry& registry, steps::Context& context);

}  // namespace com::corvane
