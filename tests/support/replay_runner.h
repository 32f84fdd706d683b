// Plays a replay script (replay_script.h) on a headless game: the replay tool's engine, also used by tests.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_game.h"
#include "support/replay_script.h"

namespace testing_support {

class ReplayRunner {
  public:
    // `registerClasses` binds the game's classes before each scene is made; screenshots with a relative path
    // are written under `outDir` (when given).
    ReplayRunner(std::function<void(stage::ClassRegistry&)> registerClasses, std::string defaultScene,
                 std::filesystem::path outDir = {});

    // Runs every command; returns the problems met ("line 4: nothing at 'egg'"), empty when all ran.
    std::vector<std::string> run(const ReplayScript& script);

    // The settings of the whole game ("scene Mainclass"), e.g. from the replay tool's --settings.
    void setSettings(game::Settings settings) { settings_ = std::move(settings); }

    HeadlessGame* game() { return game_.get(); }
    const std::vector<std::filesystem::path>& screenshots() const { return shots_; }

  private:
    void ensureGame(const std::string& scene);
    bool runOne(const ReplayCommand& c);

    std::function<void(stage::ClassRegistry&)> registerClasses_;
    std::string defaultScene_;
    std::filesystem::path outDir_;
    std::unique_ptr<HeadlessGame> game_;
    std::vector<std::filesystem::path> shots_;
    game::Settings settings_;
};

}  // namespace testing_support
