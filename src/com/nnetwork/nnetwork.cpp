#include "com/nnetwork/nnetwork.h"

#include "localization/localization_gametitle.h"
#include "stage/log.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace com::nnetwork {
namespace {

// The holder made last, as the game names it; the only state of this file.
std::shared_ptr<NNetwork>& lastHolder() {
    static std::shared_ptr<NNetwork> holder;
    return holder;
}

}  // namespace

NNetworkDialog::NNetworkDialog(std::shared_ptr<const stage::Timeline> timeline) : Clip(std::move(timeline)) {}

void NNetworkDialog::init() {
    stop();
    stage::log("[NNetworkDialog] NNetworkDialog");
    const auto me = selfAs<NNetworkDialog>();
    int buttons = 0;
    for (const char* button : {"closeBtn", "okBtn"}) {
        if (auto b = child(button)) {
            b->setButtonMode(true);
            b->on(stage::events::MOUSE_DOWN, me, &NNetworkDialog::closeGui);
            ++buttons;
        } else {
            stage::log(std::string("[NNetworkDialog] the notice's art lacks ") + button);
        }
    }
    // A notice with no button could never be closed: a plain panel that closes at a touch stands in.
    if (buttons == 0) {
        auto panel = create<stage::Shape>(stage::Rect{0, 0, 600, 400}, 0xF0FDE9C9);
        panel->on(stage::events::MOUSE_DOWN, me, &NNetworkDialog::closeGui);
        addChild(panel);
    }
    // The words drawn in the symbol are English; the game's string table has the notice in every language,
    // so they are written from it (and follow a later change of language). A language without the text
    // keeps the drawn words.
    using Table = localization::LocalizationGAMETITLE;
    auto& table = Table::instance();
    const auto write = [&](const char* path, const char* id, int lines) {
        auto field = std::dynamic_pointer_cast<stage::TextField>(find(path));
        const auto text = table.getTxt(id);
        if (field && text && !text->empty()) table.locText(field, id, lines, true, Table::CASE_UP);
    };
    write("text_label", "IDS_TR_NETWORK_CONNECTION_FAILED", 5);
    write("okBtn.ok_label", "IDS_TR_OK", 1);
}

void NNetworkDialog::closeGui(stage::Event&) {
    stage::log("[NNetworkDialog] closeGui");
    if (auto holder = holder_.lock()) holder->closeDialog();
}

bool NNetwork::available(stage::Library& library) {
    return library.classes().has(NNetworkDialog::kClass) && library.has(NNetworkDialog::kSymbol);
}

std::shared_ptr<NNetwork> NNetwork::make(steps::Context& ctx, std::shared_ptr<stage::Container> container) {
    auto clip = ctx.library.create(NNetworkDialog::kSymbol);
    auto dialog = std::dynamic_pointer_cast<NNetworkDialog>(clip);
    if (!dialog) {
        // A symbol missing or not bound to its class: the notice is made from whatever art there is.
        stage::log("[NNetwork] no notice bound to the symbol NNetworkDialogMc; making it from its art alone");
        dialog = stage::DisplayObject::create<NNetworkDialog>(ctx.library.timeline(NNetworkDialog::kSymbol));
    }
    auto holder = std::make_shared<NNetwork>(std::move(container), dialog);
    dialog->setHolder(holder);
    lastHolder() = holder;
    return holder;
}

std::shared_ptr<NNetwork> NNetwork::INS() { return lastHolder(); }

void NNetwork::reset() {
    if (auto& holder = lastHolder()) holder->closeDialog();
    lastHolder().reset();
}

NNetwork::NNetwork(std::shared_ptr<stage::Container> container, std::shared_ptr<NNetworkDialog> dialog)
    : container_(container), dialog_(std::move(dialog)) {}

bool NNetwork::shown() const { return dialog_ && dialog_->parent() != nullptr; }

void NNetwork::showDialog() {
    auto container = container_.lock();
    if (!container || !dialog_) return;
    // Any notice already there (an earlier press while offline) goes first: one notice at a time.
    for (const auto& c : container->children()) {
        if (c != dialog_ && std::dynamic_pointer_cast<NNetworkDialog>(c)) container->removeChild(c);
    }
    const stage::Stage* s = container->stage();
    const double stageW = s ? s->stageWidth() : stage::Stage::kWidth;
    const double stageH = s ? s->stageHeight() : stage::Stage::kHeight;
    // Centred by its own measured size: the box the art draws, wherever its registration point is.
    const stage::Rect box = dialog_->localBounds();
    dialog_->setPosition((stageW - box.w) / 2 - box.x, (stageH - box.h) / 2 - box.y);
    container->addChild(dialog_);
}

void NNetwork::closeDialog() {
    if (dialog_) dialog_->removeFromParent();
}

void registerNNetwork(stage::ClassRegistry& registry, steps::Context&) {
    registry.registerClass(NNetworkDialog::kClass,
                           [](std::shared_ptr<const stage::Timeline> timeline, const std::string&) {
                               return stage::DisplayObject::create<NNetworkDialog>(std::move(timeline));
                           });
}

}  // namespace com::nnetwork
