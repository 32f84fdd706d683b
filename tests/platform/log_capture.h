// Collects stage::log lines for the life of a test, so it can check what was (and was not) reported.
#pragma once

#include <string>
#include <vector>

#include "stage/log.h"

namespace platform::testing {

class LogCapture {
  public:
    LogCapture() {
        previous_ = stage::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { stage::setLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t count(std::string_view needle) const {
        size_t n = 0;
        for (const auto& l : lines)
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> lines;

  private:
    stage::LogSink previous_;
};

}  // namespace platform::testing
