/*
 * Expands each oven's row of frame numbers into a table of frame actions and tap handlers, which
 * an `Oven` clip then interprets. Control alternates between the two halves: a frame script stops
 * the clip and arms a handler, and the tap on that handler plays on to the next stop. Calls to the
 * step are made by name from both halves. Clips, frame scripts and listeners hold references into
 * the tables, so these are static and must not change once ovens exist.
 */
#include "props/oven_props.h"

#include <algorithm>
#include <map>

#include "props/prop.h"
#include "stage/log.h"

namespace props {

namespace {

using A = OvenAction;
using AK = OvenAction::Kind;
using T = TapAction;
using TK = TapAction::Kind;

A stopA() { return {.kind = AK::Stop}; }
A soundA(std::string id) { return {.kind = AK::Sound, .name = std::move(id)}; }
A callA(std::string member) { return {.kind = AK::Call, .name = std::move(member)}; }
A armA(std::string handler) { return {.kind = AK::Arm, .name = std::move(handler)}; }

}  // namespace

// The pointer leads into `handlers`, so it holds only while that vector is unchanged. An unknown
// name gives null, which the callers check.
const TapHandler* OvenTable::handler(const std::string& name) const {
    for (const auto& h : handlers) {
        if (h.name == name) return &h;
    }
    return nullptr;
}

const std::vector<OvenFrames>& ovens() {
    // clang-format off
    static const std::vector<OvenFrames> kOvens = {
        // symbol               open     in  close   loop stop  off  reopen  out closed  push switch alone
        {"jhjhjhbj_904",        3, 3,    4,  5, 5,   9,  0,   56,  58, 58,  59, 60, 60},
        {"jhjhjhbjcopy2_1275",  4, 4,    5,  8, 8,   12, 0,   62,  67, 67,  68, 71, 71},
        {"dvvff_2155",          2, 4,    5,  6, 8,   12, 0,   62,  63, 67,  68, 69, 71},
        {"dvvff_3007",          2, 4,    5,  6, 8,   12, 0,   62,  63, 67,  68, 69, 71},
        {"hgh_3700",            5, 5,    6,  9, 9,   13, 0,   62,  67, 67,  68, 71, 71, false, "clickf", true},
        {"cxgff_4162",          2, 2,    3,  4, 4,   8,  55,  58,  63, 63,  64, 67, 67, true},
        {"xzfdf_4744",          2, 2,    3,  4, 4,   8,  55,  58,  63, 63,  64, 67, 67, true},
    };
    // clang-format on
    return kOvens;
}

// Null for a symbol without a row, which includes the tray-out oven, as it has a table of its own.
const OvenFrames* ovenFrames(const std::string& symbol) {
    for (const auto& o : ovens()) {
        if (o.symbol == symbol) return &o;
    }
    return nullptr;
}

// Builds the table in the order of the bake. For `dvvff_2155` the closing part sounds on 6, then
// on 8 stops, calls `handfun1` and arms the knob. In `jhjhjhbj_904` both fall on 5, giving stop,
// sound, call, arm on that one frame.
OvenTable ovenTable(const OvenFrames& o) {
    std::map<int, std::vector<A>> f;
    // A door sound that comes a few frames early sounds on its own frame; on the stop frame it comes after
    // the stop and before the call.
    auto stopSoundCall = [&f](int soundFrame, int stopFrame, const char* sound, std::vector<A> then) {
        f[stopFrame].push_back(stopA());
        if (soundFrame == stopFrame) {
            f[stopFrame].push_back(soundA(sound));
        } else {
            f[soundFrame].push_back(soundA(sound));
        }
        for (auto& a : then) f[stopFrame].push_back(std::move(a));
    };
    // Assignment replaces a frame's whole list, while `push_back` adds to it. The frames assigned
    // here, 1, `trayIn` and `switchOff`, therefore must not share a number with a sound, loop or
    // stop recorded earlier, or that action is lost.
    f[1] = {stopA(), armA("clickfun1")};
    stopSoundCall(o.openSound, o.open, "OvenOpen", {callA("startfun")});
    f[o.trayIn] = {stopA(), armA("clickfun12")};
    stopSoundCall(o.closeSound, o.knob, "OvenClose", {callA("handfun1"), armA("clickfun121")});
    f[o.loop].push_back({.kind = AK::Loop, .name = "ovanrun"});
    // A zero must be skipped, otherwise an action would be filed under frame 0.
    if (o.loopStop) f[o.loopStop].push_back({.kind = AK::StopLoop});
    f[o.switchOff] = {stopA(), armA(o.switchHandler)};
    stopSoundCall(o.reopenSound, o.reopen, "OvenOpen", {callA("startfun1")});
    if (!o.endsByItself) f[o.trayOut].push_back(armA("clickfun5"));
    stopSoundCall(o.closedSound, o.closed, "OvenClose",
                  o.endsByItself ? std::vector<A>{} : std::vector<A>{callA("finalfun")});

    OvenTable t;
    // The map is keyed by frame, so the list comes out in ascending order whatever order the parts
    // were added in.
    for (auto& [frame, actions] : f) t.frames.push_back({frame, std::move(actions)});
    const TapAction button =
        o.pushButton ? T{.kind = TK::PlayButton, .frame = 2} : T{.kind = TK::ShowButton, .frame = 2};
    // Handler names must match those armed by the frames above, since the link is made by name at
    // run time. The switch handler is the one that does not play on: it calls `handfun2`, turns
    // the button back, removes itself and arms the door, so the oven stays on its frame until the
    // door is tapped.
    t.handlers = {
        {"clickfun1", "hit", {{.kind = TK::PlayOn}}},
        {"clickfun12", "hit", {{.kind = TK::PlayOn}}},
        {"clickfun121", "hit1", {{.kind = TK::Call, .name = "timerfun"}, button, {.kind = TK::PlayOn}}},
        {o.switchHandler,
         "hit121",
         {{.kind = TK::Call, .name = "handfun2"},
          {.kind = TK::ShowButton, .frame = 1},
          {.kind = TK::Disarm},
          {.kind = TK::Arm, .name = "clickfun13"}}},
        {"clickfun13", "hit", {{.kind = TK::PlayOn}}},
    };
    // Has to follow the same condition as the arming on `trayOut`, or that frame would arm a
    // handler the table lacks.
    if (!o.endsByItself) t.handlers.push_back({"clickfun5", "hit1", {{.kind = TK::PlayOn}}});
    return t;
}

const OvenTable& trayOutTable() {
    static const OvenTable kTable = {
        .frames = {{1, {stopA()}},
                   {2, {}},
                   {5, {stopA(), {.kind = AK::Call, .name = "nextFun", .arg = "cup2", .placed = true}}},
                   {6, {stopA()}}},
        .handlers = {}};
    return kTable;
}

// Names are listed once, in order of first use, with frames before handlers. An oven that ends
// with `finalfun` gives `startfun`, `handfun1`, `startfun1`, `finalfun`, `hand_mc`, `timerfun`,
// `handfun2`; the tray-out oven has no handlers and gives just `nextFun`.
std::vector<std::string> ovenStepMembers(const OvenTable& table) {
    std::vector<std::string> out;
    auto add = [&out](const std::string& n) {
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    for (const auto& f : table.frames) {
        for (const auto& a : f.actions) {
            if (a.kind == AK::Call) add(a.name);
        }
    }
    if (!table.handlers.empty()) add("hand_mc");
    for (const auto& h : table.handlers) {
        for (const auto& a : h.actions) {
            if (a.kind == TK::Call) add(a.name);
        }
    }
    return out;
}

// ---- the oven clip

Oven::Oven(std::shared_ptr<const stage::Timeline> timeline, const OvenTable& table, std::string className)
    : stage::Clip(std::move(timeline)), table_(table) {
    setClassName(std::move(className));
}

void Oven::init() {
    for (const auto& f : table_.frames) {
        // The script captures the frame entry by reference, so `table_` must outlive the clip. Its
        // actions run in list order.
        addFrameScript(f.frame, [this, &f] {
            for (const auto& a : f.actions) run(a);
        });
    }
}

stage::DisplayObjectPtr Oven::step(bool placed) const {
    // Looked up afresh at each use and not stored, so a call goes to whichever step is current at
    // that moment. The result may be null, which is logged here and left to the caller to test.
    stage::DisplayObjectPtr s = placed ? (parent() ? parent()->self() : nullptr) : currentStep(*this);
    if (!s) stage::log("[" + className() + "] no " + (placed ? "step it stands on" : "current step"));
    return s;
}

void Oven::run(const OvenAction& a) {
    switch (a.kind) {
        case AK::Stop:
            stop();
            return;
        case AK::Sound:
            if (auto r = rootOf(*this)) r->call("playSound", a.name);
            return;
        case AK::Loop:
            if (auto r = rootOf(*this)) r->call("commonSnd", a.name);
            return;
        case AK::StopLoop:
            if (auto r = rootOf(*this)) r->call("stopCommon");
            return;
        case AK::Call: {
            auto s = step(a.placed);
            if (!s) return;
            // With an argument named, the step is called only if that child is present at this
            // moment; otherwise the call is dropped and logged.
            if (a.arg.empty()) {
                s->call(a.name);
            } else if (auto c = child(a.arg)) {
                s->call(a.name, c);
            } else {
                stage::log("[" + className() + "] no child '" + a.arg + "' to hand over");
            }
            return;
        }
        case AK::Arm:
            if (const auto* h = table_.handler(a.name)) {
                arm(*h);
            } else {
                stage::log("[" + className() + "] no handler '" + a.name + "'");
            }
            return;
    }
}

// The area is looked up when the frame arms it, because the listener belongs to the instance
// standing there now. Arming on a frame without that child only logs, and the oven then has no tap
// to carry it on.
void Oven::arm(const TapHandler& h) {
    auto area = child(h.area);
    if (!area) {
        stage::log("[" + className() + "] no tap area '" + h.area + "' for " + h.name);
        return;
    }
    area->setButtonMode(true);
    // The area is a child of the oven, so a strong pointer in its listener would form an ownership
    // cycle. The weak one also makes a late tap do nothing.
    std::weak_ptr<Oven> weak = selfAs<Oven>();
    // Owner and handler name together identify the listener; `armed` and the `Disarm` action must
    // use the same pair to find it.
    area->addListener(stage::events::MOUSE_DOWN, weak, h.name, [weak, &h](stage::Event&) {
        if (auto self = weak.lock()) self->tap(h);
    });
}

bool Oven::armed(const std::string& handler) const {
    const auto* h = table_.handler(handler);
    // An unknown handler leaves the area null too, so `h->name` below is reached only with a valid
    // handler.
    auto area = h ? child(h->area) : nullptr;
    return area && area->hasListener(stage::events::MOUSE_DOWN, static_cast<const void*>(this), h->name);
}

void Oven::tap(const TapHandler& h) {
    // The hint goes first: the step shows it again where its callback moves it.
    if (auto s = std::dynamic_pointer_cast<stage::Container>(step(false))) {
        if (auto hand = s->child("hand_mc")) hand->setVisible(false);
    }
    // What the handler does may arm or disarm listeners; hold ourselves for its length.
    auto keep = selfAs<Oven>();
    // Actions run strictly in list order. The knob's handler, for example, calls `timerfun`,
    // switches the button and only then plays on. A missing step or button skips its own action,
    // and the rest still run.
    for (const auto& a : h.actions) {
        switch (a.kind) {
            case TK::PlayOn:
                play();
                break;
            case TK::Call:
                if (auto s = step(false)) s->call(a.name);
                break;
            case TK::ShowButton:
            case TK::PlayButton: {
                auto b = std::dynamic_pointer_cast<stage::Clip>(child("button1"));
                if (!b) {
                    stage::log("[" + className() + "] no button1");
                } else if (a.kind == TK::ShowButton) {
                    b->gotoAndStop(a.frame);
                } else {
                    b->gotoAndPlay(a.frame);
                }
                break;
            }
            case TK::Disarm:
                if (auto area = child(h.area)) {
                    area->setButtonMode(false);
                    // `h` lives in the table and not in the listener, so it stays usable after the
                    // listener that brought us here is removed.
                    area->removeListener(stage::events::MOUSE_DOWN, static_cast<const void*>(this), h.name);
                }
                break;
            case TK::Arm:
                // Arming goes through the table again, so the new handler may sit on another area:
                // the switch on `hit121` hands over to the door on `hit`.
                if (const auto* other = table_.handler(a.name)) arm(*other);
                break;
        }
    }
}

void registerOvenProps(stage::ClassRegistry& registry) {
    struct Tables {
        std::vector<OvenTable> ovens;
    };
    // Built once, on the first call. The class factories below keep references into it, so it has
    // to last as long as they do.
    static const Tables kTables = [] {
        Tables t;
        for (const auto& o : ovens()) t.ovens.push_back(ovenTable(o));
        return t;
    }();
    // An oven is known by its class, also where a symbol of another name stands for it (an oven baking
    // another step's cups): its class names its frames.
    auto bind = [&registry](const std::string& symbol, const OvenTable& table) {
        registry.registerClass(
            symbol, [&table, symbol](std::shared_ptr<const stage::Timeline> tl, const std::string&) {
                return stage::DisplayObject::create<Oven>(std::move(tl), table, symbol);
            });
    };
    // Tables were pushed in the order of `ovens()`, so the same index pairs a symbol with its own
    // table.
    for (size_t i = 0; i < ovens().size(); ++i) bind(ovens()[i].symbol, kTables.ovens[i]);
    bind(kTrayOutOven, trayOutTable());
    static const FrameTable kKnob = {{1, {stop()}}, {2, {stop()}}};
    // A press played from frame 2 runs through to the stop on 6; frame 1 is the resting picture
    // that the switch handler returns to.
    static const FrameTable kPush = {{1, {stop()}}, {kPushButtonFrames, {stop()}}};
    registerProp(registry, kKnobSymbol, kKnob);
    registerProp(registry, kPushButtonSymbol, kPush);
}

}  // namespace props
