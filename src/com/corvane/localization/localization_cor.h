// The cross-promotion kit's copy of the text engine: the same language choice (it reads and writes the same
// stored value as the game's table, so the kit follows the language picked in the game), the same fitting and
// rewrites, but no language picker.
#pragma once

#include <string>

#include "localization/localization.h"

namespace com::corvane::localization {

class LocalizationCor : public ::localization::Localization {
  public:
    // The column count and alignment are taken for the game engine's sake and ignored: there is no picker.
    explicit LocalizationCor(::localization::LocEnvironment env, int columns = 3,
                             const std::string& alignment = MENU_ALIGNMENT_CENTER);
};

}  // namespace com::corvane::localization
