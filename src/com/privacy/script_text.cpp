#include "com/privacy/script_text.h"

#include <cstdint>

#include "base/log.h"

namespace com::privacy {
namespace {

bool isNameSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Finds names backwards from a quote or a brace in linear time over the whole text: the scan of the language
// (colons move the name's end, the first separator after a colon starts it) is answered from two tables
// built once, so a text full of quotes and no separators does not make every name scan the whole text.
class NameFinder {
  public:
    explicit NameFinder(std::string_view text) : text_(text) {
        const size_t n = text.size();
        lastColon_.resize(n);
        lastSep_.resize(n);
        int32_t colon = -1, sep = -1;
        for (size_t i = 0; i < n; ++i) {
            if (text[i] == ':') colon = static_cast<int32_t>(i);
            lastColon_[i] = colon;
            lastSep_[i] = sep;  // separators strictly before i
            if (isNameSeparator(text[i])) sep = static_cast<int32_t>(i);
        }
    }

    // The name of the value or block whose opening character is at `open`.
    std::string nameBefore(size_t open) const {
        if (open == 0) return {};
        const int32_t firstColon = lastColon_[open - 1];  // the first colon the backward scan meets
        if (firstColon < 0) return {};                    // no colon: no name
        const int32_t sep = lastSep_[static_cast<size_t>(firstColon)];
        const size_t start = static_cast<size_t>(sep + 1);
        // The leftmost colon between the separator and the first colon met ends the name.
        const size_t end = text_.find(':', start);
        return std::string(text_.substr(start, end - start));
    }

  private:
    std::string_view text_;
    std::vector<int32_t> lastColon_;
    std::vector<int32_t> lastSep_;
};

}  // namespace

std::vector<NamedText> readPairs(std::string_view text) {
    std::vector<NamedText> pairs;
    if (text.find('\'') == std::string_view::npos) return pairs;
    const NameFinder names(text);
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('\'', i);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('\'', open + 1);
        if (close == std::string_view::npos) break;  // an unclosed value is no pair
        pairs.emplace_back(names.nameBefore(open), std::string(text.substr(open + 1, close - open - 1)));
        i = close + 1;
    }
    return pairs;
}

std::vector<NamedText> readBlocks(std::string_view text, int maxDepth) {
    std::vector<NamedText> blocks;
    if (text.find('{') == std::string_view::npos) return blocks;
    const NameFinder names(text);
    int depth = 0;
    size_t open = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            if (depth == 0) open = i;
            if (++depth > maxDepth) {
                base::log("[CtrlEU] braces nested deeper than " + std::to_string(maxDepth) +
                          ": the rest of the block is not read");
                return blocks;
            }
        } else if (c == '}' && depth > 0) {
            if (--depth == 0) {
                blocks.emplace_back(names.nameBefore(open), std::string(text.substr(open + 1, i - open - 1)));
            }
        }
    }
    return blocks;
}

size_t findClosing(std::string_view text, size_t open, char openChar, char closeChar) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == openChar) {
            ++depth;
        } else if (text[i] == closeChar) {
            if (--depth == 0) return i;
        }
    }
    return std::string_view::npos;
}

CommandPieces splitCommandList(std::string_view text) {
    CommandPieces out;
    size_t s = 0, i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '[') {
            const size_t close = findClosing(text, i, '[', ']');
            if (close == std::string_view::npos) {
                out.unclosedBracket = true;
                break;
            }
            // The piece runs through the "]" and one character more.
            const size_t end = std::min(close + 2, text.size());
            out.pieces.push_back(text.substr(s, end - s));
            s = close + 2;
            i = s + 1;
            continue;
        }
        if (c == ';') {
            out.pieces.push_back(text.substr(s, i + 1 - s));
            s = i + 1;
            i = s + 1;
            continue;
        }
        ++i;
    }
    return out;
}

std::string_view tokenBefore(std::string_view text, size_t pos) {
    size_t e = std::min(pos, text.size());
    while (e > 0 && isTokenSeparator(text[e - 1])) --e;
    size_t b = e;
    while (b > 0 && !isTokenSeparator(text[b - 1])) --b;
    return text.substr(b, e - b);
}

std::string_view tokenAfter(std::string_view text, size_t pos) {
    size_t b = std::min(pos, text.size());
    while (b < text.size() && isTokenSeparator(text[b])) ++b;
    size_t e = b;
    while (e < text.size() && !isTokenSeparator(text[e])) ++e;
    return text.substr(b, e - b);
}

}  // namespace com::privacy
