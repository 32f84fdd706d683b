#include "com/corvane/utils/answer.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace com::corvane {
namespace {

using nlohmann::json;

// Nesting of the text, counted before parsing so a deep text is never built into a deep tree.
int maxDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Iterative walk, so it never recurses on what the server sent.
std::optional<std::string> oversized(const json& root) {
    std::vector<const json*> todo{&root};
    while (!todo.empty()) {
        const json* j = todo.back();
        todo.pop_back();
        if (j->is_string() && j->get_ref<const std::string&>().size() > AnswerLimits::kMaxTextBytes)
            return "a text longer than " + std::to_string(AnswerLimits::kMaxTextBytes) + " bytes";
        if (j->is_array() || j->is_object()) {
            if (j->size() > AnswerLimits::kMaxItems)
                return "a list of more than " + std::to_string(AnswerLimits::kMaxItems) + " entries";
            for (auto it = j->begin(); it != j->end(); ++it) {
                if (j->is_object() && it.key().size() > AnswerLimits::kMaxTextBytes) return "a key too long";
                todo.push_back(&*it);
            }
        }
    }
    return std::nullopt;
}

int clampToInt(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::trunc(d);
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

std::optional<json> parseAnswer(std::string_view text, std::string& error) {
    if (text.size() > AnswerLimits::kMaxAnswerBytes) {
        error = "answer larger than " + std::to_string(AnswerLimits::kMaxAnswerBytes) + " bytes";
        return std::nullopt;
    }
    if (maxDepth(text) > AnswerLimits::kMaxDepth) {
        error = "answer nested deeper than " + std::to_string(AnswerLimits::kMaxDepth);
        return std::nullopt;
    }
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "answer is not JSON";
        return std::nullopt;
    }
    if (auto why = oversized(j)) {
        error = "answer holds " + *why;
        return std::nullopt;
    }
    return j;
}

int toInt(const json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) return clampToInt(static_cast<double>(value.get<uint64_t>()));
        const auto v = value.get<int64_t>();
        return clampToInt(static_cast<double>(v));
    }
    if (value.is_number_float()) return clampToInt(value.get<double>());
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        double d = 0;
        const char* first = s.data();
        while (first < s.data() + s.size() && (*first == ' ' || *first == '\t')) ++first;
        const auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), d);
        if (ec != std::errc() || ptr == first) return 0;
        return clampToInt(d);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return 0;
}

std::optional<std::string> asText(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

const json& field(const json& obj, const char* key) {
    static const json none;
    if (!obj.is_object()) return none;
    const auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

std::vector<json> firstGames(const json& list) {
    const json& games = field(list, "games");
    if (!games.is_array()) return {};
    const int total = toInt(field(list, "total"));
    std::vector<json> out;
    for (const json& g : games) {
        if (static_cast<int>(out.size()) >= total) break;
        out.push_back(g);
    }
    return out;
}

std::string excerpt(std::string_view text, size_t max) {
    if (text.size() <= max) return std::string(text);
    return std::string(text.substr(0, max)) + "...";
}

}  // namespace com::corvane
