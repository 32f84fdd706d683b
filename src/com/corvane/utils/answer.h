// Reading what the kit server sends. Answers are JSON texts of a known shape, but nothing the server sends is
// trusted to be small: a text over kMaxAnswerBytes, nested deeper than kMaxDepth, or holding a list longer
// than kMaxItems or a text longer than kMaxTextBytes is refused as a whole, with the reason in `error`.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace com::corvane {

struct AnswerLimits {
    static constexpr size_t kMaxAnswerBytes = 512 * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr size_t kMaxItems = 200;
    static constexpr size_t kMaxTextBytes = 4096;
};

// The parsed answer, or nullopt with the reason (not JSON, too big, too deep, a list or text too long).
std::optional<nlohmann::json> parseAnswer(std::string_view text, std::string& error);

// A whole number from a server value: a number with its fraction cut, a text that holds a number the same
// way; anything else 0. Clamped to the int range.
int toInt(const nlohmann::json& value);
// A value as the server sent it, for ids that travel back unchanged: a text as it is, a number in decimal,
// anything else nullopt.
std::optional<std::string> asText(const nlohmann::json& value);
// obj[key] when obj is an object holding it, else a null value.
const nlohmann::json& field(const nlohmann::json& obj, const char* key);
// The first `total` entries of obj's `games` (never more than it holds); empty when there are none.
std::vector<nlohmann::json> firstGames(const nlohmann::json& list);
// At most the first `max` bytes, for log lines that quote an answer.
std::string excerpt(std::string_view text, size_t max = 300);

}  // namespace com::corvane
