// How the dialogs reach the root clip.
//
// The dialogs talk to the root by name, as steps and props do: they read and write its owner flags
// `preloaderActive` and `corvaneInterstitial` and call its `activateSound` with a flag. Only what cannot go
// through members by name (an object of the root, not a number) comes through DialogHost, which the root
// clip implements beside being a Clip:
//
//   class Mainclass : public stage::Clip, public shell::DialogHost { ... };
//
// A host that is not a DialogHost (a bare clip in a test) simply has no ad network and no rating prompt.
#pragma once

#include <memory>

#include "stage/display_object.h"

namespace shell {

class RateBoxExample;

class DialogHost {
  public:
    virtual ~DialogHost() = default;

    // The root's ad-network wrapper (`adMob`): whether the ad network exists on this device, and showing or
    // hiding its banner. Both are safe before the wrapper is made (not supported, nothing to hide).
    virtual bool adNetworkSupported() const = 0;
    virtual void setAdBannerVisible(bool visible) = 0;

    // The root's rating prompt (`rateBox`); none when the ad network is not supported.
    virtual std::shared_ptr<RateBoxExample> rateBox() const = 0;
};

// The host side of an object, or nullptr when it is not one.
DialogHost* asDialogHost(stage::DisplayObject* host);

// The root clip an object hangs under: its topmost ancestor below the stage (itself when it has no parent
// or is a child of the stage). Null for null.
stage::DisplayObject* rootOf(stage::DisplayObject* obj);

// The owner flags may be ints or flags on the root ("callers write true, false, 1 or 0"); both read as set
// when non-zero. An unknown member is logged by the member table and reads as clear.
bool ownerFlag(const stage::DisplayObject& host, const char* name);
void setOwnerFlag(stage::DisplayObject& host, const char* name, bool on);

// Calls the root's `activateSound` with the flag; logged when the root has none.
void activateSound(stage::DisplayObject& host, bool on);

}  // namespace shell
