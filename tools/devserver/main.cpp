// devserver: the consent server and the kit server on this machine, for watching the game in the window. It
// serves the test fixtures (the popup script and the privacy page; the kit's answers, index.php?r=<route>
// from tests/fixtures/kit/<route with "/" as "_">.json) and writes every request line, the consent callbacks
// and kit reports included, to the terminal. The kit's pictures (images/uploads/...) are drawn on the spot,
// a plain picture per name in the size its name says, so the banner, the more-games panel and the kit
// interstitial have something to show.
//
//   build/devserver [--port 8765] [--fixtures tests/fixtures/gate] [--kit-fixtures tests/fixtures/kit]
//                   [--more-games 12]     (the more-games list grown to that many games; 0 leaves it as it
//                   is)
//   build/game --settings tools/devserver/dev_settings.json
//
// Each start of the game with no agreement stored shows the popups again; remove the game's stores folder
// (or answer the popups) to choose.
#include <httplib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "stage/image_codec.h"
#include "stage/pixmap.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixtures name the kit server by a placeholder host; the game must fetch from this server instead.
std::string pointedHere(std::string body, const std::string& base) {
    const std::string placeholder = "https://kit.example.invalid";
    for (size_t at = body.find(placeholder); at != std::string::npos; at = body.find(placeholder, at))
        body.replace(at, placeholder.size(), base), at += base.size();
    return body;
}

// The more-games list grown to `count` games, so the panel has a list long enough to scroll.
std::string withMoreGames(const std::string& body, int count) {
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || count <= 0) return body;
    nlohmann::json* list = j.contains("moreapps") ? &j["moreapps"] : (j.contains("games") ? &j : nullptr);
    if (!list || !(*list)["games"].is_array()) return body;
    static const char* titles[] = {"Pancake Party", "Pizza Chef",   "Ice Cream Stand", "Cookie Jar",
                                   "Sushi Rolls",   "Fruit Salad",  "Burger Tower",    "Candy Shop",
                                   "Tea Time",      "Soup Kitchen", "Donut Dash",      "Lemonade Stall",
                                   "Taco Fiesta",   "Bread Bakery", "Milkshake Bar",   "Noodle House"};
    nlohmann::json games = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(21 + i);
        games.push_back({{"campaign_id", "31"},
                         {"id_game", id},
                         {"title", titles[i % 16]},
                         {"icon_url", "https://kit.example.invalid/images/uploads/icons/game_" + id + ".png"},
                         {"icon_last_update", "24-03-05"},
                         {"market_url", "https://store.example/app/game" + id},
                         {"featured", i % 4 == 0 ? 1 : 0},
                         {"priority", i + 1}});
    }
    (*list)["games"] = games;
    (*list)["total"] = count;
    return j.dump(2);
}

// A picture for a name: its size from the name (backdrops "..._780x300.png", creatives "..._133.png" in that
// screen shape, icons square), a warm colour from the name, a lighter disc and a darker rim.
std::string pictureFor(const std::string& name) {
    int w = 256, h = 256;
    if (int a = 0, b = 0;
        std::sscanf(name.c_str() + (name.rfind('_') == std::string::npos ? 0 : name.rfind('_') + 1), "%dx%d",
                    &a, &b) == 2 &&
        a > 0 && b > 0 && a <= 2048 && b <= 2048) {
        w = a;
        h = b;
    } else if (name.find("creatives/") != std::string::npos) {
        const size_t dot = name.rfind('.');
        const int ratio =
            dot != std::string::npos && dot >= 3 ? std::atoi(name.substr(dot - 3, 3).c_str()) : 133;
        w = 1024;
        h = static_cast<int>(1024 * 100.0 / (ratio > 0 ? ratio : 133) * 0.75);
    }
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    static const uint32_t palette[] = {0xFFE8833A, 0xFFF2C14E, 0xFF7DB954,
                                       0xFF4FA3D1, 0xFFD9607A, 0xFFA57548};
    const uint32_t base = palette[hash % 6];
    stage::Pixmap px(w, h, base);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.32;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            if (edge < std::max(4, std::min(w, h) / 40))
                px.at(x, y) = 0xFF5A3210;
            else if (d < r)
                px.at(x, y) = 0xFFFFF5E1;
            else if (d < r * 1.12)
                px.at(x, y) = 0xFF5A3210;
        }
    }
    const auto bytes = stage::encodePng(px);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    std::string fixtures = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/gate";
    std::string kitFixtures = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/kit";
    int moreGames = 12;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--fixtures" && i + 1 < argc) {
            fixtures = argv[++i];
        } else if (a == "--kit-fixtures" && i + 1 < argc) {
            kitFixtures = argv[++i];
        } else if (a == "--more-games" && i + 1 < argc) {
            moreGames = std::atoi(argv[++i]);
        } else {
            std::fprintf(
                stderr,
                "usage: devserver [--port N] [--fixtures DIR] [--kit-fixtures DIR] [--more-games N]\n");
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
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const auto kitAnswer = [&](const httplib::Request& req, httplib::Response& res) {
        std::string route = req.get_param_value("r");
        for (char& c : route)
            if (c == '/') c = '_';
        // Route names are plain words; anything else names no fixture.
        const bool plain =
            !route.empty() &&
            route.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                std::string::npos;
        std::string body = plain ? readFile(kitFixtures + "/" + route + ".json") : std::string();
        if (!body.empty() && (route == "getAuth_index" || route == "campaign_viewMoreapps"))
            body = withMoreGames(body, moreGames);
        res.set_content(body.empty() ? std::string(R"({"result":"ok"})") : pointedHere(body, base),
                        "application/json");
    };
    server.Get("/index.php", kitAnswer);
    server.Post("/index.php", kitAnswer);
    server.Get(R"(/images/uploads/(.+))", [&](const httplib::Request& req, httplib::Response& res) {
        // Drawn once per name, so a picture answers as fast as a file would.
        static std::map<std::string, std::string> drawn;
        static std::mutex m;
        std::lock_guard lock(m);
        auto [it, fresh] = drawn.try_emplace(req.matches[1]);
        if (fresh) it->second = pictureFor(it->first);
        res.set_content(it->second, "image/png");
    });
    std::printf("consent server on http://127.0.0.1:%d, fixtures from %s\n", port, fixtures.c_str());
    std::fflush(stdout);
    if (!server.listen("127.0.0.1", port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}
