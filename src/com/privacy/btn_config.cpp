/*
 * Builds the corner menu and keeps it in step with the page around it. make() picks the art,
 * init() finds or draws the menu and gear, and the rest waits for the first ADDED_TO_STAGE,
 * because the corner depends on where the clip lies on the stage. setUp() then picks the corner,
 * aligns the host, puts the two PrivacyPolicy buttons into the menu's slots and starts a frame
 * watch. That watch refits the press areas and finally takes the host away.
 */
#include "com/privacy/btn_config.h"

#include <algorithm>
#include <cmath>

#include "com/privacy/privacy_policy.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace com::privacy {
namespace {

// The side of a button's press area in its own units: 99 stage px at the menu's usual scale of 0.75.
constexpr double kPadSide = 132;

// Puts `rect` as the button's invisible press area, its child "pad", in place of the one it had.
void setPad(stage::Container& button, stage::Rect rect) {
    // The new pad takes the old one's place in the child order; the first pad goes in at index 0,
    // before the button's art.
    size_t at = 0;
    if (auto old = button.child("pad")) {
        at = static_cast<size_t>(std::max(0, button.childIndex(old.get())));
        button.removeChild(old);
    }
    auto pad = stage::DisplayObject::create<stage::Shape>(rect, 0x00000000u);
    pad->setName("pad");
    button.addChildAt(pad, at);
}

// A menu of eight frames with the two slots, and a two-frame gear, for a library without the art.
stage::ClipPtr drawnMenu() {
    auto menu = stage::DisplayObject::create<stage::Clip>();
    menu->setTotalFrames(8);
    menu->stop();
    auto bg = stage::DisplayObject::create<stage::Shape>(stage::Rect{-60, -60, 120, 240}, 0xE0FDE9C9);
    menu->addChild(bg);
    for (const char* slot : {"btnPrv", "btnCns"}) {
        auto s = stage::DisplayObject::create<stage::Clip>();
        s->setName(slot);
        s->stop();
        s->setY(std::string(slot) == "btnPrv" ? 60 : 140);
        s->addChild(stage::DisplayObject::create<stage::Container>());
        menu->addChild(s);
    }
    return menu;
}

stage::ClipPtr drawnGear() {
    auto gear = stage::DisplayObject::create<stage::Clip>();
    gear->setTotalFrames(2);
    gear->stop();
    gear->addChild(stage::DisplayObject::create<stage::Shape>(stage::Rect{-40, -40, 80, 80}, 0xFFC98B55));
    return gear;
}

}  // namespace

// Null art becomes an empty timeline, so init() finds too few children and draws the plain menu
// and gear.
BtnConfig::BtnConfig(std::shared_ptr<const stage::Timeline> art)
    : stage::Clip(art ? std::move(art) : std::make_shared<const stage::Timeline>()) {
    stop();
}

std::shared_ptr<BtnConfig> BtnConfig::make(stage::Library* library) {
    std::shared_ptr<const stage::Timeline> art;
    if (library && library->has("BtnConfigMc")) art = library->timeline("BtnConfigMc");
    return stage::DisplayObject::create<BtnConfig>(std::move(art));
}

void BtnConfig::init() {
    // The two parts are read by position below, so incomplete art is dropped whole and the menu
    // has to be added before the gear.
    if (numChildren() < 2) {
        removeChildren();
        auto menu = drawnMenu();
        menu->setName("menu");
        auto gear = drawnGear();
        gear->setName("btnConfig");
        addChild(menu);
        addChild(gear);
    }
    // The gear button stays hidden: the menu and its buttons show from the start.
    if (auto g = find("btnConfig")) g->setVisible(false);
    menu_ = std::dynamic_pointer_cast<stage::Clip>(childAt(0));
    gear_ = std::dynamic_pointer_cast<stage::Clip>(childAt(1));
    if (menu_) menu_->stop();
    if (gear_) gear_->stop();
    on(stage::events::ADDED_TO_STAGE, selfAs<BtnConfig>(), &BtnConfig::onAdded);
}

// Coordinates and halves are cut to whole numbers first. On an 800 by 600 stage the halves are 400
// and 300: (700, 50) gives 2, while (400.9, 50) is cut to 400, matches no strict comparison and
// gives 1.
int BtnConfig::cornerOf(double x, double y, double stageWidth, double stageHeight) {
    const long px = static_cast<long>(x), py = static_cast<long>(y);
    const long hw = static_cast<long>(stageWidth / 2), hh = static_cast<long>(stageHeight / 2);
    if (px < hw && py < hh) return 1;
    if (px > hw && py < hh) return 2;
    if (px > hw && py > hh) return 3;
    if (px < hw && py > hh) return 4;
    return 1;
}

void BtnConfig::onAdded(stage::Event&) {
    if (setUpDone_) return;
    // Set before setUp() runs, because setUp() adds the host to its page again and an added event
    // from that must not start a second set-up.
    setUpDone_ = true;
    off(stage::events::ADDED_TO_STAGE, this, &BtnConfig::onAdded);
    setUp();
}

void BtnConfig::setUp() {
    stage::Stage* s = stage();
    if (!s || !menu_ || !gear_) return;
    // The corner is read from the place the page gave the clip, so this has to come before align()
    // moves the host.
    const stage::Point origin = localToGlobal({0, 0});
    corner_ = cornerOf(origin.x, origin.y, s->stageWidth(), stage::Stage::kHeight);
    auto me = selfAs<BtnConfig>();
    gear_->on(stage::events::MOUSE_DOWN, me, &BtnConfig::onGearDown);
    // Each corner owns two frames, the first without the consent button's place: corner 3 stops at
    // 1 + 2 * 2 = 5, and its consent frame is 6.
    menu_->gotoAndStop(1 + 2 * (corner_ - 1));
    align();

    auto library = PrivacyPolicy::INS();
    const auto place = [&](const char* slotName, const stage::DisplayObjectPtr& button) {
        auto slot = std::dynamic_pointer_cast<stage::Container>(menu_->find(slotName));
        if (!slot || !button) return;
        if (slot->numChildren() > 0) slot->removeChild(slot->childAt(0));
        slot->addChild(button);
    };
    place("btnPrv", library->btnMainPrivacy());
    place("btnCns", library->btnMainConsent());
    fitPads();

    if (stage::Container* host = parent()) {
        host_ = std::static_pointer_cast<stage::Container>(host->self());
        if (stage::Container* page = host->parent()) {
            // Adding the host to its own page again brings it to the front of the page's children.
            page->addChild(host->self());
            page_ = std::dynamic_pointer_cast<stage::Clip>(page->self());
            if (auto p = page_.lock()) pageFrame_ = p->currentFrame();
        }
    }
    watched_ = s;
    s->on(stage::events::ENTER_FRAME, me, &BtnConfig::onFrame);
    // A consent button with zero horizontal scale counts as hidden. When it already shows, the
    // menu steps to the corner's second frame, for example from 5 to 6.
    if (auto consent = library->btnMainConsent(); consent && consent->scaleX() > 0) menu_->nextFrame();
}

void BtnConfig::align() {
    auto library = PrivacyPolicy::INS();
    auto host = parent();
    if (!host) return;
    if (library->btnConfigMagnetCorner) {
        // Indexed by corner_, so entry 0 is only a filler. The host is thrown far beyond its
        // corner, and the clamp below brings the clip back to the border.
        static constexpr double far[5][2] = {
            {0, 0}, {-5000, -5000}, {5000, -5000}, {5000, 5000}, {-5000, 5000}};
        host->setPosition(far[corner_][0], far[corner_][1]);
    }
    host->setScale(library->btnConfigSize);
    // A border of 10 lets the gear's half size touch the stage edge. With a border of 30 and a
    // gear 80 wide, br is 20 and bw is 40, so x stays at least 60 from either side.
    const double br = library->btnConfigBorder - 10;
    const double bw = std::trunc(gear_->localBounds().w / 2);
    const double bh = std::trunc(gear_->localBounds().h / 2);
    stage::Stage* s = stage();
    if (!s) return;
    stage::Point p = localToGlobal({0, 0});
    p.x = std::clamp(p.x, bw + br, s->stageWidth() - (bw + br));
    p.y = std::clamp(p.y, bh + br, stage::Stage::kHeight - (bh + br));
    // The clamp works in stage coordinates but setPosition() takes the host's, and the host has
    // just been moved and scaled, so the point is converted back through it.
    const stage::Point inHost = host->globalToLocal(p);
    setPosition(inHost.x, inHost.y);
}

void BtnConfig::fitPads() {
    auto library = PrivacyPolicy::INS();
    auto privacy = std::dynamic_pointer_cast<stage::Container>(library->btnMainPrivacy());
    auto consent = std::dynamic_pointer_cast<stage::Container>(library->btnMainConsent());
    auto prv = menu_ ? menu_->find("btnPrv") : nullptr;
    auto cns = menu_ ? menu_->find("btnCns") : nullptr;
    if (!privacy || !consent || !prv || !cns) return;
    const bool shown = consent->visible() && consent->scaleX() > 0;
    // onFrame() calls this every frame; the pads are rebuilt only on the first fit and when the
    // consent button appears or goes.
    if (padsFitted_ && shown == consentShown_) return;
    padsFitted_ = true;
    consentShown_ = shown;
    const double half = kPadSide / 2;
    if (!shown) {
        setPad(*privacy, {-half, -half, kPadSide, kPadSide});
        return;
    }
    // The slots stand one above the other; each area's edge towards the other lies half-way between them.
    const double between = std::min(std::abs(cns->y() - prv->y()) / 2, half);
    const bool consentBelow = cns->y() > prv->y();
    const stage::Rect upper{-half, between - kPadSide, kPadSide, kPadSide};  // for the button above
    const stage::Rect lower{-half, -between, kPadSide, kPadSide};            // for the button below
    setPad(*privacy, consentBelow ? upper : lower);
    setPad(*consent, consentBelow ? lower : upper);
}

void BtnConfig::onFrame(stage::Event&) {
    fitPads();
    auto page = page_.lock();
    // Without a page clip to compare, only leaving the stage ends the watch.
    if (onStage() && (!page || page->currentFrame() == pageFrame_)) return;
    // The stage is kept in watched_ because the clip may already be off it here, when stage() can
    // no longer be relied on to name it.
    if (watched_) watched_->off(stage::events::ENTER_FRAME, this, &BtnConfig::onFrame);
    watched_ = nullptr;
    if (auto host = host_.lock()) host->removeFromParent();
}

void BtnConfig::onGearDown(stage::Event&) {
    menu_->setVisible(!menu_->visible());
    // The gear's frame follows the menu's new visibility: 2 while it shows, 1 while it is hidden.
    gear_->gotoAndStop(menu_->visible() ? 2 : 1);
}

}  // namespace com::privacy
