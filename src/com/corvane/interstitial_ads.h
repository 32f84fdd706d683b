// The kit's own interstitial: the template the server sent (its first game is the one shown and reported),
// its cache file, the screen's shape, the picture cache, and the screen itself (InterstitialView).
//
// The template is cached as "data.jst" (one length-prefixed JSON text) under halvora/interstitialAds, in the
// documents folder when a probe file could be written there at the start, else in the app's own folder; the
// picture cache follows the same choice. The file is read once at the start and written at each accepted
// template, both only while the storage right is given. A template without games is refused and changes
// nothing; one whose text is too long for the file is shown but kept in memory only.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/device.h"
#include "stage/display_object.h"

namespace platform {
class Http;
class Storage;
}  // namespace platform
namespace stage {
class Library;
class Stage;
}  // namespace stage

namespace com::corvane {

class InterstitialView;
class PicLoader;

class InterstitialAds {
  public:
    // Called with the current game (null when the interstitial has none) when the creative is pressed.
    using ClickFun = std::function<void(const nlohmann::json& game)>;

    static constexpr const char* kFolder = "halvora/interstitialAds";
    static constexpr const char* kCacheFile = "halvora/interstitialAds/data.jst";

    struct Deps {
        platform::Http* http = nullptr;
        platform::Storage* storage = nullptr;
        const stage::Library* library = nullptr;  // sizes of the built-in pictures
        std::function<bool()> storageRight;       // asked at each file access; none: never given
        // The stage it shows on and whose frames drive it; null: it shows nowhere.
        stage::Stage* stage = nullptr;
        platform::ScreenSize screen{1280, 768};  // the device's whole screen, for its shape
    };
    InterstitialAds(std::string key, ClickFun sendClickFun, Deps deps);
    ~InterstitialAds();
    InterstitialAds(const InterstitialAds&) = delete;
    InterstitialAds& operator=(const InterstitialAds&) = delete;

    // Shows the interstitial on the clip's stage after delayMs, when it holds a template.
    void show(const std::shared_ptr<stage::DisplayObject>& clip, double delayMs);
    // Offers a template; one without games is refused (logged). With `redraw` false the new template is laid
    // out when the interstitial next leaves the stage. Returns whether it was taken.
    bool newGamesListFromServer(const nlohmann::json& list, bool redraw = true);

    const std::optional<nlohmann::json>& DATA() const { return data_; }
    // games[0] of the template laid out last; null before any.
    const nlohmann::json& currentGame() const { return current_; }
    // Pending or on the screen.
    bool up() const;

    // The creative was pressed: the click callback, then the interstitial leaves at once.
    void pressCreative();

    int screenRatio() const { return screenRatio_; }
    bool externalWrite() const { return external_; }
    double lastDelayMs() const { return lastDelayMs_; }
    PicLoader& pictures() { return *pics_; }
    const std::shared_ptr<InterstitialView>& view() const { return view_; }

  private:
    bool may() const;
    void redraw();
    void leftStage();
    void loadCache();
    void saveCache(const nlohmann::json& list) const;

    std::string key_;
    ClickFun click_;
    Deps deps_;
    bool external_ = false;
    int screenRatio_ = 100;
    std::unique_ptr<PicLoader> pics_;
    std::shared_ptr<InterstitialView> view_;
    std::optional<nlohmann::json> data_;
    nlohmann::json current_;
    bool redrawed_ = false;
    double lastDelayMs_ = 100;
};

}  // namespace com::corvane
