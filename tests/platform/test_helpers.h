// Small helpers the platform tests share.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "stage/log.h"

namespace platform::testing {

// Collects stage::log lines for the life of a test, so it can check what was (and was not) reported.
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

// Sets an environment variable (SDL reads its drivers from there) and restores it afterwards.
class ScopedEnv {
  public:
    // A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace platform::testing
