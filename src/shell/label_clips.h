// The small editor clips that carry the words of the interface: the buttons' labels, the word beside the
// pointing hand and the recipe menu's title. Each holds one text field `txt`; when the clip first shows it
// writes its text id into `txt` through the root clip's `locTx` (so the text engine keeps the label in the
// current language from then on) and sets the root clip to take the pointer in button mode.
//
// Which screen holds which clip is the art's business; a clip only decides its text id, its line limit and
// its case. Some write 10 ms after their first frame, as the art was timed for.
#pragma once

#include <array>
#include <string>

#include "stage/clip.h"
#include "stage/content/class_registry.h"

namespace shell {

struct LabelRow {
    const char* symbol;
    const char* textId;
    int maxLines;
    const char* caseOption;
    bool delayed;       // 10 ms after frame 1
    bool ignoreErrors;  // a failed write is dropped; the button mode is still set
    const char* field = "txt";
    bool setsRootButtonMode = true;
};

// The interface's labels: buttons, the pointing hand's word, the menu title.
const std::array<LabelRow, 13>& labelRows();
// The leave/resume dialog's words: each body and button writes its own field and leaves the root alone.
const std::array<LabelRow, 5>& dialogLabelRows();

class LabelClip : public stage::Clip {
  public:
    static constexpr double kDelayMs = 10;
    LabelClip(std::shared_ptr<const stage::Timeline> timeline, const LabelRow& row);
    void init() override;
    std::string className() const override { return row_.symbol; }
    const LabelRow& row() const { return row_; }

  private:
    void firstFrame();
    void joined(stage::Event& e);
    void write();

    const LabelRow& row_;
};

// Binds the label clips (both tables) and the language picker's holder to their symbols.
void registerLabelClips(stage::ClassRegistry& registry);

}  // namespace shell
