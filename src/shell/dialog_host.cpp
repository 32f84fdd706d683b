#include "shell/dialog_host.h"

#include "stage/container.h"
#include "stage/log.h"

namespace shell {

DialogHost* asDialogHost(stage::DisplayObject* host) { return dynamic_cast<DialogHost*>(host); }

stage::DisplayObject* rootOf(stage::DisplayObject* obj) {
    if (!obj) return nullptr;
    stage::DisplayObject* node = obj;
    while (node->parent() && node->parent()->parent()) node = node->parent();
    // A tree that is not on a stage has no stage on top: its topmost node is the root.
    if (node->parent() && !node->parent()->onStage()) node = node->parent();
    return node;
}

bool ownerFlag(const stage::DisplayObject& host, const char* name) { return host.getBool(name); }

void setOwnerFlag(stage::DisplayObject& host, const char* name, bool on) {
    // Written as the member's own type: an int owner flag gets 1 or 0.
    host.setBool(name, on);
}

void activateSound(stage::DisplayObject& host, bool on) {
    if (!host.members().hasOp("activateSound")) {
        stage::log("[LeaveUi] the root has no activateSound");
        return;
    }
    host.call("activateSound", stage::Value{on});
}

}  // namespace shell
