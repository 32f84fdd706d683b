// What the game's own classes get from the app: the device, the content library, the loop (for the
// accelerometer events) and the settings. One context lives for the whole run; the app (or the headless test
// game) makes it and hands it to every register...() function, whose factories capture it.
#pragma once

#include "game/game_loop.h"
#include "game/settings.h"
#include "platform/platform.h"
#include "stage/content/library.h"

namespace game {

struct Context {
    platform::Platform& platform;
    stage::Library& library;
    GameLoop& loop;
    Settings settings;

    stage::Stage& stage() { return loop.stage(); }
};

}  // namespace game
