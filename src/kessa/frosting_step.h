// The frosting-machine step: four bare cakes stand in a tray; the player carries each to one of the four
// stations of a frosting machine, picks a flavour on the station's selector, presses the station's press
// (which pipes the cream: props/frosting_props.h) and carries the frosted cake back. Cakes move freely
// between the tray, the stations and the finger, and a cake can be frosted again in another flavour. Once
// every tray cup has held a frosted cake, a next button slides in; with all four cakes back on the tray it
// stores their cream frames in the root's `con1`..`con4` (the last step of the recipe reads them) and ends
// the step.
//
// Placed children, by name: `cup1`..`cup4` (the cakes in the tray, each with `cream`; hidden while empty),
// `hitt` (the tray's drop area), `machine` with `c1`..`c4` (the cake at each station, with `cream`), `cr1`..
// `cr4` (flavour selectors, frame f = flavour f), `press1`..`press4` (the presses) and `hit1`..`hit4` (the
// stations' drop areas), `hand_mc` (the hint) and `next_bt`.
//
// Public by name: `cc1`..`cc4` (written by the presses) and `truefun1`..`truefun4` (a pass is done).
//
// The cake on the finger is one clip made from the library's `cone`, placed in the root's `cont_mc` above
// the step while it is carried. It belongs to the step: it leaves `cont_mc` when the step leaves the stage.
// Every listener and delay holds the step weakly, so nothing keeps a removed step alive.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kessa/rows.h"
#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/event.h"
#include "steps/context.h"
#include "steps/step.h"

namespace kessa {

struct FrostingRow {
    double startDelayMs = 2000;
    // The hint: at the start and after a pick-up from a station; after a pick-up from the tray.
    stage::Point hintStart{950, 288};
    double hintStartRotation = 90;
    stage::Point hintToMachine{706, 435};
    double hintToMachineRotation = -179;
    // The selectors' pulse: grow for 1 s, shrink for 1 s, a pause between; cr4 grows more.
    double pulseSeconds = 1, pulsePauseMs = 200;
    std::array<double, 4> pulseBy = {0.01, 0.01, 0.01, 0.03};
    double nextX = 968, nextSeconds = 2;
    std::string pickSound = "click";
    // After next: a pause, another, the tiles, a last pause, then the step end.
    double nextDelayMs = 500;
    steps::StepEnd end;
    std::string carriedSymbol = "cone";
};

class FrostingStep : public steps::RowStep<FrostingRow> {
  public:
    static constexpr int kCakes = 4;

    using RowStep::RowStep;
    void init() override;

    // ---- public by name
    std::array<int, kCakes> cc = {1, 1, 1, 1};
    void truefun(int station);

    // ---- for tests and the player
    std::shared_ptr<stage::Clip> trayCup(int n) const;
    std::shared_ptr<stage::Clip> stationCake(int n) const;
    std::shared_ptr<stage::Clip> selector(int n) const;
    std::shared_ptr<stage::Clip> press(int n) const;
    stage::DisplayObjectPtr stationHit(int n) const;
    stage::DisplayObjectPtr nextButton() const { return child("next_bt"); }
    const std::shared_ptr<stage::Clip>& carried() const { return carried_; }
    bool carrying() const { return carry_.holding(); }
    bool started() const { return started_; }
    // A cake's cream frame (1: none); 0 when it has no `cream` clip.
    static int creamOf(const stage::DisplayObject* cake);
    static void setCream(const stage::DisplayObject* cake, int frame);

  private:
    void start();
    void pulse(int n, bool grow);
    void flavourTap(int n);
    void pickFromTray(int n);
    void pickFromStation(int n);
    void carry(int cream);
    void release();
    void putDown();
    void offerNextIfFrosted();
    void hintNext();
    void hintAFreeStation();
    void pressTap(int n);
    void nextTap();
    void leaving(stage::Event& e);

    bool stationFree(int n) const;
    void listen(const stage::DisplayObjectPtr& obj, const char* type, const std::string& key,
                std::function<void(FrostingStep&)> fn);
    void unlisten(const stage::DisplayObjectPtr& obj, const char* type, const std::string& key);
    void pointHint(stage::Point at, double rotation);
    // The hint in a pose, moved so that its fingertip touches the middle of `target`.
    void pointHintOn(const stage::DisplayObjectPtr& target, stage::Point from, double rotation);

    // The cake on the finger: one clip, shown with the cream of the cake it stands for.
    std::shared_ptr<stage::Clip> carried_;
    bool carriedFromStation_ = false;
    bool started_ = false;
    bool ending_ = false;
    bool nextOffered_ = false;  // slid in and waiting
};

// Binds kessa.level22 and its presses.
void registerFrostingSteps(stage::ClassRegistry& registry, steps::Context& context);
const FrostingRow& frostingRow();

}  // namespace kessa
