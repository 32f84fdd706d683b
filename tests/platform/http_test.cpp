/*
 * Drives the HTTP client made by makeCurlHttp against servers running on loopback, first over
 * plain HTTP and then over TLS. A request is started with a callback that stores its result in an
 * optional slot, and nothing arrives until the client is polled, so the tests alternate between
 * starting a request and polling until the slot fills. The fixtures start the servers before the
 * client and take the client down first. Failures are checked twice, in the result handed to the
 * callback and in the log lines captured while the request ran.
 */
#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "support/loopback.h"
#include "test_helpers.h"

using namespace std::chrono_literals;
using platform::HttpResult;
using platform::testing::LogCapture;

namespace {

// Polls until the request finishes (or a generous deadline passes).
HttpResult pollUntilDone(platform::Http& http, std::optional<HttpResult>& slot) {
    // Callbacks run from inside poll(), so the loop has to keep calling it; sleeping alone would
    // never fill the slot. The steady clock keeps the deadline unaffected by changes to the system
    // time.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!slot && std::chrono::steady_clock::now() < deadline) {
        http.poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(slot.has_value()) << "request never completed";
    // EXPECT_TRUE does not stop the test, so a request that timed out here still needs a value to
    // return. A default HttpResult avoids reading an empty optional.
    return slot.value_or(HttpResult{});
}

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello kitchen", "text/plain");
        });
        server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given explicitly because the body holds a zero byte; built from the
            // bare literal, the string would end after four characters.
            res.set_content(std::string("\x89PNG\0\x01\xff", 7), "application/octet-stream");
        });
        // Sends back the content type and the body joined by "|", so a single string comparison
        // checks both what was sent and how it was labelled.
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The delay is longer than the 700ms limit checked in FailuresCarryStatusAndError, so
            // a client that waits for this answer instead of timing out fails there.
            std::this_thread::sleep_for(800ms);
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // No length given up front: the cap has to stop the transfer as the bytes arrive.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Five blocks make 5000 bytes, as many as /big sends. Under a cap of 1000 the
                // first block just fits and the second goes over.
                const std::string block(1000, 'y');
                for (int i = 0; i < 5; ++i) sink.write(block.data(), block.size());
                sink.done();
                return true;
            });
        });
        // Routes are registered before listening starts, and the port is known only afterwards, so
        // base has to be read from the running listener.
        listening.emplace(server);
        ASSERT_GT(listening->port(), 0);
        base = listening->base();
        http = platform::makeCurlHttp();
    }
    void TearDown() override {
        http.reset();
        listening.reset();
    }

    HttpResult wait(std::optional<HttpResult>& slot) { return pollUntilDone(*http, slot); }

    // The callback keeps a reference to the slot, so the slot must outlive the request or the
    // request must be cancelled first. The result itself is copied into the slot.
    platform::HttpCallback into(std::optional<HttpResult>& slot) {
        return [&slot](const HttpResult& r) { slot = r; };
    }

    httplib::Server server;
    std::optional<test_support::Listening> listening;
    std::string base;
    std::unique_ptr<platform::Http> http;
};

TEST_F(HttpTest, GetsTextAndBytes) {
    struct Case {
        std::string path;
        std::string body;
    };
    const std::vector<Case> cases = {{"/text", "hello kitchen"},
                                     {"/bytes", std::string("\x89PNG\0\x01\xff", 7)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<HttpResult> got;
        http->get(base + c.path, into(got));
        // Checked before any poll: even a very fast answer must not run the callback while the
        // caller is still inside get().
        EXPECT_FALSE(got) << "completed inside get()";
        const HttpResult r = wait(got);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, c.body);
        EXPECT_TRUE(r.error.empty());
    }
    EXPECT_EQ(http->pending(), 0u);
}

TEST_F(HttpTest, PostsUrlEncodedFields) {
    std::optional<HttpResult> got;
    // The values hold characters that would break the form if sent raw. "&" becomes %26, "="
    // becomes %3D, a space becomes %20 and not "+", and the two Japanese characters become the six
    // escaped bytes of their UTF-8 form. The fields keep the order given.
    http->postForm(base + "/echo", {{"game", "cook&bake"}, {"score", "10 = ten"}, {"lang", "日本"}},
                   into(got));
    const HttpResult r = wait(got);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(
        r.body,
        "application/x-www-form-urlencoded|game=cook%26bake&score=10%20%3D%20ten&lang=%E6%97%A5%E6%9C%AC");
}

TEST_F(HttpTest, FailuresCarryStatusAndError) {
    struct Case {
        std::string name;
        std::string path;
        platform::HttpOptions options;
        std::optional<long> status;  // unset: whatever the server had sent before the transfer stopped
    };
    // The options are the time-out in milliseconds, then the largest body in bytes; 8u << 20 is
    // 8388608, far above what /slow sends, so in those rows only the time-out can end the request.
    const std::vector<Case> cases = {
        {"not found", "/missing", {}, 404},
        {"time-out", "/slow", {150, 8u << 20}, 0},
        // 0 is the shortest time-out there is, not none at all.
        {"time-out of 0", "/slow", {0, 8u << 20}, 0},
        {"negative time-out", "/slow", {-5, 8u << 20}, 0},
        {"over the cap", "/big", {5000, 1000}, std::nullopt},
        {"over the cap, no length", "/big-chunked", {5000, 1000}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count of one log line per failure from including
        // earlier cases.
        LogCapture log;
        std::optional<HttpResult> got;
        const auto started = std::chrono::steady_clock::now();
        http->get(base + c.path, into(got), c.options);
        const HttpResult r = wait(got);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        if (c.status) {
            EXPECT_EQ(r.status, *c.status);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, 700ms) << "did not give up in time";
        EXPECT_EQ(log.count("[Http]"), 1u);
    }
    // Within the cap, the same response is fine.
    std::optional<HttpResult> got;
    // The cap is inclusive: a body of 5000 bytes under a limit of 5000 still succeeds.
    http->get(base + "/big", into(got), {5000, 5000});
    EXPECT_TRUE(wait(got).ok);
}

// URLs that are no http(s) URL, and hosts under the reserved ".invalid" name (the compiled-in placeholders,
// which the resolver can take seconds to refuse), fail on the next poll without a request.
TEST_F(HttpTest, BadUrlsFailOnTheNextPollNeverInsideTheCall) {
    struct Case {
        std::string url;
        std::string logged;
    };
    const std::string refused = "[Http] refused", reserved = "reserved .invalid name";
    // The last three rows show that the reserved name is recognised in capitals, with a port after
    // it, and with a trailing dot.
    const std::vector<Case> cases = {{"", refused},
                                     {"not a url", refused},
                                     {"ftp://127.0.0.1/x", refused},
                                     {"file:///etc/passwd", refused},
                                     {"http://", refused},
                                     {"gopher://127.0.0.1", refused},
                                     {"http:///path", refused},
                                     {"https://kit.example.invalid/images/a.png", reserved},
                                     {"http://KIT.INVALID:8080/x", reserved},
                                     {"https://consent.example.invalid./consent.php?a=1", reserved}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        std::optional<HttpResult> got;
        http->get(c.url, into(got));
        EXPECT_FALSE(got);
        // A single poll must deliver the failure and report one completed request; looping as
        // pollUntilDone does would hide a late one.
        EXPECT_EQ(http->poll(), 1);
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->status, 0);
        EXPECT_FALSE(got->error.empty());
        EXPECT_EQ(log.count(c.logged), 1u);
    }
}

TEST_F(HttpTest, CancelledRequestsNeverCallBack) {
    int calls = 0;
    // One request could really succeed and the other is already bound to fail on the next poll.
    // Cancelling has to silence both kinds.
    const auto good = http->get(base + "/text", [&](const HttpResult&) { ++calls; });
    const auto bad = http->get("nope", [&](const HttpResult&) { ++calls; });
    http->cancel(good);
    http->cancel(bad);
    // Fifty rounds of at least 2ms give a stray callback about 100ms of polling in which to show
    // itself.
    for (int i = 0; i < 50; ++i) {
        http->poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http->pending(), 0u);
}

TEST_F(HttpTest, ACallbackMayStartTheNextRequest) {
    std::optional<HttpResult> second;
    std::optional<HttpResult> first;
    // The callback runs inside poll() and calls get() on the same client, so poll() must cope with
    // a request being added while it is delivering results.
    http->get(base + "/text", [&](const HttpResult& r) {
        first = r;
        http->get(base + "/bytes", into(second));
    });
    wait(first);
    EXPECT_EQ(wait(second).body.size(), 7u);
}

}  // namespace

namespace {

// A TLS server on loopback with a certificate made for this run, which the client is told to trust.
class HttpsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's certificate and key.
        dir = std::filesystem::temp_directory_path() / ("https_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        cert = (dir / "cert.pem").string();
        const std::string key = (dir / "key.pem").string();
        const std::string make =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a certificate";
        tls = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        ASSERT_TRUE(tls->is_valid());
        plain.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("sent in the clear", "text/plain");
        });
        tls->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over tls", "text/plain");
        });
        // The redirect handlers capture this and read the ports when a request arrives, since both
        // ports are still 0 when the routes are registered.
        tls->Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("https://127.0.0.1:" + std::to_string(tlsPort) + "/hello");
        });
        tls->Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://127.0.0.1:" + std::to_string(plainPort) + "/secret");
        });
        plainListening.emplace(plain);
        tlsListening.emplace(*tls);
        plainPort = plainListening->port();
        tlsPort = tlsListening->port();
        http = platform::makeCurlHttp();
    }
    void TearDown() override {
        http.reset();
        tlsListening.reset();
        plainListening.reset();
        std::filesystem::remove_all(dir);
    }

    // The certificate is self-signed, so naming it as the CA file is enough for the client to
    // accept the server. The callback refers to the local slot, which stays alive during the
    // polling below.
    HttpResult get(const std::string& path) {
        std::optional<HttpResult> slot;
        platform::HttpOptions options;
        options.caFile = cert;
        http->get(
            "https://127.0.0.1:" + std::to_string(tlsPort) + path, [&](const HttpResult& r) { slot = r; },
            options);
        return pollUntilDone(*http, slot);
    }

    std::filesystem::path dir;
    std::string cert;
    httplib::Server plain;
    std::unique_ptr<httplib::SSLServer> tls;
    std::optional<test_support::Listening> plainListening, tlsListening;
    int plainPort = 0, tlsPort = 0;
    std::unique_ptr<platform::Http> http;
};

TEST_F(HttpsTest, ARedirectNeverLeavesTls) {
    const HttpResult within = get("/to-https");
    EXPECT_TRUE(within.ok) << within.error;
    EXPECT_EQ(within.body, "hello over tls");

    // The capture starts after the redirect that succeeds, so the one expected line belongs to the
    // redirect down to plain HTTP.
    LogCapture log;
    const HttpResult down = get("/to-http");
    EXPECT_FALSE(down.ok);
    EXPECT_NE(down.body, "sent in the clear");
    EXPECT_EQ(log.count("[Http]"), 1u);
}

}  // namespace
