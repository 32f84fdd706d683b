#include "stage/content/svg_size.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace stage {
namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A number at the front of `s` (a sign, digits, a fraction, an exponent), removed from it; nothing when there
// is none or it does not fit a double.
std::optional<double> takeNumber(std::string_view& s) {
    double v = 0;
    const char* begin = s.data();
    // from_chars takes no leading '+'.
    if (!s.empty() && s.front() == '+') ++begin;
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc{} || !std::isfinite(v)) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return v;
}

bool usableSide(double v) { return v > 0 && v <= kMaxSvgSide; }

// A length of the root: a plain number or one in px. Other units are not pixels, so they do not count.
std::optional<double> length(std::string_view v) {
    v = trimmed(v);
    const auto d = takeNumber(v);
    if (!d) return std::nullopt;
    if (v.substr(0, 2) == "px") v.remove_prefix(2);
    if (!trimmed(v).empty() || !usableSide(*d)) return std::nullopt;
    return d;
}

std::optional<std::pair<double, double>> viewBox(std::string_view v) {
    double n[4];
    for (double& x : n) {
        while (!v.empty() && (space(v.front()) || v.front() == ',')) v.remove_prefix(1);
        const auto d = takeNumber(v);
        if (!d) return std::nullopt;
        x = *d;
    }
    if (!usableSide(n[2]) || !usableSide(n[3])) return std::nullopt;
    return std::make_pair(n[2], n[3]);
}

struct RootAttributes {
    std::optional<std::string_view> width, height, viewBox;
};

// Reads the attributes of the tag whose name ends at `pos`, up to its '>'. Unterminated: nothing.
std::optional<RootAttributes> attributes(std::string_view text, size_t pos) {
    RootAttributes out;
    const size_t n = text.size();
    while (pos < n) {
        while (pos < n && space(text[pos])) ++pos;
        if (pos >= n) break;
        if (text[pos] == '>' || text[pos] == '/') return out;
        const size_t nameStart = pos;
        while (pos < n && !space(text[pos]) && text[pos] != '=' && text[pos] != '>' && text[pos] != '/')
            ++pos;
        const std::string_view name = text.substr(nameStart, pos - nameStart);
        while (pos < n && space(text[pos])) ++pos;
        if (pos >= n || text[pos] != '=') continue;  // an attribute without a value
        ++pos;
        while (pos < n && space(text[pos])) ++pos;
        if (pos >= n) break;
        std::string_view value;
        if (text[pos] == '"' || text[pos] == '\'') {
            const size_t close = text.find(text[pos], pos + 1);
            if (close == std::string_view::npos) break;
            value = text.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        } else {
            const size_t start = pos;
            while (pos < n && !space(text[pos]) && text[pos] != '>') ++pos;
            value = text.substr(start, pos - start);
        }
        if (name == "width") out.width = value;
        if (name == "height") out.height = value;
        if (name == "viewBox") out.viewBox = value;
        if (nameStart == pos) ++pos;  // never stands still
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<double, double>> svgSize(std::string_view text) {
    size_t pos = 0;
    const size_t n = text.size();
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        const std::string_view rest = text.substr(pos);
        // Comments, declarations and processing instructions may mention <svg without being it.
        if (rest.substr(0, 4) == "<!--") {
            const size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos) return std::nullopt;
            pos = end + 3;
            continue;
        }
        if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
            const size_t end = text.find('>', pos + 2);
            if (end == std::string_view::npos) return std::nullopt;
            pos = end + 1;
            continue;
        }
        if (rest.substr(0, 4) == "<svg" &&
            (pos + 4 >= n || space(text[pos + 4]) || text[pos + 4] == '>' || text[pos + 4] == '/')) {
            const auto attrs = attributes(text, pos + 4);
            if (!attrs) return std::nullopt;
            const auto w = attrs->width ? length(*attrs->width) : std::nullopt;
            const auto h = attrs->height ? length(*attrs->height) : std::nullopt;
            if (w && h) return std::make_pair(*w, *h);
            if (attrs->viewBox) return viewBox(*attrs->viewBox);
            return std::nullopt;
        }
        ++pos;
    }
    return std::nullopt;
}

}  // namespace stage
