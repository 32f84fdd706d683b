// The popup interpreter on the headless game: the real stage, content library, storage and HTTP client, a
// seeded random, a fixed year, and the debug lines kept for the test to read. Presses go through the stage's
// pointer routing, as a finger's would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/log.h"
#include "com/privacy/ctrl_eu.h"
#include "platform/device.h"
#include "support/headless_game.h"

namespace privacy_test {

inline constexpr int kYear = 2026;

class PopupFixture : public ::testing::Test {
  protected:
    PopupFixture() {
        previousSink_ = base::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~PopupFixture() override {
        if (ctrl) ctrl->removeFromParent();
        ctrl.reset();
        com::privacy::CtrlEU::resetINS();
        base::setLogSink(previousSink_);
    }

    com::privacy::PrivacyContext context() {
        com::privacy::PrivacyContext c;
        c.library = &game.library();
        c.storage = game.device().platform.storage.get();
        c.http = game.device().platform.http.get();
        c.consentHost = host;
        c.screenSize = [this] { return screen; };
        c.currentYear = [] { return kYear; };
        c.random = [this] { return platform::uniformUnit(rng); };
        return c;
    }

    // A new interpreter on the stage, placed as the library frame places it.
    std::shared_ptr<com::privacy::CtrlEU> make(bool loadPrev = true) {
        if (ctrl) ctrl->removeFromParent();
        ctrl = com::privacy::CtrlEU::make(context(), loadPrev);
        game.stage().addChild(ctrl);
        ctrl->setPosition(640, 384);
        ctrl->setAspectStageWH(1280.0 / 768.0);
        return ctrl;
    }

    template <class T = stage::DisplayObject>
    std::shared_ptr<T> el(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(ctrl->element(name));
    }

    // A press and release at the centre of a display object, through the stage.
    void press(const stage::DisplayObject& obj) {
        const auto b = obj.stageBounds();
        game.tap(stage::Point{b.x + b.w / 2, b.y + b.h / 2});
    }
    void pressElement(const std::string& name, const std::string& part = {}) {
        auto e = ctrl->element(name);
        ASSERT_TRUE(e) << name;
        if (part.empty()) return press(*e);
        auto c = std::dynamic_pointer_cast<stage::Container>(e);
        ASSERT_TRUE(c);
        auto p = c->find(part);
        ASSERT_TRUE(p) << name << "." << part;
        press(*p);
    }

    bool logged(const std::string& piece) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(piece) != std::string::npos; });
    }

    std::vector<std::string> lines;
    testing_support::HeadlessGame game;
    std::mt19937_64 rng{20261229};
    platform::ScreenSize screen{1280, 768};
    std::string host = "http://127.0.0.1:1";
    std::shared_ptr<com::privacy::CtrlEU> ctrl;

  private:
    base::LogSink previousSink_;
};

}  // namespace privacy_test
