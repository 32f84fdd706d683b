/*
 * Plays a recipe on the headless game and records what a test compares with its Sequence.
 * toTheMenu() reaches the menu, playFrom() picks the recipe and sets the root's lev, and
 * playSteps() waits for each clip the loop makes, gives it to its template's solver and waits
 * until it is replaced. They share what sample() learns by watching the tile clip's frames, so it
 * must run often enough to catch the tiles starting. The watched wrappers note requests in the
 * services' vectors, which endScreen() checks. A fatal assertion leaves just the function it
 * stands in, so callers test HasFatalFailure() before going on.
 */
#include "support/recipe_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ads/ad_mob_as_v3.h"
#include "ads/test_advert.h"
#include "platform/ad_network.h"
#include "platform/headless/scripted_ad_service.h"
#include "stage/stage.h"
#include "steps/step.h"
#include "support/open_step.h"
#include "support/shell_doubles.h"
#include "support/step_solvers.h"

namespace testing_support {
namespace {

// The real wrapper, with what the end screens ask of it written down.
class WatchedAds final : public shell::Ads {
  public:
    // The vector belongs to WatchedServices and is held by reference, so the services must outlive
    // this wrapper. RecipePlayer declares services before game, which destroys the game first.
    WatchedAds(std::unique_ptr<shell::Ads> real, std::vector<bool>& visibility)
        : real_(std::move(real)), visibility_(visibility) {}
    bool isSupported() const override { return real_->isSupported(); }
    void showInterstitialAd(bool overlay) override { real_->showInterstitialAd(overlay); }
    bool refusesNow() const override { return real_->refusesNow(); }
    void setVisibility(bool visible) override {
        // Noted before forwarding, so the entry is there even while the real wrapper is still
        // handling the call.
        visibility_.push_back(visible);
        real_->setVisibility(visible);
    }
    stage::EventDispatcher& events() override { return real_->events(); }

  private:
    std::unique_ptr<shell::Ads> real_;
    std::vector<bool>& visibility_;
};

// Forwards to the real kit and notes the host of each interstitial request. The hosts are kept as
// raw pointers that own nothing: they serve for comparing with the root and must not be
// dereferenced once the game is gone.
class WatchedKit final : public shell::Kit {
  public:
    WatchedKit(std::unique_ptr<shell::Kit> real, std::vector<const shell::Mainclass*>& interstitials)
        : real_(std::move(real)), interstitials_(interstitials) {}
    void init(const std::shared_ptr<shell::Mainclass>& host, const std::string& key) override {
        real_->init(host, key);
    }
    void initByEvent() override { real_->initByEvent(); }
    void showMoreGamesApp(const std::shared_ptr<shell::Mainclass>& host) override {
        real_->showMoreGamesApp(host);
    }
    void showInterstitialAds(const std::shared_ptr<shell::Mainclass>& host) override {
        interstitials_.push_back(host.get());
        real_->showInterstitialAds(host);
    }
    stage::EventDispatcher& dispatcher() override { return real_->dispatcher(); }

  private:
    std::unique_ptr<shell::Kit> real_;
    std::vector<const shell::Mainclass*>& interstitials_;
};

std::string className(int recipe, int lev) { return stepClassName(recipe, lev); }

}  // namespace

const char* describe(Advert a) {
    switch (a) {
        case Advert::Closed:
            return "shown and closed";
        case Advert::Failed:
            return "no advert to show";
        case Advert::NoAdNetwork:
            return "no ad network";
        case Advert::Background:
            return "sent to the background during the wait";
    }
    // Reached just for a value outside the enumerators, since each of the four returns above.
    return "";
}

// ---------------------------------------------------------------- watched services

shell::GameServices& WatchedServices::real(shell::Mainclass& root) {
    // Made on first use from the context of the root that asks first; later calls get the same
    // object whatever root they pass, so all the make functions share one GameServices.
    if (!real_) real_ = std::make_unique<shell::GameServices>(root.context());
    return *real_;
}
std::unique_ptr<shell::Gate> WatchedServices::makeGate(shell::Mainclass& root) {
    return real(root).makeGate(root);
}
std::unique_ptr<shell::Ads> WatchedServices::makeAds(shell::Mainclass& root) {
    return std::make_unique<WatchedAds>(real(root).makeAds(root), bannerVisibility);
}
std::unique_ptr<shell::Kit> WatchedServices::makeKit(shell::Mainclass& root) {
    return std::make_unique<WatchedKit>(real(root).makeKit(root), kitInterstitials);
}
std::unique_ptr<shell::RatingPrompt> WatchedServices::makeRatingPrompt(shell::Mainclass& root, bool android) {
    return real(root).makeRatingPrompt(root, android);
}
std::unique_ptr<shell::LeaveDialog> WatchedServices::makeLeaveDialog(shell::Mainclass& root) {
    return real(root).makeLeaveDialog(root);
}
std::unique_ptr<shell::Reachability> WatchedServices::makeReachability(shell::Mainclass& root) {
    return real(root).makeReachability(root);
}
bool WatchedServices::showNoNetworkDialog(shell::Mainclass& root) {
    return real(root).showNoNetworkDialog(root);
}

// ---------------------------------------------------------------- the player

RecipePlayer::RecipePlayer(Sequence seq, Advert a)
    : sequence(std::move(seq)),
      advert(a),
      services(std::make_shared<WatchedServices>()),
      game({.startGame = true,
            .services = services,
            .registerGameClasses = [this](stage::ClassRegistry& r, steps::Context& c) {
                // The device as the game finds it when it starts.
                if (auto* sdk = dynamic_cast<platform::StandInAdNetwork*>(c.platform.ads.get())) {
                    // Closed and Background both get a supported network whose loads succeed; they
                    // differ later, in what throughTheAdvert() does. Failed keeps the network but
                    // makes loads fail. If the device's ad service is of another type, nothing is
                    // set here.
                    sdk->setSupported(advert != Advert::NoAdNetwork);
                    sdk->setLoadSucceeds(advert != Advert::Failed);
                    sdk->setDismissAfterMs(-1);  // only the player's finger closes an advert
                }
                // Steps not built yet answer as stubs, so the play can say where it had to stop.
                std::vector<std::string> stubs;
                for (const auto& name : allStepClassNames()) {
                    if (r.has(name)) continue;
                    stubs.push_back(name);
                    // Each unbuilt class of the game becomes a stub, but missing_ takes just those
                    // of this recipe. For recipe 3 with 16 classes, an unbuilt level17 or a step
                    // of recipe 2 is stubbed without being reported.
                    for (int lev = 1; lev <= sequence.classes; ++lev) {
                        if (name == className(sequence.recipe, lev)) missing_.push_back(name);
                    }
                }
                registerStubSteps(r, stubs, nullptr);
            }}) {}

RecipePlayer::~RecipePlayer() = default;

// Follows the played list, not the class numbers: for recipe 5, which goes from 11 to 14, fromLev
// 12 gives level14 and level15.
std::vector<std::string> RecipePlayer::expectedClasses(int fromLev) const {
    std::vector<std::string> names;
    for (int lev : sequence.played) {
        if (lev >= fromLev) names.push_back(className(sequence.recipe, lev));
    }
    return names;
}

std::string RecipePlayer::missingReport() const {
    std::string s = "recipe " + std::to_string(sequence.recipe) + ": not built yet:";
    for (const auto& m : missing_) s += " " + m;
    return s;
}

// The label alone could also hold on the frames that follow it, so the playhead must stand on the
// label's own frame as well.
bool RecipePlayer::atLabel(const std::string& label) {
    return root().currentLabel() == label && root().currentFrame() == root().frameOf(label);
}

// Counts how often the tiles start while the step being played is still the page's clip. It may
// run several times in one frame, because an unchanged frame number counts nothing. Before the
// root or the tile clip exists it does nothing.
void RecipePlayer::sample() {
    if (!game.root()) return;
    if (!tile_) tile_ = std::dynamic_pointer_cast<stage::Clip>(root().find("screen_mc.mc.s1"));
    if (!tile_) return;
    // The tiles play from their frame 2, whether they rest on their first frame or on their last.
    const int f = tile_->currentFrame();
    // A start is a jump to frame 2 or 3 from frame 1 or from a later frame. So 1 to 2 counts, a
    // last frame of 20 to 2 counts, and 1 to 3 counts when frame 2 was not sampled; 2 to 3 does
    // not, which keeps one run from counting twice. The first sample has tileFrame_ 0 and just
    // sets the starting point.
    const bool began =
        tileFrame_ && f != tileFrame_ && f >= 2 && f <= 3 && (tileFrame_ == 1 || tileFrame_ > f);
    tileFrame_ = f;
    if (began && step_.lock() && root().bgClip() == step_.lock()) ++tilesOnStep_;
}

bool RecipePlayer::waitFor(const std::function<bool()>& done, double ms) {
    return game.waitUntil(
        [&] {
            // Sampling comes before the test, so a condition that depends on the tile count sees
            // the current frame.
            sample();
            return done();
        },
        ms);
}

bool RecipePlayer::handedOver() {
    sample();
    auto s = step_.lock();
    // Three signs of a hand-over: the step is destroyed, the page holds another clip, or the tiles
    // began while the step was still on the page.
    return !s || root().bgClip() != s || tilesOnStep_ > 0;
}

// A solver may tap once this is true. The cheap state checks come first; a child still tweening is
// refused because its middle moves, and a visible stop_mc or running tiles mean the step is not
// taking presses.
bool RecipePlayer::offered(const std::string& child) {
    auto s = step();
    if (!s) return false;
    auto c = s->find(child);
    if (!c || !c->visible() || !c->buttonMode() || game.stage().tweens().isTweening(c.get())) return false;
    auto blocker = s->child("stop_mc");
    if (blocker && blocker->visible()) return false;
    if (tilesCrossing()) return false;
    return reachable(*c);
}

bool RecipePlayer::reachable(const stage::DisplayObject& obj) {
    const auto b = obj.stageBounds();
    // Starts from the topmost object at the middle and climbs its parents, since the finger may
    // land on a part inside obj. For bounds x 100 and w 40 the point tested is x 120. Reaching the
    // top without meeting obj means something else lies there, or nothing does.
    for (auto o = game.stage().objectUnder(b.x + b.w / 2, b.y + b.h / 2); o;
         o = o->parent() ? o->parent()->self() : nullptr) {
        if (o.get() == &obj) return true;
    }
    return false;
}

void RecipePlayer::onEachAct(std::function<void(RecipePlayer&, stage::Point)> hook) {
    actHook_ = std::move(hook);
    if (!actHook_) {
        game.setPressHook({});
        return;
    }
    game.setPressHook([this](stage::Point at) {
        auto s = step();
        if (!s || !game.root() || root().bgClip() != s) return;  // the menu, an advert, the next step's tiles
        auto blocker = s->child("stop_mc");
        if (blocker && blocker->visible()) return;
        if (tilesCrossing()) return;  // the transition covers the screen; the step asks nothing yet
        // Counted before the hook runs, so the hook sees a number that includes the present act.
        // Without a hook no acts are counted.
        ++actsByStep_[lev_];
        actHook_(*this, at);
    });
}

void RecipePlayer::measureTouchTargetsAtEachAct(const TouchOptions& options) {
    // Takes the one hook slot, so a later onEachAct() ends the measuring. The options are copied
    // into the hook, which outlives this call.
    onEachAct([options](RecipePlayer& p, stage::Point) {
        keepWorst(p.touchByStep_[p.lev()], measureRestingTargets(p.game.stage(), options));
    });
}

bool RecipePlayer::tilesCrossing() {
    sample();
    // False until sample() has found the tile clip.
    return tile_ && tile_->isPlaying();
}

// Two separate screens: the overlay covers the wait for an advert, the test advert is what shows
// when one is loaded. throughTheAdvert() tells the outcomes apart by which of them is up.
bool RecipePlayer::overlayUp() { return game.stage().child(ads::AdMobAsV3::kOverlayName) != nullptr; }
bool RecipePlayer::advertUp() { return game.stage().child(ads::TestAdvertScreen::kName) != nullptr; }

void RecipePlayer::toTheMenu() {
    ASSERT_TRUE(waitFor([&] { return atLabel("startpage"); }, 12000)) << "the start page never came";
    ASSERT_TRUE(game.tap("play_btn"));
    // The start page's own advert: closed, like the player closes any.
    waitFor([&] { return advertUp() || atLabel("levelselect"); }, 6000);
    if (advertUp())
        game.tap(std::string(ads::TestAdvertScreen::kName) + "." + ads::TestAdvertScreen::kCloseButton);
    ASSERT_TRUE(waitFor([&] { return atLabel("levelselect"); }, 6000)) << "the recipe menu never came";
    game.wait(shell::Mainclass::kMenuArmMs + 100);
    // Taken after the start page's advert, so throughTheAdvert() compares with requests made from
    // the menu on.
    shownBefore_ = game.device().ads->showRequests();
}

void RecipePlayer::playFromTheMenu() { playFrom(sequence.played.front()); }

void RecipePlayer::playFrom(int lev, int untilLev) {
    toTheMenu();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(game.tap(shell::recipes()[static_cast<size_t>(sequence.recipe)].button));
    EXPECT_EQ(root().lev, 1) << "the menu starts every recipe at its first step";
    // Must follow the tap, which sets lev to 1, and come before the page makes its step from it.
    root().lev = lev;
    const auto at = std::find(sequence.played.begin(), sequence.played.end(), lev);
    ASSERT_NE(at, sequence.played.end()) << "step " << lev << " is not played in this recipe";
    // The index in the played list, not the step number: in recipe 5, step 14 has index 11. A step
    // outside the list, such as 12 there, has failed above.
    playSteps(static_cast<int>(at - sequence.played.begin()), untilLev);
}

void RecipePlayer::playOpened(const stage::ClipPtr& s, int lev) {
    ASSERT_TRUE(s);
    const auto token = std::make_shared<int>(0);
    // Samples on each frame too, so a tile start is caught while a solver lets time pass without
    // waitFor().
    game.stage().addListener(stage::events::ENTER_FRAME, token, "recipePlayer",
                             [this](stage::Event&) { sample(); });
    // The solver reads its step and number from these fields, so they are set before it plays.
    lev_ = lev;
    lastSeen_ = s;
    step_ = s;
    tilesOnStep_ = 0;
    classes_.push_back(s->className());
    const SolverEntry* solver = solverFor(*s);
    ASSERT_TRUE(solver) << "no player for the template of " << s->className();
    solver->play(*this);
    if (::testing::Test::HasFatalFailure()) return;
    const auto* st = dynamic_cast<const steps::Step*>(s.get());
    if (st && st->rowEnding().endScreen) endScreen();
}

void RecipePlayer::playSteps(int fromIndex, int untilLev) {
    const auto token = std::make_shared<int>(0);
    game.stage().addListener(stage::events::ENTER_FRAME, token, "recipePlayer",
                             [this](stage::Event&) { sample(); });
    for (size_t i = static_cast<size_t>(fromIndex); i < sequence.played.size(); ++i) {
        lev_ = sequence.played[i];
        const std::string name = className(sequence.recipe, lev_);
        SCOPED_TRACE(name);
        // lastSeen_ is weak: before the first step, or once the former clip is destroyed, it locks
        // to null and whatever clip is on the page counts as new.
        ASSERT_TRUE(waitFor([&] { return root().bgClip() && root().bgClip() != lastSeen_.lock(); }, 8000))
            << "no step came after " << (classes_.empty() ? "the menu" : classes_.back());
        auto s = root().bgClip();
        lastSeen_ = s;
        classes_.push_back(s->className());
        ASSERT_EQ(s->className(), name) << "the loop made another step than the sequence's";
        if (dynamic_cast<StubStep*>(s.get())) return;  // not built yet: missing() says so
        // Steps count from 1, so the default 0 matches none and the play runs to the end.
        if (lev_ == untilLev) return;
        step_ = s;
        tilesOnStep_ = 0;
        // The page frame slides the shell's more-games button in or out, 1 s.
        if (auto more = root().find("mmore_btn")) {
            waitFor([&] { return !game.stage().tweens().isTweening(more.get()); }, 1500);
            // Checked after the slide, when the button rests either at its place in view or away
            // from it; half a pixel allows for rounding.
            if (std::abs(more->x() - shell::Mainclass::kMoreGamesX) < 0.5 && more->visible())
                moreGames_.push_back(lev_);
        }
        const SolverEntry* solver = solverFor(*s);
        ASSERT_TRUE(solver) << "no player for the template of " << name;
        solver->play(*this);
        if (::testing::Test::HasFatalFailure()) return;
        // The last step ends in its end screen instead of being replaced, so it returns before the
        // tile record and is not in tiledSteps().
        if (i + 1 == sequence.played.size()) {
            endScreen();
            return;
        }
        // s keeps the old clip alive, so a new one cannot reuse its address and pass for it.
        const auto stepGone = [&] { return root().bgClip() != s; };
        if (lev_ == sequence.advertStep) {
            throughTheAdvert(stepGone);
            if (::testing::Test::HasFatalFailure()) return;
        } else {
            ASSERT_TRUE(waitFor(stepGone, 8000)) << "the step never ended";
        }
        if (tilesOnStep_ > 0) tiled_.push_back(lev_);
        EXPECT_LE(tilesOnStep_, 1) << "the tiles played more than once";
    }
}

// What the player sees from the step's hand-over until the advert lets the game go on (`goneOn` true).
void RecipePlayer::throughTheAdvert(const std::function<bool()>& goneOn) {
    SCOPED_TRACE(describe(advert));
    auto& sdk = *game.device().ads;
    if (advert == Advert::NoAdNetwork) {
        ASSERT_TRUE(waitFor(goneOn, 5000)) << "the step goes on by itself";
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(sdk.showRequests(), shownBefore_);
        return;
    }
    // Also ends when the step goes on, so a step that skips the advert fails at once with its own
    // message below.
    ASSERT_TRUE(waitFor([&] { return overlayUp() || goneOn(); }, 5000)) << "the loading overlay comes";
    ASSERT_TRUE(overlayUp()) << "the step went on without asking for the advert";
    EXPECT_TRUE(root().preloaderActive) << "the screen is the advert's";
    EXPECT_TRUE(root().soundModel().sndVar) << "sound is held off";
    switch (advert) {
        case Advert::Closed:
            ASSERT_TRUE(waitFor([&] { return advertUp(); }, 5000)) << "the test advert shows";
            game.wait(2000);
            EXPECT_FALSE(goneOn()) << "the step waits while the advert is up";
            ASSERT_TRUE(game.tap(std::string(ads::TestAdvertScreen::kName) + "." +
                                 ads::TestAdvertScreen::kCloseButton));
            break;
        case Advert::Background:
            game.wait(1000);
            game.background();
            game.wait(5000);
            EXPECT_TRUE(overlayUp()) << "the overlay waits in the background";
            EXPECT_FALSE(goneOn()) << "the step waits in the background";
            game.foreground();
            break;
        case Advert::Failed:
        case Advert::NoAdNetwork:
            break;
    }
    ASSERT_TRUE(waitFor(goneOn, 5000)) << "the step goes on once the advert is over";
    EXPECT_FALSE(advertUp());
    EXPECT_FALSE(root().preloaderActive) << "the screen is given back";
    EXPECT_FALSE(root().soundModel().sndVar) << "sound is back";
    // With one request before, Closed must end at two; Failed and Background must stay at one.
    EXPECT_EQ(sdk.showRequests(), shownBefore_ + (advert == Advert::Closed ? 1 : 0))
        << "an advert is shown only when one is loaded and the app has been back long enough";
}

void RecipePlayer::endScreen() {
    auto s = step();
    // The lists run from the player's making, so exactly one entry also proves that no earlier
    // step asked for the interstitial.
    ASSERT_TRUE(s);
    // The end screen hides the ad banner and asks for the kit's interstitial, once each.
    ASSERT_TRUE(waitFor([&] { return !services->kitInterstitials.empty(); }, 6000))
        << "the end screen never asked for the kit's interstitial";
    EXPECT_EQ(services->kitInterstitials, std::vector<const shell::Mainclass*>{&root()});
    ASSERT_FALSE(services->bannerVisibility.empty()) << "the end screen leaves the ad banner alone";
    EXPECT_FALSE(services->bannerVisibility.back()) << "the end screen hides the ad banner";
    if (auto more = root().find("mmore_btn")) {
        EXPECT_FALSE(more->visible()) << "the end screen hides it";
    }
    ASSERT_TRUE(waitFor([&] { return offered("again_btn"); }, 4000)) << "the again button never came";
    ASSERT_TRUE(game.tap(path("again_btn")));
    ASSERT_TRUE(waitFor([&] { return atLabel("startpage"); }, 3000)) << "again leads to the start page";
    EXPECT_EQ(root().lev, sequence.levAfterAgain) << "`lev` after again";
    // Set after the last fatal check, so true means the start page was reached again; a failed
    // EXPECT does not prevent it.
    reachedEnd_ = true;
}

void RecipePlayer::pickTheRecipeAgain() {
    // Expects the start page, where endScreen() leaves the game. The old step is held so that the
    // new first step can be told from it.
    const auto eaten = step();
    ASSERT_TRUE(game.tap("play_btn"));
    waitFor([&] { return advertUp() || atLabel("levelselect"); }, 6000);
    if (advertUp())
        game.tap(std::string(ads::TestAdvertScreen::kName) + "." + ads::TestAdvertScreen::kCloseButton);
    ASSERT_TRUE(waitFor([&] { return atLabel("levelselect"); }, 6000));
    game.wait(shell::Mainclass::kMenuArmMs + 100);
    ASSERT_TRUE(game.tap(shell::recipes()[static_cast<size_t>(sequence.recipe)].button));
    ASSERT_TRUE(waitFor([&] { return root().bgClip() && root().bgClip() != eaten; }, 3000));
    EXPECT_EQ(root().bgClip()->className(), className(sequence.recipe, sequence.played.front()));
    // Nothing the first play's steps added to the step container is left over in it (a decoration carrier
    // would be there for good).
    if (auto cont = std::dynamic_pointer_cast<stage::Container>(root().find("cont_mc"))) {
        for (size_t i = 0; i < cont->numChildren(); ++i) {
            auto c = cont->childAt(i);
            EXPECT_TRUE(dynamic_cast<steps::Step*>(c.get())) << "'" << c->name() << "' is left in cont_mc";
        }
    }
}

}  // namespace testing_support
