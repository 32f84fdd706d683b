/*
 * Puts a test advert on the stage and calls a given function once when its close button is
 * pressed. showTestAdvert() removes the advert before it, builds a new one with make() and ties
 * the function's life to closed_. The press only calls the function; taking the advert down is
 * left to removeTestAdvert(), which the destructor runs too.
 */
#include "ads/test_advert.h"

#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace ads {

TestAdvertScreen::TestAdvertScreen(stage::Stage& stage, const stage::Library* library)
    : stage_(stage.self()), library_(library) {}

TestAdvertScreen::~TestAdvertScreen() { removeTestAdvert(); }

stage::ClipPtr TestAdvertScreen::make() const {
    if (library_ && library_->has(kSymbol)) {
        // A failed create() falls through to the plain panel, so make() never returns null.
        if (auto clip = library_->create(kSymbol)) return clip;
    }
    // Without the content: a plain panel and a big close square in its top right corner.
    stage::log("[AdMob] no \"" + std::string(kSymbol) + "\" symbol; a plain test advert");
    auto clip = stage::DisplayObject::create<stage::Clip>();
    clip->addChild(std::make_shared<stage::Shape>(stage::Rect{0, 0, 1280, 768}, 0xFF2A9D8Fu));
    auto close = stage::DisplayObject::create<stage::Clip>();
    close->setName(kCloseButton);
    close->setPosition(1130, 140);
    close->addChild(std::make_shared<stage::Shape>(stage::Rect{-90, -90, 180, 180}, 0xFFE76F51u));
    clip->addChild(close);
    return clip;
}

void TestAdvertScreen::showTestAdvert(std::function<void()> closed) {
    removeTestAdvert();
    auto stage = std::dynamic_pointer_cast<stage::Container>(stage_.lock());
    if (!stage) return;
    advert_ = make();
    advert_->stop();
    advert_->setName(kName);
    closed_ = std::make_shared<std::function<void()>>(std::move(closed));
    // An advert without a child of this name is still shown, but then nothing here can call
    // `closed`.
    if (auto button = advert_->find(kCloseButton)) {
        button->setButtonMode(true);
        std::weak_ptr<std::function<void()>> weak = closed_;
        // Taken at the press: small fingers often slide off before they lift.
        button->addListener(stage::events::MOUSE_DOWN, closed_, "closeTestAdvert", [weak](stage::Event& e) {
            e.stopPropagation();
            if (auto cb = weak.lock(); cb && *cb) {
                // Moved out and emptied before the call: a second press finds nothing to run, and
                // the function stays alive in `once` even if it removes the advert and so resets
                // closed_.
                auto once = std::move(*cb);
                *cb = nullptr;
                once();
            }
        });
    }
    stage->addChild(advert_);
}

void TestAdvertScreen::removeTestAdvert() {
    // A stage already gone took its children with it.
    if (advert_ && !stage_.expired()) advert_->removeFromParent();
    advert_.reset();
    closed_.reset();
}

}  // namespace ads
