// What the two popup fuzz targets run, shared with the test that feeds them their seed corpora in every
// ordinary test run (two targets cannot both be linked into one test program by their entry name).
//
// Each input gets a new interpreter on a stage of its own, with no content, storage or network: the script
// text or command list must never crash it, hang it, or grow without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "com/privacy/ctrl_eu.h"
#include "com/privacy/script_text.h"
#include "fuzz/fuzz_support.h"
#include "stage/stage.h"

namespace popup_fuzz {

inline std::shared_ptr<com::privacy::CtrlEU> freshInterpreter() {
    static const auto stage = stage::DisplayObject::create<stage::Stage>();
    stage->removeChildren();
    com::privacy::PrivacyContext context;
    context.currentYear = [] { return 2026; };
    double r = 0;
    context.random = [r]() mutable { return r = r + 0.37 - static_cast<int>(r + 0.37); };
    auto ctrl = com::privacy::CtrlEU::make(context, false);
    stage->addChild(ctrl);
    return ctrl;
}

inline void frames(const stage::DisplayObjectPtr& on, int n) {
    if (auto* s = on->stage()) {
        for (int i = 0; i < n; ++i) s->tick(1000.0 / 30 * (s->frameCount() + 1));
    }
}

// A popup script: parsed, every popup of its group shown in turn for a few frames (so hooks and deferred
// gotos run), a press in the middle of each, then the end of the popups.
inline int script(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const std::string input(fuzzing::text(data, size));
    (void)com::privacy::readPairs(input);
    (void)com::privacy::readBlocks(input, com::privacy::CtrlEU::kMaxNesting);
    auto ctrl = freshInterpreter();
    ctrl->parse(input);
    int shown = 0;
    for (const auto& name : ctrl->popupNames()) {
        if (++shown > 8) break;
        ctrl->makePopup(name);
        frames(ctrl, 2);
        if (auto* s = ctrl->stage()) {
            s->queuePointerDown(640, 384);
            s->queuePointerUp(640, 384);
        }
        frames(ctrl, 2);
    }
    ctrl->showSettings();
    ctrl->toGame();
    ctrl->removeFromParent();
    return 0;
}

// A command list: split, run on an interpreter showing a popup of every element kind, then run again as
// every element's per-frame hook.
inline int commands(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    const std::string input(fuzzing::text(data, size));
    (void)com::privacy::splitCommandList(input);
    auto ctrl = freshInterpreter();
    ctrl->parse(
        " popup_group:{ p:{ ctrl_a:{ } pic_b:{ defPic:'BmpBgDark' } vec_c:{ defPic:'VecBgHoney' } txt_d:{ "
        "text:'a "
        "<a onPress=[goto=q;]>b</a>' } btn_e:{ } scroll_f:{ } prtask_g:{ } agebtns9_h:{ } agebtns20_i:{ } } "
        "q:{ } }");
    ctrl->parseCmdList(input);
    ctrl->parseCmd(input);
    ctrl->makePopup("p");
    for (const char* name : {"ctrl_a", "txt_d", "scroll_f"}) {
        if (auto e = ctrl->element(name)) ctrl->parseCmdList(std::string(name) + ".onEf=cmd_" + input + ";");
    }
    frames(ctrl, 2);
    ctrl->removeFromParent();
    return 0;
}

}  // namespace popup_fuzz
