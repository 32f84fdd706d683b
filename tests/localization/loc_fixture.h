// What the text-engine tests share: a temporary storage root that can be reopened (a restart), the test
// string files, and the log lines of a test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "localization/loc_environment.h"
#include "platform/storage.h"
#include "stage/log.h"

namespace loc_test {

inline const std::filesystem::path kStrings = GAME_TEST_FIXTURES "/localization/";

class LogLines {
  public:
    LogLines() {
        previous_ = stage::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogLines() { stage::setLogSink(previous_); }
    size_t count(std::string_view needle) const {
        size_t n = 0;
        for (const auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

  private:
    stage::LogSink previous_;
};

// A storage root for the test's life; reopen() drops the Storage and makes a new one over the same folder.
class Device {
  public:
    Device() {
        root_ = std::filesystem::temp_directory_path() /
                ("loc_test_" + std::to_string(std::random_device{}()) + std::to_string(counter()++));
        reopen();
    }
    ~Device() {
        storage_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void reopen() {
        storage_.reset();
        storage_ = std::make_unique<platform::Storage>(root_);
    }
    platform::Storage& storage() { return *storage_; }

    localization::LocEnvironment env(std::string systemLanguage = "de-DE", stage::Point stretch = {1, 1}) {
        localization::LocEnvironment e;
        e.storage = storage_.get();
        e.systemLanguage = [systemLanguage] { return systemLanguage; };
        e.stringsDir = kStrings;
        e.screenStretch = [stretch] { return stretch; };
        return e;
    }

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path root_;
    std::unique_ptr<platform::Storage> storage_;
};

}  // namespace loc_test
