// Fuzz entry for the kit's reading of server answers: the input goes, as the answer text, to every answer
// handler of a started kit (authentication, banner list, more-apps list, interstitial impression, banner
// impression). Nothing it holds may crash the kit or make it hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "com/corvane/cor_vane.h"
#include "fuzz/fuzz_support.h"
#include "stage/clip.h"
#include "stage/stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using com::corvane::CorVane;
    fuzzing::quietLog();
    static const auto stage = std::make_shared<stage::Stage>();
    static const auto root = [] {
        auto r = stage::DisplayObject::create<stage::Clip>();
        stage->addChild(r);
        return r;
    }();

    const std::string text(fuzzing::text(data, size));
    CorVane::reset();
    CorVane::init(root, "5f3c9a1e7b2d4c6f8a0e1b3d5c7f9a2e");
    CorVane::initByEvent();
    for (const auto kind : {CorVane::Answer::Auth, CorVane::Answer::Campaign, CorVane::Answer::MoreApps,
                            CorVane::Answer::InterstitialImpression, CorVane::Answer::BannerImpression})
        CorVane::feedAnswerForTest(kind, text);
    // What the answers left must be usable by the screens that read it.
    CorVane::showMoreGamesApp(root);
    CorVane::showInterstitialAds(root);
    if (CorVane::dataNextLoaded()) CorVane::reportBannerImpression(*CorVane::dataNextLoaded());
    CorVane::reset();
    return 0;
}
