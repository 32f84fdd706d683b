/*
 * Slides the closing buttons in and wires the two that react. armMore and armAgain put listeners
 * on the step's buttons, while show starts the tweens and turns to the root for the ads. The
 * handlers reach the step through a weak pointer and look the root up when tapped, so a tap after
 * the step is gone does nothing.
 */
#include "steps/end_screen.h"

#include "stage/log.h"
#include "stage/stage.h"
#include "steps/root.h"
#include "steps/step.h"

namespace steps {

namespace {
constexpr const char* kMore = "endScreen.more";
constexpr const char* kAgain = "endScreen.again";

// Only x is tweened, so the object keeps the height it was placed at. A step without that child,
// or one that is off the stage, skips the slide.
void slide(Step& step, const char* name, double x, double seconds) {
    auto obj = step.child(name);
    stage::Stage* st = step.stage();
    if (obj && st) st->tweens().to(obj, seconds, {.x = x});
}
}  // namespace

void EndScreen::armMore(Step& step) {
    auto more = step.child("more_btn");
    if (!more) return;
    more->setButtonMode(true);
    std::weak_ptr<Step> weak = step.selfAs<Step>();
    more->addListener(stage::events::CLICK, std::weak_ptr<const void>(weak), kMore, [weak](stage::Event&) {
        if (auto s = weak.lock()) {
            if (auto r = s->root()) r->call("btnLinkHandler");
        }
    });
}

void EndScreen::armAgain(Step& step, const EndScreenRow& row) {
    auto again = step.child("again_btn");
    if (!again) return;
    again->setButtonMode(true);
    std::weak_ptr<Step> weak = step.selfAs<Step>();
    // The handler keeps the row's address, not a copy, so the row must outlive the listener.
    again->addListener(stage::events::MOUSE_DOWN, std::weak_ptr<const void>(weak), kAgain,
                       [weak, row = &row](stage::Event&) {
                           auto s = weak.lock();
                           if (!s) return;
                           if (auto a = s->child("again_btn")) {
                               // Unhooked before anything else happens, so a quick second tap
                               // can't send the root to the start page twice.
                               a->removeListener(stage::events::MOUSE_DOWN, s.get(), kAgain);
                               a->setButtonMode(false);
                           }
                           Root* main = s->rootApi();
                           if (main) main->playSound(row->clickSound);
                           if (main && row->againLev) main->setLev(*row->againLev);
                           if (main) {
                               main->goToStartPage();
                           } else if (auto c = std::dynamic_pointer_cast<stage::Clip>(s->root())) {
                               // A root clip without the Root interface can still show its start
                               // page, but then no click is played and no lev is written.
                               c->gotoAndStop("startpage");
                           } else {
                               stage::log("[" + s->className() + "] again: no root clip to go back with");
                           }
                       });
}

void EndScreen::show(Step& step, const EndScreenRow& row) {
    Root* main = step.rootApi();
    if (main) main->hideMoreGamesButton();
    slide(step, "again_btn", row.againX, row.slideSeconds);
    slide(step, "more_btn", row.moreX, row.slideSeconds);
    slide(step, "rateus_btn", row.rateX, row.slideSeconds);
    slide(step, "corvaneMc", row.bannerX, row.slideSeconds);
    stage::log("[" + step.className() + "] showInterstitialAds");
    if (main) {
        main->setAdBannerVisible(false);
        main->showKitInterstitial();
    }
}

}  // namespace steps
