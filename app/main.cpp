// The desktop game: one SDL window showing the 1280 by 768 stage stretched to it, paced at the loop's frame
// rate. The same loop runs headless in tests (tests/support/headless_game.h).
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_loop.h"
#include "platform/data_dirs.h"
#include "platform/platform.h"
#include "shell/game_services.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/render/renderer.h"
#include "stage/stage.h"

// `game [--settings FILE]`: the settings file points the build at other servers (see platform/settings.h).
int main(int argc, char** argv) {
    game::Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--settings" && i + 1 < argc) {
            std::vector<std::string> problems;
            const auto loaded = platform::loadSettingsFile(argv[++i], settings, problems);
            for (const auto& p : problems) std::fprintf(stderr, "[game] %s\n", p.c_str());
            if (!loaded) return 2;
            settings = *loaded;
        } else {
            std::fprintf(stderr, "usage: game [--settings FILE]\n");
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_SENSOR) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "[game] SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = platform::createGameWindow("Kitchen");
    if (!window) {
        std::fprintf(stderr, "[game] no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        std::fprintf(stderr, "[game] no renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl, &outW, &outH);

    // The data beside the program, installed with it, or in the checkout it was built from.
    std::filesystem::path programDir;
    if (char* base = SDL_GetBasePath()) {
        programDir = base;
        SDL_free(base);
    }
    const platform::DataDirs data = platform::findDataDirs(programDir);
    stage::log("[game] data from " + data.assets.string() + " (" + data.foundBy + ")");

    {
        platform::Platform device =
            platform::makeSdlPlatform({.window = window, .soundsDir = data.sounds.string()});
        auto stage = stage::DisplayObject::create<stage::Stage>();
        stage->setCursorHook([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
        game::GameLoop loop(device, *stage);
        stage::Library library = stage::Library::fromDirectory(data.assets);
        stage::Renderer renderer(sdl, (data.assets / "pictures").string(), outW, outH);
        // The first screen's pictures are made on worker threads while the game is built.
        auto firstScreen = game::prepareFirstScreen(library, renderer);
        // The game: its root clip on the stage, its first frame starts the services and the preloader. (The
        // demo scene lives on in the replay tool: `scene demo.scene`.)
        auto theGame =
            std::make_unique<game::Game>(device, loop, library, game::GameOptions{.settings = settings});

        const double frameMs = 1000.0 / game::GameLoop::kFrameRate;
        uint64_t next = SDL_GetTicks64();
        while (!loop.quitRequested()) {
            loop.frame();
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(sdl, &w, &h);
            if (w != renderer.outputWidth() || h != renderer.outputHeight()) renderer.setOutputSize(w, h);
            renderer.draw(*stage);
            SDL_RenderPresent(sdl);
            firstScreen.reset();  // drawn: its pictures are the shown ones' now
            next += static_cast<uint64_t>(frameMs);
            const uint64_t now = SDL_GetTicks64();
            if (next > now) {
                SDL_Delay(static_cast<uint32_t>(next - now));
            } else if (now - next > 250) {
                next = now;  // fell far behind (a breakpoint, a stall): don't race to catch up
            }
        }
        stage->removeChildren();
        // The game's singletons (the gate, the privacy library, the kit) hold the device's services: they go
        // with the game, while the device still lives.
        theGame.reset();
        shell::resetGameSingletons();
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
