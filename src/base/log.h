// Trace lines for the debug output. Every line names its class in brackets: "[BootUp] consent done".
// Tests can take the lines with a sink of their own. Every layer logs, so this sits below them all.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace base {

void log(std::string_view line);

// Replaces where lines go (stderr by default); returns the previous sink. An empty sink restores stderr.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

}  // namespace base
