// What a scoop step's clips show of the batters in them, as a player sees it: the batter pictures shown,
// bottom up, and how many parts of a progress bar are lit whole.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "stage/clip.h"
#include "stage/container.h"
#include "stage/picture.h"

namespace testing_support {

// The batters a clip shows, bottom up, by flavour ("vanilla" for the plain batter): every shown batter
// picture but the stream running from the ladle.
inline std::vector<std::string> battersShown(const stage::DisplayObject& clip) {
    std::vector<std::pair<double, std::string>> found;
    std::function<void(const stage::DisplayObject&)> walk = [&](const stage::DisplayObject& o) {
        if (!o.visible() || o.alpha() < 0.01) return;
        if (const auto* p = dynamic_cast<const stage::Picture*>(&o)) {
            const std::string& id = p->pictureId();
            const auto at = id.find("batter");
            if (at == std::string::npos || id.find("stream") != std::string::npos) return;
            const auto flavour = id.find('_', at);
            const auto b = p->stageBounds();
            found.emplace_back(b.y + b.h, flavour == std::string::npos ? "vanilla" : id.substr(flavour + 1));
            return;
        }
        if (const auto* c = dynamic_cast<const stage::Container*>(&o)) {
            for (size_t i = 0; i < c->numChildren(); ++i) walk(*c->childAt(i));
        }
    };
    walk(clip);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    for (const auto& [bottom, flavour] : found) out.push_back(flavour);
    return out;
}

// The progress bar's parts shown whole (the bar itself aside).
inline int progressShownWhole(const stage::Clip& loader) {
    int n = 0;
    for (size_t i = 0; i < loader.numChildren(); ++i) {
        const auto* p = dynamic_cast<const stage::Picture*>(loader.childAt(i).get());
        if (p && p->visible() && p->alpha() > 0.99 && p->name() != "bar") ++n;
    }
    return n;
}

}  // namespace testing_support
