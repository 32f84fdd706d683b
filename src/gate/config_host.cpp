/*
 * Lets a page of the root clip carry the settings gear: each time the host enters its first frame
 * it asks the gate for one, and the registration makes both host and gear from their symbols.
 */
#include "gate/config_host.h"

#include "com/privacy/btn_config.h"
#include "gate/boot_up.h"

namespace gate {

ConfigHost::ConfigHost(std::shared_ptr<const stage::Timeline> art) : stage::Clip(std::move(art)) {}

void ConfigHost::init() {
    // The host stores this script itself, so a strong pointer captured in it would keep the host
    // alive for good.
    std::weak_ptr<ConfigHost> weak = selfAs<ConfigHost>();
    addFrameScript(1, [weak] {
        auto me = weak.lock();
        // Only the game's own gate makes gears (the content check makes a host with none).
        if (me && BootUp::exists()) BootUp::instance()->addConfigBtn(me);
    });
}

void registerGateClasses(stage::ClassRegistry& registry, const stage::Library&) {
    registry.registerClass("privacyTxtMc_55",
                           [](std::shared_ptr<const stage::Timeline> t, const std::string&) {
                               return stage::DisplayObject::create<ConfigHost>(std::move(t));
                           });
    registry.registerClass("BtnConfig", [](std::shared_ptr<const stage::Timeline> t, const std::string&) {
        return stage::DisplayObject::create<com::privacy::BtnConfig>(std::move(t));
    });
}

}  // namespace gate
