// The built-in pictures a popup script can name: five pictures ("BmpBgDark", "BmpBgHoney", "BmpBtnHoney",
// "BmpFlagUp", "BmpFlagDown"), shared by every picture element that shows them, and two vector clips
// ("VecBgHoney", "VecBgBlue"), made anew for each element. The art is ours, under assets/pictures/privacy/
// and assets/library/privacy.json.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "stage/clip.h"
#include "stage/content/library.h"

namespace com::privacy {

// A picture of the registry: the content picture it shows and its size.
struct PicData {
    std::string pictureId;
    double width = 0;
    double height = 0;
};

class CorPicBase {
  public:
    // The registry of the current interpreter's library, built on first use.
    static CorPicBase& INS();

    explicit CorPicBase(const stage::Library* library);

    // The picture of that name, or none.
    std::optional<PicData> getPic(const std::string& name) const;
    // A new clip of a vector name, or null for any other name.
    stage::ClipPtr getVec(const std::string& name) const;

    static bool isVectorName(const std::string& name);

  private:
    const stage::Library* library_;
    std::map<std::string, PicData> pics_;
};

}  // namespace com::privacy
