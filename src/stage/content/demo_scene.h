// The app's first screen until the game shell takes over: a kitchen with a bowl, an egg, a flour bag and a
// whisk, and greetings in Arabic and Hindi. It shows that content, text, tweens and drag work together.
//
// The egg bobs until it is picked up. Dragged over the bowl's opening ("bowl.bowlhit") and let go, it drops
// in: the bowl shows its filled frame, the counter shows how many eggs went in, and a new egg appears at
// home. Let go anywhere else, it slides home over a second. The flour bag slides in when the scene starts.
#pragma once

#include <memory>

#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/geometry.h"
#include "stage/tween.h"

namespace stage {

class TextField;

class DemoScene : public Clip {
  public:
    // What the scene's timing is made of, kept together so tests can wait for the right moment.
    static constexpr double kHomeSeconds = 1.0;    // a missed drop slides home
    static constexpr double kDropSeconds = 0.35;   // an egg falls into the bowl
    static constexpr double kAppearSeconds = 0.4;  // the next egg fades in at home
    static constexpr double kFlourSeconds = 0.9;   // the flour bag slides in at start
    static constexpr double kBobSeconds = 0.7;     // half a bob, up or down
    static constexpr double kBobHeight = 14;

    explicit DemoScene(std::shared_ptr<const Timeline> timeline);
    void init() override;
    std::string className() const override { return "demo.scene"; }

    int eggsInBowl() const { return eggs_; }
    Point eggHome() const { return home_; }

  private:
    void onAdded(Event& e);
    void onEggDown(Event& e);
    void onRelease(Event& e);
    void bob();
    void dropIntoBowl();
    void showCount();

    DisplayObjectPtr egg_;
    std::shared_ptr<Clip> bowl_;
    DisplayObjectPtr bowlHit_;
    DisplayObjectPtr flour_;
    std::shared_ptr<TextField> counter_;
    Point home_;
    double homeScaleX_ = 1, homeScaleY_ = 1;
    int eggs_ = 0;
    bool started_ = false;
    bool busy_ = false;  // an egg is falling in or fading in; it cannot be picked up meanwhile
};

// Binds DemoScene to the symbol "demo.scene".
void registerDemo(ClassRegistry& registry);

}  // namespace stage
