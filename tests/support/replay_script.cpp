/*
 * Turns the text of a replay script into commands, reading it line by line. Each line loses its
 * comment, is split into words and is matched by its verb and word count against one chain of
 * branches, which fill in a ReplayCommand with the help of number() and readTarget(). A line that
 * fits no branch, or whose values are out of range, becomes an error with its line number, and
 * reading goes on with the next line. Whether a clip or scene exists is not checked here; that
 * shows when the command is played.
 */
#include "support/replay_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "localization/game_languages.h"

namespace testing_support {
namespace {

// Far past any stage point, tilt or level; what lies beyond (and nan, inf) is a typing mistake or an attack.
constexpr double kLargest = 1e7;
// An hour of virtual time is the longest any one command may take.
constexpr double kLongestMs = 3600000;

// The whole word has to be the number: "500ms" stops short of `end` and is refused, as are "1e8",
// which is over kLargest, and "nan", which from_chars itself accepts.
std::optional<double> number(const std::string& s) {
    double v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v) || std::fabs(v) > kLargest) return std::nullopt;
    return v;
}

// A screenshot goes into the folder the shots go to: relative, and never up out of it.
bool insideOutFolder(const std::string& file) {
    const std::filesystem::path p(file);
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Refuses ".." wherever it stands, so "a/../b.png" fails too, although it would end up inside
    // the folder.
    for (const auto& part : p)
        if (part == "..") return false;
    return p.filename() != "." && !p.filename().empty();
}

// A target is either a dotted path or two numbers; returns how many words it used (0 on failure).
size_t readTarget(const std::vector<std::string>& w, size_t at, ReplayTarget& out) {
    if (at >= w.size()) return 0;
    auto x = number(w[at]);
    // A first word that reads as a number commits the target to being a point: "tap 640 egg" fails
    // here and does not fall back to a clip named "640".
    if (x) {
        if (at + 1 >= w.size()) return 0;
        auto y = number(w[at + 1]);
        if (!y) return 0;
        out = {"", *x, *y};
        return 2;
    }
    out = {w[at], 0, 0};
    return 1;
}

}  // namespace

ReplayScript parseReplayScript(const std::string& source) {
    ReplayScript script;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cuts at the first '#', even inside a word, so "tap egg#2" reads as "tap egg". The error
        // text below quotes what is left after the cut.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;

        ReplayCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        auto fail = [&](const std::string& why) {
            script.errors.push_back("line " + std::to_string(lineNo) + ": " + why);
        };
        // A missing word gives the fallback, but a word that is there and is no number gives
        // nullopt, so "hold bowl long" is an error and not a hold of the default length.
        auto numAt = [&](size_t i, double fallback) -> std::optional<double> {
            if (i >= w.size()) return fallback;
            return number(w[i]);
        };

        bool ok = true;
        // Set inside the conditions below; 0 counts as false there, so an unreadable target drops
        // the line through to the final else.
        size_t used = 0;
        if (verb == "scene" && w.size() == 2) {
            c.kind = ReplayCommand::Kind::Scene;
            c.text = w[1];
        } else if (verb == "wait" && w.size() == 2 && number(w[1])) {
            c.kind = ReplayCommand::Kind::Wait;
            c.ms = *number(w[1]);
        } else if (verb == "tap" && (used = readTarget(w, 1, c.from)) && 1 + used == w.size()) {
            c.kind = ReplayCommand::Kind::Tap;
        } else if (verb == "drag" && (used = readTarget(w, 1, c.from))) {
            c.kind = ReplayCommand::Kind::Drag;
            const size_t used2 = readTarget(w, 1 + used, c.to);
            const size_t next = 1 + used + used2;
            auto ms = numAt(next, 500);
            // The optional time must be the last word. "drag egg bowl 800" has 4 words and next =
            // 3, so 3 + 1 == 4 passes; without the 800 it is 3 + 0 == 3.
            ok = used2 > 0 && ms && next + (next < w.size() ? 1 : 0) == w.size();
            if (ms) c.ms = *ms;
        } else if (verb == "hold" && (used = readTarget(w, 1, c.from))) {
            c.kind = ReplayCommand::Kind::Hold;
            auto ms = numAt(1 + used, 1000);
            ok = ms && w.size() <= 2 + used;
            if (ms) c.ms = *ms;
        } else if (verb == "tilt" && w.size() >= 4 && w.size() <= 5) {
            c.kind = ReplayCommand::Kind::Tilt;
            auto x = number(w[1]), y = number(w[2]), z = number(w[3]);
            auto ms = numAt(4, 1000);
            ok = x && y && z && ms;
            if (ok) c.x = *x, c.y = *y, c.z = *z, c.ms = *ms;
        } else if (verb == "shake" && w.size() == 1) {
            c.kind = ReplayCommand::Kind::Shake;
        } else if (verb == "arrowkeys" && w.size() == 1) {
            c.kind = ReplayCommand::Kind::ArrowKeys;
        } else if (verb == "blow" && w.size() >= 2 && w.size() <= 3) {
            c.kind = ReplayCommand::Kind::Blow;
            auto level = number(w[1]);
            auto ms = numAt(2, 1000);
            ok = level && ms && *level >= 0 && *level <= 100;
            if (ok) c.level = *level, c.ms = *ms;
        } else if (verb == "wheel" && (used = readTarget(w, 1, c.from)) && 2 + used == w.size()) {
            c.kind = ReplayCommand::Kind::Wheel;
            auto notches = number(w[1 + used]);
            // Zero notches would turn nothing and are refused; the sign gives the direction.
            ok = notches && *notches != 0 && std::abs(*notches) <= 100;
            if (ok) c.level = *notches;
        } else if (verb == "key" && w.size() == 2 && (w[1] == "back" || w[1] == "menu" || w[1] == "search")) {
            c.kind = ReplayCommand::Kind::Key;
            c.text = w[1];
        } else if (verb == "background" && w.size() == 1) {
            c.kind = ReplayCommand::Kind::Background;
        } else if (verb == "foreground" && w.size() == 1) {
            c.kind = ReplayCommand::Kind::Foreground;
        } else if (verb == "step" && (w.size() == 3 || w.size() == 4) && number(w[1]) && number(w[2])) {
            c.kind = ReplayCommand::Kind::Step;
            c.x = *number(w[1]);
            c.y = *number(w[2]);
            // Comparing with the truncated value rejects fractions: 1.5 becomes 1 and differs. The
            // cast cannot overflow an int, as number() has already limited the size to kLargest.
            ok = c.x == static_cast<int>(c.x) && c.y == static_cast<int>(c.y) && c.x >= 0 && c.x <= 6 &&
                 c.y >= 1 && c.y <= 99;
            if (w.size() == 4) {
                c.text = w[3];
                ok = ok &&
                     std::any_of(localization::kGameLanguages.begin(), localization::kGameLanguages.end(),
                                 [&](const auto& lang) { return c.text == lang.iconLabel; });
            }
        } else if (verb == "screenshot" && w.size() == 2 && insideOutFolder(w[1])) {
            c.kind = ReplayCommand::Kind::Screenshot;
            c.text = w[1];
        } else {
            ok = false;
        }
        // The one place where times are checked, for all the verbs: "wait -5" gets through its
        // branch and fails here. Commands without a time keep ms at 0 and pass.
        if (!ok || c.ms < 0 || c.ms > kLongestMs) {
            fail("cannot read '" + raw + "'");
            continue;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

}  // namespace testing_support
