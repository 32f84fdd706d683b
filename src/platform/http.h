// HTTP requests the game makes (news, more-games list, settings from our server) without ever blocking a
// frame. Requests run inside poll(), which the game calls every tick; a request's callback runs from poll()
// too, never inside get() or post(), not even when the request fails at once (a bad URL): that failure comes
// on the next poll. Only http and https URLs are accepted.
//
// A result is ok when the transfer completed with a 2xx status. A response larger than the request's cap
// (8 MiB unless told) fails rather than growing without bound; a request that outlives its time-out fails.
// Redirects are followed (five at most), but never from https to http.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpResult {
    bool ok = false;
    long status = 0;    // 0 when no response arrived
    std::string body;   // bytes as received (text or binary)
    std::string error;  // empty when ok
};

struct HttpOptions {
    long timeoutMs = 15000;  // 0 or less: the shortest there is (1 ms), never none
    size_t maxBytes = 8u << 20;
    std::string caFile;  // a PEM file of certificates to trust instead of the system's (tests on loopback)
};

using HttpCallback = std::function<void(const HttpResult&)>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

class Http {
  public:
    using RequestId = uint64_t;

    virtual ~Http() = default;
    virtual RequestId get(const std::string& url, HttpCallback done, HttpOptions options = {}) = 0;
    // An application/x-www-form-urlencoded POST of the fields, in order.
    virtual RequestId postForm(const std::string& url, const FormFields& fields, HttpCallback done,
                               HttpOptions options = {}) = 0;
    // The callback of a cancelled request never runs.
    virtual void cancel(RequestId id) = 0;
    // Moves transfers on and delivers the finished ones. Returns how many callbacks ran.
    virtual int poll() = 0;
    virtual size_t pending() const = 0;
};

// True for http:// and https:// URLs with a host and no space or control character.
bool isHttpUrl(const std::string& url);
// A host under the reserved ".invalid" name (the compiled-in placeholders) can never be reached; asking the
// resolver would only wait, sometimes for seconds, for a lookup that must fail. Http fails such a request on
// its next poll without asking.
bool isReservedInvalidHost(const std::string& url);

// libcurl's multi interface.
std::unique_ptr<Http> makeCurlHttp();

}  // namespace platform
