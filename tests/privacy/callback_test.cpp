// The consent callback against a real HTTP server on loopback.
#include <httplib.h>

#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "base/percent_encode.h"
#include "com/privacy/consent_query.h"
#include "privacy/privacy_fixture.h"
#include "support/loopback.h"

namespace privacy_test {
namespace {

using namespace std::chrono_literals;
using com::privacy::CtrlEU;
using com::privacy::ScriptValue;

class ConsentServer {
  public:
    ConsentServer() {
        server_.Get("/consent.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            Call call;
            call.target = req.target;
            for (const auto& [k, v] : req.params) call.pairs.insert(k + "=" + v);
            calls_.push_back(call);
            res.set_content("ok", "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // one request a connection: stop() need not wait for it
        listening_.emplace(server_);
    }
    std::string host() const { return listening_->base(); }

    struct Call {
        std::string target;           // path and query as sent
        std::set<std::string> pairs;  // decoded name=value
    };
    std::vector<Call> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

  private:
    std::mutex mutex_;
    std::vector<Call> calls_;
    httplib::Server server_;
    std::optional<test_support::Listening> listening_;  // last: stops the server before the rest goes
};

class Callback : public PopupFixture {
  protected:
    Callback() {
        host = server.host();
        make(false);
    }
    // Frames until the callbacks in flight are answered (the server answers in real time).
    bool answered() {
        for (int i = 0; i < 2500; ++i) {
            game.frame();
            if (ctrl->callbacksInFlight() == 0) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    ConsentServer server;
};

TEST_F(Callback, SendsEveryValueButTheMenuFlagAsEncodedPairs) {
    ctrl->parseCmdList("int_callback=1;int_age=12;str_country=str_DE;bol_kid=true;num_w=0.5;int_agree=null;");
    ctrl->setVal("int_from_menu", 1);
    ctrl->setVal("str_note", "a b&c=d/é");
    ctrl->makeCallbackToServer();
    ASSERT_TRUE(answered());
    const auto calls = server.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pairs,
              (std::set<std::string>{"int_callback=1", "int_age=12", "str_country=DE", "bol_kid=true",
                                     "num_w=0.5", "int_agree=null", "str_note=a b&c=d/é"}));
    // Plain values go out as they are; the rest is percent-encoded, so no value adds a pair.
    EXPECT_NE(calls[0].target.find("int_age=12&"), std::string::npos);
    EXPECT_NE(calls[0].target.find("str_note=a%20b%26c%3Dd%2F%C3%A9"), std::string::npos);
    // The answer clears the flag and saves.
    EXPECT_EQ(ctrl->getVal("int_callback").toText(), "0");
    EXPECT_EQ(make()->getVal("int_callback").toText(), "0");
}

TEST_F(Callback, GoesOnlyWhenDueUnlessForced) {
    ctrl->setVal("int_callback", 0);
    ctrl->makeCallbackToServer();
    EXPECT_EQ(ctrl->callbacksInFlight(), 0);
    EXPECT_TRUE(server.calls().empty());
    ctrl->makeCallbackToServer(false);
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.calls().size(), 1u);
}

TEST_F(Callback, WithNoValuesTheQueryIsLeftOut) {
    ctrl->makeCallbackToServer(false);
    ASSERT_TRUE(answered());
    ASSERT_EQ(server.calls().size(), 1u);
    EXPECT_EQ(server.calls()[0].target, "/consent.php");
}

TEST_F(Callback, AFailedRequestLeavesTheCallbackDue) {
    host = "http://127.0.0.1:1";  // nothing listens there
    make(false)->setVal("int_callback", 1);
    ctrl->makeCallbackToServer();
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->getVal("int_callback").toText(), "1");
    EXPECT_TRUE(logged("consent callback failed"));
}

TEST(ConsentQuery, EncodesNamesAndValues) {
    std::map<std::string, ScriptValue> values{
        {"int_a", 1.0}, {"str_b", "x y"}, {"int_from_menu", 1.0}, {"bol_c", false}, {"int_d", ScriptValue()}};
    EXPECT_EQ(com::privacy::consentQuery(values), "bol_c=false&int_a=1&int_d=null&str_b=x%20y");
    EXPECT_EQ(com::privacy::consentCallbackUrl("http://h", {}), "http://h/consent.php");
    EXPECT_EQ(base::percentEncode("AZaz09-._~"), "AZaz09-._~");
}

}  // namespace
}  // namespace privacy_test
