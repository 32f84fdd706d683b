// devserver: a consent server on this machine for watching the first start in the window. It serves the
// test fixtures (the popup script, the privacy page) and writes every request line, the consent callbacks
// included, to the terminal.
//
//   build/devserver [--port 8765] [--fixtures tests/fixtures/gate]
//   build/game --settings tools/devserver/dev_settings.json
//
// Each start of the game with no agreement stored shows the popups again; remove the game's stores folder
// (or answer the popups) to choose.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string fixtures = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/gate";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--fixtures" && i + 1 < argc) {
            fixtures = argv[++i];
        } else {
            std::fprintf(stderr, "usage: devserver [--port N] [--fixtures DIR]\n");
            return 2;
        }
    }
    httplib::Server server;
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("%d %s %s\n", res.status, req.method.c_str(), req.target.c_str());
        std::fflush(stdout);
    });
    server.Get("/consent.php", [&](const httplib::Request& req, httplib::Response& res) {
        // The popup-script request's query starts with an empty pair; anything else is a consent callback.
        if (req.target.find("consent.php?&") != std::string::npos) {
            res.set_content(readFile(fixtures + "/first_start.txt"), "text/plain; charset=utf-8");
        } else {
            res.set_content("ok", "text/plain");
        }
    });
    server.Get("/privacy.mobile.html", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(readFile(fixtures + "/privacy.html"), "text/html; charset=utf-8");
    });
    std::printf("consent server on http://127.0.0.1:%d, fixtures from %s\n", port, fixtures.c_str());
    std::fflush(stdout);
    if (!server.listen("127.0.0.1", port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}
