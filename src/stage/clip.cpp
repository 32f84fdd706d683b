#include "stage/clip.h"

#include <algorithm>
#include <optional>

#include "stage/log.h"
#include "stage/runtime.h"

namespace stage {
namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

void applyTransform(DisplayObject& o, const PlacedTransform& f) {
    o.setPosition(f.x, f.y);
    o.setScaleX(f.scaleX);
    o.setScaleY(f.scaleY);
    o.setRotation(f.rotation);
    o.setAlpha(f.alpha);
    o.setSkew(f.skewX, f.skewY);
    o.setVisible(f.visible);
    o.setColorTransform(f.color);
}

PlacedTransform interpolate(const Placement& p, int frame) {
    if (!p.tweened || p.endFrame <= p.startFrame) return p.from;
    const double t = static_cast<double>(frame - p.startFrame) / (p.endFrame - p.startFrame);
    const auto& a = p.from;
    const auto& b = p.to;
    return {lerp(a.x, b.x, t),
            lerp(a.y, b.y, t),
            lerp(a.scaleX, b.scaleX, t),
            lerp(a.scaleY, b.scaleY, t),
            lerp(a.rotation, b.rotation, t),
            lerp(a.alpha, b.alpha, t),
            lerp(a.skewX, b.skewX, t),
            lerp(a.skewY, b.skewY, t),
            a.visible,
            lerp(a.color, b.color, t)};
}

}  // namespace

Clip::Clip() : Container(Kind::Clip) { queueFirstFrame(this); }

Clip::Clip(std::shared_ptr<const Timeline> timeline) : Container(Kind::Clip), timeline_(std::move(timeline)) {
    if (timeline_) totalFrames_ = std::max(1, timeline_->totalFrames);
    queueFirstFrame(this);
    placeChildren(0, 1);
}

Clip::~Clip() { forgetFirstFrame(this); }

int Clip::totalFrames() const { return totalFrames_; }

std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    const auto consider = [&](const std::map<std::string, int>& labels) {
        for (const auto& [label, f] : labels) {
            if (f <= frame_ && f > bestFrame) {
                best = label;
                bestFrame = f;
            }
        }
    };
    if (timeline_) consider(timeline_->labels);
    consider(extraLabels_);
    return best;
}

bool Clip::hasLabel(const std::string& label) const {
    return extraLabels_.count(label) || (timeline_ && timeline_->labels.count(label));
}

int Clip::frameOf(const std::string& label) const {
    if (const auto it = extraLabels_.find(label); it != extraLabels_.end()) return it->second;
    if (timeline_) {
        if (const auto it = timeline_->labels.find(label); it != timeline_->labels.end()) return it->second;
    }
    log("[" + className() + "] no frame label '" + label + "'");
    return 0;
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

int Clip::clampFrame(int frame) const {
    if (frame >= 1 && frame <= totalFrames_) return frame;
    log("[" + className() + "] frame " + std::to_string(frame) + " out of 1.." +
        std::to_string(totalFrames_));
    return std::clamp(frame, 1, totalFrames_);
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    frame = clampFrame(frame);
    if (frame != frame_ || firstFramePending_) enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    frame = clampFrame(frame);
    if (frame != frame_ || firstFramePending_) enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    if (const int f = frameOf(label)) gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    if (const int f = frameOf(label)) gotoAndPlay(f);
}

void Clip::nextFrame() {
    playing_ = false;
    if (frame_ < totalFrames_) enterFrame(frame_ + 1);
}

void Clip::prevFrame() {
    playing_ = false;
    if (frame_ > 1) enterFrame(frame_ - 1);
}

void Clip::addFrameScript(int frame, std::function<void()> action) {
    if (frame < 1 || !action) {
        log("[" + className() + "] frame action on frame " + std::to_string(frame) + " ignored");
        return;
    }
    if (!timeline_) {
        totalFrames_ = std::max(totalFrames_, frame);
    } else if (frame > totalFrames_) {
        log("[" + className() + "] frame action on frame " + std::to_string(frame) + " past the last frame");
    }
    actions_[frame].push_back(std::make_shared<const std::function<void()>>(std::move(action)));
}

void Clip::addFrameScript(const std::string& label, std::function<void()> action) {
    if (const int f = frameOf(label)) addFrameScript(f, std::move(action));
}

void Clip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
    if (frame_ > totalFrames_) frame_ = totalFrames_;
}

void Clip::addLabel(const std::string& label, int frame) { extraLabels_[label] = std::max(1, frame); }

void Clip::advance() {
    if (firstFramePending_) {
        // Made during this tick and not yet past an action point: its first frame comes first.
        runPendingFirstFrame();
        return;
    }
    if (!playing_ || totalFrames_ <= 1) return;
    enterFrame(frame_ < totalFrames_ ? frame_ + 1 : 1);
}

void Clip::runPendingFirstFrame() {
    if (!firstFramePending_) return;
    firstFramePending_ = false;
    forgetFirstFrame(this);
    runActions(frame_);
}

void Clip::enterFrame(int frame) {
    if (depth_ >= kMaxJumpDepth) {
        log("[" + className() + "] frame jumps nested deeper than " + std::to_string(kMaxJumpDepth) +
            "; jump to frame " + std::to_string(frame) + " refused");
        return;
    }
    const auto keep = weak_from_this().lock();
    if (firstFramePending_) {
        firstFramePending_ = false;
        forgetFirstFrame(this);
    }
    const int from = frame_;
    frame_ = frame;
    ++depth_;
    placeChildren(from, frame);
    runActions(frame);
    --depth_;
}

void Clip::runActions(int frame) {
    const auto it = actions_.find(frame);
    if (it == actions_.end()) return;
    // The list as it stands now runs to its end even when an action jumps or adds actions; map nodes are
    // stable, so the entry is read by index each time instead of copying the list.
    const size_t count = it->second.size();
    for (size_t i = 0; i < count; ++i) {
        struct Call {
            Clip* clip;
            std::shared_ptr<const std::function<void()>> action;
            int frame;
        } call{this, it->second[i], frame};
        // One reference captured, so the boundary's std::function needs no allocation.
        guarded("frame action", [&call] {
            try {
                (*call.action)();
            } catch (const std::exception& ex) {
                log("[stage] error in " + call.clip->className() + " frame " + std::to_string(call.frame) +
                    ": " + ex.what());
            } catch (...) {
                log("[stage] error in " + call.clip->className() + " frame " + std::to_string(call.frame) +
                    ": unknown exception");
            }
        });
    }
}

int Clip::layerOf(const DisplayObject* child) const {
    if (!timeline_) return -1;
    for (size_t i = 0; i < placed_.size() && i < timeline_->placements.size(); ++i) {
        if (placed_[i].placed && placed_[i].live.lock().get() == child) return timeline_->placements[i].layer;
    }
    return -1;
}

size_t Clip::insertIndexForLayer(int layer) const {
    // Above the topmost timeline child of this layer or a lower one; else below the first higher one.
    const size_t n = numChildren();
    for (size_t i = n; i-- > 0;) {
        const int l = layerOf(childAt(i).get());
        if (l >= 0 && l <= layer) return i + 1;
    }
    for (size_t i = 0; i < n; ++i) {
        if (layerOf(childAt(i).get()) > layer) return i;
    }
    return 0;
}

void Clip::placeChildren(int fromFrame, int frame) {
    if (!timeline_) return;
    const auto& placements = timeline_->placements;
    const auto inSpan = [](const Placement& p, int f) { return f >= p.startFrame && f <= p.endFrame; };
    if (placed_.size() != placements.size()) placed_.resize(placements.size());

    // Leave first, so that a new instance takes its layer's place.
    for (size_t i = 0; i < placements.size(); ++i) {
        Placed& slot = placed_[i];
        if (!slot.placed) continue;
        const Placement& p = placements[i];
        if (inSpan(p, frame) && inSpan(p, fromFrame)) continue;
        auto live = slot.live.lock();
        slot.placed = false;
        slot.live.reset();
        if (live && live->parent() == this) removeChild(live);
        // A playing clip comes back to this span at its next loop; a plain picture nobody else holds can
        // stand in for the instance it would make then. A clip moved by code keeps nothing.
        if (playing_ && live && live->kind() == Kind::Picture) slot.spare = std::move(live);
    }

    // Children that stay only follow their tween; the ordered pass below is for spans that start.
    bool anyNew = false;
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        if (!inSpan(p, frame)) continue;
        const Placed& slot = placed_[i];
        if (!slot.placed) {
            anyNew = true;
        } else if (p.tweened) {
            if (const auto live = slot.live.lock()) applyTransform(*live, interpolate(p, frame));
        }
    }
    if (!anyNew) return;

    // Then enter, bottom layer first. A nested entry (a child's handler moving this clip) sorts its own.
    std::vector<size_t> nested;
    std::vector<size_t>& order = depth_ <= 1 ? order_ : nested;
    order.clear();
    for (size_t i = 0; i < placements.size(); ++i)
        if (inSpan(placements[i], frame)) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return placements[a].layer != placements[b].layer ? placements[a].layer < placements[b].layer : a < b;
    });
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        const Placement& p = placements[i];
        if (i >= placed_.size() || placed_[i].placed) continue;
        DisplayObjectPtr inst = instanceFor(placed_[i], p);
        if (!inst) {
            log("[" + className() + "] timeline child '" + p.instanceName + "' could not be made");
            continue;
        }
        applyTransform(*inst, interpolate(p, frame));
        const size_t at = insertIndexForLayer(p.layer);
        if (i >= placed_.size()) continue;  // the timeline changed under a handler
        placed_[i].placed = true;
        placed_[i].live = inst;
        addChildAt(inst, at);
    }
}

void Clip::forEachOtherFrameChild(const std::function<void(const DisplayObject&)>& visit) const {
    if (!timeline_) return;
    const auto& placements = timeline_->placements;
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        const bool onShow = i < placed_.size() && placed_[i].placed && !placed_[i].live.expired();
        if ((onShow && !p.tweened) || !p.make) continue;
        const DisplayObjectPtr inst = p.make();
        if (!inst) continue;
        if (!p.instanceName.empty()) inst->setName(p.instanceName);
        if (!p.filters.empty()) inst->setFilters(p.filters);
        // A tween that only moves or fades shows the same pictures all along: handed over once.
        std::optional<PlacedTransform> last;
        for (int f = p.startFrame; f <= (p.tweened ? p.endFrame : p.startFrame); ++f) {
            const PlacedTransform t = interpolate(p, f);
            if (last && t.scaleX == last->scaleX && t.scaleY == last->scaleY && t.skewX == last->skewX &&
                t.skewY == last->skewY)
                continue;
            last = t;
            applyTransform(*inst, t);
            visit(*inst);
        }
    }
}

DisplayObjectPtr Clip::instanceFor(Placed& slot, const Placement& p) {
    DisplayObjectPtr spare = std::move(slot.spare);
    // The spare stands in only when nothing of its last showing is left: no one holds it or listens to it,
    // and nothing changed what the placement does not set again. Anything else is a new instance, as the
    // keyframe rule says.
    const bool untouched = spare && spare.use_count() == 1 && !spare->hasAnyListener() && !spare->isMask() &&
                           !spare->mask() && !spare->dragging() && spare->mouseEnabled() &&
                           spare->mouseChildren() && !spare->buttonMode() &&
                           spare->name() == p.instanceName && spare->filters() == p.filters;
    if (untouched) return spare;
    spare.reset();
    DisplayObjectPtr inst = p.make ? p.make() : nullptr;
    if (!inst) return nullptr;
    if (!p.instanceName.empty()) inst->setName(p.instanceName);
    if (!p.filters.empty()) inst->setFilters(p.filters);
    return inst;
}

}  // namespace stage
