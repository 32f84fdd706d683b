// The device's acceleration, in g, sampled at a fixed interval and handed to the game from the loop.
//
// Axes (fixed for every device and every build):
//   the screen is landscape; x runs along the long edge, pointing right; y along the short edge, pointing up;
//   z comes out of the screen toward the player.
//   A reading is the reaction to gravity, not gravity itself: a device lying face up on a table reads (0, 0,
//   +1). Lowering the left edge (pouring to the left) makes x positive: at about 30 degrees, x = sin(30) =
//   0.5. Lowering the right edge makes x negative; a shake shows as large readings that flip sign quickly.
//
// update(now) is called by the pump each tick; it produces every sample due since the last call (at most a
// few, so a long pause does not flood the game). poll() hands them out oldest first.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

struct AccelSample {
    double x = 0, y = 0, z = 0;
    uint64_t timeMs = 0;
};

class Accelerometer {
  public:
    static constexpr uint64_t kIntervalMs = 50;

    virtual ~Accelerometer() = default;
    virtual bool isSupported() const = 0;
    // Whether the readings come from keys standing in for a sensor (the desktop), so that what a tilt or a
    // shake does must also be open to a finger or a mouse.
    virtual bool isKeyboard() const { return false; }
    virtual void update(uint64_t nowMs) = 0;

    std::optional<AccelSample> poll();

  protected:
    void emit(AccelSample s) { queue_.push_back(s); }

  private:
    std::deque<AccelSample> queue_;
};

// The stand-in for a desktop without a sensor, so tilt and shake steps can be played from the keyboard:
// holding "tilt left" (the Left arrow) moves x smoothly to +0.5 and releasing brings it back to 0; "tilt
// right" (Right arrow) goes to -0.5; "shake" (S) sends a short burst of alternating hard readings. z follows
// the tilt, so the reading keeps a length of 1 g at rest.
class KeyboardAccelerometer final : public Accelerometer {
  public:
    enum class Control { TiltLeft, TiltRight, Shake };

    static constexpr double kTilt = 0.5;
    static constexpr double kTiltPerSample = 0.1;  // reaches full tilt in five samples
    static constexpr int kShakeSamples = 8;

    bool isSupported() const override { return true; }
    bool isKeyboard() const override { return true; }
    void update(uint64_t nowMs) override;

    void press(Control c);
    void release(Control c);

  private:
    AccelSample next(uint64_t timeMs);

    bool left_ = false;
    bool right_ = false;
    int shakeLeft_ = 0;
    int shakeIndex_ = 0;
    double x_ = 0;
    bool started_ = false;
    uint64_t nextAt_ = 0;
};

}  // namespace platform
