/*
 * Runs HTTP GETs and form POSTs side by side on one curl multi handle, without blocking the
 * caller. Both kinds go through one start routine, which checks the URL, records the request under
 * a fresh id and hands it to curl. Transfers advance only while poll() is called, and callbacks
 * run only from there, including those of requests refused at the start. A request sits either in
 * the running map or in the failed list until it is delivered or cancelled.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <string_view>

#include "base/log.h"
#include "platform/http.h"

namespace platform {

bool isReservedInvalidHost(const std::string& url) {
    const auto scheme = url.find("://");
    std::string host = url.substr(scheme == std::string::npos ? 0 : scheme + 3);
    host = host.substr(0, host.find_first_of("/:?#"));
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!host.empty() && host.back() == '.') host.pop_back();
    const std::string suffix = ".invalid";
    return host == "invalid" ||
           (host.size() > suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0);
}

bool isHttpUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else
        return false;
    // No spaces or control characters: a value that slipped into a URL unencoded must not split the request
    // line or add a header.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return url.size() > hostStart && url[hostStart] != '/' && clean;
}

namespace {

bool startsWithHttps(const std::string& url) {
    static constexpr std::string_view kScheme = "https://";
    // The length test comes first, because std::equal reads eight characters of the URL.
    return url.size() >= kScheme.size() &&
           std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

class CurlHttp final : public Http {
  public:
    CurlHttp() : multi_(curl_multi_init()) {}
    // Each easy handle leaves the multi handle before it is freed, and the multi handle goes last,
    // the order curl asks for. Requests still open are dropped without a callback.
    ~CurlHttp() override {
        for (auto& [id, r] : running_) curl_multi_remove_handle(multi_, r.easy.get());
        running_.clear();
        curl_multi_cleanup(multi_);
    }

    RequestId get(const std::string& url, HttpCallback done, HttpOptions options) override {
        return start(url, nullptr, std::move(done), options);
    }

    // Joins the escaped pairs in the order the fields iterate: a = "x y" and b = "1&2" become
    // "a=x%20y&b=1%262". The local body may go out of scope afterwards, as start() copies it.
    RequestId postForm(const std::string& url, const FormFields& fields, HttpCallback done,
                       HttpOptions options) override {
        std::string body;
        CURL* escaper = curl_easy_init();
        for (const auto& [k, v] : fields) {
            if (!body.empty()) body += '&';
            body += escape(escaper, k) + '=' + escape(escaper, v);
        }
        curl_easy_cleanup(escaper);
        return start(url, &body, std::move(done), options);
    }

    // Detaches the transfer before erase() frees its handle. An id that is unknown or already
    // delivered changes nothing.
    void cancel(RequestId id) override {
        if (auto it = running_.find(id); it != running_.end()) {
            curl_multi_remove_handle(multi_, it->second.easy.get());
            running_.erase(it);
        }
        std::erase_if(failed_, [id](const Failed& f) { return f.id == id; });
    }

    // Returns how many requests ended in this call, counting those with an empty callback.
    int poll() override {
        int ran = 0;
        // Failures found when the request started, in start order.
        std::vector<Failed> failed;
        // Swapped out before the loop, so a callback may start another request that is refused: it
        // lands in the emptied member and waits for the next poll instead of changing the list
        // being walked.
        failed.swap(failed_);
        for (Failed& f : failed) {
            deliver(f.done, f.result);
            ++ran;
        }

        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& kv) {
                return kv.second.easy.get() == msg->easy_handle;
            });
            if (it == running_.end()) continue;
            // Copied first, because the message is no longer valid once its handle is removed from
            // the multi handle.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi_, it->second.easy.get());
            // Taken out of the map before its callback runs, so the callback can start or cancel
            // requests without touching this record, and pending() no longer counts it.
            Running r = std::move(it->second);
            running_.erase(it);
            deliver(r.done, finish(r, code));
            ++ran;
        }
        return ran;
    }

    size_t pending() const override { return running_.size() + failed_.size(); }

  private:
    // While a transfer runs, curl holds raw pointers into this record (write target, error buffer,
    // post body), so it must keep its address. A std::map node does, even as others come and go.
    struct Running {
        std::unique_ptr<CURL, CurlFree> easy;
        std::string url;
        std::string postBody;
        std::string caFile;
        std::string body;
        size_t maxBytes = 0;
        bool overCap = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        HttpCallback done;
    };
    struct Failed {
        RequestId id;
        HttpResult result;
        HttpCallback done;
    };

    // An exception derived from std::exception is logged here, so the remaining finished requests
    // still get their answers.
    static void deliver(const HttpCallback& done, const HttpResult& result) {
        if (!done) return;
        try {
            done(result);
        } catch (const std::exception& e) {
            base::log(std::string("[Http] error in a request's callback: ") + e.what());
        }
    }

    // The escaped text is allocated by curl, so it is copied and then released with curl_free.
    static std::string escape(CURL* c, const std::string& s) {
        char* e = curl_easy_escape(c, s.c_str(), static_cast<int>(s.size()));
        std::string out = e ? e : "";
        curl_free(e);
        return out;
    }

    // Counts the bytes itself, since a server need not announce a size. With a cap of 10 and 8
    // bytes held, 2 more are accepted, but 3 would make 11 and abort the transfer.
    static size_t onData(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<Running*>(user);
        const size_t n = size * count;
        if (r->body.size() + n > r->maxBytes) {
            r->overCap = true;
            return 0;  // makes curl abort the transfer
        }
        r->body.append(data, n);
        return n;
    }

    // Always returns a new id, even for a request that fails here; that failure is queued, so the
    // caller has the id before its callback can run.
    RequestId start(const std::string& url, const std::string* postBody, HttpCallback done,
                    HttpOptions options) {
        const RequestId id = nextId_++;
        if (!isHttpUrl(url)) {
            base::log("[Http] refused URL '" + url + "'");
            failed_.push_back({id, {false, 0, {}, "not an http(s) URL"}, std::move(done)});
            return id;
        }
        if (isReservedInvalidHost(url)) {
            base::log("[Http] " + url + ": the host is under the reserved .invalid name");
            failed_.push_back({id, {false, 0, {}, "Could not resolve host"}, std::move(done)});
            return id;
        }
        Running r;
        r.easy.reset(curl_easy_init());
        r.url = url;
        r.maxBytes = options.maxBytes;
        r.done = std::move(done);
        if (postBody) r.postBody = *postBody;
        // Stored in the map before any option is set, because the pointers given to curl below
        // must refer to the final record, not to the local one.
        auto [it, inserted] = running_.emplace(id, std::move(r));
        Running& req = it->second;
        CURL* e = req.easy.get();
        curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // What came over TLS never continues in the clear.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, startsWithHttps(req.url) ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // For curl 0 means no time-out at all; for us it is the shortest one.
        const long timeoutMs = std::max(options.timeoutMs, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        if (!options.caFile.empty()) {
            req.caFile = options.caFile;
            curl_easy_setopt(e, CURLOPT_CAINFO, req.caFile.c_str());
        }
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttp::onData);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &req);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, req.errorBuffer);
        if (postBody) {
            // The explicit size keeps curl from measuring the body as a C string. POSTFIELDS does
            // not copy, hence the body kept in the record.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.postBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, req.postBody.c_str());
        }
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            // The callback is moved out before erase() destroys the record that req refers to.
            failed_.push_back({id, {false, 0, {}, "could not start the request"}, std::move(req.done)});
            running_.erase(it);
        }
        return id;
    }

    // The cap is tested first, because an abort from onData reaches this point as a plain write
    // error. A 404 keeps its body but is not ok; a transport error or an oversized response
    // returns no body.
    static HttpResult finish(Running& r, CURLcode code) {
        HttpResult result;
        curl_easy_getinfo(r.easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
        if (r.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "response larger than " + std::to_string(r.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            // The buffer starts zeroed, so a first character of 0 means curl left no detailed text
            // and the general one for the code is used.
            result.error = r.errorBuffer[0] ? r.errorBuffer : curl_easy_strerror(code);
        } else if (result.status < 200 || result.status > 299) {
            result.error = "HTTP status " + std::to_string(result.status);
            result.body = std::move(r.body);
        } else {
            result.ok = true;
            result.body = std::move(r.body);
        }
        if (!result.ok) base::log("[Http] " + r.url + ": " + result.error);
        return result;
    }

    CURLM* multi_;
    std::map<RequestId, Running> running_;
    // Requests that never got under way, waiting for the next poll() to report them.
    std::vector<Failed> failed_;
    RequestId nextId_ = 1;
};

}  // namespace

std::unique_ptr<Http> makeCurlHttp() { return std::make_unique<CurlHttp>(); }

}  // namespace platform
