// A headless game with the kit configured against a real kit server on loopback. The server answers each
// route (`index.php?r=<route>`) from the fixtures in tests/fixtures/kit/ unless a test sets its own reply,
// and writes down every request line ("GET /index.php?r=...") and every POST body. Time is the game's virtual
// clock; answers arrive only when the world polls the network (settle(), or the frames of wait()).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "com/corvane/cor_vane.h"
#include "com/corvane/kit_consent.h"
#include "com/corvane/kit_services.h"
#include "gate/boot_up.h"
#include "platform/headless/headless.h"
#include "platform/settings.h"
#include "stage/log.h"
#include "support/headless_game.h"
#include "support/loopback.h"

namespace kit_test {

inline const std::string kKey = "5f3c9a1e7b2d4c6f8a0e1b3d5c7f9a2e";

inline std::string fixture(const std::string& name) { return test_support::readFixture("kit/" + name); }

struct Reply {
    int status = 200;
    std::string body;
    // Held until release() (an answer that comes late).
    bool hold = false;
};

class KitServer {
  public:
    KitServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                std::lock_guard lock(m_);
                lines_.push_back(req.method + " " + req.target);
                if (req.method == "POST") bodies_.push_back(req.body);
                const std::string route = req.get_param_value("r");
                if (auto it = replies_.find(route); it != replies_.end()) {
                    reply = it->second;
                } else {
                    std::string name = route;
                    for (char& c : name)
                        if (c == '/') c = '_';
                    reply.body = fixture(name + ".json");
                    if (reply.body.empty()) reply.body = R"({"result":"ok"})";
                }
            }
            if (reply.hold) latch_.wait();
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        };
        // One request a connection, so stopping the server never waits for an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        listening_.emplace(server_);
    }
    ~KitServer() {
        release();
        listening_.reset();
    }

    std::string base() const { return listening_->base(); }
    void reply(const std::string& route, Reply r) {
        {
            std::lock_guard lock(m_);
            replies_[route] = std::move(r);
        }
        latch_.arm();
    }
    void release() { latch_.release(); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(m_);
        return lines_;
    }
    // The request lines of one route ("getAuth/index").
    std::vector<std::string> lines(const std::string& route) const {
        std::vector<std::string> out;
        for (const auto& l : lines()) {
            const std::string tag = "r=" + route;
            const auto at = l.find(tag);
            if (at != std::string::npos && (at + tag.size() == l.size() || l[at + tag.size()] == '&'))
                out.push_back(l);
        }
        return out;
    }
    std::vector<std::string> bodies() const {
        std::lock_guard lock(m_);
        return bodies_;
    }
    void clear() {
        std::lock_guard lock(m_);
        lines_.clear();
        bodies_.clear();
    }

  private:
    httplib::Server server_;
    std::optional<test_support::Listening> listening_;
    test_support::Latch latch_;
    mutable std::mutex m_;
    std::vector<std::string> lines_;
    std::vector<std::string> bodies_;
    std::map<std::string, Reply> replies_;
};

// A listener that accepts each connection and resets it at once.
using ResettingServer = test_support::ResettingPort;

struct KitWorld {
    // `storageRoot`: a folder kept between worlds (a later run of the game); empty: a fresh one.
    explicit KitWorld(std::filesystem::path storageRoot = {})
        : game({.storageRoot = std::move(storageRoot)}) {
        gate::BootUp::reset();
        com::corvane::CorVane::reset();
        root = stage::DisplayObject::create<stage::Clip>();
        root->setName("root");
        root->stop();
        game.stage().addChild(root);
        consent->tracking = "track-1";
        configure(server.base());
    }
    ~KitWorld() {
        com::corvane::CorVane::reset();
        gate::BootUp::reset();
    }

    void configure(const std::string& host) {
        platform::Settings settings;
        settings.kitHost = host;
        settings.appGroupSetupKey = "48203916";
        auto services = com::corvane::kitServicesFrom(game.device().platform, settings);
        services.consent = consent;
        services.library = &game.library();
        com::corvane::CorVane::configure(std::move(services));
    }

    // init() and the preloader's first initByEvent(); then the answers to what the start sent.
    void start(bool settleAnswers = true) {
        com::corvane::CorVane::init(root, kKey);
        com::corvane::CorVane::initByEvent();
        if (settleAnswers) settle();
    }

    // Polls the network, without moving the clock, until no request is left (or a real-time deadline).
    void settle() {
        auto& http = *game.device().platform.http;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (http.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(http.pending(), 0u) << "a kit request never finished";
    }

    // Virtual time, answers settled first so none lands in the middle by chance.
    void wait(double ms) {
        settle();
        game.wait(ms);
    }

    void networkChange() {
        auto* r = game.device().reachability;
        r->setReachable(!r->reachable());
    }

    platform::headless::HeadlessDevice& device() { return *game.device().device; }
    platform::Storage& storage() { return *game.device().platform.storage; }
    const std::vector<std::string>& opened() { return game.device().links->opened(); }

    testing_support::HeadlessGame game;
    KitServer server;
    std::shared_ptr<com::corvane::FixedConsent> consent = std::make_shared<com::corvane::FixedConsent>();
    stage::ClipPtr root;
};

// The address of a route as the kit builds it, from "/index.php?r=".
inline std::string line(const std::string& rest, const char* method = "GET") {
    return std::string(method) + " /index.php?r=" + rest;
}

}  // namespace kit_test
