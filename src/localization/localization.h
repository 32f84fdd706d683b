// The game's text engine: a string table's languages, the language choice, and the writing of texts into
// text fields so that they fit.
//
//   engine.locText(field, LocalizationGAMETITLE::IDS_TR_PLAY, 2, true, CASE_UP);
//
// Choosing the language (at start, and again whenever the player picks one):
//   - the code kept as value "loc" of the store "localization" (the kit's string table reads the same
//     value), else the system language; cut to two letters and upper-cased, it selects the last entry with
//     that short code, else the first entry;
//   - two entries share a short code ("EN": en_us and en_uk, "AR": es_ar and Arabic), so the short code alone
//     would bring back the other entry after a restart. The exact entry (its icon label) is kept beside it
//     as value "locEntry" and is read first when its short code agrees with "loc"; a "loc" written without
//     it (an older version, the kit) still decides as before;
//   - every change is stored at once, and the change made at start from the system language too, so from
//     the second start on the stored choice decides.
//
// Fitting a text (locText, writeInArea): the text is set bold at the largest size, from the start size down
// (at most 100 sizes), at which it takes at most the maximum lines, its height leaves 5 units of the field's
// height and its widest line 5 units of its width, breaking lines at the last space before each overflow.
// A break that falls inside a word counts as a thousand lines, so such a text shrinks until its overflows
// fall on spaces. The sizes are searched by halves, and each is laid out a few times whatever the text's
// length (where lines break comes from the letters' advances); a field whose text, options and box are the
// same as at its last fit, and that nobody changed since, is not fitted again. After the fit the
// language's size offset is added (Swedish -2, French and Polish -1). On 4:3 and 5:4 screens, where the
// logical screen is squeezed sideways, widths count 1.1 times. Unless told otherwise the field is moved so
// that its text's middle sits on the centre line the field had when it was first written.
//
// Every field written by locText is bound: its text id and options are kept from its first write, and it is
// written again in the new language whenever the language changes. Fields written by writeInArea (the
// picker's labels) are areas: their text is re-fitted. Fields are held weakly; a field nobody else holds is
// dropped from the lists.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/loc_environment.h"
#include "localization/loc_language.h"
#include "localization/localization_dictionary.h"
#include "localization/text_case.h"
#include "stage/text/text_field.h"

namespace platform {
class Store;
}

namespace localization {

class McComboBox;

class Localization : public LocalizationDictionary {
  public:
    static constexpr const char* MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
    static constexpr const char* MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
    static constexpr const char* CASE_NO = localization::CASE_NO;
    static constexpr const char* CASE_UP = localization::CASE_UP;
    static constexpr const char* CASE_LOW = localization::CASE_LOW;
    static constexpr const char* CASE_UP_FIRST = localization::CASE_UP_FIRST;
    static constexpr const char* CASE_UP_FIRST_ALL = localization::CASE_UP_FIRST_ALL;
    // The store and values the choice is kept in.
    static constexpr const char* kStoreName = "localization";
    static constexpr const char* kCodeKey = "loc";
    static constexpr const char* kEntryKey = "locEntry";

    // Makes the language picker with `columns` columns of buttons and its alignment.
    explicit Localization(LocEnvironment env, int columns = 3, std::string alignment = MENU_ALIGNMENT_CENTER);
    ~Localization() override;

    // Registers a language: the file's bytes (a byte-order mark dropped) and its three strings. Its button is
    // added to the picker.
    void addLanguage(std::string_view fileData, std::string iconLabel, std::string shortCode,
                     std::string longName);
    // Chooses the language from the store, the system language or the first entry, and changes to it.
    void loadCookiesOrUseOSlangOrSetDefault();

    // Writes the text of `dicKey` into `tf` and fits it. `setY`: this call binds the field (its first one
    // only). Nothing happens before a language is current.
    void locText(const stage::TextFieldPtr& tf, const std::string& dicKey, int maxLine = 3, bool setY = true,
                 const std::string& toCase = CASE_NO, bool toCenter = true);
    // Writes `str` into `tf` and fits it, from `size` (-1: the field's own). `fromLoc` only for locText.
    void writeInArea(const stage::TextFieldPtr& tf, const std::string& str, int maxLine = 1, int size = -1,
                     bool toCenter = true, bool setY = true, bool fromLoc = false);

    // Rewrites every bound field (newest first), then every area.
    void redrawTextFieldsText();
    void redrawAreas();
    // Rewrites everything, then gives the picker; null for an engine without one (and nothing is rewritten).
    std::shared_ptr<McComboBox> mcComboBox();

    // Makes `language` current, stores it, loads its texts and rewrites every field. The picker calls it.
    void changeLanguage(size_t index);

    const std::vector<LocLanguage>& languages() const { return languages_; }
    const LocLanguage* currentLanguage() const;
    // Points added to the font size after each fit, by short code.
    static int sizeOffset(std::string_view shortCode);
    // The width factor of the last fit (1, or 1.1 on squeezed screens).
    double widthFactor() const { return widthFactor_; }
    // a / d of the field's transform to the device screen (the stretch counts only on the stage).
    double screenRatio(const stage::TextField& tf) const;
    size_t boundFieldCount() const { return bound_.size(); }
    size_t areaCount() const { return areas_.size(); }
    const LocEnvironment& environment() const { return env_; }

  protected:
    // An engine without a picker (the kit's copy): `trace` is its version line.
    struct NoPicker {};
    Localization(LocEnvironment env, NoPicker, const char* trace);

  private:
    struct FieldRecord {
        std::string textId;
        int centreLine = 0;
        int maxLines = 1;
        std::string caseOption;
        int startSize = 0;
        bool toCenter = true;
    };
    struct AreaRecord {
        double centre = 0;
        int maxLines = 1;
        int startSize = 0;
        bool toCenter = true;
        // The text as it was given, before the fit broke it into lines: every re-fit starts from it, so
        // the breaks of one fit never stay in the next.
        std::string text;
    };
    // What a fit was asked and what it left in the field: the same question about an untouched field has
    // the same answer.
    struct FitMemo {
        std::string text;
        int maxLines = 1;
        int startSize = 0;
        int width = 0, height = 0;
        double widthFactor = 1;
        stage::TextFormat format;
        const void* fonts = nullptr;
        int size = 0;  // the size found, before the language's offset
        std::string fittedText;
        stage::TextFormat fittedFormat;
    };
    template <class Record>
    struct Entry {
        std::weak_ptr<stage::TextField> field;
        std::optional<Record> record;
        std::optional<FitMemo> fit;
    };
    template <class Record>
    static Entry<Record>* findEntry(std::vector<Entry<Record>>& list, const stage::TextFieldPtr& tf);
    // Visits, last first, each entry whose field still lives, as visit(index, field), dropping those whose
    // field is gone. A visit may change the list (a field fitted again is bound again), so each index is
    // checked against the list as it is by then.
    template <class Record, class Visit>
    static void visitLive(std::vector<Entry<Record>>& list, Visit visit);

    int countLines(stage::TextField& tf, const stage::TextFormat& format) const;
    // Finds the size (before the offset) and leaves the field's text broken as at that size.
    int fitSize(stage::TextField& tf, const std::string& str, stage::TextFormat& format, int size,
                int maxLine, int w, int h);
    std::shared_ptr<platform::Store> store();
    void useLanguageFonts(stage::TextField& tf) const;

    LocEnvironment env_;
    std::vector<LocLanguage> languages_;
    std::optional<size_t> current_;
    double widthFactor_ = 1;
    std::vector<Entry<FieldRecord>> bound_;
    std::vector<Entry<AreaRecord>> areas_;
    std::shared_ptr<McComboBox> picker_;
    bool warnedNoStorage_ = false;
};

}  // namespace localization
