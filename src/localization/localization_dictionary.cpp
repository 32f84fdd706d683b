/*
 * Turns a string file's bytes into a map from text id to text and answers lookups from it, handing
 * ids it lacks or holds empty to the reserve. Bytes pass through decodeStringFile before
 * parseAndFillDic, which drops no byte-order mark itself: one left in would become part of the
 * first line.
 */
#include "localization/localization_dictionary.h"

#include "stage/log.h"
#include "stage/text/utf8.h"

namespace localization {

std::string decodeStringFile(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    const stage::Utf8Decoded d = stage::decodeUtf8(bytes);
    if (d.invalid == 0) return std::string(bytes);
    stage::log(std::string(LocalizationDictionary::kTracePrefix) + "invalid UTF-8 in a string file, " +
               std::to_string(d.invalid) + " sequence(s) replaced");
    return stage::encodeUtf8(d.text);
}

void LocalizationDictionary::parseAndFillDic(std::string_view text) {
    map_.clear();
    size_t lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        const std::string_view line = text.substr(start, end - start);
        ++lineNo;
        // Without a final LF this steps past the end; after one, a last empty line is read and
        // skipped as too short.
        start = end + 1;
        // Lengths count characters, as the translators' tools do, not bytes.
        const std::u32string chars = stage::decodeUtf8(line).text;
        if (chars.size() > 4 && chars[0] != U'/' && chars[0] != U' ') {
            const size_t eq = chars.find(U'=');
            if (eq == std::u32string::npos) {
                stage::log(std::string(kTracePrefix) +
                           "sign '=' not exist in line:" + std::to_string(lineNo));
            } else {
                // The last character is the line's CR; a key with nothing after "=" but it has no value.
                const size_t valueEnd = chars.size() - 1;
                // "A=Hi" plus CR is 5 characters: eq is 1, valueEnd 4, so 2 characters are taken
                // from index 2. The comparison also keeps the unsigned length from wrapping when
                // "=" comes last.
                std::u32string value = eq + 1 < valueEnd ? chars.substr(eq + 1, valueEnd - eq - 1) : U"";
                for (char32_t& c : value)
                    if (c == U'\\') c = U'\n';
                map_.insert_or_assign(stage::encodeUtf8(chars.substr(0, eq)), stage::encodeUtf8(value));
            }
        }
        if (lf == std::string_view::npos) break;
    }
}

std::optional<std::string> LocalizationDictionary::getTxt(const std::string& id) const {
    const auto it = map_.find(id);
    if (it != map_.end() && !it->second.empty()) return it->second;
    stage::log(std::string(kTracePrefix) + "::getTxt text is absent: " + id);
    // The reserve's answer is final, even when it is nothing and this map holds the id with an
    // empty value.
    if (reserve_) return reserve_->getTxt(id);
    if (it != map_.end()) return it->second;
    return std::nullopt;
}

void LocalizationDictionary::reserveDictionary(std::string_view fileBytes) {
    if (!reserve_) reserve_ = std::make_unique<LocalizationDictionary>();
    // Parsing clears the map first, so a second call replaces the reserve's texts.
    reserve_->parseAndFillDic(decodeStringFile(fileBytes));
}

}  // namespace localization
