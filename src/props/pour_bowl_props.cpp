#include "props/pour_bowl_props.h"

#include <algorithm>
#include <array>
#include <vector>

#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace props {
namespace {

// The bowl arms itself and answers its own taps, so it is a clip of its own rather than a table: each tap
// handler removes itself before it acts, and the closing one waits, armed, until the step says the poured
// item is home.
class TapToPourBowl : public stage::Clip {
  public:
    TapToPourBowl(std::shared_ptr<const stage::Timeline> timeline, const TapBowl& bowl, std::string className)
        : Clip(std::move(timeline)), bowl_(bowl) {
        setClassName(std::move(className));
    }

    void init() override {
        addFrameScript(1, [this] {
            stop();
            arm(&TapToPourBowl::openTap);
        });
        addFrameScript(kTapBowlOpen, [this] {
            stop();
            if (auto s = currentStep(*this)) s->call("startfun");
        });
        addFrameScript(bowl_.soundFrame, [this] {
            if (auto root = rootOf(*this)) root->call("playSound", std::string("oilPouring"));
        });
        addFrameScript(kTapBowlPoured, [this] {
            stop();
            if (auto hand = stepChild("hand_mc")) {
                hand->setVisible(true);
                if (auto* step = parent()) step->addChild(hand);
                hand->setPosition(bowl_.handAt.x, bowl_.handAt.y);
            }
            if (parent()) parent()->call("tweenfun");
            arm(&TapToPourBowl::shutTap);
        });
        addFrameScript(kTapBowlShut, [this] {
            stop();
            if (auto loader = std::dynamic_pointer_cast<stage::Clip>(currentChild("loader_mc")))
                loader->gotoAndStop(kTapBowlShut);
            if (auto hand = stepChild("hand_mc")) hand->setVisible(false);
            if (auto s = currentStep(*this)) s->call("repeatfun1");
        });
    }

  private:
    using Handler = void (TapToPourBowl::*)(stage::Event&);

    stage::DisplayObjectPtr hit() const { return find("bowlhit"); }
    // The step it is placed on, and the current step.
    stage::DisplayObjectPtr stepChild(const std::string& name) const {
        return parent() ? parent()->child(name) : nullptr;
    }
    stage::DisplayObjectPtr currentChild(const std::string& name) const { return onCurrentStep(*this, name); }

    // What takes a tap: the bowl's drop area, and for the closing tap also the lid lying on the counter,
    // which a child taps to put it back. The lid lies flat and thin, so a finger-sized area over it takes
    // that tap, kept off the bowl's own.
    std::vector<stage::DisplayObjectPtr> tapAreas(Handler h) {
        std::vector<stage::DisplayObjectPtr> areas;
        if (auto target = hit()) areas.push_back(target);
        if (h == &TapToPourBowl::shutTap) {
            if (!lidArea_) lidArea_ = makeLidArea();
            if (lidArea_) areas.push_back(lidArea_);
        }
        return areas;
    }
    stage::DisplayObjectPtr makeLidArea() {
        auto lid = find("lid");
        auto target = hit();
        if (!lid || !target) return nullptr;
        const stage::Rect at = lid->boundsIn(this), bowlArea = target->boundsIn(this);
        const stage::Rect onStage = lid->stageBounds();
        if (at.empty() || onStage.empty()) return nullptr;
        // Local units per stage pixel, so that the area is a finger high on the stage whatever the scale.
        const double unit = at.h / onStage.h;
        const double h = std::max(at.h, kLidAreaSide * unit);
        const double right = std::min(at.right(), bowlArea.x - kLidAreaGap * unit);
        if (right <= at.x) return nullptr;
        auto area = stage::DisplayObject::create<stage::Shape>(
            stage::Rect{at.x, at.centre().y - h / 2, right - at.x, h}, 0x00000000u);
        area->setName("lidhit");
        addChild(area);
        return area;
    }
    void arm(Handler h) {
        if (!hit()) stage::log("[" + className() + "] no bowlhit to tap");
        for (const auto& target : tapAreas(h)) {
            target->setButtonMode(true);
            target->on(stage::events::MOUSE_DOWN, selfAs<TapToPourBowl>(), h);
        }
    }
    void disarm(Handler h) {
        for (const auto& target : tapAreas(h)) {
            target->off(stage::events::MOUSE_DOWN, this, h);
            target->setButtonMode(false);
        }
        if (lidArea_ && h == &TapToPourBowl::shutTap) {
            removeChild(lidArea_);
            lidArea_.reset();
        }
    }

    void openTap(stage::Event&) {
        disarm(&TapToPourBowl::openTap);
        gotoAndStop(kTapBowlOpen);
    }
    void shutTap(stage::Event&) {
        auto s = currentStep(*this);
        if (!s || !s->getBool("MMvar")) return;  // the poured item is not home yet
        disarm(&TapToPourBowl::shutTap);
        gotoAndStop(kTapBowlShut);
    }

    static constexpr double kLidAreaSide = 110, kLidAreaGap = 6;  // stage px
    const TapBowl& bowl_;
    stage::DisplayObjectPtr lidArea_;
};

}  // namespace

const std::vector<TapBowl>& tapBowls() {
    static const std::vector<TapBowl> kBowls = {
        {"fgfgbcopy3_2078", 7, {672.05, 467}, "kessaCup.level6"},
        {"fgfgbcopy_2084", 5, {692, 481.2}, "kessaCup.level7"},
    };
    return kBowls;
}

const FrameTable& tapBowlProgressTable() {
    static const FrameTable kTable = {{1, {stop()}}, {kTapBowlPoured, {stop()}}, {kTapBowlShut, {stop()}}};
    return kTable;
}

void registerPourBowlProps(stage::ClassRegistry& registry) {
    for (const TapBowl& b : tapBowls()) {
        registerProp(registry, b.symbol + "_loader", tapBowlProgressTable());
        registry.registerClass(b.symbol,
                               [&b](std::shared_ptr<const stage::Timeline> tl, const std::string& name) {
                                   return stage::DisplayObject::create<TapToPourBowl>(std::move(tl), b, name);
                               });
    }
}

}  // namespace props
