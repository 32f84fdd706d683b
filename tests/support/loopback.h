// Real servers on loopback for the tests that talk to one: a cpp-httplib server run on a free port for as long
// as the test holds it, a latch that holds answers back (a server that answers late, or never in time), a port
// that resets every connection, and the reader of the files under tests/fixtures/.
//
// Header-only: GAME_TEST_FIXTURES is defined for the test executables, not for the support library.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace test_support {

// The bytes of tests/fixtures/<path>; empty where there is no such file.
inline std::string readFixture(const std::string& path) {
    std::ifstream in(std::string(GAME_TEST_FIXTURES) + "/" + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `server` (routes may be added before or after) on a free port of 127.0.0.1 until destroyed. Declare it
// after the server it runs, so it stops the server before the server goes.
class Listening {
  public:
    explicit Listening(httplib::Server& server) : server_(server) {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Listening() {
        server_.stop();
        thread_.join();
    }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    int port() const { return port_; }
    std::string base(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_);
    }

  private:
    httplib::Server& server_;
    std::thread thread_;
    int port_ = 0;
};

// Holds the server's answering threads until release(). arm() closes it again for the next answer.
class Latch {
  public:
    void arm() {
        std::lock_guard lock(m_);
        released_ = false;
    }
    void release() {
        {
            std::lock_guard lock(m_);
            released_ = true;
        }
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return released_; });
    }
    // Waits at most `limit`, so a test that forgets to release still ends.
    void waitAtMost(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_);
        cv_.wait_for(lock, limit, [this] { return released_; });
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
};

// A port that accepts each connection and resets it at once: a server that is there but never answers.
class ResettingPort {
  public:
    ResettingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) break;
                linger l{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                ++accepted_;
                ::close(c);
            }
        });
    }
    ~ResettingPort() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    ResettingPort(const ResettingPort&) = delete;
    ResettingPort& operator=(const ResettingPort&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int accepted() const { return accepted_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

}  // namespace test_support
