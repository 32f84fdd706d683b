/*
 * Keeps the registered languages and the current choice, and writes text into fields at the
 * largest size that fits. A choice goes through changeLanguage, which stores it, fills the
 * dictionary and then redraws. Fields in bound_ show a dictionary key through locText, those in
 * areas_ a given string; both end in writeInArea, where fitSize tries sizes and countLines breaks
 * the lines. A field's first placing call records its centre, start size and line limit, and
 * redraws work from that record because the fit changes the field itself. Languages must be
 * registered before one can be chosen.
 */
#include "localization/localization.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "localization/mc_combo_box.h"
#include "platform/platform.h"
#include "platform/storage.h"
#include "stage/content/library.h"
#include "stage/log.h"
#include "stage/stage.h"
#include "stage/text/text_layout.h"
#include "stage/text/utf8.h"

namespace localization {
namespace {

// The ceiling of 999 matters to countLines, which adds 1000 for a break inside a word: no clamped
// limit can accept that.
int clampLines(int n) { return std::clamp(n, 1, 999); }
int wholeSize(double size) { return static_cast<int>(size); }

}  // namespace

// The two functions hold the bare device pointer and the result holds the library's address, so
// platform and library must outlive every engine given this environment.
LocEnvironment environmentFrom(platform::Platform& p, const stage::Library& library) {
    LocEnvironment env;
    env.storage = p.storage.get();
    platform::Device* device = p.device.get();
    if (device) {
        env.systemLanguage = [device] { return device->language(); };
        env.screenStretch = [device] {
            const platform::ScreenSize s = device->screenSize();
            // A screen without a size yet counts as unstretched; a zero here would spoil the ratio
            // in screenRatio.
            if (s.width <= 0 || s.height <= 0) return stage::Point{1, 1};
            return stage::Point{s.width / stage::Stage::kWidth, s.height / stage::Stage::kHeight};
        };
    }
    env.library = &library;
    // The string tables stand beside the library's pictures, wherever the game found its data.
    const std::filesystem::path data = library.picturePath("").parent_path().parent_path();
    // With an error code the folder test reports failure as false instead of throwing, and the
    // default strings folder stays.
    std::error_code ec;
    if (!data.empty() && std::filesystem::is_directory(data / "strings", ec))
        env.stringsDir = data / "strings" / "";
    return env;
}

// The picker hands back the index that addLanguage gave it, which is the language's position in
// languages_.
Localization::Localization(LocEnvironment env, int columns, std::string alignment) : env_(std::move(env)) {
    stage::log("[Localization v1.73]");
    picker_ = stage::DisplayObject::create<McComboBox>(
        env_.library, [this](size_t index) { changeLanguage(index); }, columns, std::move(alignment));
    picker_->setEngine(this);
}

// Without a picker picker_ stays null, which is why each use of it is tested first.
Localization::Localization(LocEnvironment env, NoPicker, const char* trace) : env_(std::move(env)) {
    stage::log(trace);
}

Localization::~Localization() {
    // The picker may outlive the engine inside a holder clip; it must not call back into a dead engine.
    if (picker_) picker_->setEngine(nullptr);
}

// Added after the fit, not during it: a Swedish text that fits at 24 is shown at 22.
int Localization::sizeOffset(std::string_view shortCode) {
    if (shortCode == "SV") return -2;
    if (shortCode == "FR" || shortCode == "PL") return -1;
    return 0;
}

// Null until a language has been chosen. The pointer goes into languages_, so a later addLanguage
// may invalidate it.
const LocLanguage* Localization::currentLanguage() const {
    return current_ ? &languages_[*current_] : nullptr;
}

// Registering selects nothing. The order of calls matters, since entry 0 is the fallback and the
// last of several entries sharing a short code wins a match by code alone.
void Localization::addLanguage(std::string_view fileData, std::string iconLabel, std::string shortCode,
                               std::string longName) {
    languages_.push_back(
        {decodeStringFile(fileData), std::move(iconLabel), std::move(shortCode), std::move(longName)});
    if (picker_) picker_->addLang(languages_.size() - 1, languages_.back());
}

std::shared_ptr<platform::Store> Localization::store() {
    if (!env_.storage) {
        if (!warnedNoStorage_) stage::log("[Localization] no storage: the language choice is not kept");
        warnedNoStorage_ = true;
        return nullptr;
    }
    return env_.storage->store(kStoreName);
}

// The stored code comes first, then the system language, then entry 0. The result goes through
// changeLanguage and is stored too, so with a working store the next start finds a code and no
// longer asks the system.
void Localization::loadCookiesOrUseOSlangOrSetDefault() {
    if (languages_.empty()) {
        stage::log("[Localization] no languages registered");
        return;
    }
    std::string code;
    std::string entry;
    if (auto s = store()) {
        const nlohmann::json loc = s->get(kCodeKey);
        if (loc.is_string()) code = loc.get<std::string>();
        const nlohmann::json exact = s->get(kEntryKey);
        if (!code.empty() && exact.is_string()) entry = exact.get<std::string>();
    }
    if (code.empty() && env_.systemLanguage) code = env_.systemLanguage();
    // Reduces a tag to the form of the short codes: "pt-BR" becomes "PT".
    if (code.size() > 2) code.resize(2);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    std::optional<size_t> chosen;
    // The stored flag label tells apart entries with one short code, such as en_us and en_uk. It
    // counts only if the code agrees as well.
    for (size_t i = 0; i < languages_.size() && !entry.empty(); ++i)
        if (languages_[i].iconLabel == entry && languages_[i].shortCode == code) chosen = i;
    // Searched from the end: if both English entries are registered in the order of
    // kGameLanguages, a bare "EN" gives en_uk.
    for (size_t i = languages_.size(); i-- > 0 && !chosen;)
        if (languages_[i].shortCode == code) chosen = i;
    changeLanguage(chosen.value_or(0));
}

// The current index and the dictionary must be set before the redraw, which reads both. An index
// out of range changes nothing, and a failed write is only logged: the language still changes for
// this run.
void Localization::changeLanguage(size_t index) {
    if (index >= languages_.size()) {
        stage::log("[Localization] no language " + std::to_string(index));
        return;
    }
    current_ = index;
    const LocLanguage& lang = languages_[index];
    if (auto s = store()) {
        s->set(kCodeKey, lang.shortCode);
        s->set(kEntryKey, lang.iconLabel);
        if (!s->flush()) stage::log("[Localization] the language choice could not be written");
    }
    parseAndFillDic(lang.strFile);
    redrawTextFieldsText();
    if (picker_) picker_->redrawChosenLang(lang);
}

// The result points into the list and is good only until the next entry is added or erased.
template <class Record>
Localization::Entry<Record>* Localization::findEntry(std::vector<Entry<Record>>& list,
                                                     const stage::TextFieldPtr& tf) {
    // Compared by owner, not address: a new field at a dead one's address is another field.
    for (auto& e : list)
        if (!e.field.owner_before(tf) && !tf.owner_before(e.field) && !e.field.expired()) return &e;
    return nullptr;
}

// Also the place where entries of dead fields are dropped. Going backwards, an erase shifts only
// entries already visited.
template <class Record, class Visit>
void Localization::visitLive(std::vector<Entry<Record>>& list, Visit visit) {
    for (size_t i = list.size(); i-- > 0;) {
        // The visit may itself shorten the list, so the index is checked again on each round.
        if (i >= list.size()) continue;
        stage::TextFieldPtr tf = list[i].field.lock();
        if (!tf) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        visit(i, tf);
    }
}

// Horizontal over vertical scale as seen on the screen. A 1024 by 768 screen stretches the 1280 by
// 768 stage by 0.8 and 1, so an unscaled field gives 0.8. A zero vertical scale gives no finite
// ratio and counts as 1.
double Localization::screenRatio(const stage::TextField& tf) const {
    const stage::Matrix m = tf.concatenatedMatrix();
    double a = m.a, d = m.d;
    if (tf.onStage() && env_.screenStretch) {
        const stage::Point s = env_.screenStretch();
        a *= s.x;
        d *= s.y;
    }
    const double ratio = a / d;
    if (!std::isfinite(ratio)) return 1;
    return ratio;
}

// Must run before a fit measures anything, as the glyph widths depend on the fonts. The chain is
// also part of the fit memo, so a new one forces a new fit.
void Localization::useLanguageFonts(stage::TextField& tf) const {
    const LocLanguage* lang = currentLanguage();
    const stage::CjkRegion region = stage::cjkRegionForLanguage(lang ? lang->iconLabel : "");
    auto chain = stage::FontChain::shared(tf.format().font, region);
    if (tf.fontChain() != chain) tf.setFontChain(std::move(chain));
}

// The first call with setY records key, centre, line limit, case and start size. Once that record
// exists, later calls replay it and ignore their own arguments, the key included; the redraw
// relies on this when it passes an empty key and 0 lines.
void Localization::locText(const stage::TextFieldPtr& tf, const std::string& dicKey, int maxLine, bool setY,
                           const std::string& toCase, bool toCenter) {
    if (!current_ || !tf) return;
    // One is added here and one more in writeInArea, while fitSize starts one below what it gets:
    // a field of size 30 is tried from 31 downwards.
    int startSize = wholeSize(tf->format().size) + 1;
    Entry<FieldRecord>* entry = findEntry(bound_, tf);
    if (!entry) {
        bound_.push_back({tf, std::nullopt});
        entry = &bound_.back();
    } else {
        setY = false;
    }
    FieldRecord r{dicKey, 0, maxLine, toCase, startSize, toCenter};
    if (setY) {
        // Taken before the text is written, while the field still has its original position and
        // height.
        r.centreLine = static_cast<int>(tf->y() + tf->height() / 2);
        r.maxLines = clampLines(maxLine);
        entry->record = r;
    } else if (entry->record) {
        r = *entry->record;
    } else {
        r.centreLine = static_cast<int>(tf->y() + tf->height() / 2);
    }
    std::string text = getTxt(r.textId).value_or("");
    // A missing or empty text shows its key on screen, as in "!!!key!!!".
    if (text.empty()) text = "!!!" + r.textId + "!!!";
    const LocLanguage& lang = languages_[*current_];
    text = applyCase(text, r.caseOption, localeForIconLabel(lang.iconLabel));
    writeInArea(tf, text, r.maxLines, r.startSize, false, false, true);
    // With the centre at 100, a text height of 40 and a ratio of 0.8, the field goes to -2 + 100 -
    // 16 = 82.
    if (r.toCenter) tf->setY(-2 + r.centreLine - tf->textHeight() * screenRatio(*tf) / 2);
}

void Localization::writeInArea(const stage::TextFieldPtr& tf, const std::string& str, int maxLine, int size,
                               bool toCenter, bool setY, bool fromLoc) {
    if (!tf) return;
    useLanguageFonts(*tf);
    stage::TextFormat format = tf->format();
    format.bold = true;
    const int w = static_cast<int>(tf->width());
    const int h = static_cast<int>(tf->height());
    double centre = tf->y() + tf->height() / 2;

    // Only an area's first call may create a record. Calls from locText add no entry here, since
    // bound_ keeps theirs.
    Entry<AreaRecord>* entry = findEntry(areas_, tf);
    if (!entry && !fromLoc) {
        areas_.push_back({tf, std::nullopt});
        entry = &areas_.back();
    } else {
        setY = false;
    }
    // A size of -1 means the field's own. The added one makes the requested size itself the first
    // candidate, as the search begins below the start.
    size = size == -1 ? wholeSize(tf->format().size) + 1 : size + 1;
    const int startSize = size;
    // The record outranks the arguments. Starting again from the recorded size keeps repeated fits
    // from shrinking the text a little more each time.
    if (!setY && entry && entry->record) {
        centre = entry->record->centre;
        maxLine = entry->record->maxLines;
        size = entry->record->startSize;
        toCenter = entry->record->toCenter;
    }
    if (size < 0) size = 30;

    const double ratio = screenRatio(*tf);
    const long percent = std::lround(std::floor(100 * ratio + 0.5));
    // At these two ratios text is measured a tenth wider: in a field 200 wide, a text of 180 needs
    // 180 * 1.1 + 5 = 203 and fails, where it would otherwise need 185 and fit.
    widthFactor_ = (percent == 75 || percent == 80) ? 1.1 : 1.0;

    // The field remembers its last fit in its own entry (bound fields in bound_, areas in areas_).
    Entry<FieldRecord>* bound = fromLoc ? findEntry(bound_, tf) : nullptr;
    // Points into bound_ or areas_, so nothing may be added to either list before the memo is
    // written below.
    std::optional<FitMemo>* memo = bound ? &bound->fit : entry ? &entry->fit : nullptr;
    FitMemo question{str, maxLine, size, w, h, widthFactor_, format, tf->fontChain().get()};
    question.format.size = 0;  // the field's size now is the last fit's answer, not part of the question
    // Besides equal inputs, the field must still hold the text and format the last fit left; if
    // other code changed them, the fit runs again.
    const auto same = [&](const FitMemo& m) {
        return m.text == question.text && m.maxLines == question.maxLines &&
               m.startSize == question.startSize && m.width == question.width &&
               m.height == question.height && m.widthFactor == question.widthFactor &&
               m.format == question.format && m.fonts == question.fonts && tf->text() == m.fittedText &&
               tf->format() == m.fittedFormat;
    };
    if (memo && *memo && same(**memo)) {
        size = (*memo)->size;
    } else {
        size = fitSize(*tf, str, format, size, maxLine, w, h);
    }
    const int offset = current_ ? sizeOffset(languages_[*current_].shortCode) : 0;
    format.size = std::max(size + offset, 1);
    tf->setFormat(format);
    // Keeps the size before the language offset, but the text and format as they now stand in the
    // field, line breaks included.
    if (memo) {
        question.size = size;
        question.fittedText = tf->text();
        question.fittedFormat = tf->format();
        *memo = std::move(question);
    }

    if (setY && entry) entry->record = AreaRecord{centre, clampLines(maxLine), startSize, toCenter, str};
    // The unbroken string is kept, as the field's own text may now contain the breaks of this fit.
    if (entry && entry->record) entry->record->text = str;
    if (toCenter) tf->setY(-2 + centre - tf->textHeight() * ratio / 2);
}

// Leaves the field holding the text and format of the size it returns, and changes the caller's
// format along the way.
int Localization::fitSize(stage::TextField& tf, const std::string& str, stage::TextFormat& format, int size,
                          int maxLine, int w, int h) {
    // The text is set afresh for every trial because countLines writes its breaks into the field.
    // Height and width each keep 5 units spare.
    const auto fits = [&](int at) {
        tf.setText(str);
        // A size the renderer cannot use would be replaced by its default; the smallest real size stands in.
        format.size = std::max(at, 1);
        tf.setFormat(format);
        const int lines = countLines(tf, format);
        return lines <= maxLine && tf.textHeight() + 5 <= h && tf.textWidth() * widthFactor_ + 5 <= w;
    };
    // The largest of the 100 sizes below the start that fits; a smaller size never needs more room, so
    // halving the range finds it.
    int fitting = size - 101;  // none yet
    // For a start of 31 the range is -69 to 30. Halving needs at most seven trials; sizes below 1
    // are all measured as 1.
    int lo = size - 100, hi = size - 1;
    std::optional<int> lastTried;
    while (lo <= hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        lastTried = mid;
        if (fits(mid)) {
            fitting = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (fitting < size - 100) {
        // Nothing fits: the smallest size, the text left unbroken.
        tf.setText(str);
        format.size = std::max(size - 100, 1);
        tf.setFormat(format);
        // May be zero or negative; writeInArea raises it to at least 1.
        return size - 100;
    }
    // The last trial may have been a size that failed, so the winner is laid out once more.
    if (lastTried != fitting) fits(fitting);
    return fitting;
}

// Returns one plus the breaks it adds; breaks already in the text are not counted, and the height
// test in fitSize covers those. The broken text replaces the field's text.
int Localization::countLines(stage::TextField& tf, const stage::TextFormat& format) const {
    const std::string s = tf.text();
    const int wc = static_cast<int>(tf.width());
    tf.setFormat(format);
    const double whole = tf.textWidth();
    if (static_cast<int>(whole * widthFactor_) <= wc) return 1;

    // Lines break where the letters' advances overflow the field, found in one pass over the text; the
    // field's layout of the broken text is what the fit then measures.
    const std::u32string chars = stage::decodeUtf8(s).text;
    std::vector<double> advance = stage::characterAdvances(chars, format, *tf.fontChain());
    // The scaling is skipped for text with breaks of its own, where the sum over all lines is not
    // the laid-out width.
    if (chars.find_first_of(U"\r\n") == std::u32string::npos) {
        // On one line the advances add up to the laid-out width, kerning and shaping included.
        double sum = 0;
        for (const double a : advance) sum += a;
        if (sum > 0)
            for (double& a : advance) a *= whole / sum;
    }
    std::u32string built;
    std::vector<double> builtAdvance;
    double widest = 0;  // of the lines before the last
    double last = 0;    // the last line
    // A break at an earlier space moves the word after it to the next line, so the widths are
    // summed again from the start.
    const auto measureAll = [&] {
        widest = last = 0;
        for (size_t i = 0; i < built.size(); ++i) {
            if (built[i] == U'\n' || built[i] == U'\r') {
                widest = std::max(widest, last);
                last = 0;
            } else {
                last += builtAdvance[i];
            }
        }
    };
    int lines = 1;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        built.push_back(c);
        builtAdvance.push_back(advance[i]);
        if (c == U'\n' || c == U'\r') {
            widest = std::max(widest, last);
            last = 0;
            continue;
        }
        last += advance[i];
        if (static_cast<int>(std::max(widest, last) * widthFactor_) <= wc) continue;
        ++lines;
        // Spaces already turned into breaks are not found again, so each one is used at most once.
        const size_t space = built.rfind(U' ');
        if (space != std::u32string::npos) {
            built[space] = U'\n';
            builtAdvance[space] = 0;
            measureAll();
        } else {
            // The letter that overflows gives way to the break.
            built.back() = U'\n';
            builtAdvance.back() = 0;
            widest = std::max(widest, last - advance[i]);
            last = 0;
            // Makes a size that splits a word fail any clamped limit, so the text that lost a
            // letter here is not the one kept.
            lines += 1000;
        }
    }
    tf.setText(stage::encodeUtf8(built));
    return lines;
}

void Localization::redrawTextFieldsText() {
    visitLive(bound_, [this](size_t, const stage::TextFieldPtr& tf) { locText(tf, "", 0, false); });
    redrawAreas();
}

void Localization::redrawAreas() {
    visitLive(areas_, [this](size_t i, const stage::TextFieldPtr& tf) {
        // An area without a record has just the field's current text to go by.
        const std::string text = areas_[i].record ? areas_[i].record->text : tf->text();
        writeInArea(tf, text, 0, -1);
    });
}

// Redraws the fields before handing out the picker; null for an engine built without one.
std::shared_ptr<McComboBox> Localization::mcComboBox() {
    if (!picker_) return nullptr;
    redrawTextFieldsText();
    return picker_;
}

}  // namespace localization
