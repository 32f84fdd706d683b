/*
 * Turns drags, held arrows and wheel turns into one speed, which frame() applies through
 * moveStep(). contY_ is where the container is drawn, while shiftY_ counts the travel towards the
 * next recycling; both move together until a stop sets them. The input methods only set state, so
 * the list moves nowhere outside frame().
 */
#include "com/corvane/more_games_scroll.h"

#include <algorithm>
#include <cmath>

namespace com::corvane {

MoreGamesScroll::MoreGamesScroll() {
    for (int j = 0; j < kRows; ++j) rows_.push_back(j);
}

void MoreGamesScroll::press(double pointerY) {
    if (pressed_) return;
    pressed_ = true;
    lastY_ = static_cast<int>(pointerY);
    largest_ = 0;
}

void MoreGamesScroll::release() {
    arrowSpeed_ = 0;
    pressed_ = false;
    scrolling_ = false;
}

void MoreGamesScroll::arrow(int direction) { arrowSpeed_ = direction < 0 ? -BTN_SCROLL_SPD : BTN_SCROLL_SPD; }

void MoreGamesScroll::wheel(double notches) {
    if (pressed_ || arrowSpeed_ != 0 || !std::isfinite(notches)) return;
    const double push = -notches * kWheelSpeed;
    if (speed_ * push < 0) speed_ = 0;
    // A row a frame at most: the list is cut into steps of a row, and recycled two rows at a time.
    speed_ = std::clamp(speed_ + push, -static_cast<double>(BTN_H), static_cast<double>(BTN_H));
}

void MoreGamesScroll::halt() {
    speed_ = 0;
    pressed_ = false;
}

bool MoreGamesScroll::upShown() const { return n_ > VISIBLE_BUTTONS_ON_SCREEN && contY_ < kTopY; }

bool MoreGamesScroll::downShown() const {
    return n_ > VISIBLE_BUTTONS_ON_SCREEN && contY_ > std::trunc(153.6 - BTN_H * (n_ - 9.0));
}

void MoreGamesScroll::frame(double pointerY) {
    if (arrowSpeed_ != 0) speed_ = arrowSpeed_;
    const int y = static_cast<int>(pointerY);
    if (pressed_) {
        speed_ = lastY_ - y;
        lastY_ = y;
        if (std::abs(speed_) > std::abs(largest_)) largest_ = speed_;
    } else {
        speed_ *= 0.9;
    }
    // The fling: the release frame takes the largest recent travel.
    if (!pressed_ && pressedLast_) speed_ = largest_;
    pressedLast_ = pressed_;
    // Halving after use lets a pause weaken the fling: a 40 unit frame followed by two still ones
    // releases at 5.
    largest_ *= 0.5;
    if (pressed_ && std::abs(speed_) > 3) scrolling_ = true;
    if (std::abs(speed_) < 1) return;
    const double sign = speed_ > 0 ? 1 : -1;
    const int whole = static_cast<int>(std::abs(speed_) / BTN_H);
    const double rest = std::trunc(sign * (std::abs(speed_) - BTN_H * whole));
    for (int i = 0; i < whole; ++i) moveStep(BTN_H * sign);
    moveStep(rest);
}

void MoreGamesScroll::moveStep(double d) {
    contY_ -= d;
    shiftY_ -= d;
    if (n_ <= kRows) {
        // This stop brings the last row to the panel's lower edge: for 8 games m is 75 and contY_
        // 203. For 6 games m is 331, above 256, so the top stop below takes over and the list
        // stays at 384.
        const double m = (8 - n_) * BTN_H + BTN_BORDER_OFFSET;
        if (shiftY_ < m) {
            shiftY_ = m;
            contY_ = m + BTN_H;
        }
    }
    if (shiftY_ < -256) {
        shiftTop2Bot();
        shiftY_ += 256;
    }
    if (shiftY_ > 256) {
        shiftBot2Top();
        shiftY_ -= 256;
    }
}

void MoreGamesScroll::shiftTop2Bot() {
    // The last row already shows index n_ - 1 or beyond. The caller adds 256, so shiftY_ ends at
    // -256 and the next step down stops here again.
    if (kRows + glbTop_ >= n_) {
        shiftY_ = -512;
        contY_ = std::max(contY_, -BTN_H * (n_ - 9.0) + BTN_BORDER_OFFSET);
        return;
    }
    // Steps of two keep glbTop_ even, so shiftBot2Top() comes back to exactly 0. With 12 games the
    // rows become 2 to 12, and the panel hides row 12.
    for (int i = 0; i < 2; ++i) {
        ++glbTop_;
        rows_.erase(rows_.begin());
        rows_.push_back(glbTop_ + 10);
    }
}

void MoreGamesScroll::shiftBot2Top() {
    if (glbTop_ <= 0) {
        contY_ = kTopY;
        shiftY_ = 512;
        return;
    }
    for (int i = 0; i < 2; ++i) {
        --glbTop_;
        rows_.pop_back();
        rows_.insert(rows_.begin(), glbTop_);
    }
}

}  // namespace com::corvane
