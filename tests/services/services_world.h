// A headless game with a stand-in root clip: a plain clip exposing `preloaderActive` and holding a
// two-frame `bar_content`, as the real root clip does on its first frame. Every singleton the services own
// starts clean and is cleared again at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/corvane/cor_vane.h"
#include "gate/boot_up.h"
#include "platform/headless/headless.h"
#include "stage/log.h"
#include "steps/context.h"
#include "support/headless_game.h"

namespace services_test {

struct ServicesWorld {
    ServicesWorld() {
        gate::BootUp::reset();
        com::corvane::CorVane::reset();
        root = stage::DisplayObject::create<stage::Clip>();
        root->setName("root");
        root->stop();
        bar = stage::DisplayObject::create<stage::Clip>();
        bar->setTotalFrames(2);
        bar->setName("bar_content");
        bar->gotoAndStop(2);
        bar->setVisible(false);
        root->addChild(bar);
        root->members().exposeInt("preloaderActive", &preloaderActive);
        game.stage().addChild(root);
    }
    ~ServicesWorld() {
        gate::BootUp::reset();
        com::corvane::CorVane::reset();
    }

    // Makes the gate, puts it on the root and lets its chain complete.
    std::shared_ptr<gate::BootUp> finishedGate() {
        auto g = gate::BootUp::init();
        root->addChild(g);
        game.frame();
        return g;
    }

    platform::headless::ScriptedAdService& ads() { return *game.device().ads; }

    testing_support::HeadlessGame game;
    steps::Context context{game.device().platform, game.library(), game.loop().stage(), game.loop()};
    stage::ClipPtr root;
    stage::ClipPtr bar;
    int preloaderActive = 1;
};

// Keeps the log lines written while it lives.
struct LogCapture {
    LogCapture() {
        previous = stage::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { stage::setLogSink(previous); }
    bool has(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
    stage::LogSink previous;
};

}  // namespace services_test
