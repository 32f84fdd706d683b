// Where the stand-in ad SDK shows its interstitial: a plain test advert on top of the game's stage, a full
// panel of the game's own kitchen pictures with a close button as big as a child's fingertip needs. It has no
// words, so it reads the same in every language. It takes every press while it is up, so nothing of the game
// below reacts.
#pragma once

#include <functional>
#include <memory>

#include "platform/ad_service.h"
#include "stage/clip.h"

namespace stage {
class Library;
class Stage;
}  // namespace stage

namespace ads {

class TestAdvertScreen final : public platform::AdScreen {
  public:
    // The name the advert bears on the stage, and its close button's path inside it.
    static constexpr const char* kName = "testAdvert";
    static constexpr const char* kCloseButton = "close_btn";
    static constexpr const char* kSymbol = "ads.TestAdvert";

    TestAdvertScreen(stage::Stage& stage, const stage::Library* library);
    ~TestAdvertScreen() override;

    void showTestAdvert(std::function<void()> closed) override;
    void removeTestAdvert() override;

  private:
    stage::ClipPtr make() const;

    std::weak_ptr<stage::DisplayObject> stage_;
    const stage::Library* library_;
    stage::ClipPtr advert_;
    // Held by the close button's listener, which goes with the advert.
    std::shared_ptr<std::function<void()>> closed_;
};

}  // namespace ads
