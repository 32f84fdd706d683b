// The slots of a muffin tray: the tray's children `cup1`..`cupN`, each free while it rests on frame 1 and
// playing a paper cup going in from frame 2, each with its marker `toy` (the star over the slot to fill).
// A tray takes a cup into any free slot it overlaps, or only into the slot whose turn it is.
#pragma once

#include <memory>

#include "stage/clip.h"

namespace steps {

class TraySlots {
  public:
    TraySlots(int count, bool inOrder) : count_(count), inOrder_(inOrder) {}

    int count() const { return count_; }
    bool inOrder() const { return inOrder_; }

    static std::shared_ptr<stage::Clip> slot(const stage::Container& tray, int n);
    static bool free(const stage::Container& tray, int n);
    // The slot that takes `held` now (0: none): the free slot `next` when it overlaps, or, in any order, the
    // first free slot that it overlaps.
    int taking(const stage::Container& tray, const stage::DisplayObject& held, int next) const;
    // The cup goes in: the slot plays from frame 2.
    static void fill(const stage::Container& tray, int n);
    // Every marker hidden; one shown.
    void hideMarkers(const stage::Container& tray) const;
    static void showMarker(const stage::Container& tray, int n);
    static void hideMarker(const stage::Container& tray, int n);
    // The number of slots that hold a cup.
    int filled(const stage::Container& tray) const;

  private:
    int count_;
    bool inOrder_;
};

}  // namespace steps
