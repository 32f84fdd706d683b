// Prop clips: the animated things placed in a step (a bowl that fills, a jar, an item with its used look).
// A prop's whole behaviour is a table of frame actions, written as data close to how the game describes it:
//
//   const props::FrameTable kBowl = {
//       {1, {props::stop()}},
//       {5, {props::sound("powder2")}},
//       {40, {props::stop(), props::call("tweenfun")}},     // stop first, then tell the step
//   };
//
// A prop reaches a step in one of two ways, fixed per action: the step it is placed on (its parent), or the
// current step, the root clip's `cont_mc.bgClip` (props nested deeper than one level use that one). The
// member is looked up by name when the action runs; a missing one is logged by the member table, never a
// crash. Sounds go through the root clip, the nearest ancestor that answers `playSound`.
//
// A prop whose symbol draws an invisible rect named "hit_area" is pressed only inside it (a finger's size,
// clear of its neighbours), whatever its art covers; without one it is pressed where its art is.
//
// Construction registers the frame actions and does nothing else; the prop rests wherever its table stops it
// until the step plays it. Delays and armed handlers hold the prop weakly, so a prop that went away with its
// step never runs them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/tween.h"

namespace props {

enum class Reach {
    Placed,   // the step the prop is placed on (its parent)
    Current,  // the root clip's current step (`cont_mc.bgClip`)
};

struct Action {
    enum class Kind {
        Stop,
        Play,
        Show,      // show `frame` of `name` ("" = the prop itself) and stop
        PlayFrom,  // play `name` from `frame`
        Sound,     // root.playSound(name)
        Call,      // step.name()
        SetBool,   // step.name = flag
        AddInt,    // step.name += amount
        Arm,    // pointer down on child `name` runs `then`, when the step's Boolean `gate` (if any) is true
        Delay,  // after `ms`, run `then`
        Tween,  // child `name` tweens to `to` over `seconds`
    };
    Kind kind = Kind::Stop;
    std::string name;
    Reach reach = Reach::Placed;
    int frame = 0;
    int amount = 0;
    bool flag = false;
    double ms = 0;
    double seconds = 0;
    stage::TweenTo to{};
    std::string gate;
    std::vector<Action> then;
};

Action stop();
Action play();
Action show(int frame, std::string child = {});
Action playFrom(int frame, std::string child = {});
Action sound(std::string id);
Action call(std::string member, Reach reach = Reach::Placed);
Action setBool(std::string member, bool value, Reach reach = Reach::Placed);
Action addInt(std::string member, int amount, Reach reach = Reach::Placed);
Action arm(std::string child, std::vector<Action> onDown, std::string gate = {},
           Reach gateReach = Reach::Current);
Action after(double ms, std::vector<Action> then);
Action tween(std::string child, double seconds, stage::TweenTo to);

struct FrameActions {
    int frame;
    std::vector<Action> actions;
};
using FrameTable = std::vector<FrameActions>;

// Frame numbers paired with a step member or a sound id: {40, "tweenfun"}, {5, "powder2"}.
using FramedNames = std::vector<std::pair<int, std::string>>;
// A table's actions gathered frame by frame while it is built.
using FrameMap = std::map<int, std::vector<Action>>;

// The frames of a prop played segment by segment: it stops on frame 1, on each rest and on each call frame;
// a frame sounds first, then sets its flags true, and makes its call last, so the step may play the prop on
// from inside the call. Calls and flags reach the step by `reach`.
FrameMap segmentFrames(const std::vector<int>& rests, const FramedNames& calls, const FramedNames& sounds,
                       const FramedNames& flags, Reach reach);
FrameTable inFrameOrder(FrameMap frames);

// A step member a table touches, for the check that every step holding the prop exposes it.
struct MemberUse {
    std::string name;
    Reach reach;
    bool field;  // read or written, not called
    bool operator==(const MemberUse&) const = default;
};
std::vector<MemberUse> memberUses(const FrameTable& table);

// The nearest ancestor that answers `playSound` (the root clip); nullptr off the root.
stage::DisplayObjectPtr rootOf(const stage::DisplayObject& obj);
// The root clip's current step; nullptr (not logged) when there is none.
stage::DisplayObjectPtr currentStep(const stage::DisplayObject& obj);
// The object at `path` ("bowl", "cow.egg") on the root's current step; nullptr (not logged) when either is
// missing.
stage::DisplayObjectPtr onCurrentStep(const stage::DisplayObject& obj, std::string_view path);

class Prop : public stage::Clip {
  public:
    Prop(std::shared_ptr<const stage::Timeline> timeline, const FrameTable& table, std::string className);
    static constexpr const char* kPressAreaName = "hit_area";

    void init() override;
    bool hitLocal(stage::Point local) const override;
    const FrameTable& table() const { return table_; }
    // The object a call with this reach goes to; nullptr (logged) when there is none.
    stage::DisplayObjectPtr step(Reach reach) const;

  private:
    void run(const std::vector<Action>& actions);
    void run(const Action& a);
    std::shared_ptr<stage::Clip> target(const std::string& child);

    const FrameTable& table_;
};

// Binds a Prop with this table to the symbol. The table must outlive the registry (a function-local static).
void registerProp(stage::ClassRegistry& registry, const std::string& symbol, const FrameTable& table);
// Tables built once per family, each with its symbol; kept in a function-local static for registerTables().
using SymbolTables = std::vector<std::pair<std::string, FrameTable>>;
void registerTables(stage::ClassRegistry& registry, const SymbolTables& tables);

}  // namespace props
