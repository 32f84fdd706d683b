#include "props/replay_clips.h"

#include <algorithm>

#include "stage/container.h"
#include "stage/log.h"

namespace props {

const std::vector<ReplayClipKind>& replayClips() {
    using D = Demonstrates;
    // The stop frames and handlers are the clips' own; what each one demonstrates decides its drawing, and
    // the longer clips draw the gestures that take longer to show (a hold, a roll of several strokes).
    static const std::vector<ReplayClipKind> kClips = {
        {"_3232335copy11_2406", 22, "playfun3", D::Drag},
        {"_3232335copy2_111", 23, "playfun3", D::Drag},
        {"_3232335copy4_105", 19, "playfun3", D::Shake},
        {"_43y34y4y_109", 22, "playfun3", D::Drag},
        {"aser_4456", 30, "playfun1", D::Tilt},
        {"btfgcbffcgbcopy2_749", 20, "playfun3", D::Shake},
        {"cvxgh_3967", 15, "playfun1", D::Shake},
        {"cxzfh_3949", 65, "playfun1", D::Hold},
        {"cxzfhcopy_4403", 40, "playfun1", D::Roll},
        {"czdxg_3928", 40, "playfun1", D::Tilt},
        {"fdst_3924", 19, "playfun1", D::Shake},
        {"fdstcopy_4357", 19, "playfun1", D::Shake},
        {"ghjjh_3926", 21, "playfun1", D::Drag},
        {"ghjjhcopy_4359", 21, "playfun1", D::Drag},
        {"r321512copy2_618", 25, "playfun3", D::Drag},
        {"r321512copy3_1472", 25, "playfun3", D::Drag},
        {"vdg_4431", 20, "playfun1", D::Shake},
        {"xczfg_4420", 80, "playfun1", D::Roll},
        {"xczfgcopy2_3945", 25, "playfun1", D::Tilt},
        {"xczfgcopy_3938", 27, "playfun1", D::Tilt},
        {"xsAXcopy2_142", 27, "playfun3", D::Drag},
        {"xwsd454sxcopy2_168", 26, "playfun3", D::Drag},
        {"xwsd454sxcopy3_784", 24, "playfun3", D::Drag},
        {"xzfcopy_4488", 15, "playfun1", D::Shake},
        {"zSfdf_3955", 85, "playfun1", D::Hold},
        {"zxfdff_4437", 60, "playfun1", D::Hold},
    };
    return kClips;
}

const ReplayClipKind* replayClip(const std::string& symbol) {
    const auto& all = replayClips();
    auto it = std::find_if(all.begin(), all.end(), [&](const ReplayClipKind& k) { return k.symbol == symbol; });
    return it == all.end() ? nullptr : &*it;
}

ReplayClip::ReplayClip(std::shared_ptr<const stage::Timeline> timeline, const ReplayClipKind& kind)
    : stage::Clip(std::move(timeline)), kind_(kind) {
    setClassName(kind.symbol);
}

void ReplayClip::init() {
    // No stop on frame 1: the clip plays from the moment it is shown.
    setMouseEnabled(false);
    const int last = std::max(totalFrames(), kind_.stopFrame);
    for (int f = 1; f <= last; ++f) {
        addFrameScript(f, [this, f] {
            // The art takes no press on any frame (keyframes may bring new pictures): only the button does.
            for (size_t i = 0; i < numChildren(); ++i) {
                const auto c = childAt(i);
                if (c->name() == "play1") continue;
                c->setMouseEnabled(false);
                c->setMouseChildren(false);
            }
            if (f == kind_.stopFrame) arrive();
        });
    }
    members().exposeOp(kind_.handler, [this] { replay(); });
}

void ReplayClip::arrive() {
    stop();
    auto button = child("play1");
    if (!button) {
        stage::log("[" + className() + "] no replay button 'play1'");
        return;
    }
    armed_ = true;
    button->setButtonMode(true);
    // The same handler every time: registered again, it still counts once.
    button->on(stage::events::MOUSE_DOWN, selfAs<ReplayClip>(), &ReplayClip::onPlay);
}

void ReplayClip::onPlay(stage::Event& e) {
    // The press is the replay's: a step listening further up (on the stage) must not take it.
    e.stopImmediatePropagation();
    replay();
}

void ReplayClip::replay() { gotoAndPlay(2); }

void registerReplayClips(stage::ClassRegistry& registry) {
    for (const auto& kind : replayClips()) {
        registry.registerClass(kind.symbol, [&kind](std::shared_ptr<const stage::Timeline> tl, const std::string&) {
            return stage::DisplayObject::create<ReplayClip>(std::move(tl), kind);
        });
    }
}

}  // namespace props
