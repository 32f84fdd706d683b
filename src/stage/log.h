// The runtime and the layers above it log through base/log.h; these names keep `stage::log` working for them.
#pragma once

#include "base/log.h"

namespace stage {

using base::log;
using base::LogSink;
using base::setLogSink;

}  // namespace stage
