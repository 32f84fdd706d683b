// The arithmetic of the kit interstitial's layout, apart from its display objects: the screen's shape as a
// ratio, which of several pictures made for different shapes fits the screen best, and where the frame box,
// the creative and the close button go in the 1280 x 960 design space.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace com::corvane::interstitial {

inline constexpr double kDesignW = 1280, kDesignH = 960;

// The screen's shape against the 4:3 design space, in hundredths: 100 for 4:3, 133 for 16:9. The stage's
// own shape cancels out; it is kept in the formula so the numbers come out exactly as the server expects.
int screenRatio(double stageW, double stageH, double screenW, double screenH);

// The set of built-in frame and close pictures for a screen ratio: 177 for wide screens, else 150.
int defaultSet(int screenRatio);

// The ratio a picture address carries in the three characters before its last four ("..._133.png": 133);
// 0 when they are not three digits.
int urlRatio(const std::string& url);

// The index of the candidate ratio nearest to `screenRatio`; a tie goes to the later one; one 1000 or more
// away is never chosen, and when none is nearer the first is taken. -1 for no candidates.
int nearest(const std::vector<int>& ratios, int screenRatio);

// A number of the template: a number as it is, a text holding one, else `fallback`.
double number(const nlohmann::json& obj, const char* key, double fallback = 0);

// Where the template's frame box and what it holds lie, in design units.
struct Layout {
    int frmW = 0, frmH = 0;         // the frame box
    double frameX = 0, frameY = 0;  // its top-left corner
    double creativeX = 0, creativeY = 0, creativeW = 0, creativeH = 0;
    double closeX = 0, closeY = 0;  // the close button's centre
    double bgAlpha = 1;             // the dimming layer's target opacity
    uint32_t bgColor = 0;           // RGB
};
Layout layout(const nlohmann::json& frameTemplate);

}  // namespace com::corvane::interstitial
