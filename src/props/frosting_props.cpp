/*
 * Each press becomes a flat list of frame actions, and `init` hangs one frame script on the clip
 * per action, all ending in `run`. A press keeps only a reference to its description, so the
 * static list from `pressProps` has to outlive every press. The cream value is worked out when the
 * list is built, not when the pass ends.
 */
#include "props/frosting_props.h"

#include "stage/log.h"

namespace props {

// Station 3 in flavour 2 gives 4 * 2 + 1 + 2 = 11. Arguments are not checked here.
int creamFrame(int station, int flavour) { return 4 * (station - 1) + 1 + flavour; }

int passStartFor(int flavour) {
    if (flavour < 1 || flavour > kFlavours) return 0;
    return kPassStart[static_cast<size_t>(flavour - 1)];
}

const std::vector<PressProp>& pressProps() {
    static const std::vector<PressProp> kPresses = {
        {"gjhyjbhjcopy7_1409", 1, "cc1", "truefun1"},
        {"gjhyjbhjcopy4_1373", 2, "cc2", "truefun2"},
        {"gjhyjbhjcopy5_1389", 3, "cc3", "truefun3"},
        {"gjhyjbhjcopy6_1399", 4, "cc4", "truefun4"},
    };
    return kPresses;
}

std::vector<PressAction> pressActions(const PressProp& press) {
    using K = PressAction::Kind;
    std::vector<PressAction> actions = {{1, K::Stop, {}}};
    for (int f = 1; f <= kFlavours; ++f) {
        // Flavours count from 1 and the pass arrays from 0. For station 2, flavour 3 reads index
        // 2: sound on 34, then stop on 48 and write 4 + 1 + 3 = 8.
        const auto i = static_cast<size_t>(f - 1);
        actions.push_back({kPassSound[i], K::Sound, "creamsound"});
        actions.push_back({kPassEnd[i], K::WriteAndCall, {}, creamFrame(press.station, f)});
    }
    return actions;
}

FrostingPress::FrostingPress(std::shared_ptr<const stage::Timeline> timeline, const PressProp& press)
    : Clip(std::move(timeline)), press_(press) {
    setClassName(press_.symbol);
}

void FrostingPress::init() {
    for (const PressAction& a : pressActions(press_)) {
        addFrameScript(a.frame, [this, a] { run(a); });
    }
}

void FrostingPress::run(const PressAction& a) {
    switch (a.kind) {
        case PressAction::Kind::Stop:
            stop();
            return;
        case PressAction::Kind::Sound:
            if (auto root = rootOf(*this)) root->call("playSound", a.sound);
            return;
        case PressAction::Kind::WriteAndCall: {
            // Stopping comes before the callback, so a step that moves the press from inside the
            // call is not overruled by a later stop.
            stop();
            auto step = currentStep(*this);
            if (!step) {
                stage::log("[" + className() + "] no current step to tell");
                return;
            }
            step->setInt(press_.field, a.value);
            step->call(press_.callback);
            return;
        }
    }
}

void registerFrostingProps(stage::ClassRegistry& registry) {
    for (const PressProp& p : pressProps()) {
        // `p` is captured by reference into the static list, which must not be copied or resized.
        registry.registerClass(p.symbol, [&p](std::shared_ptr<const stage::Timeline> tl, const std::string&) {
            return stage::DisplayObject::create<FrostingPress>(std::move(tl), p);
        });
    }
}

}  // namespace props
