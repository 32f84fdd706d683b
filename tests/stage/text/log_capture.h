// Collects stage::log lines for the life of the object, so a test can check what was reported.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "stage/log.h"

namespace stage {

class LogCapture {
  public:
    LogCapture() {
        previous_ = setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    size_t count(const std::string& part) const {
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
    }

    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

}  // namespace stage
