// The sound ids that the game's code and step tables name, checked against the sound library (one recipe
// file per id in assets/sounds, the id being the file's name without ".txt"). Ids are case-sensitive:
// "mixer" and "Mixer" are two sounds, and a row that names one the library lacks plays nothing on a device.
// The build runs this check (tools/sound_ids_check.cpp) over src/, so such a row fails the build.
//
// Where code names a sound id:
//  - the first argument of a sound call, as a string literal: playSound("click"), commonSnd("Mixer"),
//    sound("AddSnd"), props::sound("powder2");
//  - the value of a field or variable whose name ends in Sound, sound, Snd or Sounds (any case of the first
//    letter), as a literal or a braced list of them: .mixSound = "mixer", pickSound = "click",
//    .sounds = {{5, "powder2"}, {65, "oilPouring"}}. An empty literal is no sound (a silent row).
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sound_ids {

struct Use {
    int line;  // from 1
    std::string id;
};

// The text with its comments blanked out (line breaks kept) and its string literals left in place.
inline std::string withoutComments(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char n = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && n == '/') {
                    state = Line;
                    out[i] = ' ';
                } else if (c == '/' && n == '*') {
                    state = Block;
                    out[i] = ' ';
                } else if (c == '"') {
                    state = Str;
                } else if (c == '\'') {
                    state = Chr;
                }
                break;
            case Line:
                if (c == '\n') {
                    state = Code;
                } else {
                    out[i] = ' ';
                }
                break;
            case Block:
                if (c == '*' && n == '/') {
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    state = Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case Str:
            case Chr:
                if (c == '\\') {
                    ++i;
                } else if ((state == Str && c == '"') || (state == Chr && c == '\'')) {
                    state = Code;
                }
                break;
        }
    }
    return out;
}

namespace detail {

inline bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether a name is one of the sound calls.
inline bool soundCall(const std::string& name) {
    return name == "playSound" || name == "commonSnd" || name == "sound";
}

// Whether a field or variable of that name holds sound ids.
inline bool soundField(const std::string& name) {
    for (const char* tail : {"Sound", "sound", "Snd", "Sounds", "sounds", "Snds"}) {
        if (endsWith(name, tail)) return name != "playSound" && name != "commonSnd" && name != "sound";
    }
    return false;
}

inline size_t skipSpace(const std::string& s, size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// The literal starting at s[i] == '"' (no raw strings in these places), and the index after it.
inline std::string literalAt(const std::string& s, size_t i, size_t& after) {
    std::string v;
    size_t j = i + 1;
    for (; j < s.size() && s[j] != '"'; ++j) {
        if (s[j] == '\\' && j + 1 < s.size()) ++j;
        v += s[j];
    }
    after = j + 1;
    return v;
}

inline int lineOf(const std::string& s, size_t i) {
    return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<long>(i), '\n'));
}

}  // namespace detail

// Every sound id the text names, in order.
inline std::vector<Use> scan(const std::string& text) {
    using namespace detail;
    const std::string s = withoutComments(text);
    std::vector<Use> uses;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '"') {  // skip literals that are not in a sound place
            size_t after = i;
            literalAt(s, i, after);
            i = after;
            continue;
        }
        if (!identChar(s[i]) || (i > 0 && identChar(s[i - 1]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < s.size() && identChar(s[end])) ++end;
        const std::string name = s.substr(i, end - i);
        size_t j = skipSpace(s, end);
        if (soundCall(name) && j < s.size() && s[j] == '(') {
            j = skipSpace(s, j + 1);
            if (j < s.size() && s[j] == '"') {
                size_t after = j;
                uses.push_back({lineOf(s, j), literalAt(s, j, after)});
                i = after;
                continue;
            }
        } else if (soundField(name) && j < s.size() && s[j] == '=' &&
                   (j + 1 >= s.size() || s[j + 1] != '=')) {
            j = skipSpace(s, j + 1);
            if (j < s.size() && s[j] == '"') {
                size_t after = j;
                uses.push_back({lineOf(s, j), literalAt(s, j, after)});
                i = after;
                continue;
            }
            if (j < s.size() && s[j] == '{') {
                int depth = 0;
                size_t k = j;
                for (; k < s.size(); ++k) {
                    if (s[k] == '"') {
                        size_t after = k;
                        uses.push_back({lineOf(s, k), literalAt(s, k, after)});
                        k = after - 1;
                    } else if (s[k] == '{') {
                        ++depth;
                    } else if (s[k] == '}' && --depth == 0) {
                        break;
                    }
                }
                i = k + 1;
                continue;
            }
        }
        i = end;
    }
    return uses;
}

// The ids of the sound library: one recipe file "<id>.txt" each.
inline std::set<std::string> library(const std::filesystem::path& soundsDir) {
    std::set<std::string> ids;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(soundsDir, ec)) {
        if (e.path().extension() == ".txt") ids.insert(e.path().stem().string());
    }
    return ids;
}

// One line per id the library lacks: "<where>:<line>: ...", with the library's id of another case when
// there is one.
inline std::vector<std::string> unknown(const std::set<std::string>& ids, const std::vector<Use>& uses,
                                        const std::string& where) {
    auto lower = [](std::string v) {
        for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return v;
    };
    std::vector<std::string> out;
    for (const auto& u : uses) {
        if (u.id.empty() || ids.count(u.id)) continue;
        std::string line =
            where + ":" + std::to_string(u.line) + ": sound id \"" + u.id + "\" is not in the sound library";
        for (const auto& id : ids) {
            if (lower(id) == lower(u.id)) line += " (ids are case-sensitive: the library has \"" + id + "\")";
        }
        out.push_back(line);
    }
    return out;
}

// Every source file under `srcDir` checked; the lines of every unknown id.
inline std::vector<std::string> check(const std::filesystem::path& soundsDir,
                                      const std::filesystem::path& srcDir) {
    const auto ids = library(soundsDir);
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(srcDir, ec)) {
        const auto ext = e.path().extension();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (auto& line : unknown(ids, scan(text.str()), f.string())) out.push_back(std::move(line));
    }
    return out;
}

}  // namespace sound_ids
