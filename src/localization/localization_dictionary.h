// The texts of one string-table file by text id, with a reserve dictionary (English) that answers the ids the
// current language lacks or leaves empty.
//
// The file format, as the translators deliver it:
//   - UTF-8, usually with a byte-order mark, which is dropped;
//   - lines end with CR LF; the reader splits at LF only and drops the last character of every text line
//     (the CR), so a line ending in a bare LF loses the last letter of its value;
//   - lines of at most 4 characters (CR included), and lines starting with "/" or a space, are skipped;
//   - a text line is key "=" value: the key is everything before the first "=" (not trimmed), the value
//     may hold more "="; each backslash in a value is a line break;
//   - a key written twice keeps its later value;
//   - the file ends with the comment line "// end of document DO NOT REMOVE THAT LINE", so the last text
//     line has its CR LF too.
// Problems go to the debug output with the prefix "[!!!LOCALISATION ERROR!!!] "; nothing is shown.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace localization {

class LocalizationDictionary {
  public:
    static constexpr const char* kTracePrefix = "[!!!LOCALISATION ERROR!!!] ";

    LocalizationDictionary() = default;
    virtual ~LocalizationDictionary() = default;
    LocalizationDictionary(const LocalizationDictionary&) = delete;
    LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

    // Empties the map and fills it from the whole text of one file (already decoded).
    void parseAndFillDic(std::string_view text);

    // The text for the id, or the reserve's when this map has none or an empty one. Nothing when no
    // dictionary has it; the empty text when the id stands with an empty value and no reserve answers.
    std::optional<std::string> getTxt(const std::string& id) const;

    // Parses a file's bytes into the reserve dictionary, making it on first use. The reserve never has a
    // reserve of its own.
    void reserveDictionary(std::string_view fileBytes);
    const LocalizationDictionary* reserve() const { return reserve_.get(); }

    size_t size() const { return map_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> map_;
    std::unique_ptr<LocalizationDictionary> reserve_;
};

// A file's bytes as text: a leading byte-order mark dropped, bad UTF-8 sequences replaced (logged).
std::string decodeStringFile(std::string_view bytes);

}  // namespace localization
