// The dialogs on the headless game, under a small stand-in for the root clip: it has the members the dialogs
// read and write by name (`preloaderActive`, `corvaneInterstitial`, `activateSound`) and the host side
// (ad banner, rating prompt), and it writes down what the dialogs asked of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "com/corvane/cor_vane.h"
#include "shell/dialog_host.h"
#include "shell/dialogs.h"
#include "support/headless_game.h"

namespace dialogs_test {

class FakeRoot : public stage::Clip, public shell::DialogHost {
  public:
    void init() override {
        stop();
        members().exposeInt("preloaderActive", &preloaderActive);
        members().exposeBool("corvaneInterstitial", &corvaneInterstitial);
        members().exposeOp1("activateSound", [this](const stage::Value& v) {
            const bool* on = std::get_if<bool>(&v);
            sound.push_back(on && *on);
        });
    }
    std::string className() const override { return "Mainclass"; }

    bool adNetworkSupported() const override { return adSupported; }
    void setAdBannerVisible(bool visible) override { banner.push_back(visible); }
    std::shared_ptr<shell::RateBoxExample> rateBox() const override { return prompt; }

    // The last activateSound the root was given; none yet: true (sound was never held).
    bool soundOn() const { return sound.empty() || sound.back(); }

    int preloaderActive = 0;
    bool corvaneInterstitial = false;
    bool adSupported = true;
    std::shared_ptr<shell::RateBoxExample> prompt;
    std::vector<bool> sound;   // every activateSound, in order
    std::vector<bool> banner;  // every setAdBannerVisible, in order
};

class DialogTest : public ::testing::Test {
  protected:
    DialogTest() {
        com::corvane::CorVane::reset();
        shell::registerDialogs(g.library().classes(), ctx);
        root = stage::DisplayObject::create<FakeRoot>();
        g.stage().addChild(root);
        g.frame();
    }
    ~DialogTest() override {
        com::nnetwork::NNetwork::reset();
        com::corvane::CorVane::reset();
    }

    testing_support::HeadlessGame g;
    steps::Context ctx{g.device().platform, g.library(), g.loop().stage(), g.loop()};
    std::shared_ptr<FakeRoot> root;
};

}  // namespace dialogs_test
