/*
 * Turns tables of frame actions into running clip behaviour. The builder functions make plain
 * Action values; Prop::init hooks each table row to its frame, and when a frame's script fires,
 * run carries out that row's actions in order on the prop, a child, the root clip or a step. Armed
 * presses and delays come back to run later with their nested lists. Scripts, listeners and delays
 * all hold references into the table instead of copies, so a table must stay alive and unchanged
 * while props use it.
 */
#include "props/prop.h"

#include <algorithm>

#include "stage/log.h"
#include "stage/stage.h"

namespace props {

Action stop() { return {.kind = Action::Kind::Stop}; }
Action play() { return {.kind = Action::Kind::Play}; }
Action show(int frame, std::string child) {
    return {.kind = Action::Kind::Show, .name = std::move(child), .frame = frame};
}
Action playFrom(int frame, std::string child) {
    return {.kind = Action::Kind::PlayFrom, .name = std::move(child), .frame = frame};
}
Action sound(std::string id) { return {.kind = Action::Kind::Sound, .name = std::move(id)}; }
Action call(std::string member, Reach reach) {
    return {.kind = Action::Kind::Call, .name = std::move(member), .reach = reach};
}
Action setBool(std::string member, bool value, Reach reach) {
    return {.kind = Action::Kind::SetBool, .name = std::move(member), .reach = reach, .flag = value};
}
Action addInt(std::string member, int amount, Reach reach) {
    return {.kind = Action::Kind::AddInt, .name = std::move(member), .reach = reach, .amount = amount};
}
// The gate's reach travels in the action's ordinary `reach` field; the actions in `onDown` each
// keep their own.
Action arm(std::string child, std::vector<Action> onDown, std::string gate, Reach gateReach) {
    return {.kind = Action::Kind::Arm,
            .name = std::move(child),
            .reach = gateReach,
            .gate = std::move(gate),
            .then = std::move(onDown)};
}
Action after(double ms, std::vector<Action> then) {
    return {.kind = Action::Kind::Delay, .ms = ms, .then = std::move(then)};
}
Action tween(std::string child, double seconds, stage::TweenTo to) {
    return {.kind = Action::Kind::Tween, .name = std::move(child), .seconds = seconds, .to = to};
}

namespace {
// Descends into `then`, so members touched only after a press or a delay are listed too. An arm
// without a gate adds nothing itself, but its nested actions still count.
void collect(const std::vector<Action>& actions, std::vector<MemberUse>& out) {
    for (const Action& a : actions) {
        MemberUse use{};
        switch (a.kind) {
            case Action::Kind::Call:
                use = {a.name, a.reach, false};
                break;
            case Action::Kind::SetBool:
            case Action::Kind::AddInt:
                use = {a.name, a.reach, true};
                break;
            case Action::Kind::Arm:
                if (!a.gate.empty()) use = {a.gate, a.reach, true};
                break;
            default:
                break;
        }
        // Equality covers name, reach and field, so a member both called and read as a field gives
        // two entries, while the same call on two frames gives one.
        if (!use.name.empty() && std::find(out.begin(), out.end(), use) == out.end()) out.push_back(use);
        collect(a.then, out);
    }
}
}  // namespace

std::vector<MemberUse> memberUses(const FrameTable& table) {
    std::vector<MemberUse> out;
    for (const auto& f : table) collect(f.actions, out);
    return out;
}

stage::DisplayObjectPtr rootOf(const stage::DisplayObject& obj) {
    // The walk starts at the parent, so an object that answers `playSound` itself is not its own
    // root.
    for (stage::Container* p = obj.parent(); p; p = p->parent()) {
        if (p->members().hasOp("playSound")) return p->self();
    }
    return nullptr;
}

stage::DisplayObjectPtr currentStep(const stage::DisplayObject& obj) {
    // Casting a null pointer gives null, so an object off the root falls through to nullptr
    // without a separate check.
    auto root = std::dynamic_pointer_cast<stage::Container>(rootOf(obj));
    return root ? root->find("cont_mc.bgClip") : nullptr;
}

stage::DisplayObjectPtr onCurrentStep(const stage::DisplayObject& obj, std::string_view path) {
    auto s = std::dynamic_pointer_cast<stage::Container>(currentStep(obj));
    return s ? s->find(path) : nullptr;
}

Prop::Prop(std::shared_ptr<const stage::Timeline> timeline, const FrameTable& table, std::string className)
    : stage::Clip(std::move(timeline)), table_(table) {
    setClassName(std::move(className));
}

void Prop::init() {
    for (const auto& f : table_) {
        // `f` refers to the table's own element, not to a loop copy, which is why the captured
        // reference is still good when the frame is reached.
        addFrameScript(f.frame, [this, &f] { run(f.actions); });
    }
    // The prop itself is the target, so the routing asks hitLocal below rather than the art's own boxes.
    if (child(kPressAreaName)) setMouseChildren(false);
}

bool Prop::hitLocal(stage::Point local) const {
    const auto area = child(kPressAreaName);
    if (!area) return Clip::hitLocal(local);
    // The area's bounds are taken in the prop's own coordinates, the space `local` is in;
    // comparing them in the area's space would misplace the press.
    return area->boundsIn(this).contains(local);
}

stage::DisplayObjectPtr Prop::step(Reach reach) const {
    stage::DisplayObjectPtr s;
    if (reach == Reach::Placed) {
        if (parent()) s = parent()->self();
    } else {
        s = currentStep(*this);
    }
    if (!s) {
        stage::log("[" + className() + "] no " +
                   (reach == Reach::Placed ? "step it is placed on" : "current step"));
    }
    return s;
}

// An empty name means the prop itself. A child that exists but is not a Clip is logged and skipped
// just like a missing one, since it has no frames to go to.
std::shared_ptr<stage::Clip> Prop::target(const std::string& child) {
    if (child.empty()) return selfAs<stage::Clip>();
    auto c = std::dynamic_pointer_cast<stage::Clip>(find(child));
    if (!c) stage::log("[" + className() + "] no clip child '" + child + "'");
    return c;
}

// Order matters: with {stop, call} the step may play the prop on from inside the call, whereas
// {call, stop} would halt it again straight after.
void Prop::run(const std::vector<Action>& actions) {
    for (const Action& a : actions) run(a);
}

// `a` must live in the table, not in a temporary: Arm and Delay capture it by reference and read
// it long after this returns.
void Prop::run(const Action& a) {
    using K = Action::Kind;
    switch (a.kind) {
        case K::Stop:
            stop();
            return;
        case K::Play:
            play();
            return;
        case K::Show:
            if (auto c = target(a.name)) c->gotoAndStop(a.frame);
            return;
        case K::PlayFrom:
            if (auto c = target(a.name)) c->gotoAndPlay(a.frame);
            return;
        case K::Sound:
            if (auto root = rootOf(*this)) root->call("playSound", a.name);
            return;
        case K::Call:
            if (auto s = step(a.reach)) s->call(a.name);
            return;
        case K::SetBool:
            if (auto s = step(a.reach)) s->setBool(a.name, a.flag);
            return;
        case K::AddInt:
            if (auto s = step(a.reach)) s->setInt(a.name, s->getInt(a.name) + a.amount);
            return;
        case K::Arm: {
            auto child = find(a.name);
            if (!child) {
                stage::log("[" + className() + "] no child '" + a.name + "' to arm");
                return;
            }
            std::weak_ptr<Prop> weak = selfAs<Prop>();
            child->addListener(stage::events::MOUSE_DOWN, weak, "arm:" + a.name, [weak, &a](stage::Event&) {
                auto self = weak.lock();
                if (!self) return;
                if (!a.gate.empty()) {
                    // The gate is read at each press, not when arming, so the step can open or
                    // close it in between. With no step to ask, the press is ignored.
                    auto s = self->step(a.reach);
                    if (!s || !s->getBool(a.gate)) return;
                }
                self->run(a.then);
            });
            return;
        }
        case K::Delay: {
            auto* st = stage::stageOf(this);
            // The scheduler belongs to the stage, so off it the whole `then` list is dropped, not
            // run at once.
            if (!st) {
                stage::log("[" + className() + "] delay off the stage; skipped");
                return;
            }
            std::weak_ptr<Prop> weak = selfAs<Prop>();
            st->scheduler().delay(
                a.ms,
                [weak, &a] {
                    if (auto self = weak.lock()) self->run(a.then);
                },
                weak);
            return;
        }
        case K::Tween: {
            auto* st = stage::stageOf(this);
            // An empty name tweens the prop itself; a missing child or stage skips the tween
            // without a log.
            auto obj = a.name.empty() ? self() : find(a.name);
            if (st && obj) st->tweens().to(obj, a.seconds, a.to);
            return;
        }
    }
}

FrameMap segmentFrames(const std::vector<int>& rests, const FramedNames& calls, const FramedNames& sounds,
                       const FramedNames& flags, Reach reach) {
    FrameMap frames;
    frames[1].push_back(stop());
    for (int f : rests) frames[f].push_back(stop());
    // Calls are walked twice: their stops go in here, the calls themselves last. With calls {40,
    // "tweenfun"} and sounds {40, "powder2"}, frame 40 becomes stop, sound, call.
    for (const auto& [f, member] : calls) frames[f].push_back(stop());
    for (const auto& [f, id] : sounds) frames[f].push_back(sound(id));
    for (const auto& [f, member] : flags) frames[f].push_back(setBool(member, true, reach));
    for (const auto& [f, member] : calls) frames[f].push_back(call(member, reach));
    return frames;
}

// The map iterates by ascending frame, so the table comes out sorted with one row per frame.
// Taking the map by value lets the action lists be moved out.
FrameTable inFrameOrder(FrameMap frames) {
    FrameTable table;
    for (auto& [f, actions] : frames) table.push_back({f, std::move(actions)});
    return table;
}

// The factory keeps a reference to `table`, and every prop it creates shares that one table.
void registerProp(stage::ClassRegistry& registry, const std::string& symbol, const FrameTable& table) {
    registry.registerClass(symbol,
                           [&table](std::shared_ptr<const stage::Timeline> tl, const std::string& name) {
                               return stage::DisplayObject::create<Prop>(std::move(tl), table, name);
                           });
}

// Each binding refers to an element inside `tables`, so the vector must not grow or be reassigned
// afterwards.
void registerTables(stage::ClassRegistry& registry, const SymbolTables& tables) {
    for (const auto& [symbol, table] : tables) registerProp(registry, symbol, table);
}

}  // namespace props
