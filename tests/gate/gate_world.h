// The start-up gate against a real consent server on loopback: the server (cpp-httplib) that serves the
// popup script, the privacy page and takes the consent callback, writing down every request line; and a
// world with a stand-in root clip (`preloaderActive`, a two-frame `bar_content`), the headless platform's
// scriptable consent form, advertising id and application defaults, and the gate on top.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "com/privacy/privacy_policy.h"
#include "gate/ad_id.h"
#include "gate/advert_consent.h"
#include "gate/boot_up.h"
#include "platform/headless/headless.h"
#include "support/headless_game.h"
#include "support/loopback.h"

#if !__has_include("com/privacy/ctrl_eu.h")
#include "gate/stand_in_interpreter.h"
#define GATE_TEST_STAND_IN 1
#endif

namespace gate_test {

inline std::string fixture(const std::string& name) { return test_support::readFixture("gate/" + name); }

// The consent server. What it answers to the popup-script request is scripted per test.
class ConsentServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        // Held until release() (or the server stops): a server that never answers in time.
        bool stall = false;
    };

    ConsentServer() {
        script_.body = fixture("first_start.txt");
        privacy_.body = fixture("privacy.html");
        server_.Get("/consent.php", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // The popup-script request's query begins with an empty pair; the callback's never does.
            if (req.target.find("consent.php?&application_id=") != std::string::npos) {
                answer(script(), res);
            } else {
                ++callbacks_;
                res.set_content("ok", "text/plain");
            }
        });
        server_.Get("/privacy.mobile.html", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            answer(privacy(), res);
        });
        listening_.emplace(server_);
    }
    ~ConsentServer() {
        release();
        listening_.reset();
    }

    std::string host() const { return listening_->base(); }
    void setScript(Reply r) {
        std::lock_guard<std::mutex> lock(mutex_);
        script_ = std::move(r);
    }
    void setPrivacy(Reply r) {
        std::lock_guard<std::mutex> lock(mutex_);
        privacy_ = std::move(r);
    }
    // Lets stalled answers go.
    void release() { latch_.release(); }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : lines())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    int scriptRequests() const { return count("GET /consent.php?&"); }
    int callbacks() const { return callbacks_; }
    // The pairs of the last callback.
    std::map<std::string, std::string> lastCallback() const {
        std::map<std::string, std::string> pairs;
        for (const auto& l : lines()) {
            if (l.rfind("GET /consent.php", 0) != 0 || l.find("?&") != std::string::npos) continue;
            pairs.clear();
            const auto q = l.find('?');
            if (q == std::string::npos) continue;
            std::stringstream s(l.substr(q + 1));
            std::string pair;
            while (std::getline(s, pair, '&')) {
                const auto eq = pair.find('=');
                pairs[httplib::detail::decode_url(pair.substr(0, eq), false)] =
                    eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), false);
            }
        }
        return pairs;
    }

  private:
    void record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(req.method + " " + req.target);
    }
    Reply script() {
        std::lock_guard<std::mutex> lock(mutex_);
        return script_;
    }
    Reply privacy() {
        std::lock_guard<std::mutex> lock(mutex_);
        return privacy_;
    }
    void answer(const Reply& r, httplib::Response& res) {
        if (r.stall) latch_.waitAtMost(std::chrono::seconds(10));
        res.status = r.status;
        res.set_content(r.body, "text/plain");
    }

    httplib::Server server_;
    std::optional<test_support::Listening> listening_;
    test_support::Latch latch_;
    mutable std::mutex mutex_;
    Reply script_;
    Reply privacy_;
    std::vector<std::string> lines_;
    std::atomic<int> callbacks_{0};
};

// A port that takes connections and resets them at once.
using test_support::ResettingPort;

// A temporary folder that outlives one world, so a second start sees what the first stored.
struct Device {
    Device() {
        root = std::filesystem::temp_directory_path() /
               ("gate-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(root);
    }
    ~Device() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path root;
};

// The game's interpreter when the build has one, else the tests' stand-in.
inline void useTestInterpreter() {
#ifdef GATE_TEST_STAND_IN
    com::privacy::PrivacyPolicy::setInterpreterFactory(
        [](const com::privacy::PrivacyEnvironment& e, com::privacy::PrivacyPolicy&) {
            return std::make_unique<StandInInterpreter>(e);
        });
#else
    com::privacy::PrivacyPolicy::setInterpreterFactory({});
#endif
}

struct GateWorld {
    GateWorld(const std::filesystem::path& storage, const std::string& host,
              const std::string& os = "android")
        : game({.storageRoot = storage}) {
        gate::BootUp::reset();
        game.device().device->setOsCode(os);
        root = stage::DisplayObject::create<stage::Clip>();
        root->setName("root");
        root->stop();
        bar = stage::DisplayObject::create<stage::Clip>();
        bar->setTotalFrames(2);
        bar->setName("bar_content");
        bar->gotoAndStop(2);
        root->addChild(bar);
        root->members().exposeInt("preloaderActive", &preloaderActive);
        game.stage().addChild(root);

        auto& p = game.device().platform;
        env.privacy.http = p.http.get();
        env.privacy.storage = p.storage.get();
        env.privacy.device = p.device.get();
        env.privacy.library = &game.library();
        env.privacy.consentHost = host;
        env.privacy.applicationId = "com.studio.cookinggame";
        env.consentForm = p.consentForm.get();
        env.advertisingId = p.advertisingId.get();
        env.appDefaults = p.appDefaults.get();
        env.scanInstalledGames = [this](const std::optional<std::string>& ids,
                                        const std::optional<std::string>&) {
            ++scans;
            scannedIds = ids;
        };
        env.startNetworkWatcher = [this] { ++watchers; };
        useTestInterpreter();
    }
    ~GateWorld() {
        if (gateClip) gateClip->removeFromParent();
        game.stage().removeChildren();
        gate::BootUp::reset();
    }

    // Builds the gate on the root; its start comes with the next frame.
    void start() {
        gate::BootUp::setup(env);
        gateClip = gate::BootUp::init();
        gateClip->addListener(gate::BootUp::CONSENT_ACQUIRE, {}, "", [this](stage::Event&) {
            ++acquired;
            initWhenAcquired = gateClip->isInit();
        });
        root->addChild(gateClip);
    }
    // One frame, with a moment of real time so that the loopback server's answer can arrive.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            game.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool tickUntil(const std::function<bool()>& done, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            tick();
        }
        return done();
    }

    com::privacy::PrivacyPolicy& library() { return *com::privacy::PrivacyPolicy::INS(); }
    bool running() const {
        return com::privacy::PrivacyPolicy::exists() && com::privacy::PrivacyPolicy::INS()->initialised();
    }
    bool popupUp() { return running() && interpreter().popupShown(); }
    com::privacy::PopupInterpreter& interpreter() { return *library().interpreter(); }
    // The player's answer in the popup on show, as its button would give it.
    void answer(const std::string& commands) { interpreter().parseCmdList(commands); }
    std::optional<int> intValue(const std::string& name) { return library().intValue(name); }
    std::optional<std::string> textValue(const std::string& name) { return library().textValue(name); }
    bool inGame() const { return gateClip && gateClip->isInit() && preloaderActive == 0; }

    platform::headless::ScriptedConsentForm& form() { return *game.device().consentForm; }
    platform::headless::ScriptedAdvertisingId& adId() { return *game.device().advertisingId; }
    platform::headless::ScriptedApplicationDefaults& defaults() { return *game.device().appDefaults; }

    testing_support::HeadlessGame game;
    gate::GateEnvironment env;
    stage::ClipPtr root;
    stage::ClipPtr bar;
    std::shared_ptr<gate::BootUp> gateClip;
    int preloaderActive = 1;
    int acquired = 0;
    bool initWhenAcquired = true;
    int scans = 0;
    int watchers = 0;
    std::optional<std::string> scannedIds;
};

// Consent values put into the store as a previous run left them: a JSON object of name and value.
inline void storeValues(const std::filesystem::path& storageRoot, const std::string& levelJson,
                        const std::string& script = {}) {
    platform::Storage storage(storageRoot);
    auto store = storage.store("corEU");
    nlohmann::json list = nlohmann::json::array();
    const nlohmann::json values = nlohmann::json::parse(levelJson);
    for (auto it = values.begin(); it != values.end(); ++it)
        list.push_back(nlohmann::json::array({it.key(), *it}));
    store->set("level", std::move(list));
    if (!script.empty()) store->set("defaultSettingsData", script);
    store->flush();
}

}  // namespace gate_test
