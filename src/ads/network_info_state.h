// The network watcher: when the device's network comes back after a loss, it has the ad-network wrapper
// preload an interstitial again and asks the cross-promotion kit to authenticate anew.
//
// The first change event after it is made only records the state, whatever it says. After that each loss
// followed by a regain reloads once: at once, or, while the app is in the background, at the wrapper's next
// ACTIVATE_ON (after the wrapper has turned ads back on, so the preload is not refused). On a device without
// a reachability service it never does anything. It lives for the rest of the run.
#pragma once

#include <functional>
#include <memory>

#include "stage/event.h"

namespace platform {
class Reachability;
}

namespace ads {

class AdMobAsV3;

class NetworkInfoState : public std::enable_shared_from_this<NetworkInfoState> {
  public:
    // `reauthenticateKit` asks the kit to authenticate anew; it is called on every reload.
    static std::shared_ptr<NetworkInfoState> create(std::shared_ptr<AdMobAsV3> admob,
                                                    platform::Reachability* reachability,
                                                    std::function<void()> reauthenticateKit);

    struct Token {
      private:
        friend class NetworkInfoState;
        Token() = default;
    };
    NetworkInfoState(Token, std::shared_ptr<AdMobAsV3> admob, platform::Reachability* reachability,
                     std::function<void()> reauthenticateKit);

    bool inited() const { return inited_; }
    bool previousNetworkState() const { return previousNetworkState_; }
    // A regain seen in the background waits for the next activation.
    bool waitingForActivation() const { return waiting_; }

  private:
    void attach();
    void onChange();
    void onActivateOn(stage::Event& e);
    void reload();

    std::shared_ptr<AdMobAsV3> admob_;
    platform::Reachability* reachability_;
    std::function<void()> reauthenticateKit_;
    bool inited_ = false;
    bool previousNetworkState_ = false;
    bool waiting_ = false;
};

}  // namespace ads
