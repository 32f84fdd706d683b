#include "com/privacy/privacy_text.h"

#include <cctype>
#include <cstdint>

namespace com::privacy {
namespace {

void replaceFirst(std::string& s, std::string_view what, std::string_view with) {
    const auto at = s.find(what);
    if (at != std::string::npos) s.replace(at, what.size(), with);
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The entity at html[at] ('&'); appends its text and returns how many bytes it took (1 when it is none).
size_t decodeEntity(std::string_view html, size_t at, std::string& out) {
    const auto end = html.find(';', at);
    if (end == std::string_view::npos || end - at > 10) {
        out += '&';
        return 1;
    }
    const std::string_view name = html.substr(at + 1, end - at - 1);
    static const struct {
        const char* name;
        const char* text;
    } named[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
    for (const auto& n : named) {
        if (name == n.name) {
            out += n.text;
            return end - at + 1;
        }
    }
    if (name.size() >= 2 && name[0] == '#') {
        uint32_t cp = 0;
        const bool hex = name[1] == 'x' || name[1] == 'X';
        for (size_t i = hex ? 2 : 1; i < name.size(); ++i) {
            const char c = name[i];
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0 || cp > 0x10FFFF) {
                out += '&';
                return 1;
            }
            cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        appendUtf8(out, cp);
        return end - at + 1;
    }
    out += '&';
    return 1;
}

bool breaksLine(const std::string& tag) {
    static const char* blocks[] = {"br",  "p",   "/p",  "div", "/div", "li",  "/li", "tr",   "/tr",
                                   "h1",  "/h1", "h2",  "/h2", "h3",   "/h3", "h4",  "/h4",  "h5",
                                   "/h5", "h6",  "/h6", "ul",  "/ul",  "ol",  "/ol", "body", "/body"};
    for (const char* b : blocks)
        if (tag == b) return true;
    return false;
}

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Byte offset of the character after the first `chars` characters.
size_t utf8Offset(std::string_view s, size_t chars) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars) return i;
            ++n;
        }
    }
    return s.size();
}

void wrapInto(std::string line, size_t maxChars, std::vector<std::string>& out) {
    while (maxChars > 0 && utf8Length(line) > maxChars) {
        const size_t limit = utf8Offset(line, maxChars);
        size_t cut = line.rfind(' ', limit);
        if (cut == std::string::npos || cut == 0) cut = limit;
        out.push_back(line.substr(0, cut));
        line.erase(0, cut);
        while (!line.empty() && line[0] == ' ') line.erase(0, 1);
    }
    out.push_back(std::move(line));
}

}  // namespace

std::string cleanPrivacyPage(std::string page) {
    // Each round thins the page's spacing out rather than cutting it: a double space, a tab or a line break
    // taken out whole would run the words on either side together ("sell them.We make").
    for (int i = 0; i < 500; ++i) {
        replaceFirst(page, "  ", " ");
        replaceFirst(page, "\t", " ");
        replaceFirst(page, "<br /><br />", "<br />");
        replaceFirst(page, "<br />", " ");
    }
    if (const auto open = page.find("<body>"); open != std::string::npos) page.erase(0, open);
    if (const auto close = page.find("</body>"); close != std::string::npos)
        page.erase(close + std::string_view("</body>").size());
    return page;
}

std::optional<std::string> encodeLengthPrefixed(std::string_view text) {
    if (text.size() > 0xFFFF) return std::nullopt;
    std::string out;
    out.reserve(text.size() + 2);
    out += static_cast<char>((text.size() >> 8) & 0xFF);
    out += static_cast<char>(text.size() & 0xFF);
    out.append(text);
    return out;
}

std::optional<std::string> decodeLengthPrefixed(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const size_t n = (static_cast<size_t>(static_cast<unsigned char>(bytes[0])) << 8) |
                     static_cast<unsigned char>(bytes[1]);
    if (bytes.size() != n + 2) return std::nullopt;
    return std::string(bytes.substr(2));
}

std::vector<std::string> htmlToLines(std::string_view html, size_t maxChars) {
    std::vector<std::string> lines;
    std::string current;
    bool skipping = false;  // inside <script> or <style>
    auto endLine = [&] {
        while (!current.empty() && current.back() == ' ') current.pop_back();
        wrapInto(std::move(current), maxChars, lines);
        current.clear();
    };
    for (size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const auto close = html.find('>', i);
            if (close == std::string_view::npos) break;
            std::string tag = lower(html.substr(i + 1, close - i - 1));
            const auto space = tag.find_first_of(" \t\r\n/", tag[0] == '/' ? 1 : 0);
            if (space != std::string::npos) tag.erase(space);
            if (tag == "script" || tag == "style") skipping = true;
            if (tag == "/script" || tag == "/style") skipping = false;
            if (!skipping && breaksLine(tag) && !(current.empty() && !lines.empty() && lines.back().empty()))
                endLine();
            i = close + 1;
            continue;
        }
        if (skipping) {
            ++i;
            continue;
        }
        if (c == '&') {
            i += decodeEntity(html, i, current);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!current.empty() && current.back() != ' ') current += ' ';
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (!current.empty()) endLine();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}

}  // namespace com::privacy
