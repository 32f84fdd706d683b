// What a step asks of the root clip: sounds, the hover glow, the tiles, the gesture-hint overlay, the step
// end of its recipe, the interstitial handshake, the ad banner and the kit's interstitial. The shell's root
// clip implements it; a step finds it above itself with rootOf() and never needs the shell's own classes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "stage/display_object.h"

namespace steps {

class Root {
  public:
    virtual ~Root() = default;

    // Sounds by id: an effect, and the one "common" channel that a new common sound replaces.
    virtual void playSound(const std::string& soundId) = 0;
    virtual void commonSnd(const std::string& soundId) = 0;
    virtual void stopCommon() = 0;

    // The hover glow of a draggable item: the blue one (which may also grow the item) and the white one.
    virtual void glowOver(const stage::DisplayObjectPtr& item) = 0;
    virtual void glowOut(const stage::DisplayObjectPtr& item) = 0;
    virtual void glowOver1(const stage::DisplayObjectPtr& item) = 0;
    virtual void glowOut1(const stage::DisplayObjectPtr& item) = 0;

    // The sixteen tiles over the screen.
    virtual void tileTransition() = 0;

    // The gesture-hint overlay at a frame, its child (`dis`, `pl` or `dis.pl`) played from frame 2.
    virtual void showGestureHint(int frame, const std::string& animatedChild) = 0;
    virtual void hideGestureHint() = 0;

    // The step end of recipe `recipe` (0 to 6): removes the step and moves the recipe on. Once per step.
    virtual void stepEnd(int recipe) = 0;
    // A step of recipe `recipe` has begun its end, which will write `lev` to the root when it has one: the
    // root may get the next step ready meanwhile (its pictures made while the tiles play).
    virtual void stepEnding(int recipe, std::optional<int> lev) {
        (void)recipe;
        (void)lev;
    }
    // The step number the root's loop makes next, for a step that moves it on by more than one.
    virtual void setLev(int lev) = 0;
    // The last screen of a recipe goes back to the start page this way.
    virtual void goToStartPage() = 0;

    // An interstitial advert, then `next` (after `delayWithoutAdsMs` when there is no ad network); `owner`,
    // when given, is held weakly and a step gone by then is not called back.
    virtual void showInterstitialThen(std::function<void()> next, double delayWithoutAdsMs,
                                      std::weak_ptr<const void> owner) = 0;
    virtual void setAdBannerVisible(bool visible) = 0;
    // The kit's interstitial (the end screens show it) and the root's more-games button.
    virtual void showKitInterstitial() = 0;
    virtual void hideMoreGamesButton() = 0;
};

// The root clip above `obj` as the steps see it; nullptr when `obj` is not under one.
Root* rootOf(const stage::DisplayObject& obj);

}  // namespace steps
