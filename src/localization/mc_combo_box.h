// The language picker: a small clip showing the current language (its flag and its name). While the pointer
// is over it, a list of flag buttons, one per language of the string table, fades in above it (two frames in,
// two out); a tap on a button switches every text of the game to that language and closes the list at once.
//
// The text engine makes the one picker and owns it; a holder clip (LanguagesComboBox_45) placed in a screen
// shows it wherever it stands, taking it from the holder that showed it before.
//
// Layout: buttons stand in `columns` columns, row by row upwards from 26 units above the picker, 23 units a
// row. Left alignment puts column c at c button widths; centred alignment centres the columns in 150 units.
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
    static constexpr double kWidth = 75, kHeight = 22;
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
    static constexpr double kWidth = 150, kHeight = 30;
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
    const std::vector<std::shared_ptr<LocBtnMc>>& buttons() const { return buttons_; }
    stage::ClipPtr flag() const { return flag_; }
    stage::TextFieldPtr txt() const { return txt_; }

  private:
    void tick(stage::Event&);
    void over(stage::Event&) { open_ = true; }
    void out(stage::Event&) { open_ = false; }
    void added(stage::Event&);
    void removed(stage::Event&);
    void choose(size_t index);

    const stage::Library* library_;
    std::function<void(size_t)> choose_;
    int columns_;
    std::string alignment_;
    Localization* engine_ = nullptr;
    stage::ContainerPtr list_;
    bool open_ = false;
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
