// Replay clips: short hint animations that show a gesture (a tilt, a shake, a held finger, a roll, a drag).
// A replay clip plays once from the moment it is shown, rests on its stop frame and arms its replay button
// `play1`; a press on `play1` plays it again from frame 2 (frame 1 is never shown again), also in the middle
// of a replay. It never calls its step and plays no sound.
//
// The clip itself takes no press: only `play1` does, and a press on `play1` is the replay's alone (it goes
// no further up, so a step listening on the stage, a hold to mix, does not take it). Every other child is
// art that presses pass through, so the clip may stand near things the player must press.
//
// Where a clip stands and what it shows is content; the steps place one through their demonstrations
// (steps/gesture_demo.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"

namespace props {

// What a clip demonstrates: its content draws that gesture.
enum class Demonstrates { Tilt, Shake, Hold, Roll, Drag };

struct ReplayClipKind {
    std::string symbol;
    int stopFrame;
    std::string handler;  // the public pointer-down handler on `play1`
    Demonstrates gesture;
};

// The 26 replay clips.
const std::vector<ReplayClipKind>& replayClips();
// nullptr when `symbol` is not a replay clip.
const ReplayClipKind* replayClip(const std::string& symbol);

class ReplayClip : public stage::Clip {
  public:
    ReplayClip(std::shared_ptr<const stage::Timeline> timeline, const ReplayClipKind& kind);
    void init() override;

    const ReplayClipKind& kind() const { return kind_; }
    // Has the clip reached its stop frame once (its replay button works from then on)?
    bool armed() const { return armed_; }
    // The replay: from frame 2 to the stop frame.
    void replay();

  private:
    void arrive();
    void onPlay(stage::Event& e);

    const ReplayClipKind& kind_;
    bool armed_ = false;
};

// Binds every replay clip to its symbol.
void registerReplayClips(stage::ClassRegistry& registry);

}  // namespace props
