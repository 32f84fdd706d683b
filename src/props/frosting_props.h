// The frosting machine's four presses. A press pipes one pass of cream onto the cake standing under it, in
// one of four flavours; each flavour is its own segment of the press's timeline. When the pass ends the
// press stops, writes the cream it made into the current step's field for its station (`cc1`..`cc4`) and
// then calls the station's `truefun1`..`truefun4`, so the step reads the new value inside the call.
//
// A cake's `cream` clip shows, on frame 4 x (station - 1) + 1 + flavour, the cream of that station (its
// nozzle's shape) in that flavour (its colour); frame 1 is a bare cake. The presses hold no state: each pass
// starts at a fixed frame, so the frame a press rests on never matters.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "props/prop.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"

namespace props {

inline constexpr int kStations = 4;
inline constexpr int kFlavours = 4;
// The frame a pass in flavour f (1..4) starts on, and the frame it stops on.
inline constexpr std::array<int, kFlavours> kPassStart = {2, 17, 33, 49};
inline constexpr std::array<int, kFlavours> kPassEnd = {16, 32, 48, 64};
// Each pass sounds one frame after its start.
inline constexpr std::array<int, kFlavours> kPassSound = {3, 18, 34, 50};

// The cream frame of station n (1..4) in flavour f (1..4): 2..5 at station 1, ..., 14..17 at station 4.
int creamFrame(int station, int flavour);

struct PressProp {
    std::string symbol;
    int station;
    std::string field;     // the step's int that takes the cream frame
    std::string callback;  // the step's member told that the pass is done
};
const std::vector<PressProp>& pressProps();

// One action of a press: what runs on entering `frame`.
struct PressAction {
    enum class Kind { Stop, Sound, WriteAndCall };
    int frame;
    Kind kind;
    std::string sound;
    int value = 0;  // WriteAndCall: the cream frame written before the call
};
// The press's frame list: rest on 1; per pass a sound and, on its last frame, stop, write, call.
std::vector<PressAction> pressActions(const PressProp& press);

class FrostingPress : public stage::Clip {
  public:
    FrostingPress(std::shared_ptr<const stage::Timeline> timeline, const PressProp& press);
    void init() override;
    const PressProp& press() const { return press_; }

  private:
    void run(const PressAction& a);
    const PressProp& press_;
};

// The pass a step starts for a flavour selector showing frame f; 0 (logged by the caller) outside 1..4.
int passStartFor(int flavour);

void registerFrostingProps(stage::ClassRegistry& registry);

}  // namespace props
