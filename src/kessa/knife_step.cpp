/*
 * Drives the cutting as a chain of callbacks: init hands over to table2Fun, which offers the
 * knife, dragKnifeFun puts it on the pointer, and table11Fun arms the stroke listeners. While they
 * are armed, cutDownFun opens a stroke, timeFun counts its frames and cutFun judges it on release.
 * The block's current frame is the record of progress: the cuts made are that frame minus one, and
 * the cut lines and guides are placed from it. The last cut disarms the listeners before the
 * slide, and nextfun1 then resets the block for another round or ends the step.
 */
#include "kessa/knife_step.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stage/log.h"
#include "stage/stage.h"

namespace kessa {

using stage::Clip;
namespace ev = stage::events;

namespace {

// The place in [lo, hi] nearest to `want` that lies at least `gap` from every place `taken`; where none is
// left, `want` brought into [lo, hi].
double freePlace(double want, double lo, double hi, const std::vector<double>& taken, double gap) {
    const double clamped = std::clamp(want, lo, hi);
    // If the wanted place is blocked, the nearest free one is an end of the range or exactly one
    // gap from a taken place, so no other points need trying. With want 50, range 0 to 100, 45
    // taken and gap 20, 50 is too close, and 65 beats 25 because it is 15 away rather than 25.
    std::vector<double> tries = {clamped, lo, hi};
    for (const double t : taken) {
        tries.push_back(t - gap);
        tries.push_back(t + gap);
    }
    // The small tolerance keeps a try built as t plus or minus gap from failing against that same
    // t through rounding.
    const auto free = [&](double p) {
        return p >= lo && p <= hi && std::all_of(taken.begin(), taken.end(), [&](double t) {
                   return std::abs(p - t) >= gap - 1e-9;
               });
    };
    double best = clamped;
    bool found = false;
    for (const double p : tries) {
        if (free(p) && (!found || std::abs(p - want) < std::abs(best - want))) {
            best = p;
            found = true;
        }
    }
    return best;
}

}  // namespace

void KnifeStep::init() {
    auto& m = members();
    m.exposeFields({{"cutVar", &cutVar}, {"cutCnt", &cutCnt}, {"count", &count}});
    show(row_.hiddenAtStart, false);
    // The layout's clips play when made; the knife lies ready and the block is whole until the player acts.
    if (auto k = knife()) k->stop();
    if (auto b = block()) b->stop();
    after(10, [this] { table2Fun(); });
}

std::shared_ptr<Clip> KnifeStep::knife() const { return std::dynamic_pointer_cast<Clip>(child("knife_mc")); }
std::shared_ptr<Clip> KnifeStep::block() const { return std::dynamic_pointer_cast<Clip>(child("cheese_mc")); }

// The release listener doubles as the armed state: table11Fun adds it and a block's last cut
// removes it, so this is false while blocks slide.
bool KnifeStep::armed() const { return has(ev::MOUSE_UP, this, &KnifeStep::cutFun); }

void KnifeStep::show(const std::string& path, bool shown) {
    if (path.empty()) return;
    if (auto obj = find(path)) {
        obj->setVisible(shown);
    } else {
        stage::log("[" + className() + "] no '" + path + "'");
    }
}

void KnifeStep::table2Fun() {
    auto k = knife();
    if (!k) {
        stage::log("[" + className() + "] no knife");
        return;
    }
    placeHand(k->x(), k->y() + row_.hintBelow);  // a press on the hint goes to the knife under it
    k->setButtonMode(true);
    k->on(ev::MOUSE_DOWN, selfAs<KnifeStep>(), &KnifeStep::dragKnifeFun);
}

void KnifeStep::dragKnifeFun(stage::Event&) {
    auto k = knife();
    // The press listener stays on the knife, so leaving frame 1 is what marks it as taken and
    // keeps the steps below from running twice.
    if (k->currentFrame() != 1) return;
    show("hand_mc", false);
    addChild(k);
    k->gotoAndStop(2);
    // In the hand the knife follows the finger and every press is a cut, taken by the step wherever it
    // lands: the knife itself is no longer something to press.
    k->setButtonMode(false);
    k->setMouseEnabled(false);
    k->setMouseChildren(false);
    context_.stage().on(ev::MOUSE_MOVE, selfAs<KnifeStep>(), &KnifeStep::movefun);
    after(row_.takeDelayMs, [this] { table11Fun(); });
}

void KnifeStep::movefun(stage::Event& e) {
    auto k = knife();
    if (!k || !parent()) return;
    // The event carries stage coordinates, while the knife's position is measured in the step that
    // holds it.
    const stage::Point p = globalToLocal({e.stageX, e.stageY});
    k->setPosition(p.x, p.y);
}

// Runs after the knife is taken and again for each later block once it has slid in.
void KnifeStep::table11Fun() {
    if (auto k = knife()) k->setVisible(true);
    setButtonMode(true);
    auto self = selfAs<KnifeStep>();
    on(ev::MOUSE_DOWN, self, &KnifeStep::cutDownFun);
    on(ev::MOUSE_UP, self, &KnifeStep::cutFun);
    on(ev::ENTER_FRAME, self, &KnifeStep::timeFun);
    show(row_.guide, true);
    // Must follow the show above, because placeGuide may hide the guide again for the block's
    // current frame.
    if (auto b = block()) placeGuide(b->currentFrame());
}

void KnifeStep::cutDownFun(stage::Event&) { cutVar = true; }

void KnifeStep::timeFun(stage::Event&) {
    if (cutVar) ++cutCnt;
}

void KnifeStep::cutFun(stage::Event&) {
    auto b = block();
    // A release without a press since arming is no stroke, for example when the tap that took the
    // knife is held beyond takeDelayMs and let go only now.
    if (!cutVar || !b || b->currentFrame() > row_.cutsWhileAtMost) return;
    // timeFun adds one per frame event while the press lasts, so with minTicks at 4 a count of 3
    // brings the hint and a count of 4 cuts.
    if (cutCnt < row_.minTicks) {
        cutVar = false;
        cutCnt = 0;
        auto tryHint = child("try_mc");
        if (!tryHint) return;
        const stage::Point at = row_.tryPlace.value_or(stage::Point{b->x(), b->y()});
        // An earlier showing left the hint faded out and raised, so visibility, alpha and position
        // are all set afresh.
        tryHint->setVisible(true);
        tryHint->setAlpha(1);
        tryHint->setPosition(at.x, at.y);
        addChild(tryHint);
        tweenTo(tryHint, row_.trySeconds, {.y = at.y - row_.tryRise, .alpha = 0},
                [this] { show("try_mc", false); });
        return;
    }
    sound("cut1");
    cutCnt = 0;
    cutVar = false;
    b->gotoAndStop(b->currentFrame() + 1);
    // The block has already advanced, so these three calls get the new frame: after the first cut
    // that is 2, and the line to place is `cut1`.
    placeCut(*b, b->currentFrame());
    crossCut(b->currentFrame());
    placeGuide(b->currentFrame());
    if (b->currentFrame() != row_.lastFrame) return;
    if (row_.hideGuideWhenCut) show(row_.guide, false);
    // Disarmed before the slide so that no stroke can cut a block on its way out.
    off(ev::MOUSE_DOWN, this, &KnifeStep::cutDownFun);
    off(ev::MOUSE_UP, this, &KnifeStep::cutFun);
    off(ev::ENTER_FRAME, this, &KnifeStep::timeFun);
    ++count;
    nextfun();
}

void KnifeStep::placeCut(Clip& b, int frame) {
    auto line = b.child("cut" + std::to_string(frame - 1));
    auto area = b.child("cuts");
    auto k = knife();
    if (!line || !area || !k) return;  // a block drawn without cut lines keeps its frames as they are
    const stage::Rect a = area->boundsIn(&b);
    const auto across = [&b](const stage::DisplayObject& l) {
        const stage::Rect r = l.boundsIn(&b);
        return r.w > r.h;
    };
    const bool lineAcross = across(*line);
    std::vector<double> taken;
    // Frame 4 places cut3 and compares it with cut1 and cut2. Lines of the other direction are
    // skipped, as their place is measured on the other axis.
    for (int cut = 1; cut < frame - 1; ++cut) {
        auto earlier = b.child("cut" + std::to_string(cut));
        if (earlier && across(*earlier) == lineAcross)
            taken.push_back(lineAcross ? earlier->y() : earlier->x());
    }
    // The knife's tip is its registration point: where the pointer put it.
    const stage::Point at = b.globalToLocal(k->localToGlobal({0, 0}));
    if (lineAcross) {
        line->setY(freePlace(at.y, a.y, a.bottom(), taken, row_.cutGap));
    } else {
        line->setX(freePlace(at.x, a.x, a.right(), taken, row_.cutGap));
    }
}

void KnifeStep::placeGuide(int frame) {
    if (row_.guidePlaces.empty()) return;
    auto guide = find(row_.guide);
    if (!guide) return;
    const int made = frame - 1;
    const bool turned = !row_.crossGuide.empty() && frame >= row_.crossFrom && frame <= row_.crossTo;
    // Cuts made with the knife turned use up no guide place, so they are taken off the index. With
    // crossFrom 10 and crossTo 13, frame 14 has 13 cuts made, 4 of them across, which leaves index
    // 9.
    const int across = row_.crossGuide.empty() ? 0 : std::max(0, std::min(made, row_.crossTo) - row_.crossFrom + 1);
    const int down = made - across;
    if (turned || down >= static_cast<int>(row_.guidePlaces.size())) {
        guide->setVisible(false);
        return;
    }
    guide->setVisible(true);
    guide->setX(row_.guidePlaces[static_cast<size_t>(down)]);
}

// Call it once per cut, since each call inside the range lowers the guide further. With frames 10
// to 13 and a drop of 50 it ends 200 lower, and frame 14 turns the knife back and hides it.
void KnifeStep::crossCut(int frame) {
    if (row_.crossGuide.empty()) return;
    auto k = knife();
    auto guide = find(row_.crossGuide);
    if (frame >= row_.crossFrom && frame <= row_.crossTo) {
        if (k) k->setRotation(row_.crossRotation);
        if (guide) {
            guide->setVisible(true);
            guide->setY(guide->y() + row_.crossDrop);
        }
    } else if (frame > row_.crossTo) {
        if (k) k->setRotation(0);
        if (guide) guide->setVisible(false);
    }
}

void KnifeStep::nextfun() {
    auto b = block();
    tweenTo(b, row_.slideSeconds, {.x = b->x() + row_.slideAway}, [this] { nextfun1(); });
}

void KnifeStep::nextfun1() {
    // The count already includes the block that has just left, so with three blocks the third one
    // ends the step.
    if (count >= row_.blocks) {
        if (auto k = knife()) {
            k->setButtonMode(false);
            k->setVisible(false);
        }
        endStep(row_.end);
        return;
    }
    cutCnt = 0;
    cutVar = false;
    auto b = block();
    if (!b) return;
    // The same clip serves as the next block: frame 1 makes it whole again and is the frame from
    // which table11Fun places the guide.
    b->gotoAndStop(1);
    b->setPosition(row_.entry.x, row_.entry.y);
    tweenTo(b, row_.slideSeconds, {.x = row_.place.x, .y = row_.place.y}, [this] { table11Fun(); });
}

}  // namespace kessa
