#include "com/corvane/utils/path.h"

namespace com::corvane {

std::string percentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' ||
                           keep.find(ch) != std::string_view::npos;
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

Path::Path(std::string base) : base_(std::move(base)) {
    if (base_.empty() || base_.back() != '/') base_ += '/';
}

std::string Path::url() const { return base_ + "index.php?r="; }

std::string Path::icon(std::string_view name) const {
    return base_ + "images/uploads/" + percentEncode(name, "/");
}

std::string Path::route(std::string_view route, const std::vector<Param>& params) const {
    std::string out = url() + percentEncode(route, "/");
    for (const Param& p : params) {
        out += '&';
        out += p.name;
        out += '=';
        out += p.value ? percentEncode(*p.value) : std::string("null");
    }
    return out;
}

}  // namespace com::corvane
