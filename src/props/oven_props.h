// The ovens. An oven runs the whole bake on its own timeline: it takes the taps on its door, its knob and its
// switch, plays the door and the bake, sounds the door and the running oven through the root clip, and tells
// the current step (the root's `bgClip`) at each point where the step has to act. The step only moves the
// oven one frame on where it drops a tray in or takes one out.
//
// An oven is described the way the game's frame list reads: which frame opens the door and calls
// `startfun`, which frame rests with the tray inside, and so on (OvenFrames). From that come its frame
// actions (stop, sound, loop, call, arm a tap handler) and its tap handlers; every tap handler first hides
// the step's hint hand `hand_mc`.
//
// Tap areas, by the child names the step's content uses: `hit` (the door), `hit1` (the knob, and the door
// after the baked tray came out), `hit121` (the switch). The content gives each stage its own instance on
// its own frames, so a handler armed on one stage never answers on another.
//
// Recipe 0 has its own tray-out oven, which its step drives frame by frame: it only stops on its frames and
// hands its baked tray `cup2` to the step it stands on (`nextFun`).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/content/class_registry.h"

namespace props {

struct OvenAction {
    enum class Kind {
        Stop,
        Sound,     // root.playSound(name)
        Loop,      // root.commonSnd(name)
        StopLoop,  // root.stopCommon()
        Call,      // step.name(), or step.name(child `arg`) when arg is given
        Arm,       // arm the tap handler `name`
    };
    Kind kind = Kind::Stop;
    std::string name;
    std::string arg;
    bool placed = false;  // the step it stands on instead of the current step
};

struct OvenFrame {
    int frame;
    std::vector<OvenAction> actions;
};

// What a tap does, after hiding the hint.
struct TapAction {
    enum class Kind {
        PlayOn,
        Call,        // step.name()
        ShowButton,  // `button1` shows `frame` and stops
        PlayButton,  // `button1` plays from `frame`
        Disarm,      // the handler itself leaves its area, which leaves button mode
        Arm,         // arm the handler `name`
    };
    Kind kind = Kind::PlayOn;
    std::string name;
    int frame = 0;
};

struct TapHandler {
    std::string name;
    std::string area;
    std::vector<TapAction> actions;
};

struct OvenTable {
    std::vector<OvenFrame> frames;
    std::vector<TapHandler> handlers;
    const TapHandler* handler(const std::string& name) const;
};

// One oven's frames. A sound frame equal to its stop frame sounds on the stop frame itself.
struct OvenFrames {
    std::string symbol;
    int openSound, open;      // "OvenOpen"; stop, `startfun`
    int trayIn;               // stop with the tray inside
    int closeSound, knob;     // "OvenClose"; stop, `handfun1`, the knob armed
    int loop;                 // the running oven starts
    int loopStop;             // 0: the step's countdown stops it
    int switchOff;            // stop, the switch armed
    int reopenSound, reopen;  // "OvenOpen"; stop, `startfun1`
    int trayOut;              // the baked tray came out: the door armed (no stop: the step stopped it)
    int closedSound, closed;  // "OvenClose"; stop, `finalfun`
    bool pushButton = false;  // the button plays its press from frame 2 instead of showing it
    std::string switchHandler = "clickfun1212";
    bool endsByItself = false;  // nothing armed after the tray came out, nothing called when it closes
};

// The seven ovens.
const std::vector<OvenFrames>& ovens();
const OvenFrames* ovenFrames(const std::string& symbol);
OvenTable ovenTable(const OvenFrames& oven);
// Recipe 0's tray-out oven.
inline constexpr const char* kTrayOutOven = "_6xa5sxs_294";
const OvenTable& trayOutTable();

// The step members an oven table calls (its frames and its handlers), and `hand_mc`, which every tap
// hides; for the check that every step holding the oven exposes them.
std::vector<std::string> ovenStepMembers(const OvenTable& table);

class Oven : public stage::Clip {
  public:
    Oven(std::shared_ptr<const stage::Timeline> timeline, const OvenTable& table, std::string className);
    void init() override;
    const OvenTable& table() const { return table_; }
    // Whether the handler is armed on the area's current instance.
    bool armed(const std::string& handler) const;

  private:
    void run(const OvenAction& a);
    void tap(const TapHandler& h);
    void arm(const TapHandler& h);
    stage::DisplayObjectPtr step(bool placed) const;

    const OvenTable& table_;
};

// The ovens' `button1` clips: a knob stands still on its off and on frames; a push button plays its press
// from frame 2 and stops lit on its last frame.
inline constexpr const char* kKnobSymbol = "oven.knob";
inline constexpr const char* kPushButtonSymbol = "oven.button";
inline constexpr int kPushButtonFrames = 6;

// Binds the seven ovens, the tray-out oven and the two buttons.
void registerOvenProps(stage::ClassRegistry& registry);

}  // namespace props
