/*
 * Plays from the start page through the recipe menu to one step, as a player would, and returns
 * the step's clip. Each stage must be reached before the next tap; the first that fails puts its
 * reason in why and returns null. The recipe number picks the menu button and the package, while
 * lev is set on the root and picks the step, whose class name then proves the right page came up.
 */
#include "support/open_step.h"

#include <cctype>

#include "localization/localization_gametitle.h"

namespace testing_support {
namespace {

// The label alone is not enough: the playhead must stand on the label's own frame.
bool atLabel(shell::Mainclass& root, const std::string& label) {
    return root.currentLabel() == label && root.currentFrame() == root.frameOf(label);
}

}  // namespace

// A package "cake" with lev 3 gives "cake.level3", an empty package just "level3". The recipe
// number is not checked here, so it must be a valid index.
std::string stepClassName(int recipe, int lev) {
    const std::string package = shell::recipes()[static_cast<size_t>(recipe)].package;
    return (package.empty() ? "" : package + ".") + "level" + std::to_string(lev);
}

// Reads the digits after the last "level": "cake.level12" gives 12. A name without the word, or
// without digits after it, gives 0.
int stepLevOf(const std::string& className) {
    const auto at = className.rfind("level");
    if (at == std::string::npos) return 0;
    int lev = 0;
    for (size_t i = at + 5; i < className.size() && std::isdigit(static_cast<unsigned char>(className[i])); ++i)
        lev = lev * 10 + (className[i] - '0');
    return lev;
}

stage::ClipPtr openStep(HeadlessGame& game, int recipe, int lev, const OpenStepOptions& options,
                        std::string& why) {
    if (recipe < 0 || recipe >= static_cast<int>(shell::recipes().size())) {
        why = "no recipe " + std::to_string(recipe);
        return nullptr;
    }
    if (!game.root()) {
        why = "no game";
        return nullptr;
    }
    shell::Mainclass& root = *game.root();
    if (!game.waitUntil([&] { return atLabel(root, "startpage"); }, 9000)) {
        why = "no start page";
        return nullptr;
    }
    if (!options.language.empty()) {
        // As the picker does: the choice is stored, so every view made later (the kit's too) reads it.
        auto& table = localization::LocalizationGAMETITLE::instance();
        const auto& languages = table.languages();
        size_t i = 0;
        while (i < languages.size() && languages[i].iconLabel != options.language) ++i;
        if (i == languages.size()) {
            why = "no language " + options.language;
            return nullptr;
        }
        table.changeLanguage(i);
    }
    if (!game.tap("play_btn") ||
        !game.waitUntil([&] { return atLabel(root, "levelselect"); }, options.menuMs)) {
        why = "no recipe menu";
        return nullptr;
    }
    game.wait(shell::Mainclass::kMenuArmMs + 100);  // the menu's buttons take taps once armed
    if (!game.tap(shell::recipes()[static_cast<size_t>(recipe)].button)) {
        why = "no button for recipe " + std::to_string(recipe);
        return nullptr;
    }
    // Set after the button's tap and before prepare, which can therefore still change it. The wait
    // below goes by the lev argument, not by this field.
    root.lev = lev;
    if (options.prepare) options.prepare(root);
    const std::string name = stepClassName(recipe, lev);
    stage::ClipPtr step;
    // The result is not used because step keeps the clip of the last poll, which after a timeout
    // may be null or another page; the check below sorts that out.
    game.waitUntil(
        [&] {
            step = root.bgClip();
            return step && step->className() == name;
        },
        3000);
    if (!step || step->className() != name) {
        why = "no step " + name + " on the page";
        return nullptr;
    }
    return step;
}

}  // namespace testing_support
