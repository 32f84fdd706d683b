#include "com/privacy/script_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace com::privacy {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// ToInt32 of the script language: cut towards zero, then wrapped modulo 2^32.
int32_t wrapToInt32(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    const double m = std::fmod(t, 4294967296.0);
    const double u = m < 0 ? m + 4294967296.0 : m;
    const auto bits = static_cast<uint32_t>(u);
    return static_cast<int32_t>(bits);
}

}  // namespace

const std::string& ScriptValue::text() const {
    static const std::string empty;
    return isText() ? std::get<std::string>(v_) : empty;
}

double parseScriptNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    if (b == e) return 0.0;
    const std::string_view s(text.data() + b, e - b);
    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    const std::string_view body = s.substr(i);
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        const std::string_view hex = body.substr(2);
        double v = 0;
        for (char c : hex) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return std::nan("");
            v = v * 16 + d;
        }
        return negative ? -v : v;
    }
    if (body == "Infinity") return negative ? -INFINITY : INFINITY;
    // Decimal or exponent form only: digits, one point, an exponent. from_chars would also take "inf" and
    // "nan", which the language does not.
    bool digits = false, point = false;
    size_t k = 0;
    for (; k < body.size() && ((body[k] >= '0' && body[k] <= '9') || (body[k] == '.' && !point)); ++k) {
        if (body[k] == '.')
            point = true;
        else
            digits = true;
    }
    if (!digits) return std::nan("");
    if (k < body.size() && (body[k] == 'e' || body[k] == 'E')) {
        size_t x = k + 1;
        if (x < body.size() && (body[x] == '+' || body[x] == '-')) ++x;
        const size_t expStart = x;
        while (x < body.size() && body[x] >= '0' && body[x] <= '9') ++x;
        if (x == expStart) return std::nan("");
        k = x;
    }
    if (k != body.size()) return std::nan("");
    double v = 0;
    const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        v = std::strtod(std::string(body).c_str(), nullptr);  // gives inf or 0 as the language would
    } else if (r.ec != std::errc()) {
        return std::nan("");
    }
    return negative ? -v : v;
}

std::string formatScriptNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string ScriptValue::toText() const {
    if (isUnset()) return "null";
    if (isBool()) return std::get<bool>(v_) ? "true" : "false";
    if (isNumber()) return formatScriptNumber(std::get<double>(v_));
    return std::get<std::string>(v_);
}

double ScriptValue::toNumber(double unsetAs) const {
    if (isUnset()) return unsetAs;
    if (isBool()) return std::get<bool>(v_) ? 1.0 : 0.0;
    if (isNumber()) return std::get<double>(v_);
    return parseScriptNumber(std::get<std::string>(v_));
}

int32_t ScriptValue::toInt() const { return wrapToInt32(toNumber(0.0)); }

uint32_t ScriptValue::toUint() const { return static_cast<uint32_t>(toInt()); }

bool ScriptValue::toBool() const {
    if (isUnset()) return false;
    if (isBool()) return std::get<bool>(v_);
    if (isNumber()) {
        const double d = std::get<double>(v_);
        return !(d == 0 || std::isnan(d));
    }
    return !std::get<std::string>(v_).empty();
}

}  // namespace com::privacy
