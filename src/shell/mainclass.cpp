#include "shell/mainclass.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "shell/interstitial.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"
#include "stage/transitions.h"

namespace shell {
namespace {

using stage::events::CLICK;
using stage::events::MOUSE_DOWN;

stage::Filter glowOf(uint32_t color) {
    stage::Filter f;
    f.type = stage::Filter::Type::Glow;
    f.color = color;
    f.alpha = 1;
    f.blurX = f.blurY = 5;
    f.strength = 4;
    f.quality = 4;
    return f;
}

stage::DisplayObjectPtr targetOf(const stage::Event& e) {
    auto* obj = dynamic_cast<stage::DisplayObject*>(e.currentTarget);
    return obj ? obj->self() : nullptr;
}

// The labelled frames of the screen map; frames between them hold art only.
struct LabelledFrame {
    const char* label;
    int frame;
};
constexpr LabelledFrame kScreens[] = {{"startpage", 2}, {"endpage", 3}, {"levelselect", 34}};

// The art's clips play on from frame 1 like any clip; those that show a state (the toggles, the menu's music
// sign, the instruction clip) are stopped on frame 1 the first time the root meets each instance.
void restOnce(const std::shared_ptr<stage::Clip>& clip) {
    if (!clip || clip->members().hasOp("shellRest")) return;
    clip->members().exposeOp("shellRest", [] {});
    clip->gotoAndStop(1);
}

}  // namespace

const std::array<Recipe, 7>& recipes() {
    static const std::array<Recipe, 7> table{{
        {"play_btn1", "", 24, 1000, "gamepage", "levelup", 4, 5, 23, 23, {23}, 0, false},
        {"play_btn2", "kessa", 1, 1000, "gamepage1", "levelup1", 35, 36, 23, 23, {23}, 0, false},
        {"play_btn3", "kessaCup", 1, 1500, "gamepage2", "levelup2", 62, 63, 13, 13, {11, 12, 13}, 0, false},
        {"play_btn4",
         "kessaCake",
         1,
         1500,
         "gamepage3",
         "levelup3",
         79,
         80,
         16,
         16,
         {13, 14, 15, 16},
         0,
         false},
        {"play_btn5",
         "kessanew",
         1,
         1500,
         "gamepage4",
         "levelup4",
         99,
         100,
         12,
         12,
         {9, 10, 11, 12},
         0,
         true},
        {"play_btn6",
         "kessaup",
         1,
         1500,
         "gamepage5",
         "levelup5",
         115,
         116,
         15,
         15,
         {11, 13, 14, 15},
         1,
         true},
        {"play_btn7",
         "kessaup1",
         1,
         1500,
         "gamepage6",
         "levelup6",
         134,
         135,
         20,
         22,
         {16, 17, 18, 19},
         1,
         true},
    }};
    return table;
}

Mainclass::Mainclass(std::shared_ptr<const stage::Timeline> timeline, steps::Context& context,
                     std::shared_ptr<ServiceFactory> services, StepMaker makeStep)
    : Clip(std::move(timeline)),
      context_(context),
      services_(std::move(services)),
      makeStep_(std::move(makeStep)),
      sound_(*context.platform.sound, SoundModel::Toggles{
                                          .effects = [this] { return clipAt("sound_mc"); },
                                          .music = [this] { return clipAt("mute_mc1"); },
                                          .musicIndicator = [this] { return clipAt("mute_mc"); },
                                      }),
      menuShakes_([&context] { return context.platform.device ? context.platform.device->random() : 0.5; },
                  kUnbuiltShakeCap) {
    // Before the first step, bgClip holds an empty clip that is never shown.
    bgClip_ = stage::DisplayObject::create<stage::Clip>();
}

Mainclass::~Mainclass() = default;

void Mainclass::init() {
    registerFrames();
    exposeMembers();
    stop();
}

stage::Scheduler* Mainclass::scheduler() const {
    stage::Stage* s = stage();
    return s ? &s->scheduler() : &context_.stage().scheduler();
}

std::shared_ptr<stage::Clip> Mainclass::clipAt(const std::string& path) const {
    return std::dynamic_pointer_cast<stage::Clip>(find(path));
}

void Mainclass::after(double ms, std::function<void()> fn) {
    scheduler()->delay(ms, std::move(fn), weak_from_this());
}

void Mainclass::registerFrames() {
    // The screen map is fixed by the game; a timeline that lacks a label gets it at its usual frame, so the
    // shell runs on any art that has the frames.
    const int lastFrame = recipes().back().levelUpFrame;
    if (totalFrames() < lastFrame) setTotalFrames(lastFrame);
    auto ensureLabel = [this](const char* label, int frame) {
        if (!hasLabel(label)) addLabel(label, frame);
    };
    for (const auto& s : kScreens) ensureLabel(s.label, s.frame);
    for (const auto& r : recipes()) {
        ensureLabel(r.pageLabel, r.pageFrame);
        ensureLabel(r.levelUpLabel, r.levelUpFrame);
    }

    addFrameScript(1, [this] { startUp(); });
    addFrameScript("startpage", [this] { startPage(); });
    addFrameScript("endpage", [this] { endPage(); });
    addFrameScript("levelselect", [this] { recipeMenu(); });
    for (int k = 0; k < static_cast<int>(recipes().size()); ++k) {
        addFrameScript(recipes()[k].pageLabel, [this, k] { pageFrame(k); });
        addFrameScript(recipes()[k].levelUpLabel, [this, k] { levelUp(k); });
    }
}

void Mainclass::exposeMembers() {
    auto& m = members();
    m.exposeOp("removefun", [this] { removeStep(0); });
    for (int k = 1; k <= 6; ++k) m.exposeOp("removefun" + std::to_string(k), [this, k] { removeStep(k); });
    auto text = [](const stage::Value& v) {
        const auto* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    };
    m.exposeOp1("playSound", [this, text](const stage::Value& v) { playSound(text(v)); });
    m.exposeOp1("commonSnd", [this, text](const stage::Value& v) { commonSnd(text(v)); });
    m.exposeOp("stopCommon", [this] { stopCommon(); });
    m.exposeOp1("activateSound", [this](const stage::Value& v) {
        bool on = false;
        if (const auto* b = std::get_if<bool>(&v)) on = *b;
        if (const auto* i = std::get_if<int>(&v)) on = *i != 0;
        activateSound(on);
    });
    auto item = [](const stage::Value& v) {
        const auto* p = std::get_if<std::shared_ptr<stage::DisplayObject>>(&v);
        return p ? *p : nullptr;
    };
    m.exposeOp1("overFun", [this, item](const stage::Value& v) { glowOver(item(v)); });
    m.exposeOp1("outFun", [this, item](const stage::Value& v) { glowOut(item(v)); });
    m.exposeOp1("overFun1", [this, item](const stage::Value& v) { glowOver1(item(v)); });
    m.exposeOp1("outFun1", [this, item](const stage::Value& v) { glowOut1(item(v)); });
    m.exposeOp("btnLinkHandler", [this] { btnLinkHandler(); });
    m.exposeOp("tileTransition", [this] { tileTransition(); });
    m.exposeOp("hideGestureHint", [this] { hideGestureHint(); });

    m.exposeInt("lev", &lev);
    m.exposeBool("preloaderActive", &preloaderActive);
    m.exposeBool("corvaneInterstitial", &corvaneInterstitial);
    m.exposeBool("CorVaneOutClick", &CorVaneOutClick);
    m.exposeInt("scalecount", &scalecount);
    m.exposeBool("sp", &sp);
    m.exposeInt("con1", &con1);
    m.exposeInt("con2", &con2);
    m.exposeInt("con3", &con3);
    m.exposeInt("con4", &con4);
    m.exposeInt("cstr", &cstr);
    m.exposeBool("accvarremove1", &accvarremove1);
    m.exposeBool("accvarremove2", &accvarremove2);
    m.exposeInt("countPlay", &countPlay);
    m.exposeInt("delaycount", &delaycount);
    m.exposeInt("interstitialSkip", &interstitialSkip);
    m.exposeDouble("percentage", &percentage);
    m.exposeBool("muteVar", &sound_.muteVar);
    m.exposeBool("sndVar", &sound_.sndVar);
    m.exposeBool("mysoundvar1", &sound_.mysoundvar1);
    m.exposeBool("mysoundvar2", &sound_.mysoundvar2);
    m.exposeInt("countsound1", &sound_.countsound1);
}

// ---------------------------------------------------------------- frame 1: start-up and preloader

void Mainclass::startUp() {
    stop();
    const auto me = selfAs<Mainclass>();
    if (!gate_) gate_ = services_->makeGate(*this);
    if (gate_) {
        if (auto clip = gate_->clip()) addChild(clip);
    }
    if (!LOC) {
        LOC = &localization::LocalizationGAMETITLE::INS();
        locTx = [table = LOC](const stage::TextFieldPtr& tf, const std::string& dicKey, int maxLine,
                              bool setY, const std::string& toCase) {
            table->locText(tf, dicKey, maxLine, setY, toCase);
        };
    }
    if (!ads_) ads_ = services_->makeAds(*this);
    if (!kit_) kit_ = services_->makeKit(*this);
    if (!reachability_) reachability_ = services_->makeReachability(*this);
    if (kit_) kit_->init(me, context_.settings.gameKey);
    corvaneInterstitial = false;
    subscribeKit();
    CorVaneOutClick = false;
    if (ads_ && ads_->isSupported() && !rateBox_) {
        countPlay = 0;
        const bool android = context_.platform.device &&
                             context_.platform.device->manufacturer().find("Android") != std::string::npos;
        if (android) stage::log("[rating] android enabled");
        rateBox_ = services_->makeRatingPrompt(*this, android);
        if (rateBox_ && !android) rateBox_->enableInlineStoreView();
    }
    // The stage is stretched to the screen in both directions by the renderer; nothing to set here.
    on(stage::events::ENTER_FRAME, me, &Mainclass::progressing);

    totalFrameToLoad = frameLoaded = percentage = 0;
    delaycount = kPreloaderSeconds;
    if (auto t = std::dynamic_pointer_cast<stage::TextField>(find("bar_content.Loader_txt"))) t->setText("");
    if (auto bar = find("bar_content.loadbar.bar")) bar->setScaleX(0);
    interstitialSkip = 0;
    preloaderActive = true;
    timerPreloader_ = scheduler()->counted(
        delaycount * 1000.0, 1, {}, [this] { startGamePreloader(); }, weak_from_this());

    if (!leaveui_) leaveui_ = services_->makeLeaveDialog(*this);
    if (auto t = std::dynamic_pointer_cast<stage::TextField>(find("bar_content.loading")))
        locTx(t, LOC->IDS_TR_LOADING, 1, true, LOC->CASE_UP);
    if (auto t = std::dynamic_pointer_cast<stage::TextField>(find("bar_content.wait")))
        locTx(t, LOC->IDS_TR_PLEASE_WAIT, 1, true, LOC->CASE_NO);
    if (auto bar = clipAt("bar_content")) bar->gotoAndStop(2);
}

void Mainclass::startGamePreloader() {
    timerPreloader_ = 0;
    interstitialSkip = 1;
}

void Mainclass::progressing(stage::Event&) {
    try {
        if (!gate_ || !gate_->isInit()) return;
        if (kit_) kit_->initByEvent();
        const stage::Stage* s = stage();
        totalFrameToLoad = (s ? s : &context_.stage())->frameRate() * delaycount;
        frameLoaded += 1;
        percentage = totalFrameToLoad > 0 ? frameLoaded / totalFrameToLoad : 1;
        const int shown = static_cast<int>(std::floor(percentage * 100));
        // A bar missing a part still counts to the end: the start page must never hang on art.
        if (auto t = std::dynamic_pointer_cast<stage::TextField>(find("bar_content.Loader_txt"))) {
            t->setText(std::to_string(shown) + "%");
        }
        if (auto bar = find("bar_content.loadbar.bar")) bar->setScaleX(std::min(1.0, percentage));
        if (shown >= 100) {
            off(stage::events::ENTER_FRAME, this, &Mainclass::progressing);
            prepareScreen("startpage");  // it comes once the bar has stood full a while
            intervalWaitLoadGame_ = scheduler()->interval(
                kEndCheckMs, [this] { doLoadGame(); }, weak_from_this());
        }
    } catch (const std::exception&) {
        // Dropped on purpose: the next frame tries again.
    }
}

void Mainclass::doLoadGame() {
    if (interstitialSkip == 0) return;
    if (leaveui_ && (leaveui_->resumeOn() || leaveui_->backgroundMode())) return;
    preloaderActive = false;
    scheduler()->cancel(intervalWaitLoadGame_);
    intervalWaitLoadGame_ = 0;
    play();
}

// ---------------------------------------------------------------- start page

void Mainclass::startPage() {
    stop();
    // A recipe's last step brings the root here itself; it is no longer the current step, and a late step
    // end of it must not move the start page.
    bgClip_.reset();
    prepared_ = {};
    preparedScreen_.reset();  // its pictures are the page's own now
    if (ads_ && ads_->isSupported() && rateBox_) {
        // The visit is counted after the test, so the dialog comes at the earliest one visit later.
        if (rateBox_->areRatingConditionsMet() && !rateBox_->didRateCurrentVersion())
            rateBox_->showRatingDialog();
        rateBox_->incrementEventCounter();
    }
    ++countPlay;
    if (rateBox_) {
        if (auto rate = find("rateus_btn")) {
            rate->setVisible(countPlay > 1 && !rateBox_->didRateCurrentVersion() &&
                             !rateBox_->isRatingControllerLimitReached());
        }
    }
    if (auto play = find("play_btn")) {
        play->setButtonMode(true);
        play->on(MOUSE_DOWN, selfAs<Mainclass>(), &Mainclass::playfun);
    }
    restOnce(clipAt("sound_mc"));
    restOnce(clipAt("mute_mc1"));
    sound_.startPage();
    armToggles();
    prepareTiles();
    // Made while the page waits for a tap, before any transition needs them.
    keepTilePictures();
}

void Mainclass::playfun(stage::Event&) {
    // Taken once: a second tap while the advert loads would ask for a second advert.
    if (auto play = find("play_btn")) play->off(MOUSE_DOWN, this, &Mainclass::playfun);
    shell::showInterstitialThen(
        *this, [this] { playHd(); }, 0, weak_from_this());
}

void Mainclass::playHd() {
    tileTransition();
    prepareScreen("levelselect");
    after(kTilesToMenuMs, [this] { gotoAndStop("levelselect"); });
}

// ---------------------------------------------------------------- recipe menu

void Mainclass::recipeMenu() {
    stop();
    preparedScreen_.reset();
    ++menuVisit_;
    menuArmed_ = false;
    if (stage::Stage* s = stage()) {
        for (const char* name : {"play_btn3", "play_btn4", "play_btn1", "play_btn2"}) {
            if (auto b = find(name)) stage::irisIn(s->tweens(), b, 1.0);
        }
    }
    restOnce(clipAt("mute_mc"));
    // The second music sign lies over the toggle itself: it only shows, so a tap on it reaches the toggle.
    if (auto sign = find("mute_mc")) {
        sign->setMouseEnabled(false);
        sign->setMouseChildren(false);
    }
    // A recipe none of whose steps a class answers to stands faded: a tap shakes it and the menu stays.
    for (int k = 0; k < static_cast<int>(recipes().size()); ++k) {
        if (auto b = find(recipes()[k].button)) b->setAlpha(recipeBuilt(k) ? 1.0 : kUnbuiltAlpha);
    }
    const int visit = menuVisit_;
    after(kMenuArmMs, [this, visit] { armMenuButtons(visit); });
    sound_.recipeMenu();
}

bool Mainclass::recipeBuilt(int k) const {
    const Recipe& r = recipes()[k];
    const int last = std::max({r.startLev, r.removeBound, r.levelUpBound});
    for (int level = 1; level <= last; ++level) {
        if (stepHasClass(context_.library, stepClassName(k, level))) return true;
    }
    return false;
}

void Mainclass::armMenuButtons(int visit) {
    // A delay from an earlier visit arms nothing.
    if (visit != menuVisit_ || currentFrame() != frameOf("levelselect")) return;
    menuArmed_ = true;
    for (const auto& r : recipes()) {
        if (auto b = find(r.button)) {
            b->setButtonMode(true);
            b->on(MOUSE_DOWN, selfAs<Mainclass>(), &Mainclass::menuButtonDown);
        }
    }
}

void Mainclass::menuButtonDown(stage::Event& e) {
    if (!menuArmed_) return;
    const auto button = targetOf(e);
    if (!button) return;
    for (int k = 0; k < static_cast<int>(recipes().size()); ++k) {
        if (button->name() != recipes()[k].button) continue;
        if (!recipeBuilt(k)) {
            stage::log("[Mainclass] recipe " + std::to_string(k) + " has no steps yet; its button shakes");
            sound_.playSound("noobj");
            if (!menuShakes_.shaking(*button)) shakeHomes_.push_back({button, {button->x(), button->y()}});
            menuShakes_.shake(button, kUnbuiltShakeFrames);
            on(stage::events::ENTER_FRAME, selfAs<Mainclass>(), &Mainclass::menuShakeTick);
            return;
        }
        menuArmed_ = false;
        playRecipe(k);
        return;
    }
}

void Mainclass::menuShakeTick(stage::Event&) {
    menuShakes_.frame();
    // A shake ends a little off its place; the button goes back to where it stood.
    std::erase_if(shakeHomes_, [this](const auto& home) {
        const auto button = home.first.lock();
        if (button && menuShakes_.shaking(*button)) return false;
        if (button) button->setPosition(home.second.x, home.second.y);
        return true;
    });
    if (menuShakes_.empty()) off(stage::events::ENTER_FRAME, this, &Mainclass::menuShakeTick);
}

void Mainclass::playRecipe(int k) {
    const Recipe& r = recipes()[k];
    sound_.soundtran();
    lev = r.startLev;
    if (k == 0) {
        // Every play of recipe 0 records and shows its own decorations.
        arr1 = arr2 = arr3 = {" "};
        cstr = 0;
    }
    tileTransition();
    // The page's own art and the first step on it: cont_mc will stand where the page's art places it.
    const auto page = prepareScreen(r.pageLabel);
    const auto cont = page ? page->find("cont_mc") : nullptr;
    prepareStep(k, lev, cont ? std::optional(concatenatedMatrix() * cont->concatenatedMatrix()) : std::nullopt);
    after(r.pageDelayMs, [this, label = std::string(r.pageLabel)] { gotoAndStop(label); });
}

std::string Mainclass::stepClassName(int k, int level) const {
    const Recipe& r = recipes()[k];
    if (k == 0 && level == 6) level = 7;  // recipe 0 has no step 6
    return std::string(r.package).empty() ? "level" + std::to_string(level)
                                          : std::string(r.package) + ".level" + std::to_string(level);
}

void Mainclass::stepEnding(int k, std::optional<int> written) {
    if (k < 0 || k >= static_cast<int>(recipes().size())) return;
    // What removeStep and the level-up frame will do with `lev`: past either bound the end page comes.
    const Recipe& r = recipes()[k];
    const int from = written.value_or(lev);
    if (from > r.removeBound || from + 1 > r.levelUpBound) {
        prepared_ = {};
        prepareScreen("endpage");
        return;
    }
    prepareStep(k, from + 1);
}

void Mainclass::prepareStep(int k, int level, std::optional<stage::Matrix> contAt) {
    prepared_ = {};
    stage::Stage* s = stage();
    const std::string name = stepClassName(k, level);
    const auto timeline = context_.library.timeline(name);
    if (!s || !timeline) return;
    // The step's own art as its timeline places it, in a plain clip that runs nothing and is gone again
    // before any of its frame actions could run: only the pictures are wanted.
    const auto art = stage::DisplayObject::create<stage::Clip>(timeline);
    const auto cont = find("cont_mc");
    const stage::Matrix parent = cont ? cont->concatenatedMatrix() : contAt.value_or(concatenatedMatrix());
    prepared_ = {name, s->preparePictures(*art, parent)};
}

stage::ClipPtr Mainclass::prepareScreen(const char* label) {
    preparedScreen_.reset();
    stage::Stage* s = stage();
    const auto timeline = context_.library.timeline("Mainclass");
    if (!s || !timeline || !hasLabel(label)) return nullptr;
    // A plain clip of the root's art at that frame: it has none of the root's frame actions, and it is
    // gone before any action point.
    const auto art = stage::DisplayObject::create<stage::Clip>(timeline);
    art->gotoAndStop(label);
    preparedScreen_ = s->preparePictures(*art, concatenatedMatrix());
    return art;
}

// ---------------------------------------------------------------- step loop

void Mainclass::pageFrame(int k) {
    stop();
    const Recipe& r = recipes()[k];
    currentRecipe_ = k;
    scalecount = r.scalecount;
    if (r.setsSp) sp = true;
    if (k == 0 && lev == 6) lev = 7;  // recipe 0 has no step 6
    hideGestureHint();
    restOnce(clipAt("ins_mc"));

    const std::string name = stepClassName(k, lev);
    stage::ClipPtr step = makeStep_ ? makeStep_(name) : nullptr;
    // Its pictures made ahead (and the page's) now belong to their instances; the tickets have done their work.
    prepared_.ticket.reset();
    preparedScreen_.reset();
    if (step) {
        step->setName("bgClip");
        bgClip_ = step;
        if (auto cont = std::dynamic_pointer_cast<stage::Container>(find("cont_mc"))) {
            cont->addChild(step);
        } else {
            stage::log("[Mainclass] no cont_mc on " + std::string(r.pageLabel) +
                       "; the step goes on the root");
            addChild(step);
        }
    } else {
        stage::log("[Mainclass] no step class '" + name + "'; the page stays empty");
        bgClip_.reset();
        emptyPage();
    }

    armToggles();
    if (k == 0) {
        sound_.lowerHoldMusic();
        sound_.showTogglesAsFlags();
    }
    // The last step's end screen goes to the start page at a tap, with no tiles to make it meanwhile.
    if (lev >= r.removeBound) prepareScreen("startpage");
    bool offers = false;
    for (int s : r.moreGamesSteps) offers = offers || s == lev;
    moreGamesButton(offers);
}

void Mainclass::emptyPage() {
    // Nothing advances on a page without its step; a tap anywhere on it is the player's way home (the
    // toggles and the more-games button stand above it and keep working).
    auto cont = std::dynamic_pointer_cast<stage::Container>(find("cont_mc"));
    if (!cont) return;
    auto cover = stage::DisplayObject::create<stage::Shape>(
        stage::Rect{0, 0, stage::Stage::kWidth, stage::Stage::kHeight}, 0x00000000);
    cover->setName("emptyPage");
    cont->addChild(cover);
    cover->on(MOUSE_DOWN, selfAs<Mainclass>(), &Mainclass::emptyPageTap);
}

void Mainclass::emptyPageTap(stage::Event& e) {
    if (auto cover = targetOf(e)) cover->off(MOUSE_DOWN, this, &Mainclass::emptyPageTap);
    tileTransition();
    prepareScreen("startpage");
    after(kReplayMs, [this] { goToStartPage(); });
}

void Mainclass::moreGamesButton(bool show) {
    auto button = find("mmore_btn");
    stage::Stage* s = stage();
    if (!button || !s) return;
    // A button to a panel the kit's server left empty would do nothing.
    if (show && kit_ && kit_->answeredWithoutGames()) show = false;
    if (show) {
        s->tweens().to(button, 1.0, {.x = kMoreGamesX, .y = kMoreGamesY});
        button->setButtonMode(true);
        button->on(CLICK, selfAs<Mainclass>(), &Mainclass::btnLinkClick);
    } else {
        s->tweens().to(button, 1.0, {.x = kMoreGamesOutX});
    }
}

void Mainclass::removeStep(int k) {
    const Recipe& r = recipes()[k];
    stage::log("[Mainclass] step end, lev " + std::to_string(lev));
    if (!bgClip_) {
        // A second end of the same step would skip the next one.
        stage::log("[Mainclass] step end with no step on the page; ignored");
        return;
    }
    const bool past = lev > r.removeBound;
    if (past) lev = 1;
    bgClip_->removeFromParent();
    bgClip_.reset();
    gotoAndStop(past ? "endpage" : r.levelUpLabel);
}

void Mainclass::levelUp(int k) {
    stop();
    const Recipe& r = recipes()[k];
    ++lev;
    gotoAndStop(lev > r.levelUpBound ? "endpage" : r.pageLabel);
}

void Mainclass::endPage() {
    stop();
    preparedScreen_.reset();
    if (auto replay = find("replay_btn")) {
        replay->setButtonMode(true);
        replay->on(MOUSE_DOWN, selfAs<Mainclass>(), &Mainclass::replayfun);
    }
}

void Mainclass::replayfun(stage::Event&) {
    tileTransition();
    prepareScreen("startpage");
    after(kReplayMs, [this] {
        gotoAndStop("startpage");
        lev = 1;
    });
}

void Mainclass::armToggles() {
    const auto me = selfAs<Mainclass>();
    restOnce(clipAt("sound_mc"));
    restOnce(clipAt("mute_mc1"));
    if (auto effects = find("sound_mc")) {
        effects->setButtonMode(true);
        effects->on(MOUSE_DOWN, me, &Mainclass::mutefun1);
    }
    if (auto music = find("mute_mc1")) {
        music->setButtonMode(true);
        music->on(MOUSE_DOWN, me, &Mainclass::mutefun2);
    }
}

// ---------------------------------------------------------------- services for steps

void Mainclass::glowOver(const stage::DisplayObjectPtr& item) {
    if (!item) return;
    stage::DisplayObjectPtr target = item;
    if (lev == 20) {
        auto container = std::dynamic_pointer_cast<stage::Container>(item);
        auto cup = container ? container->child("cup") : nullptr;
        if (cup) {
            target = cup;
        } else {
            stage::log("[Mainclass] overFun at step 20 on an item without 'cup'; the item glows");
        }
    }
    target->setFilters({glowOf(0x0000FF)});
    if (scalecount == 0) item->setScale(1.01);
}

void Mainclass::glowOut(const stage::DisplayObjectPtr& item) {
    if (!item) return;
    stage::DisplayObjectPtr target = item;
    if (lev == 20) {
        auto container = std::dynamic_pointer_cast<stage::Container>(item);
        if (auto cup = container ? container->child("cup") : nullptr) target = cup;
    }
    target->setFilters({});
    if (scalecount == 0) item->setScale(1);
}

void Mainclass::glowOver1(const stage::DisplayObjectPtr& item) {
    if (item) item->setFilters({glowOf(0xFFFFFF)});
}

void Mainclass::glowOut1(const stage::DisplayObjectPtr& item) {
    if (item) item->setFilters({});
}

void Mainclass::overFun(stage::Event& e) { glowOver(targetOf(e)); }
void Mainclass::outFun(stage::Event& e) { glowOut(targetOf(e)); }
void Mainclass::overFun1(stage::Event& e) { glowOver1(targetOf(e)); }
void Mainclass::outFun1(stage::Event& e) { glowOut1(targetOf(e)); }

void Mainclass::prepareTiles() {
    // A tile rests on its empty frame 1 and plays its cover-and-uncover once per transition; the art has no
    // actions of its own, so the root gives each tile instance its two stops, once.
    for (int i = 1; i <= 16; ++i) {
        auto tile = clipAt("screen_mc.mc.s" + std::to_string(i));
        if (!tile || tile->members().hasOp("tileRest")) continue;
        std::weak_ptr<stage::Clip> weak = tile;
        auto rest = [weak] {
            if (auto t = weak.lock()) t->gotoAndStop(1);
        };
        tile->members().exposeOp("tileRest", rest);
        tile->addFrameScript(tile->totalFrames(), rest);
        tile->gotoAndStop(1);
    }
}

void Mainclass::keepTilePictures() {
    stage::Stage* s = stage();
    if (!s || !tilePictures_.empty()) return;
    for (int i = 1; i <= 16; ++i) {
        auto tile = clipAt("screen_mc.mc.s" + std::to_string(i));
        const auto timeline = tile ? context_.library.timeline(tile->className()) : nullptr;
        if (!timeline) continue;
        // Plain copies of the tile's art at each of its frames, where the tile stands; gone again at once.
        auto frames = stage::DisplayObject::create<stage::Container>();
        for (int f = 1; f <= tile->totalFrames(); ++f) {
            auto copy = stage::DisplayObject::create<stage::Clip>(timeline);
            copy->gotoAndStop(f);
            frames->addChild(copy);
        }
        if (auto ticket = s->preparePictures(*frames, tile->concatenatedMatrix())) tilePictures_.push_back(ticket);
    }
}

void Mainclass::tileTransition() {
    prepareTiles();
    for (int i = 1; i <= 16; ++i) {
        if (auto tile = clipAt("screen_mc.mc.s" + std::to_string(i))) tile->gotoAndPlay(2);
    }
}

void Mainclass::showGestureHint(int frame, const std::string& animatedChild) {
    auto overlay = clipAt("dis_screen");
    if (!overlay) return;
    // A hint shows the gesture; it must never take the finger that makes it.
    overlay->setMouseEnabled(false);
    overlay->setMouseChildren(false);
    overlay->setVisible(true);
    overlay->gotoAndStop(frame);
    // Where keys stand in for the sensor (the desktop), the tilt and shake frames show the key that does it and
    // a finger tapping, for a tap does it too; without a sensor at all only taps do it, so only the finger shows.
    const bool fromKeys = context_.accelerometer.fromKeys();
    if (auto keys = overlay->find("keys")) {
        keys->setVisible(fromKeys || !context_.accelerometer.supported());
        if (auto card = std::dynamic_pointer_cast<stage::Container>(keys)) {
            for (const char* key : {"key", "letter"}) {
                if (auto k = card->find(key)) k->setVisible(fromKeys);
            }
        }
    }
    // An empty child: the overlay shows its frame without replaying anything.
    if (animatedChild.empty()) return;
    if (auto c = std::dynamic_pointer_cast<stage::Clip>(overlay->find(animatedChild))) c->gotoAndPlay(2);
}

void Mainclass::showInterstitialThen(std::function<void()> next, double delayWithoutAdsMs,
                                     std::weak_ptr<const void> owner) {
    shell::showInterstitialThen(*this, std::move(next), delayWithoutAdsMs, std::move(owner));
}

void Mainclass::showKitInterstitial() {
    if (kit_) kit_->showInterstitialAds(selfAs<Mainclass>());
}

void Mainclass::hideMoreGamesButton() {
    if (auto more = find("mmore_btn")) more->setVisible(false);
    // An end screen asks for this before it shows its own button, which with no games from the kit's server
    // would lead nowhere.
    if (kit_ && kit_->answeredWithoutGames()) hideMoreGamesButtons();
}

void Mainclass::hideMoreGamesButtons() {
    moreGamesButton(false);
    // The end screens' own more-games button ("more_btn" of the last steps) leads to the same panel.
    if (bgClip_) {
        if (auto more = bgClip_->find("more_btn")) {
            more->setVisible(false);
            more->setButtonMode(false);
        }
    }
}

void Mainclass::hideGestureHint() {
    if (auto overlay = clipAt("dis_screen")) {
        overlay->stop();
        overlay->setVisible(false);
    }
}

void Mainclass::btnLinkHandler(stage::Event& e) {
    e.stopImmediatePropagation();
    btnLinkHandler();
}

void Mainclass::btnLinkHandler() {
    if (reachability_ && reachability_->isSupported() && !reachability_->reachable()) {
        if (!services_->showNoNetworkDialog(*this))
            stage::log("[Mainclass] offline, and no no-network notice");
        return;
    }
    stage::log("btnLinkHandler called");
    if (kit_ && kit_->answeredWithoutGames()) {
        // The server has no game to offer this run: no panel will come, and the network is fine, so no
        // notice either. The buttons that lead to it go, so that none is left that does nothing.
        stage::log("[Mainclass] the kit's server has no games to show; the more-games buttons go");
        hideMoreGamesButtons();
        return;
    }
    if (!kit_ || !kit_->hasMoreGames()) {
        // The kit has never reached its server (no list yet, none cached): its panel would show nothing and
        // the button would seem dead. The kit is still asked, so that its list request goes out and a later
        // press opens the panel; meanwhile the player is told, and the banner stays, as no panel covers it.
        if (kit_) kit_->showMoreGamesApp(selfAs<Mainclass>());
        stage::log("[Mainclass] the more-games panel has no games yet; the no-network notice instead");
        if (!services_->showNoNetworkDialog(*this)) stage::log("[Mainclass] no no-network notice either");
        return;
    }
    if (ads_) ads_->setVisibility(false);
    kit_->showMoreGamesApp(selfAs<Mainclass>());
}

// ---------------------------------------------------------------- kit events

void Mainclass::subscribeKit() {
    if (!kit_) return;
    auto& d = kit_->dispatcher();
    const auto me = selfAs<Mainclass>();
    constexpr int kPriority = 10;
    d.on(KitEvents::MOREAPPS_CLICKED, me, &Mainclass::corOutClick, kPriority);
    d.on(KitEvents::MOREAPPS_DISMISSED, me, &Mainclass::corMoreAppsDismissed, kPriority);
    d.on(KitEvents::BANNER_CLICKED, me, &Mainclass::corOutClick, kPriority);
    d.on(KitEvents::INTERSTITIAL_CLICKED, me, &Mainclass::corOutClick, kPriority);
    d.on(KitEvents::INTERSTITIAL_DISMISSED, me, &Mainclass::corInterstitialsDismissed, kPriority);
    d.on(KitEvents::INTERSTITIAL_DISPLAYED, me, &Mainclass::corInterstitialsDisplayed, kPriority);
}

void Mainclass::corOutClick(stage::Event& e) {
    stage::log(" +[EVENT]:" + e.type);
    CorVaneOutClick = true;
    activateSound(false);
    // The coming deactivation (the store page) puts up no resume screen.
    corvaneInterstitial = true;
    if (stage::Stage* s = stage())
        s->on(stage::events::ACTIVATE, selfAs<Mainclass>(), &Mainclass::corvaneOnActivate);
}

void Mainclass::corInterstitialsDisplayed(stage::Event& e) {
    stage::log(" +[EVENT]:" + e.type);
    corvaneInterstitial = true;
    if (stage::Stage* s = stage())
        s->on(stage::events::ACTIVATE, selfAs<Mainclass>(), &Mainclass::corvaneOnActivate);
}

void Mainclass::corvaneOnActivate(stage::Event&) {
    if (stage::Stage* s = stage()) s->off(stage::events::ACTIVATE, this, &Mainclass::corvaneOnActivate);
    if (CorVaneOutClick) {
        // Behind the resume screen the sound comes back with the player's tap instead.
        if (!(leaveui_ && leaveui_->resumeOn())) activateSound(true);
        CorVaneOutClick = false;
    }
}

void Mainclass::corMoreAppsDismissed(stage::Event& e) {
    stage::log(" +[EVENT]:" + e.type);
    if (CorVaneOutClick) {
        activateSound(true);
        CorVaneOutClick = false;
    }
    if (ads_) ads_->setVisibility(true);
}

void Mainclass::corInterstitialsDismissed(stage::Event& e) {
    stage::log(" +[EVENT]:" + e.type);
    CorVaneOutClick = false;
    if (ads_) ads_->setVisibility(true);
    corvaneInterstitial = false;
}

// ---------------------------------------------------------------- registration

bool stepHasClass(stage::Library& library, const std::string& className) {
    // As the library makes a symbol: the class it names, or, naming none, the class of its own name.
    const auto* def = library.symbol(className);
    const std::string& bound = def && !def->className.empty() ? def->className : className;
    return library.classes().find(bound) != nullptr;
}

stage::ClipPtr makeStepFromLibrary(stage::Library& library, const std::string& className) {
    if (library.has(className)) return library.create(className);
    if (const auto* factory = library.classes().find(className)) {
        return (*factory)(std::make_shared<const stage::Timeline>(), className);
    }
    return nullptr;
}

void registerShell(stage::ClassRegistry& registry, steps::Context& context,
                   std::shared_ptr<ServiceFactory> services) {
    registry.registerClass("Mainclass",
                           [&context, services](std::shared_ptr<const stage::Timeline> timeline,
                                                const std::string&) -> stage::ClipPtr {
                               auto step = [&context](const std::string& name) {
                                   return makeStepFromLibrary(context.library, name);
                               };
                               return stage::DisplayObject::create<Mainclass>(std::move(timeline), context,
                                                                              services, step);
                           });
}

}  // namespace shell
