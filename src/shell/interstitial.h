// The one interstitial handshake of the game, used by the start page's play button and by the step in the
// middle of each recipe that shows an advert.
//
// With the ad network: sound is held off (`activateSound(false)`) and the root's `preloaderActive` is set, so
// the leave/resume dialog keeps out of the advert's way; listeners for SCREEN_DISMISSED and FAILED_LOAD are
// registered BEFORE the advert is asked for, because the wrapper may report a failure from inside that call.
// The first of the two events lifts the hold, clears `preloaderActive`, drops both listeners and goes on; a
// second event finds nobody. A request the wrapper refuses without a word (ads are off while the app is in
// the background) is taken as a failure on the spot, so the game is never left silent and locked; and when
// the resume screen is up at the end, the hold stays for the player's tap to lift.
//
// Without the ad network it goes on after `delayWithoutAdsMs` (0: at once, inside the call), touching neither
// sound nor `preloaderActive`.
//
//   showInterstitialThen(*root, [this] { startfun(); }, 800, weak_from_this());
#pragma once

#include <functional>
#include <memory>

namespace shell {

class Mainclass;

// `owner`, when given, is held weakly: a step that is gone by then is not called back.
void showInterstitialThen(Mainclass& root, std::function<void()> next, double delayWithoutAdsMs = 0,
                          std::weak_ptr<const void> owner = {});

}  // namespace shell
