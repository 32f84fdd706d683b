// The ad SDK of the headless device: the stand-in network, scripted by tests (see platform/ad_network.h).
// By default it works: it starts and loads at once, and the "player" closes each ad 1000 ms after it shows.
#pragma once

#include "platform/ad_network.h"

namespace platform::headless {

class ScriptedAdService final : public StandInAdNetwork {
  public:
    using StandInAdNetwork::StandInAdNetwork;
};

}  // namespace platform::headless
