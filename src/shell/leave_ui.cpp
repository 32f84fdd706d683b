#include "shell/leave_ui.h"

#include "shell/dialog_host.h"
#include "shell/kit_banner.h"
#include "stage/log.h"
#include "stage/picture.h"

namespace shell {

std::pair<int, int> LeaveUi::dialogSize(double stageWidth, double stageHeight, int width, int height) {
    (void)stageHeight;
    // Whole pixels cut towards zero, the design's proportion kept for the side not given.
    if (width <= 0 && height <= 0) {
        width = static_cast<int>(stageWidth * 0.95);
        height = static_cast<int>(static_cast<double>(width) * kDesignHeight / kDesignWidth);
    } else if (height <= 0) {
        height = static_cast<int>(static_cast<double>(width) * kDesignHeight / kDesignWidth);
    } else if (width <= 0) {
        width = static_cast<int>(static_cast<double>(kDesignWidth) * height / kDesignHeight);
    }
    return {width, height};
}

std::shared_ptr<LeaveUi> LeaveUi::make(steps::Context& ctx, std::shared_ptr<stage::DisplayObject> host,
                                       int width, int height) {
    auto timeline = ctx.library.timeline("LeaveUi");
    if (!timeline) {
        // Without its art the dialog still works: its screens are empty and a tap still closes them.
        stage::log("[LeaveUi] no symbol 'LeaveUi' in the library; the dialog has no art");
        timeline = std::make_shared<stage::Timeline>();
    }
    const auto [w, h] = dialogSize(ctx.stage().stageWidth(), ctx.stage().stageHeight(), width, height);
    return create<LeaveUi>(std::move(timeline), ctx, host, w, h);
}

LeaveUi::LeaveUi(std::shared_ptr<const stage::Timeline> timeline, steps::Context& ctx,
                 std::weak_ptr<stage::DisplayObject> host, int width, int height)
    : Clip(std::move(timeline)), ctx_(ctx), host_(std::move(host)), width_(width), height_(height) {}

void LeaveUi::init() {
    stop();
    stageWidth_ = ctx_.stage().stageWidth();
    stageHeight_ = ctx_.stage().stageHeight();
    resumeUi_ = childAs<stage::Container>("resume_ui");
    leaveUi_ = childAs<stage::Container>("leave_ui");
    // Without its art the dialog must still let the player through: a resume screen nobody can tap away
    // would hold the game (and the preloader) for good. Each missing body becomes a plain panel that a tap
    // closes.
    for (auto* body : {&resumeUi_, &leaveUi_}) {
        if (*body) continue;
        const char* name = body == &resumeUi_ ? "resume_ui" : "leave_ui";
        stage::log(std::string("[LeaveUi] the dialog's art lacks ") + name + "; a plain panel stands in");
        auto panel = create<stage::Container>();
        panel->setName(name);
        panel->addChild(create<stage::Shape>(stage::Rect{0, 0, kDesignWidth, kDesignHeight}, 0xF0FDE9C9));
        addChild(panel);
        *body = panel;
        if (body == &leaveUi_) panel->on(stage::events::CLICK, selfAs<LeaveUi>(), &LeaveUi::onLeaveNo);
    }
    for (const auto& body : {resumeUi_, leaveUi_}) {
        if (!body) continue;
        body->setScaleX(widthRatio());
        body->setScaleY(heightRatio());
        body->setVisible(false);
    }
    if (resumeUi_) resumeUi_->setButtonMode(true);

    const auto me = selfAs<LeaveUi>();
    stage::Stage& s = ctx_.stage();
    s.on(stage::events::KEY_DOWN, me, &LeaveUi::onKeyDown);
    s.on(stage::events::DEACTIVATE, me, &LeaveUi::onDeactivate);
    s.on(stage::events::EXITING, me, &LeaveUi::onExiting);
    s.on(stage::events::ACTIVATE, me, &LeaveUi::onActivate);
    setVisible(false);
    on(stage::events::ADDED_TO_STAGE, me, &LeaveUi::onAdded);
    on(stage::events::REMOVED_FROM_STAGE, me, &LeaveUi::onRemoved);
    on(stage::events::ENTER_FRAME, me, &LeaveUi::onFrame);
}

void LeaveUi::onFrame(stage::Event&) {
    if (!onStage()) return;
    // The tray's treats stand in for our other games only while the kit has drawn no banner there: the
    // banner comes a moment after the dialog is up (or never, offline) and must not lie over them.
    const bool banner = kitBannerShownIn(*this);
    for (const auto& body : {resumeUi_, leaveUi_}) {
        if (!body) continue;
        if (auto treats = body->child("treats")) treats->setVisible(!banner);
    }
}

bool LeaveUi::leaveScreenShown() const { return onStage() && leaveUi_ && leaveUi_->visible(); }
bool LeaveUi::resumeScreenShown() const { return onStage() && resumeUi_ && resumeUi_->visible(); }

LeaveUi::BannerPlacement LeaveUi::bannerPlacement() const {
    const double wr = widthRatio(), hr = heightRatio();
    // The banner's own layout is drawn at 780 x 300 and shrunk into its area of the dialog.
    const double bw = kBannerW / kBannerDesignW, bh = kBannerH / kBannerDesignH;
    BannerPlacement p;
    p.x = kBannerX * wr;
    p.y = kBannerY * hr;
    p.width = kBannerW * wr;
    p.height = kBannerH * hr;
    p.containerX = kIconsX * bw * wr;
    p.containerY = kIconsY * bh * hr;
    p.containerWidth = kIconsW * bw * wr;
    p.containerHeight = kIconsH * bh * hr;
    p.thumbSize = kThumb * bw * wr;
    return p;
}

void LeaveUi::onAdded(stage::Event& e) {
    if (e.target != this) return;
    setVisible(true);
    setPosition((stageWidth_ - width_) / 2, (stageHeight_ - height_) / 2);
    showKitBanner(*this, bannerPlacement());
    if (auto* h = asDialogHost(host().get()); h && h->adNetworkSupported()) h->setAdBannerVisible(false);
}

void LeaveUi::onRemoved(stage::Event& e) {
    if (e.target != this) return;
    setVisible(false);
    if (auto* h = asDialogHost(host().get()); h && h->adNetworkSupported()) h->setAdBannerVisible(true);
}

void LeaveUi::putOnTop() {
    // Added to the stage, or raised to the top when already there.
    ctx_.stage().addChild(self());
}

void LeaveUi::onDeactivate(stage::Event&) {
    backgroundMode_ = true;
    const auto h = host();
    if (!h) {
        openResumeScreen();
        return;
    }
    const bool kitOwnsScreen = ownerFlag(*h, "corvaneInterstitial");
    if (!ownerFlag(*h, "preloaderActive") && !kitOwnsScreen) openResumeScreen();
    // Only the first deactivation after a kit click or the kit interstitial is spared the resume screen.
    if (kitOwnsScreen) setOwnerFlag(*h, "corvaneInterstitial", false);
}

void LeaveUi::onActivate(stage::Event&) { backgroundMode_ = false; }

void LeaveUi::onExiting(stage::Event&) {
    if (auto h = host()) activateSound(*h, false);
}

void LeaveUi::onKeyDown(stage::Event& e) {
    switch (e.keyCode) {
        case stage::keys::BACK:
            e.preventDefault();  // the back key would leave the app
            putOnTop();
            openLeaveScreen();
            break;
        case stage::keys::MENU:
            putOnTop();
            openLeaveScreen();
            break;
        case stage::keys::SEARCH:
            break;
        default:
            if (auto h = host()) activateSound(*h, false);
            break;
    }
}

void LeaveUi::openResumeScreen() {
    if (auto h = host()) activateSound(*h, false);
    putOnTop();
    if (leaveUi_) leaveUi_->setVisible(false);
    if (resumeUi_) {
        resumeUi_->setVisible(true);
        resumeUi_->on(stage::events::CLICK, selfAs<LeaveUi>(), &LeaveUi::onResumeTap);
    }
    resumeOn_ = true;
}

void LeaveUi::onResumeTap(stage::Event&) {
    if (resumeUi_) resumeUi_->setVisible(false);
    removeFromParent();
    resumeOn_ = false;
    if (auto h = host()) activateSound(*h, true);
}

void LeaveUi::openLeaveScreen() {
    if (leaveUi_) {
        const auto me = selfAs<LeaveUi>();
        if (auto yes = leaveUi_->find("leaveui_yes"))
            yes->on(stage::events::MOUSE_DOWN, me, &LeaveUi::onLeaveYes);
        if (auto no = leaveUi_->find("leaveui_no"))
            no->on(stage::events::MOUSE_DOWN, me, &LeaveUi::onLeaveNo);
        leaveUi_->setVisible(true);
    }
    if (resumeUi_) resumeUi_->setVisible(false);
    resumeOn_ = false;
}

void LeaveUi::onLeaveYes(stage::Event&) {
    stage::log("[LeaveUi] leaving the game");
    if (ctx_.platform.lifecycle) ctx_.platform.lifecycle->exit();
}

void LeaveUi::onLeaveNo(stage::Event&) { closeDialog(); }

void LeaveUi::closeDialog() {
    removeFromParent();
    resumeOn_ = false;
}

}  // namespace shell
