/*
 * Overlays the texts of a JSON object on a copy of the base settings. Each key is looked up in
 * kFields, whose member pointer names the string to fill. A bad entry adds a problem and the loop
 * goes on, so one call reports every bad entry; the copy is returned only if no problem was added.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/settings.h"

namespace platform {
namespace {

// `host` sends the value through slash trimming and goodHost() before it is stored.
struct Field {
    const char* key;
    std::string Settings::*member;
    bool host;
};

// A key that is not in this table is reported as unknown, so a new text setting needs a row here
// before a file can set it.
constexpr Field kFields[] = {
    {"gameKey", &Settings::gameKey, false},
    {"androidBannerUnit", &Settings::androidBannerUnit, false},
    {"androidInterstitialUnit", &Settings::androidInterstitialUnit, false},
    {"iosBannerUnit", &Settings::iosBannerUnit, false},
    {"iosInterstitialUnit", &Settings::iosInterstitialUnit, false},
    {"applicationId", &Settings::applicationId, false},
    {"version", &Settings::version, false},
    {"consentHost", &Settings::consentHost, true},
    {"kitHost", &Settings::kitHost, true},
};

// The host part of "scheme://host[:port][/...]".
std::string hostOf(const std::string& url, size_t schemeLength) {
    std::string rest = url.substr(schemeLength);
    rest = rest.substr(0, rest.find('/'));
    // An IPv6 address holds colons itself, so it is cut at its bracket: "[::1]:80" gives "[::1]".
    // Without a closing bracket, npos + 1 wraps to 0 and the host comes out empty.
    if (!rest.empty() && rest[0] == '[') return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

// Plain http only to this machine: what the game sends (a child's consent answers) never goes out in clear.
bool goodHost(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return !hostOf(url, 8).empty();
    if (url.rfind("http://", 0) == 0) {
        const std::string h = hostOf(url, 7);
        return h == "localhost" || h == "127.0.0.1" || h == "[::1]";
    }
    return false;
}

}  // namespace

std::optional<Settings> loadSettingsFile(const std::filesystem::path& file, const Settings& base,
                                         std::vector<std::string>& problems) {
    // The caller's list may already hold entries, so success is judged by growth, not by
    // emptiness.
    const size_t before = problems.size();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back("settings: cannot read " + file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, broken text gives a discarded value, which is no object and so takes
    // the same branch as a valid array or number.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        problems.push_back("settings: " + file.string() + " is not a JSON object");
        return std::nullopt;
    }
    Settings s = base;
    for (const auto& [key, value] : json.items()) {
        const Field* field = nullptr;
        for (const auto& f : kFields)
            if (key == f.key) field = &f;
        if (!field) {
            problems.push_back("settings: unknown key \"" + key + "\"");
            continue;
        }
        if (!value.is_string()) {
            problems.push_back("settings: \"" + key + "\" must be a text");
            continue;
        }
        std::string v = value.get<std::string>();
        // The application id goes into the consent server's queries as it is: letters, digits, '.', '_'
        // and '-' only, so it cannot add pairs of its own.
        if (key == std::string("applicationId") &&
            (v.empty() ||
             v.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") !=
                 std::string::npos)) {
            problems.push_back("settings: \"applicationId\" may hold only letters, digits, '.', '_' and '-'");
            continue;
        }
        if (field->host) {
            while (!v.empty() && v.back() == '/') v.pop_back();
            if (!goodHost(v)) {
                problems.push_back("settings: \"" + key +
                                   "\" must be an https URL (or http on this machine): " + v);
                continue;
            }
        }
        s.*(field->member) = std::move(v);
    }
    if (problems.size() != before) return std::nullopt;
    return s;
}

}  // namespace platform
