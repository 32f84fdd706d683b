/*
 * Keeps no record of the cups: whether a slot is free is read from its clip's current frame. A
 * caller asks taking() for a slot number and passes it to fill(), which moves the clip off frame 1
 * and so makes the slot taken.
 */
#include "steps/tray_slots.h"

namespace steps {

std::shared_ptr<stage::Clip> TraySlots::slot(const stage::Container& tray, int n) {
    return std::dynamic_pointer_cast<stage::Clip>(tray.child("cup" + std::to_string(n)));
}

bool TraySlots::free(const stage::Container& tray, int n) {
    auto s = slot(tray, n);
    return s && s->currentFrame() == 1;
}

int TraySlots::taking(const stage::Container& tray, const stage::DisplayObject& held, int next) const {
    for (int n = 1; n <= count_; ++n) {
        // In order with next 3, slots 1 and 2 are skipped even when free and overlapped.
        if (inOrder_ && n != next) continue;
        auto s = slot(tray, n);
        if (s && s->currentFrame() == 1 && s->hitTestObject(held)) return n;
    }
    return 0;
}

void TraySlots::fill(const stage::Container& tray, int n) {
    if (auto s = slot(tray, n)) s->gotoAndPlay(2);
}

void TraySlots::hideMarkers(const stage::Container& tray) const {
    for (int n = 1; n <= count_; ++n) hideMarker(tray, n);
}

void TraySlots::showMarker(const stage::Container& tray, int n) {
    auto s = slot(tray, n);
    if (auto toy = s ? s->child("toy") : nullptr) toy->setVisible(true);
}

void TraySlots::hideMarker(const stage::Container& tray, int n) {
    auto s = slot(tray, n);
    if (auto toy = s ? s->child("toy") : nullptr) toy->setVisible(false);
}

int TraySlots::filled(const stage::Container& tray) const {
    int n = 0;
    // free() is also false for a missing slot, so the second test keeps absent ones out of the
    // count.
    for (int s = 1; s <= count_; ++s) n += !free(tray, s) && slot(tray, s);
    return n;
}

}  // namespace steps
