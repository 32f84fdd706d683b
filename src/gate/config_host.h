// The host of the settings gear: an empty clip placed on a page of the root clip. Each time it enters its
// first frame it asks the gate for a new gear (BootUp::addConfigBtn), which then takes the privacy library's
// buttons over and goes away with the host when the page changes.
#pragma once

#include "stage/clip.h"
#include "stage/content/class_registry.h"

namespace stage {
class Library;
}

namespace gate {

class ConfigHost : public stage::Clip {
  public:
    explicit ConfigHost(std::shared_ptr<const stage::Timeline> art);
    std::string className() const override { return "privacyTxtMc_55"; }
    void init() override;
};

// Binds the gate's symbols: the gear's host "privacyTxtMc_55" and the gear "BtnConfig".
void registerGateClasses(stage::ClassRegistry& registry, const stage::Library& library);

}  // namespace gate
