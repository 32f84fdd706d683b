#include "game/game.h"

#include "com/corvane/localization/loc_corvane.h"
#include "game/recipes.h"
#include "localization/localization_gametitle.h"
#include "shell/game_services.h"
#include "stage/log.h"
#include "stage/render/renderer.h"

namespace game {

Game::Game(platform::Platform& platform, GameLoop& loop, stage::Library& library, GameOptions options)
    : context_{platform, library, loop.stage(), loop, options.settings} {
    // Each game is a run: its string tables are built anew, on first use, over this game's storage.
    localization::LocalizationGAMETITLE::setup(localization::environmentFrom(platform, library));
    com::corvane::localization::LocCORVANE::setup(localization::environmentFrom(platform, library));
    auto services = options.services ? options.services : shell::makeGameServices(context_);
    auto& classes = library.classes();
    shell::registerShell(classes, context_, services);
    shell::registerGameClasses(classes, context_);
    registerRecipes(classes, context_);
    if (options.registerClasses) options.registerClasses(classes, context_);

    root_ = std::dynamic_pointer_cast<shell::Mainclass>(library.create("Mainclass"));
    if (!root_) {
        // Without the art's timeline the shell still runs on a bare root clip (frames and labels are its
        // own).
        stage::log("[Game] no 'Mainclass' symbol in the library; the root clip has no art");
        root_ = stage::DisplayObject::create<shell::Mainclass>(
            std::make_shared<const stage::Timeline>(), context_, services,
            [this](const std::string& name) { return shell::makeStepFromLibrary(context_.library, name); });
    }
    loop.stage().addChild(root_);
}

std::shared_ptr<const void> prepareFirstScreen(const stage::Library& library, stage::Renderer& renderer) {
    const auto timeline = library.timeline("Mainclass");
    if (!timeline) return nullptr;
    // A plain clip of the art: nothing is bound yet, it runs nothing, and it goes before any action point.
    const auto art = stage::DisplayObject::create<stage::Clip>(timeline);
    return renderer.prepare(*art, stage::Matrix{});
}

Game::~Game() {
    if (root_) root_->removeFromParent();
}

}  // namespace game
