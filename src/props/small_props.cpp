#include "props/small_props.h"

#include "stage/log.h"
#include "stage/stage.h"

namespace props {

namespace {

SmallProp soundOnly(std::string symbol, int soundFrame, std::string id, int stopFrame) {
    return {
        std::move(symbol), {{1, {stop()}}, {soundFrame, {sound(std::move(id))}}, {stopFrame, {stop()}}}, {}};
}

// The clip at `path` on the current step; nullptr, logged, when the step has none.
stage::ClipPtr stepClip(const Prop& p, const std::string& path) {
    auto clip = std::dynamic_pointer_cast<stage::Clip>(onCurrentStep(p, path));
    if (!clip) stage::log("[" + p.className() + "] no " + path + " on the current step");
    return clip;
}

// The current step's bowl plays on from the frame after the one it shows.
void bowlOn(Prop& p) {
    if (auto bowl = stepClip(p, "bowl")) bowl->gotoAndPlay(bowl->currentFrame() + 1);
}

void hideArrow(Prop& p) {
    if (auto a = p.child("arrow_mc")) a->setVisible(false);
}

void takeNoInput(Prop& p) {
    p.setMouseEnabled(false);
    p.setMouseChildren(false);
}

// The turning stand's face shown: its products take taps, each handed to the current step's `itemfun1`.
void armFace(Prop& p) {
    std::weak_ptr<Prop> weak = p.selfAs<Prop>();
    for (size_t i = 0; i < p.numChildren(); ++i) {
        auto product = std::dynamic_pointer_cast<stage::Clip>(p.childAt(i));
        if (!product || product->name().rfind("it", 0) != 0) continue;
        product->setButtonMode(true);
        std::weak_ptr<stage::Clip> tapped = product;
        product->addListener(stage::events::MOUSE_DOWN, weak, "itemfun1", [weak, tapped](stage::Event&) {
            auto self = weak.lock();
            auto pr = tapped.lock();
            auto s = self ? currentStep(*self) : nullptr;
            if (!s || !pr) return;
            if (!s->call("itemfun1", std::static_pointer_cast<stage::DisplayObject>(pr)))
                stage::log("[" + self->className() + "] the current step takes no product");
        });
    }
}

// The cow's head has nodded: the current step's egg drops.
void eggOut(Prop& p) {
    if (auto egg = stepClip(p, "cow.egg")) egg->gotoAndPlay(2);
}

class TableProp : public Prop {
  public:
    TableProp(std::shared_ptr<const stage::Timeline> tl, const SmallProp& kind, std::string className)
        : Prop(std::move(tl), kind.table, std::move(className)), kind_(kind) {}
    void init() override {
        Prop::init();
        for (const auto& e : kind_.extras) addFrameScript(e.frame, [this, &e] { e.run(*this); });
    }

  private:
    const SmallProp& kind_;
};

}  // namespace

const std::vector<SmallProp>& smallProps() {
    static const std::vector<SmallProp> kProps = {
        // muffin-tray slots (the first two show the marker `toy` of the slot to fill next); their symbols are
        // drawn with the cup tray, which places them
        soundOnly("hhrhrcopy10_2098", 11, "btpress", 17),
        soundOnly("hhrhrcopy15_2711", 10, "btpress", 17),
        soundOnly("hhrhrcopy25_3664", 17, "objectPut1", 20),
        soundOnly("hhrhrcopy30_3735", 4, "objectPut1", 6),
        // contents played once from frame 2
        soundOnly("adsf_4243", 4, "objectPut", 10),
        soundOnly("xzdd_4254", 3, "objectPut", 10),
        soundOnly("xczghh_4249", 4, "cream", 11),
        // tool-load bowls: back to frame 1 is the host's part
        {"xdcv_280", {{1, {stop()}}, {14, {stop(), call("spoondragfun")}}}, {}},
        {"xwasd45dsscopy_357", {{1, {stop()}}, {26, {stop(), call("spoondragfun")}}}, {}},
        // cream cup: frames 3 to 40 are the rubbing, one per pointer move, shown by the host
        {"xasxsZxsZXszcopy_360", {{1, {stop()}}, {2, {stop(), call("clickfun")}}, {40, {stop()}}}, {}},
        {"dfvg_3651", {{21, {stop()}}}, {{21, bowlOn}}},
        // recipe 4's shop: the turning stand (a face a frame), the cow's head, the scanner
        {"kessanew.stand", {{1, {stop()}}, {2, {stop()}}}, {{1, armFace}, {2, armFace}}},
        {"kessanew.cow_head", {{1, {stop()}}, {12, {stop()}}}, {{12, eggOut}}},
        {"kessanew.egg", {{1, {stop()}}, {15, {stop()}}}, {}},
        {"kessanew.scanner",
         {{1, {stop()}},
          {5, {sound("beep")}},
          {12, {sound("beep")}},
          {25, {sound("beep")}},
          {30, {stop(), call("bucketFun", Reach::Current)}}},
         {}},
        {"hgnhj_954", {{1, {stop()}}}, {{1, hideArrow}}},
        {"jnik_887", {{1, {stop()}}}, {{2, takeNoInput}}},
        {"ujnmkjki_890", {{1, {stop()}}, {2, {after(300, {show(3)})}}}, {}},
    };
    return kProps;
}

// ---- panel scroller

PanelScroller::PanelScroller(std::shared_ptr<const stage::Timeline> timeline, std::string className)
    : stage::Clip(std::move(timeline)) {
    setClassName(std::move(className));
}

void PanelScroller::init() {
    addFrameScript(1, [this] { setUp(); });
}

void PanelScroller::setUp() {
    // Set up once: the scroller is a single frame, so playing on would only enter frame 1 again.
    stop();
    if (auto b = child("bt1")) b->setAlpha(places_.idleAlpha);
    activate("bt2");
}

bool PanelScroller::active(const std::string& button) const {
    auto b = child(button);
    if (!b) return false;
    return button == "bt1" ? b->has(stage::events::MOUSE_DOWN, this, &PanelScroller::tapDown)
                           : b->has(stage::events::MOUSE_DOWN, this, &PanelScroller::tapUp);
}

void PanelScroller::activate(const std::string& button) {
    auto b = child(button);
    if (!b) {
        stage::log("[" + className() + "] no button " + button);
        return;
    }
    b->setAlpha(1);
    b->setButtonMode(true);
    if (button == "bt1") {
        b->on(stage::events::MOUSE_DOWN, selfAs<PanelScroller>(), &PanelScroller::tapDown);
    } else {
        b->on(stage::events::MOUSE_DOWN, selfAs<PanelScroller>(), &PanelScroller::tapUp);
    }
}

void PanelScroller::tapUp(stage::Event&) { move("bt2", places_.upY, "bt1"); }
void PanelScroller::tapDown(stage::Event&) { move("bt1", places_.downY, "bt2"); }

void PanelScroller::move(const std::string& pressed, double y, const std::string& next) {
    if (auto b = child(pressed)) {
        b->setAlpha(places_.idleAlpha);
        b->setButtonMode(false);
        b->off(stage::events::MOUSE_DOWN, this,
               pressed == "bt1" ? &PanelScroller::tapDown : &PanelScroller::tapUp);
    }
    auto pann = child("pann");
    auto* st = stage::stageOf(this);
    if (!pann || !st) {
        stage::log("[" + className() + "] no panel to move");
        return;
    }
    std::weak_ptr<PanelScroller> weak = selfAs<PanelScroller>();
    st->tweens().to(pann, places_.seconds, {.x = places_.x, .y = y}, stage::Ease::QuadOut, [weak, next] {
        if (auto self = weak.lock()) self->activate(next);
    });
}

void registerSmallProps(stage::ClassRegistry& registry) {
    for (const SmallProp& kind : smallProps()) {
        registry.registerClass(kind.symbol,
                               [&kind](std::shared_ptr<const stage::Timeline> tl, const std::string& name) {
                                   return stage::DisplayObject::create<TableProp>(std::move(tl), kind, name);
                               });
    }
    registry.registerClass("vhhgg_4286",
                           [](std::shared_ptr<const stage::Timeline> tl, const std::string& name) {
                               return stage::DisplayObject::create<PanelScroller>(std::move(tl), name);
                           });
}

}  // namespace props
