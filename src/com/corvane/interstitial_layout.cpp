#include "com/corvane/interstitial_layout.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace com::corvane::interstitial {

int screenRatio(double stageW, double stageH, double screenW, double screenH) {
    if (stageW <= 0 || stageH <= 0 || screenW <= 0 || screenH <= 0) return 100;
    const double rr = kDesignW / kDesignH;
    const double rs = stageW / stageH;
    const double rf = screenW / screenH;
    const double r = 1 / ((rr / rs) * (rs / rf));
    const double hundredths = std::trunc(r * 100);
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 1e6) return 100;
    return static_cast<int>(hundredths);
}

int defaultSet(int screenRatio) { return screenRatio > 123 ? 177 : 150; }

int urlRatio(const std::string& url) {
    if (url.size() < 7) return 0;
    const std::string_view digits(url.data() + url.size() - 7, 3);
    int v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits[0] == '-' || digits[0] == '+')
        return 0;
    return v;
}

int nearest(const std::vector<int>& ratios, int screenRatio) {
    if (ratios.empty()) return -1;
    int best = 0;
    long long bestDiff = 1000;
    for (size_t i = 0; i < ratios.size(); ++i) {
        const long long d = std::llabs(static_cast<long long>(ratios[i]) - screenRatio);
        if (d <= bestDiff && d < 1000) {
            best = static_cast<int>(i);
            bestDiff = d;
        }
    }
    return best;
}

double number(const nlohmann::json& obj, const char* key, double fallback) {
    if (!obj.is_object()) return fallback;
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    double v = fallback;
    if (it->is_number()) {
        v = it->get<double>();
    } else if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        char* end = nullptr;
        const double parsed = std::strtod(s.c_str(), &end);
        if (end != s.c_str() && *end == '\0') v = parsed;
    }
    // A server number far outside any screen is no layout; it must not overflow what is made from it.
    if (!std::isfinite(v) || std::fabs(v) > 1e8) return fallback;
    return v;
}

namespace {

std::string text(const nlohmann::json& obj, const char* key) {
    const auto it = obj.is_object() ? obj.find(key) : obj.end();
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Layout layout(const nlohmann::json& t) {
    Layout l;
    const double fw = number(t, "fill_width"), fh = number(t, "fill_height");
    l.frmW = static_cast<int>(std::trunc(kDesignW * fw / 100));
    l.frmH = static_cast<int>(std::trunc(kDesignH * fh / 100));
    const std::string xa = text(t, "x_align"), ya = text(t, "y_align");
    l.creativeX = number(t, "x_offset") + 2;
    if (xa == "center") l.creativeX += kDesignW * (1 - fw / 100) * 0.5;
    if (xa == "right") l.creativeX += kDesignW * (1 - fw / 100);
    l.creativeY = number(t, "y_offset") + 2;
    if (ya == "center") l.creativeY += kDesignH * (1 - fh / 100) * 0.5;
    if (ya == "bottom") l.creativeY += kDesignH * (1 - fh / 100);
    l.creativeW = std::max(0, l.frmW - 4);
    l.creativeH = std::max(0, l.frmH - 4);
    l.frameX = l.creativeX - 2;
    l.frameY = l.creativeY - 2;
    l.closeX = l.frameX + l.frmW * number(t, "btn_close_x") / 100;
    l.closeY = l.frameY + l.frmH * number(t, "btn_close_y") / 100;
    l.bgColor = static_cast<uint32_t>(static_cast<long long>(number(t, "bg_color")) & 0xFFFFFF);
    l.bgAlpha = number(t, "bg_alpha") / 100;
    return l;
}

}  // namespace com::corvane::interstitial
