/*
 * Finds what can be pressed on a stage and scores how well a press can hit it. The display tree is
 * walked for pressable objects, then a grid of presses over each one's clipped box is put to the
 * stage's own routing. The hits from that grid give the reach share, the largest square and the
 * holes, while misses over the target's own drawing name what covers it. Measuring keeps no state
 * between calls. The resting and watching helpers repeat it over time and match targets by path
 * alone.
 */
#include "support/touch_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>

#include "stage/container.h"
#include "stage/event.h"
#include "support/headless_game.h"

namespace testing_support {
namespace {

// A finger's press reaches a rollover too: the pointer comes over the object as the press lands.
bool pressable(const stage::DisplayObject& o) {
    return o.buttonMode() || o.hasListener(stage::events::MOUSE_DOWN) ||
           o.hasListener(stage::events::MOUSE_OVER) || o.hasListener(stage::events::MOUSE_UP) ||
           o.hasListener(stage::events::CLICK);
}

// The whole parent chain counts: a scope may itself sit under a hidden parent, which the walk down
// from that scope never sees.
bool shownOnStage(const stage::DisplayObject& o) {
    for (const stage::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible()) return false;
    return o.onStage();
}

// Whether the routing could ever hand a press to this object or bubble one to it: no parent keeps its
// children's input to itself, and a leaf that takes no input gets none.
bool canTakeInput(const stage::DisplayObject& o) {
    for (const stage::Container* p = o.parent(); p; p = p->parent())
        if (!p->mouseChildren()) return false;
    // A container with its own input off still counts while its children take input, since their
    // presses bubble up to it.
    if (dynamic_cast<const stage::Container*>(&o)) return o.mouseEnabled() || o.mouseChildren();
    return o.mouseEnabled();
}

bool isInside(const stage::DisplayObject* inner, const stage::DisplayObject& outer) {
    for (const stage::DisplayObject* p = inner; p; p = p->parent())
        if (p == &outer) return true;
    return false;
}

// The object's own visible drawing under a stage point, whatever its input flags; for a container that keeps
// its children's input, the area it answers for itself (a press area apart from its art).
bool drawnAt(const stage::DisplayObject& o, stage::Point p) {
    if (!o.visible()) return false;
    const auto* c = dynamic_cast<const stage::Container*>(&o);
    // An open container is drawn only where one of its children is; its own hitLocal is not asked.
    if (c && c->mouseChildren()) {
        for (size_t i = 0; i < c->numChildren(); ++i)
            if (drawnAt(*c->childAt(i), p)) return true;
        return false;
    }
    const stage::Point local = o.globalToLocal(p);
    // A point with no finite local position counts as not drawn, and hitLocal is never called with
    // it.
    return std::isfinite(local.x) && std::isfinite(local.y) && o.hitLocal(local);
}

const stage::DisplayObject* pressableOwner(const stage::DisplayObject* o) {
    for (const stage::DisplayObject* p = o; p; p = p->parent())
        if (pressable(*p)) return p;
    return nullptr;
}

void collect(const stage::DisplayObject& o, std::vector<const stage::DisplayObject*>& out) {
    if (!o.visible()) return;
    // A parent goes in before its children, which keeps display order. The children are walked
    // even when the object itself does not qualify.
    if (!dynamic_cast<const stage::Stage*>(&o) && pressable(o) && canTakeInput(o)) out.push_back(&o);
    if (const auto* c = dynamic_cast<const stage::Container*>(&o))
        for (size_t i = 0; i < c->numChildren(); ++i) collect(*c->childAt(i), out);
}

// Rounded for the text only: a square of 94.6 prints as 95 yet still fails a minimum of 95.
std::string px(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

// Takes a share, so 0.444 prints as 44%. A tiny hole share can print as 0% and still fail its
// target.
std::string pct(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f%%", v * 100);
    return b;
}

}  // namespace

std::string stagePath(const stage::DisplayObject& obj) {
    std::vector<std::string> names;
    // The walk stops short of the root, so the root's name is never part of a path and the root
    // itself comes out as "stage".
    for (const stage::DisplayObject* p = &obj; p && p->parent(); p = p->parent()) {
        std::string n = p->name();
        if (n.empty()) {
            const stage::Container* parent = p->parent();
            // The number is the child's place in its parent right now, so an unnamed object's path
            // changes when its siblings are reordered.
            for (size_t i = 0; i < parent->numChildren(); ++i)
                if (parent->childAt(i).get() == p) n = "#" + std::to_string(i);
        }
        names.push_back(n);
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : ".") + *it;
    return path.empty() ? "stage" : path;
}

TouchMeasure measureTouchTarget(const stage::Stage& stage, const stage::DisplayObject& target,
                                const TouchOptions& options) {
    TouchMeasure m;
    m.path = stagePath(target);
    m.object = target.weak_from_this();
    const stage::Rect b = target.stageBounds();
    const double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
    const double x1 = std::min(stage.stageWidth(), b.right()), y1 = std::min(stage.stageHeight(), b.bottom());
    // A box wholly off the stage gets size 0, not a negative one: from x -50 to -20, x0 is 0 and
    // x1 is -20. The early return below then leaves every score at 0.
    m.box = {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    if (m.box.empty()) return m;
    m.background = m.box.w * m.box.h > 0.6 * stage.stageWidth() * stage.stageHeight();

    // Presses in the middle of equal cells at most `grid` apart, none on the box's edge: two targets meeting
    // edge to edge share only a line no finger lands on.
    const double g = options.grid;
    // Rounding up keeps cells no wider than the grid: a 10 px box at grid 4 gets 3 cells of 3.33
    // px. The grid must be above zero.
    const int nx = std::max(1, static_cast<int>(std::ceil(m.box.w / g)));
    const int ny = std::max(1, static_cast<int>(std::ceil(m.box.h / g)));
    const double gx = m.box.w / nx, gy = m.box.h / ny;
    std::vector<char> reach(static_cast<size_t>(nx) * ny, 0);
    std::map<std::string, int> coverers;
    int reached = 0, covered = 0;
    const double corner = options.cornerSize;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // For a box from 100 to 200 with 4 px cells, the presses run from 102 to 198.
            const stage::Point p{x0 + (i + 0.5) * gx, y0 + (j + 0.5) * gy};
            const stage::DisplayObjectPtr under = stage.objectUnder(p.x, p.y);
            if (isInside(under.get(), target)) {
                reach[static_cast<size_t>(j) * nx + i] = 1;
                ++reached;
                if (p.y > stage.stageHeight() - corner && (p.x < corner || p.x > stage.stageWidth() - corner))
                    m.inBottomCorner = true;
                continue;
            }
            // An empty spot in the box is a plain miss: it lowers the reach share and may count as
            // a hole, but nobody is blamed for it.
            if (!under || !drawnAt(target, p)) continue;
            // Something else takes a press that lands on the target's own drawing: another target (or the
            // target's parent, when the drawing over it is the parent's), or a picture that swallows it.
            const stage::DisplayObject* owner = pressableOwner(under.get());
            // An owner that contains the target is passed over, and the object actually under the
            // press is named instead.
            const stage::DisplayObject* by = owner && !isInside(&target, *owner) ? owner : under.get();
            ++covered;
            ++coverers[stagePath(*by)];
        }
    }
    const int total = nx * ny;
    m.reachShare = static_cast<double>(reached) / total;
    if (covered > 0) {
        const auto most = std::max_element(coverers.begin(), coverers.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        // The percentage is for all coverers together, though only the most frequent one is named.
        // On a tie the path that sorts first wins.
        m.coveredBy = most->first + " (" + pct(static_cast<double>(covered) / total) + ")";
    }

    // Largest square of presses that all reach it.
    std::vector<int> side(reach.size(), 0);
    int best = 0;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const size_t k = static_cast<size_t>(j) * nx + i;
            if (!reach[k]) continue;
            // Side, in cells, of the largest fully reached square whose bottom-right cell is this
            // one. It can outgrow its left, upper and diagonal neighbours' shortest square by just
            // one: 2, 3 and 2 give 3. Those neighbours must be filled in already, hence the row by
            // row order.
            side[k] = (i == 0 || j == 0) ? 1 : 1 + std::min({side[k - 1], side[k - nx], side[k - nx - 1]});
            best = std::max(best, side[k]);
        }
    // Cells need not be square, so the shorter side converts to pixels: 25 cells of 4 px give 100.
    m.square = std::min({best * std::min(gx, gy), m.box.w, m.box.h});
    if (best == 0) m.square = 0;

    // Holes: misses that no path of misses joins to the edge of the box.
    std::vector<char> open(reach.size(), 0);
    std::deque<std::pair<int, int>> todo;
    // Marking a cell as it is queued lets it in once at most, so the fill ends and corners seeded
    // twice do no harm.
    auto seed = [&](int i, int j) {
        const size_t k = static_cast<size_t>(j) * nx + i;
        if (reach[k] || open[k]) return;
        open[k] = 1;
        todo.emplace_back(i, j);
    };
    for (int i = 0; i < nx; ++i) seed(i, 0), seed(i, ny - 1);
    for (int j = 0; j < ny; ++j) seed(0, j), seed(nx - 1, j);
    while (!todo.empty()) {
        const auto [i, j] = todo.front();
        todo.pop_front();
        // Only the four side neighbours are joined; misses that touch at a corner do not open a
        // hole to the edge.
        if (i > 0) seed(i - 1, j);
        if (i + 1 < nx) seed(i + 1, j);
        if (j > 0) seed(i, j - 1);
        if (j + 1 < ny) seed(i, j + 1);
    }
    int holes = 0;
    // A 120 px ring with 20 px walls has 30 by 30 cells, 20 by 20 of them enclosed: 400 of 900, a
    // hole share of 0.44.
    for (size_t k = 0; k < reach.size(); ++k)
        if (!reach[k] && !open[k]) ++holes;
    m.holeShare = static_cast<double>(holes) / total;
    return m;
}

std::vector<TouchMeasure> measureTouchTargets(const stage::Stage& stage, const TouchOptions& options) {
    std::vector<const stage::DisplayObject*> found;
    collect(options.scope ? *options.scope : static_cast<const stage::DisplayObject&>(stage), found);
    std::vector<TouchMeasure> out;
    for (const auto* o : found)
        if (shownOnStage(*o)) {
            TouchMeasure m = measureTouchTarget(stage, *o, options);
            if (!m.box.empty()) out.push_back(std::move(m));
        }
    return out;
}

std::string TouchMeasure::describe() const {
    std::string s = path + ": " + px(box.w) + "x" + px(box.h) + " box at " + px(box.x) + "," + px(box.y) + ", " +
                    px(square) + " px square, " +
                    pct(reachShare) + " reached";
    if (holeShare > 0) s += ", holes " + pct(holeShare);
    if (!coveredBy.empty()) s += ", covered by " + coveredBy;
    if (inBottomCorner) s += ", bottom corner";
    if (background) s += ", background";
    return s;
}

std::string touchFailures(const std::vector<TouchMeasure>& measures, double minSide) {
    std::string s;
    for (const auto& m : measures)
        if (!m.passes(minSide)) s += m.describe() + "\n";
    return s;
}

std::string touchReport(const std::vector<TouchMeasure>& measures) {
    std::string s;
    // Judged by the default minimum side, so a mark here can differ from touchFailures called with
    // another one.
    for (const auto& m : measures) s += (m.passes() ? "  ok   " : "  FAIL ") + m.describe() + "\n";
    return s;
}

namespace {

bool takesPresses(const stage::DisplayObject& step) {
    const auto* c = dynamic_cast<const stage::Container*>(&step);
    // A step that is no container, or has no such child, counts as taking presses.
    const auto blocker = c ? c->child("stop_mc") : nullptr;
    return !blocker || !blocker->visible();
}

bool moving(stage::Stage& stage, const stage::DisplayObject* o) {
    for (; o; o = o->parent())
        if (stage.tweens().isTweening(o)) return true;
    return false;
}

}  // namespace

std::vector<TouchMeasure> measureRestingTargets(stage::Stage& stage, const TouchOptions& options) {
    auto found = measureTouchTargets(stage, options);
    std::erase_if(found, [&](const TouchMeasure& m) {
        // The lock keeps the object alive during the tween check; a target already gone is
        // dropped.
        const auto o = m.object.lock();
        return !o || moving(stage, o.get());
    });
    return found;
}

void keepWorst(std::vector<TouchMeasure>& worst, std::vector<TouchMeasure> now) {
    for (auto& m : now) {
        auto it = std::find_if(worst.begin(), worst.end(), [&](const auto& w) { return w.path == m.path; });
        if (it == worst.end()) {
            // A stored pass gives way to any failure, even one with a larger square, and a later
            // pass never replaces that failure. Equal squares keep the earlier look.
            worst.push_back(std::move(m));
        } else if ((it->passes() && !m.passes()) || (it->passes() == m.passes() && m.square < it->square)) {
            *it = std::move(m);
        }
    }
}

std::vector<TouchMeasure> watchTouchOffers(HeadlessGame& game, const stage::DisplayObject& step, double ms) {
    std::vector<TouchMeasure> worst;
    // Time passes before the first look, and a part interval is played in full: 1200 ms gives
    // three looks, the last at 1500. The whole stage is measured, not just the step.
    for (double t = 0; t < ms; t += 500) {
        game.wait(500);
        if (takesPresses(step)) keepWorst(worst, measureRestingTargets(game.stage()));
    }
    return worst;
}

}  // namespace testing_support
