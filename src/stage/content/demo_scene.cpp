/*
 * Runs a small drag-and-drop scene. init() looks up the placed children and wires the handlers,
 * and the first arrival on the stage starts the egg's bob and the flour's entrance. Pressing the
 * egg kills its tweens and begins a drag; the release sends it into the bowl or back home, and on
 * stage both paths end in bob() again. The home position and scales are what the egg returns to,
 * and busy_ blocks a new drag while a drop plays.
 */
#include "stage/content/demo_scene.h"

#include "stage/log.h"
#include "stage/stage.h"
#include "stage/text/text_field.h"

namespace stage {
namespace {

TweenTo position(Point p) {
    TweenTo t;
    t.x = p.x;
    t.y = p.y;
    return t;
}

TweenTo fade(double alpha) {
    TweenTo t;
    t.alpha = alpha;
    return t;
}

}  // namespace

DemoScene::DemoScene(std::shared_ptr<const Timeline> timeline) : Clip(std::move(timeline)) {}

void DemoScene::init() {
    stop();
    egg_ = child("egg");
    bowl_ = childAs<Clip>("bowl");
    bowlHit_ = find("bowl.bowlhit");
    flour_ = child("flour");
    counter_ = childAs<TextField>("counter");
    // The scene works with what it finds; a piece missing from the content only loses its part of the play.
    if (!egg_ || !bowl_ || !bowlHit_ || !flour_ || !counter_) {
        log("[DemoScene] the scene lacks egg, bowl, bowl.bowlhit, flour or counter; some play is off");
    }
    if (bowl_) bowl_->gotoAndStop("empty");
    if (egg_) {
        // Taken before a tween runs, since the bob and the drop change these values on the egg
        // itself.
        home_ = {egg_->x(), egg_->y()};
        homeScaleX_ = egg_->scaleX();
        homeScaleY_ = egg_->scaleY();
        egg_->setButtonMode(true);
        egg_->on(events::MOUSE_DOWN, selfAs<DemoScene>(), &DemoScene::onEggDown);
    }
    members().exposeInt("eggs", &eggs_);
    showCount();
    on(events::ADDED_TO_STAGE, selfAs<DemoScene>(), &DemoScene::onAdded);
}

void DemoScene::onAdded(Event&) {
    Stage* s = stage();
    // started_ keeps the entrance to once, even if the scene leaves the stage and is added again.
    if (started_ || !s) return;
    started_ = true;
    bob();
    if (flour_) {
        TweenTo offstage = fade(0);
        offstage.x = flour_->x() + 360;
        s->tweens().from(flour_, kFlourSeconds, offstage, Ease::BackOut);
    }
}

void DemoScene::bob() {
    Stage* s = stage();
    if (!s || !egg_) return;
    TweenTo up;
    up.y = home_.y - kBobHeight;
    s->tweens().pulse(egg_, kBobSeconds, up, Ease::SineInOut);
}

void DemoScene::onEggDown(Event&) {
    Stage* s = stage();
    if (!s || busy_ || !egg_) return;
    // The bob, or a slide home still under way, would go on moving the egg during the drag.
    s->tweens().killTweensOf(egg_.get());
    egg_->startDrag(false);
    s->on(events::MOUSE_UP, selfAs<DemoScene>(), &DemoScene::onRelease);
}

void DemoScene::onRelease(Event&) {
    Stage* s = stage();
    if (!s) return;
    s->off(events::MOUSE_UP, this, &DemoScene::onRelease);
    egg_->stopDrag();
    // The egg's middle decides, so a child's near miss at the rim still counts.
    const Point middle = egg_->localToGlobal({0, 0});
    if (bowlHit_ && bowlHit_->hitTestPoint(middle.x, middle.y)) {
        dropIntoBowl();
        return;
    }
    // Weak, so the callback does not keep the scene alive and does nothing once it is gone.
    std::weak_ptr<DemoScene> weak = selfAs<DemoScene>();
    s->tweens().to(egg_, kHomeSeconds, position(home_), Ease::QuadOut, [weak] {
        if (auto self = weak.lock()) self->bob();
    });
}

void DemoScene::dropIntoBowl() {
    Stage* s = stage();
    ++eggs_;
    showCount();
    busy_ = true;
    // The point is 110 above the bowl's origin, taken through global space because the egg is
    // placed in this scene's coordinates.
    const Point rim = globalToLocal(bowl_->localToGlobal({0, -110}));
    std::weak_ptr<DemoScene> weak = selfAs<DemoScene>();
    TweenTo fall = position(rim);
    fall.scaleX = fall.scaleY = 0.4;
    fall.alpha = 0;
    s->tweens().to(egg_, kDropSeconds, fall, Ease::QuadIn, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->bowl_->gotoAndStop("filled");
        // The next egg waits at home.
        self->egg_->setPosition(self->home_.x, self->home_.y);
        // The egg is still at alpha 0, so neither the jump home nor the regrowth shows.
        self->egg_->setScaleX(self->homeScaleX_);
        self->egg_->setScaleY(self->homeScaleY_);
        // Without a stage there are no tweens to fade the egg in, so it is shown at once;
        // otherwise busy_ would stay true.
        if (!self->stage()) {
            self->egg_->setAlpha(1);
            self->busy_ = false;
            return;
        }
        self->stage()->tweens().to(self->egg_, kAppearSeconds, fade(1), Ease::QuadOut, [weak] {
            if (auto again = weak.lock()) {
                again->busy_ = false;
                again->bob();
            }
        });
    });
}

void DemoScene::showCount() {
    if (counter_) counter_->setText("× " + std::to_string(eggs_));
}

void registerDemo(ClassRegistry& registry) {
    registry.registerClass("demo.scene", [](std::shared_ptr<const Timeline> timeline, const std::string&) {
        return DisplayObject::create<DemoScene>(std::move(timeline));
    });
}

}  // namespace stage
