// The game as the app starts it: the context every game class gets, the game's classes bound to their
// symbols, and the root clip `Mainclass` on the stage. The app (app/main.cpp) and the headless test game
// make one each; only the platform and the services differ.
//
//   stage::Library library = stage::Library::fromDirectory(GAME_ASSETS_DIR);
//   game::Game game(platform, loop, library);      // the root clip is on the stage, its frame 1 comes next
#pragma once

#include <functional>
#include <memory>

#include "game/game_loop.h"
#include "shell/mainclass.h"
#include "shell/services.h"
#include "steps/context.h"

namespace stage {
class Renderer;
}

namespace game {

using Settings = platform::Settings;
using Context = steps::Context;

struct GameOptions {
    Settings settings;
    // The services the root clip starts; empty: the game's own (shell::makeGameServices).
    std::shared_ptr<shell::ServiceFactory> services;
    // More classes, bound after the game's own (tests bind stub steps here, replacing any real one).
    std::function<void(stage::ClassRegistry&, Context&)> registerClasses;
};

class Game {
  public:
    Game(platform::Platform& platform, GameLoop& loop, stage::Library& library, GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Context& context() { return context_; }
    // Null only when the library has no "Mainclass" symbol (logged).
    const std::shared_ptr<shell::Mainclass>& root() const { return root_; }

  private:
    Context context_;
    std::shared_ptr<shell::Mainclass> root_;
};

// The root's first screen (frame 1 of its art, as the timeline places it) asked of `renderer` ahead: called
// once the library has loaded and before the game is made, its pictures are rasterised on worker threads
// while the game is built, so the first frame waits for little. The ticket keeps them until the first frame
// is drawn.
std::shared_ptr<const void> prepareFirstScreen(const stage::Library& library, stage::Renderer& renderer);

}  // namespace game
