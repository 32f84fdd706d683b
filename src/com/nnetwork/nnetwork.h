// The no-network notice: a small modal box that says the network cannot be reached, with an OK button and a
// close button. The more-games button shows it instead of the kit's panel when the reachability service
// reports no network:
//
//   if (com::nnetwork::NNetwork::available(ctx.library)) com::nnetwork::NNetwork::make(ctx,
//   stage)->showDialog();
//
// One notice at a time: showing a new one takes down any notice an earlier holder still shows, and each
// notice's buttons close that notice (not whichever holder was made last), so a second press while offline
// can never leave a box on the screen that no button closes. OK and close act on pointer-down.
//
// The content is the symbol "NNetworkDialogMc" (assets/library/dialogs.json), bound to NNetworkDialog, with
// the children `closeBtn`, `okBtn` (label `ok_label`) and `text_label`; its words are drawn in the symbol.
// Without either button (the symbol missing) the notice is a plain panel that closes at a touch.
#pragma once

#include <memory>

#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "steps/context.h"

namespace com::nnetwork {

class NNetwork;

// The notice itself.
class NNetworkDialog : public stage::Clip {
  public:
    static constexpr const char* kSymbol = "NNetworkDialogMc";
    static constexpr const char* kClass = "com.nnetwork.NNetworkDialog";

    explicit NNetworkDialog(std::shared_ptr<const stage::Timeline> timeline);
    void init() override;
    std::string className() const override { return kClass; }

    // The holder whose notice this is; its buttons close through it.
    void setHolder(std::weak_ptr<NNetwork> holder) { holder_ = std::move(holder); }

  private:
    void closeGui(stage::Event& e);

    std::weak_ptr<NNetwork> holder_;
};

// The notice's holder: made on a container (the stage), it makes its notice and shows or closes it.
class NNetwork {
  public:
    // Whether the notice can be made: its class is registered with the library. Callers skip the notice
    // when it cannot.
    static bool available(stage::Library& library);
    // A new holder on `container`; it becomes INS().
    static std::shared_ptr<NNetwork> make(steps::Context& ctx, std::shared_ptr<stage::Container> container);
    // The holder made last; null before the first. reset() is for tests only: it forgets it.
    static std::shared_ptr<NNetwork> INS();
    static void reset();

    NNetwork(std::shared_ptr<stage::Container> container, std::shared_ptr<NNetworkDialog> dialog);

    // Centres the notice on the stage by its own measured size and adds it on top of the container, after
    // taking down a notice another holder still shows.
    void showDialog();
    // Removes this holder's notice from its container; nothing when it is not shown.
    void closeDialog();
    bool shown() const;
    const std::shared_ptr<NNetworkDialog>& dialog() const { return dialog_; }

  private:
    std::weak_ptr<stage::Container> container_;
    std::shared_ptr<NNetworkDialog> dialog_;
};

// Binds NNetworkDialog to its symbol.
void registerNNetwork(stage::ClassRegistry& registry, steps::Context& ctx);

}  // namespace com::nnetwork
