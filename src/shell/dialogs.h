// The shell's dialogs in one place for the root clip: the rating prompt and rate-us button (rate_box.h), the
// leave/resume dialog (leave_ui.h), and the no-network notice (com/nnetwork/nnetwork.h).
#pragma once

#include "com/nnetwork/nnetwork.h"
#include "shell/leave_ui.h"
#include "shell/rate_box.h"
#include "stage/content/class_registry.h"
#include "steps/context.h"

namespace shell {

// Binds the dialogs' classes to their symbols: RateUsBtn, and the no-network notice.
void registerDialogs(stage::ClassRegistry& registry, steps::Context& ctx);

}  // namespace shell
