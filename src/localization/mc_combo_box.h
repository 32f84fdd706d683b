// The language picker: a clip showing the current language (its flag and its name). While the pointer is
// over it (on a touch screen: once a finger touched it), a grid of language buttons, each a flag above its
// name, fades in next to it (two frames in, two out); a tap on a button switches every text of the game to
// that language and closes the list at once.
//
// The text engine makes the one picker and owns it; a holder clip (LanguagesComboBox_45) placed in a screen
// shows it wherever it stands, taking it from the holder that showed it before.
//
// Sizes are for a child's finger and a parent's eyes: the picker and every button are about 100 stage units
// high, so each takes a press of a fingertip, and the names are fitted from sizes that stay readable (16 and
// more) for the longest name of the table. Layout: buttons stand in `columns` columns, row by row away from
// the picker, above it when the stage has room there and else below, shifted sideways to stay on the stage.
// Left alignment puts column c at c button widths; centred alignment centres the columns on the picker.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localization/loc_language.h"
#include "stage/clip.h"
#include "stage/picture.h"
#include "stage/text/text_field.h"

namespace stage {
class Library;
}

namespace localization {

class Localization;

// A clip with one frame per flag of the game's languages, labelled with their icon labels, and "gg".
stage::ClipPtr makeFlagClip(const stage::Library* library, double width, double height);

// One language of the list.
class LocBtnMc : public stage::Clip {
  public:
    static constexpr double kWidth = 176, kHeight = 100;
    static constexpr double kFlagWidth = 66, kFlagHeight = 44;
    static constexpr double kNameTop = 58;
    // The size a name is fitted from.
    static constexpr int kNameSize = 26;
    LocBtnMc(const stage::Library* library, size_t index, LocLanguage lang);
    void init() override;
    std::string className() const override { return "LocBtnMc"; }

    const LocLanguage& lang() const { return lang_; }
    size_t index() const { return index_; }
    stage::ClipPtr flag() const { return flag_; }
    stage::TextFieldPtr txt() const { return txt_; }
    std::shared_ptr<stage::Shape> msk() const { return msk_; }

  private:
    void over(stage::Event&);
    void out(stage::Event&);

    size_t index_;
    LocLanguage lang_;
    stage::ClipPtr flag_;
    stage::TextFieldPtr txt_;
    std::shared_ptr<stage::Shape> msk_;
};

class McComboBox : public stage::Clip {
  public:
    static constexpr double kWidth = 300, kHeight = 100;
    // The size the current language's name is fitted from.
    static constexpr int kNameSize = LocBtnMc::kNameSize + 4;
    // Between the picker and the first row; around the grid on its backdrop.
    static constexpr double kListGap = 10, kBackdropMargin = 6;
    // `choose` is the engine's language change, given the chosen entry's index.
    McComboBox(const stage::Library* library, std::function<void(size_t)> choose, int columns,
               std::string alignment);
    void init() override;
    std::string className() const override { return "McComboBox"; }

    // The engine whose writeInArea fits the labels; null once it is gone (the picker then does nothing).
    void setEngine(Localization* engine) { engine_ = engine; }
    void addLang(size_t index, const LocLanguage& lang);
    void redrawChosenLang(const LocLanguage& lang);

    stage::ContainerPtr list() const { return list_; }
    bool isOpen() const { return open_; }
    // The language buttons, their names fitted (the list's first opening fits them, or this).
    const std::vector<std::shared_ptr<LocBtnMc>>& buttons();
    // Writes every button's name into its field, once; until then the names are unmeasured.
    void fitNames();
    stage::ClipPtr flag() const { return flag_; }
    stage::TextFieldPtr txt() const { return txt_; }

  private:
    void tick(stage::Event&);
    void over(stage::Event&) { open_ = true; }
    void out(stage::Event&) { open_ = false; }
    void added(stage::Event&);
    void removed(stage::Event&);
    void choose(size_t index);
    // Puts the buttons in their rows, above the picker or below it.
    void layOut(bool below);
    // Chooses above or below and the sideways shift for where the picker stands on the stage.
    void placeList();
    // The buttons' cells, in the list's space.
    stage::Rect gridBounds() const;
    // While the list shows, the picker stands in front of everything else on its screen (the privacy
    // settings button beside it, which its host keeps on top of the page); closed, it goes back to its place.
    void standInFront(bool front);

    const stage::Library* library_;
    std::function<void(size_t)> choose_;
    int columns_;
    std::string alignment_;
    Localization* engine_ = nullptr;
    stage::ContainerPtr list_;
    std::shared_ptr<stage::Shape> backdrop_;
    bool open_ = false;
    bool namesFitted_ = false;
    int restingIndex_ = -1;  // the picker's place on its screen while it stands in front; -1: at its place
    std::vector<std::shared_ptr<LocBtnMc>> buttons_;
    stage::ClipPtr flag_;
    stage::TextFieldPtr txt_;
};

// The editor's place for the picker: on its frame 1 it drops its placeholder art and shows the game string
// table's picker.
class LanguagesComboBox_45 : public stage::Clip {
  public:
    using Clip::Clip;
    void init() override;
    std::string className() const override { return "LanguagesComboBox_45"; }
    std::shared_ptr<McComboBox> locBox;
};

}  // namespace localization
