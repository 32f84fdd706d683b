/*
 * Turns a folder of JSON symbol files into timelines and makes clips from them. Loading has a
 * fixed order: picture sizes, files parsed on several threads into separate results, results
 * merged in name order, the check for runaway nesting, and last a Timeline per symbol. A placement
 * holds a closure that makes its display object, and the closure for a child symbol calls create()
 * again, so nesting unfolds as clips are made. Problems in the content are logged and kept in
 * issues, while a fallback replaces the bad value or the piece is left out.
 */
#include "stage/content/library.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "stage/log.h"
#include "stage/picture.h"
#include "stage/text/text_field.h"

namespace stage {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Deep enough for any real nesting of screens, steps and props; a symbol that contains itself stops here.
constexpr int kMaxNesting = 32;
// Over an hour at 30 frames a second: more is a typing mistake, not an animation.
constexpr int kMaxFrames = 120000;
// The clips one instance of a symbol may make, its children's children included, down to the nesting cap.
// Far more than any screen of the game makes; a symbol that places itself twice would make 2^32.
constexpr uint64_t kMaxClips = 20000;
// The library files are parsed on up to this many threads.
constexpr size_t kParseThreads = 4;

// Binary mode hands over the bytes unchanged, line ends included. An empty file gives an empty
// string, which callers can tell from a file that could not be opened.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Typed access to one file's JSON, where a bad value costs only itself: it is noted and the
// caller's fallback is used. `where` is the prefix of each note, and `issues` belongs to the
// caller and must outlive the reader.
struct Reader {
    std::string where;
    std::vector<std::string>* issues;

    // Kept in order; the library logs them as it takes the file in (files are read on several threads).
    void problem(const std::string& what) const { issues->push_back("[Library] " + where + ": " + what); }
    // The value at `key` when `is` accepts it; the fallback when the key is missing, or (noted) when the
    // value is not `wanted`.
    template <class T, class Is>
    T value(const json& j, const char* key, T fallback, const char* wanted, Is is) const {
        const auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!is(*it)) {
            problem(std::string("'") + key + "' is not " + wanted);
            return fallback;
        }
        return it->template get<T>();
    }
    double number(const json& j, const char* key, double fallback) const {
        return value(j, key, fallback, "a number", [](const json& v) { return v.is_number(); });
    }
    // The parser stores 3.0 as a floating-point number, so it is refused here; a whole number has
    // to be written as 3.
    int integer(const json& j, const char* key, int fallback) const {
        return value(j, key, fallback, "a whole number", [](const json& v) { return v.is_number_integer(); });
    }
    bool boolean(const json& j, const char* key, bool fallback) const {
        return value(j, key, fallback, "true or false", [](const json& v) { return v.is_boolean(); });
    }
    std::string text(const json& j, const char* key, const std::string& fallback = {}) const {
        return value(j, key, fallback, "a string", [](const json& v) { return v.is_string(); });
    }
    // A list of `n` numbers, or nothing (logged when present but wrong).
    std::optional<std::vector<double>> numbers(const json& j, const char* key, size_t n) const {
        const auto it = j.find(key);
        if (it == j.end()) return std::nullopt;
        // The list is taken or refused as a whole. [1, 2, 3] for a key that wants four numbers is
        // neither padded nor partly used.
        const bool ok = it->is_array() && it->size() == n &&
                        std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); });
        if (!ok) {
            problem(std::string("'") + key + "' must be a list of " + std::to_string(n) + " numbers");
            return std::nullopt;
        }
        return it->get<std::vector<double>>();
    }
    // An item of `kind` without its `key` (missing or unusable) is noted and dropped: the caller returns
    // this. `shape` shows the writer what the value looks like.
    std::nullopt_t itemNeeds(const char* kind, const char* key, const char* shape = "") const {
        // nullopt converts to an empty optional of whatever type the caller returns, so readItem()
        // can return this call directly.
        problem(std::string("a ") + kind + " item needs \"" + key + "\"" + shape);
        return std::nullopt;
    }
    // "#RRGGBB" (opaque: alpha FF) or "#AARRGGBB".
    uint32_t color(const json& j, const char* key, uint32_t fallback) const {
        // A missing key, a wrong type and an empty string all end in the fallback; of these only
        // the wrong type leaves a note.
        const std::string s = text(j, key);
        if (s.empty()) return fallback;
        const bool hex = s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
                         std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c) != 0; });
        if (!hex) {
            problem(std::string("'") + key + "' is not a colour like \"#f4a261\": \"" + s + "\"");
            return fallback;
        }
        // The digits are checked and number at most eight, so stoul cannot throw and the value
        // fits 32 bits. "#f4a261" reads as 0x00F4A261 and becomes 0xFFF4A261; with eight digits
        // the first pair already is the alpha.
        const auto v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
        return s.size() == 7 ? (0xFF000000u | v) : v;
    }
};

// "tint": "#rrggbb" multiplies each channel by its value / 255 (white art takes the colour);
// "colorTransform":
// {"multiply": [r, g, b, a], "offset": [r, g, b, a]} sets the editor's full transform, offsets in 0..255
// units. Both may be given: the tint then multiplies the transform's multipliers.
ColorTransform readColorTransform(const Reader& r, const json& j) {
    ColorTransform ct;
    if (const auto it = j.find("colorTransform"); it != j.end()) {
        if (!it->is_object()) {
            r.problem("'colorTransform' must be an object with \"multiply\" and/or \"offset\"");
        } else {
            // "multiply" replaces the whole transform, so it has to be read before the offsets,
            // which are set on top of it. Either may be missing or wrong without costing the
            // other.
            if (const auto m = r.numbers(*it, "multiply", 4))
                ct = ColorTransform::multiply((*m)[0], (*m)[1], (*m)[2], (*m)[3]);
            if (const auto o = r.numbers(*it, "offset", 4)) {
                ct.redOffset = std::clamp((*o)[0], -255.0, 255.0);
                ct.greenOffset = std::clamp((*o)[1], -255.0, 255.0);
                ct.blueOffset = std::clamp((*o)[2], -255.0, 255.0);
                ct.alphaOffset = std::clamp((*o)[3], -255.0, 255.0);
            }
        }
    }
    if (j.contains("tint")) {
        // The tint leaves alpha alone. "#80ffff" multiplies red by 128 / 255, about 0.502, and
        // green and blue by 1. An unusable tint falls back to white, which changes nothing.
        const uint32_t rgb = r.color(j, "tint", 0xFFFFFFFF);
        ct.redMultiplier *= ((rgb >> 16) & 0xFF) / 255.0;
        ct.greenMultiplier *= ((rgb >> 8) & 0xFF) / 255.0;
        ct.blueMultiplier *= (rgb & 0xFF) / 255.0;
    }
    // One bad value drops the whole transform, a good tint included, and the item gets the default
    // colours.
    if (!ct.finite()) {
        r.problem("'colorTransform' has a value that is not a number; ignored");
        return {};
    }
    return ct;
}

PlacedTransform readTransform(const Reader& r, const json& j) {
    PlacedTransform t;
    t.x = r.number(j, "x", 0);
    t.y = r.number(j, "y", 0);
    // "scale" is only the fallback for both axes, so {"scale": 2, "scaleX": 3} gives scaleX 3 and
    // scaleY 2.
    const double scale = r.number(j, "scale", 1);
    t.scaleX = r.number(j, "scaleX", scale);
    t.scaleY = r.number(j, "scaleY", scale);
    t.rotation = r.number(j, "rotation", 0);
    t.alpha = r.number(j, "alpha", 1);
    t.skewX = r.number(j, "skewX", 0);
    t.skewY = r.number(j, "skewY", 0);
    t.visible = r.boolean(j, "visible", true);
    t.color = readColorTransform(r, j);
    return t;
}

// A filter that cannot be used is noted and left out; the others keep the order they are written
// in.
std::vector<Filter> readFilters(const Reader& r, const json& j) {
    std::vector<Filter> out;
    const auto it = j.find("filters");
    if (it == j.end()) return out;
    if (!it->is_array()) {
        r.problem("'filters' must be a list");
        return out;
    }
    for (const json& f : *it) {
        if (!f.is_object()) {
            r.problem("a filter must be an object");
            continue;
        }
        const std::string type = r.text(f, "type");
        Filter flt;
        if (type == "glow") {
            flt.type = Filter::Type::Glow;
        } else if (type == "dropShadow") {
            flt.type = Filter::Type::DropShadow;
            // Set before "color" is read, because the value in flt at that point is the fallback.
            // A glow keeps the colour a new Filter has.
            flt.color = 0x000000;
        } else {
            r.problem("unknown filter '" + type + "' (glow, dropShadow)");
            continue;
        }
        // The mask drops the alpha byte, as alpha is a field of its own: "#80ff0000" leaves
        // 0xFF0000 here and does not change flt.alpha.
        flt.color = r.color(f, "color", flt.color) & 0xFFFFFFu;
        flt.alpha = r.number(f, "alpha", flt.alpha);
        // "blur" serves both axes unless blurX or blurY overrides it. With none of the three
        // given, the default of blurX is used for both.
        const double blur = r.number(f, "blur", flt.blurX);
        flt.blurX = r.number(f, "blurX", blur);
        flt.blurY = r.number(f, "blurY", blur);
        flt.strength = r.number(f, "strength", flt.strength);
        flt.quality = r.integer(f, "quality", flt.quality);
        flt.inner = r.boolean(f, "inner", flt.inner);
        flt.knockout = r.boolean(f, "knockout", flt.knockout);
        flt.distance = r.number(f, "distance", flt.distance);
        flt.angleDeg = r.number(f, "angle", flt.angleDeg);
        out.push_back(flt);
    }
    return out;
}

// Nothing comes back for an unknown type or when the one field its kind cannot do without is
// unusable; other fields fall back to defaults. The name may stay empty, but tween() can only
// match items that have one.
std::optional<ItemDef> readItem(const Reader& r, const json& j) {
    if (!j.is_object()) {
        r.problem("an item must be an object");
        return std::nullopt;
    }
    ItemDef item;
    item.name = r.text(j, "name");
    // The shared fields are read before the type is looked at, so their problems are noted even
    // for an item that is then dropped.
    item.transform = readTransform(r, j);
    item.filters = readFilters(r, j);
    const std::string type = r.text(j, "type");
    if (type == "picture") {
        item.kind = ItemDef::Kind::Picture;
        item.picture = r.text(j, "picture");
        if (item.picture.empty()) return r.itemNeeds("picture", "picture");
        if (const auto o = r.numbers(j, "origin", 2)) {
            item.originX = (*o)[0];
            item.originY = (*o)[1];
        }
    } else if (type == "symbol") {
        item.kind = ItemDef::Kind::Symbol;
        item.symbol = r.text(j, "symbol");
        if (item.symbol.empty()) return r.itemNeeds("symbol", "symbol");
    } else if (type == "text") {
        item.kind = ItemDef::Kind::Text;
        const auto box = r.numbers(j, "box", 2);
        if (!box) return r.itemNeeds("text", "box", ": [width, height]");
        item.boxWidth = (*box)[0];
        item.boxHeight = (*box)[1];
        item.text = r.text(j, "text");
        item.format.font = r.text(j, "font", item.format.font);
        item.format.size = r.number(j, "size", item.format.size);
        item.format.bold = r.boolean(j, "bold", item.format.bold);
        item.format.color = r.color(j, "color", item.format.color) & 0xFFFFFFu;
        item.format.leading = r.number(j, "leading", item.format.leading);
        // An unknown word is noted and leaves the alignment a new format starts with.
        const std::string align = r.text(j, "align", "left");
        if (align == "center") {
            item.format.align = TextAlign::Center;
        } else if (align == "right") {
            item.format.align = TextAlign::Right;
        } else if (align != "left") {
            r.problem("unknown alignment '" + align + "' (left, center, right)");
        }
    } else if (type == "rect") {
        item.kind = ItemDef::Kind::Rect;
        const auto rc = r.numbers(j, "rect", 4);
        if (!rc) return r.itemNeeds("rect", "rect", ": [x, y, width, height]");
        item.rect = {(*rc)[0], (*rc)[1], (*rc)[2], (*rc)[3]};
        // Without a colour the rectangle has alpha 00: it is still made, with its full size, but
        // is transparent.
        item.argb = r.color(j, "color", 0x00000000u);
    } else {
        r.problem("unknown item type '" + type + "' (picture, text, rect, symbol)");
        return std::nullopt;
    }
    return item;
}

// Reads one symbol; nothing when it has no usable name.
std::optional<SymbolDef> readSymbol(const std::string& file, const json& j,
                                    std::vector<std::string>* issues) {
    Reader r{file, issues};
    if (!j.is_object()) {
        r.problem("a symbol must be an object");
        return std::nullopt;
    }
    SymbolDef s;
    s.file = file;
    s.name = r.text(j, "name");
    if (s.name.empty()) {
        r.problem("a symbol without a name is skipped");
        return std::nullopt;
    }
    // From here on the notes name the symbol as well as the file.
    r.where = file + ": '" + s.name + "'";
    s.className = r.text(j, "class");

    // A named object, because `layers` below is a reference. Both arms of the conditional are
    // const lvalues, so it binds straight to one of them and the layer data is not copied.
    const json noLayers = json::array();
    const auto layersIt = j.find("layers");
    const json& layers = layersIt == j.end() ? noLayers : *layersIt;
    if (!layers.is_array()) r.problem("'layers' must be a list");

    // Keyframes first, so the frame count can default to the last frame they use.
    int lastUsed = 1;
    // Entry [li][k] belongs to s.layers[li].keyframes[k]. A refused layer or keyframe goes into
    // neither list; otherwise durations would shift onto the wrong keyframes.
    std::vector<std::vector<std::optional<int>>> durations;  // as written, per layer and keyframe
    if (layers.is_array()) {
        for (const json& lj : layers) {
            LayerDef layer;
            // Each keyframe travels with its written duration, so the sort below cannot part them.
            std::vector<std::pair<KeyframeDef, std::optional<int>>> kfs;
            if (!lj.is_object()) {
                r.problem("a layer must be an object");
                continue;
            }
            layer.name = r.text(lj, "name");
            const auto kIt = lj.find("keyframes");
            if (kIt == lj.end() || !kIt->is_array()) {
                r.problem("layer '" + layer.name + "' needs \"keyframes\": [...]");
                continue;
            }
            for (const json& kj : *kIt) {
                if (!kj.is_object()) {
                    r.problem("a keyframe must be an object");
                    continue;
                }
                KeyframeDef kf;
                kf.start = r.integer(kj, "start", 1);
                if (kf.start < 1 || kf.start > kMaxFrames) {
                    r.problem("layer '" + layer.name + "': keyframe at frame " + std::to_string(kf.start) +
                              " (frames count from 1 to " + std::to_string(kMaxFrames) + ") skipped");
                    continue;
                }
                // Empty means that no duration was written, which is not the same as 1: the gap is
                // filled further down, once the next keyframe is known.
                std::optional<int> duration;
                if (kj.contains("duration"))
                    duration = std::clamp(r.integer(kj, "duration", 1), 1, kMaxFrames);
                kf.tween = r.boolean(kj, "tween", false);
                if (const auto iIt = kj.find("items"); iIt != kj.end()) {
                    if (!iIt->is_array()) {
                        r.problem("'items' must be a list");
                    } else {
                        for (const json& ij : *iIt) {
                            if (auto item = readItem(r, ij)) kf.items.push_back(std::move(*item));
                        }
                    }
                }
                // A keyframe at 10 with duration 5 covers frames 10 to 14, and 10 + 5 - 1 = 14.
                // Without a duration it counts as one frame here. Start and duration are both at
                // most kMaxFrames by now, so the sum fits an int.
                lastUsed = std::max(lastUsed, kf.start + duration.value_or(1) - 1);
                kfs.emplace_back(std::move(kf), duration);
            }
            // Stable, so of two keyframes with the same start the one written first stays first,
            // and that is the one kept below.
            std::stable_sort(kfs.begin(), kfs.end(),
                             [](const auto& a, const auto& b) { return a.first.start < b.first.start; });
            std::vector<std::optional<int>> ds;
            for (auto& [kf, d] : kfs) {
                layer.keyframes.push_back(std::move(kf));
                ds.push_back(d);
            }
            s.layers.push_back(std::move(layer));
            durations.push_back(std::move(ds));
        }
    }

    // A written count wins over the keyframes: a larger one lengthens the last spans that have no
    // duration, a smaller one cuts or skips keyframes below.
    s.frames = r.integer(j, "frames", lastUsed);
    if (s.frames < 1 || s.frames > kMaxFrames) {
        r.problem("'frames' must be from 1 to " + std::to_string(kMaxFrames));
        // This also catches a missing "frames" whose keyframes reach too far: start 120000 with
        // duration 10 gives lastUsed 120009, which becomes 120000.
        s.frames = std::clamp(lastUsed, 1, kMaxFrames);
    }

    // Durations: as written, else up to the next keyframe or the end. A keyframe never runs into the next one
    // or past the last frame.
    for (size_t li = 0; li < s.layers.size(); ++li) {
        auto& kfs = s.layers[li].keyframes;
        // Collected apart so that kfs keeps its length while the loop runs: durations[li] is
        // indexed by the position before anything is skipped. Kept entries are moved out of kfs,
        // and after that the loop looks only at later ones.
        std::vector<KeyframeDef> kept;
        for (size_t k = 0; k < kfs.size(); ++k) {
            KeyframeDef& kf = kfs[k];
            const std::string at =
                "layer '" + s.layers[li].name + "' keyframe at " + std::to_string(kf.start);
            if (kf.start > s.frames) {
                r.problem(at + " is past the last frame " + std::to_string(s.frames) + "; skipped");
                continue;
            }
            // The list is sorted, so comparing with the last kept keyframe is enough to find a
            // repeated start.
            if (!kept.empty() && kept.back().start == kf.start) {
                r.problem(at + " starts where the one before it does; skipped");
                continue;
            }
            // The next keyframe that is kept is the first one starting later: one on the same frame is
            // skipped.
            size_t next = k + 1;
            while (next < kfs.size() && kfs[next].start == kf.start) ++next;
            // With 30 frames and keyframes at 1 and 11, the first has limit 10 and room for 10
            // frames, the second limit 30 and room for 20. A written 15 on the first is cut to 10
            // and noted; with nothing written it gets the 10. The limit is never before kf.start,
            // so each kept keyframe lasts at least one frame.
            const int limit = (next < kfs.size() ? std::min(kfs[next].start - 1, s.frames) : s.frames);
            const int wanted = durations[li][k].value_or(limit - kf.start + 1);
            kf.duration = std::min(wanted, limit - kf.start + 1);
            if (wanted != kf.duration) {
                r.problem(at + ": duration " + std::to_string(wanted) + " runs into frame " +
                          std::to_string(limit + 1) + "; cut to " + std::to_string(kf.duration));
            }
            kept.push_back(std::move(kf));
        }
        kfs = std::move(kept);
    }

    // Labels come after the frames are settled, because they are checked against the final
    // s.frames. A bad label is left out and the others stay.
    if (const auto lIt = j.find("labels"); lIt != j.end()) {
        if (!lIt->is_object()) {
            r.problem("'labels' must be an object of label -> frame");
        } else {
            for (const auto& [label, frame] : lIt->items()) {
                if (!frame.is_number_integer() || frame.get<int>() < 1 || frame.get<int>() > s.frames) {
                    r.problem("label '" + label + "' is not a frame from 1 to " + std::to_string(s.frames));
                    continue;
                }
                s.labels[label] = frame.get<int>();
            }
        }
    }
    return s;
}

// t = 0 gives a and t = 1 gives b. The result starts as a copy of a, so `visible`, which has no
// value in between, stays as a has it. Rotation is mixed as a plain number; tween() picks the
// short way round before it calls this.
PlacedTransform lerp(const PlacedTransform& a, const PlacedTransform& b, double t) {
    const auto mix = [t](double p, double q) { return p + (q - p) * t; };
    PlacedTransform o = a;
    o.x = mix(a.x, b.x);
    o.y = mix(a.y, b.y);
    o.scaleX = mix(a.scaleX, b.scaleX);
    o.scaleY = mix(a.scaleY, b.scaleY);
    o.rotation = mix(a.rotation, b.rotation);
    o.alpha = mix(a.alpha, b.alpha);
    o.skewX = mix(a.skewX, b.skewX);
    o.skewY = mix(a.skewY, b.skewY);
    o.color = lerp(a.color, b.color, t);
    return o;
}

}  // namespace

// The state behind Library, held by shared_ptr so that the makers can take weak_from_this(). After
// load(), symbols and timelines have the same keys.
struct Library::Impl : std::enable_shared_from_this<Library::Impl> {
    fs::path root;
    ClassRegistry classes;
    std::map<std::string, SymbolDef> symbols;
    std::map<std::string, std::shared_ptr<const Timeline>> timelines;
    mutable std::map<std::string, PictureInfo> pictures;
    // One token per picture id, shared by its instances (Picture::useToken).
    std::map<std::string, std::shared_ptr<const int>> pictureTokens;
    // Mutable, because const calls such as create() and picture() add to it. No lock guards it, so
    // those calls belong on one thread; the parsing threads write to lists of their own.
    mutable std::vector<std::string> issues;
    // How many create() calls are running at this moment, one inside the other.
    mutable int depth = 0;

    void problem(const std::string& line) const {
        log(line);
        issues.push_back(line);
    }

    fs::path picturePath(const std::string& id) const { return root / "pictures" / (id + ".svg"); }

    // The answer is cached even when the picture is missing or has no size, so a problem is noted
    // once per id and not once per use. The reference stays valid while other pictures are added,
    // as map nodes do not move.
    const PictureInfo& picture(const std::string& id) const {
        if (const auto it = pictures.find(id); it != pictures.end()) return it->second;
        PictureInfo info;
        if (const auto text = readFile(picturePath(id))) {
            if (const auto size = svgSize(*text)) {
                info = {size->first, size->second, true};
            } else {
                problem("[Library] picture '" + id + "' has no width and height or viewBox on its root");
            }
        } else {
            problem("[Library] no picture '" + id + "' (" + picturePath(id).string() + ")");
        }
        return pictures.emplace(id, info).first->second;
    }

    // The sizes the build read from the pictures (tools/picture_manifest.cpp), when it read this library's
    // pictures folder. A picture the manifest does not list is read from its SVG on first use.
    void loadManifest(const fs::path& file) {
        // No manifest is not a problem: the sizes are then read from the SVG files when they are
        // asked for.
        const auto text = readFile(file);
        if (!text) return;
        std::string_view rest(*text);
        // Cuts the next line off `rest`, which only views `text`. When the last line has no
        // newline, substr() takes all that is left and `rest` becomes empty, which ends the loop
        // below.
        const auto nextLine = [&rest]() {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            return line;
        };
        constexpr std::string_view kHeader = "# picture sizes of ";
        const std::string_view header = nextLine();
        std::error_code ec;
        // The header must name this same folder, or sizes taken from other pictures would be used
        // under equal ids. weakly_canonical() also resolves a path whose last parts do not exist.
        const fs::path mine = fs::weakly_canonical(root / "pictures", ec);
        if (header.substr(0, kHeader.size()) != kHeader || ec ||
            fs::path(std::string(header.substr(kHeader.size()))) != mine)
            return;
        while (!rest.empty()) {
            const std::string_view line = nextLine();
            // The line is split from the right, since an id may hold spaces: in "big egg 40 52.5",
            // b is the space before 52.5 and a the one before 40, which leaves "big egg" as the
            // id.
            const size_t b = line.rfind(' ');
            const size_t a =
                b == std::string_view::npos || b == 0 ? std::string_view::npos : line.rfind(' ', b - 1);
            if (a == std::string_view::npos || a == 0) continue;
            double w = 0, h = 0;
            const auto rw = std::from_chars(line.data() + a + 1, line.data() + b, w);
            const auto rh = std::from_chars(line.data() + b + 1, line.data() + line.size(), h);
            // Written as !(w > 0) so that a NaN is turned down too. A skipped line costs only
            // time, because the size is then read from the SVG.
            if (rw.ec != std::errc{} || rh.ec != std::errc{} || !(w > 0) || !(h > 0)) continue;
            pictures.emplace(std::string(line.substr(0, a)), PictureInfo{w, h, true});
        }
    }

    void load() {
        // Has to come before build(), which asks for the size of each placed picture and would
        // otherwise open its SVG.
        loadManifest(fs::path(GAME_GENERATED_DIR) / "picture_sizes.txt");
        const fs::path dir = root / "library";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            problem("[Library] no library folder " + dir.string());
            return;
        }
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        }
        // A directory is listed in no fixed order. Sorting settles which file comes first, and
        // with it which of two symbols with the same name is kept.
        std::sort(files.begin(), files.end());
        // Reading and parsing is most of the load: the files are parsed on a few threads, the biggest first,
        // and taken in by name order here, so what is kept and what is logged does not depend on the threads.
        std::vector<ParsedFile> parsed(files.size());
        std::vector<size_t> order(files.size());
        std::vector<uintmax_t> sizes(files.size());
        for (size_t i = 0; i < files.size(); ++i) {
            order[i] = i;
            std::error_code sizeError;
            // With an error code given, file_size() does not throw but returns the largest value,
            // so a file that cannot be measured is simply parsed early.
            sizes[i] = fs::file_size(files[i], sizeError);
        }
        // A big file picked up last would leave one thread busy while the others have nothing left
        // to do.
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
        std::atomic<size_t> next{0};
        const auto work = [&] {
            // fetch_add() gives each index to one thread only, and that thread writes only its own
            // element of `parsed`, which already has its full size. That is why no lock is needed.
            for (size_t k; (k = next.fetch_add(1)) < order.size();) parsed[order[k]] = parseFile(files[order[k]]);
        };
        {
            // The calling thread works too, so t starts at 1: two files start one extra thread,
            // ten files start three, and none or one start no thread. The end of this block joins
            // them, so `parsed` is complete before takeIn() reads it.
            std::vector<std::jthread> pool;
            for (size_t t = 1; t < std::min(kParseThreads, files.size()); ++t) pool.emplace_back(work);
            work();
        }
        for (auto& file : parsed) takeIn(file);
        // Needs all symbols to be in, and has to run before build(), because maker() copies the
        // verdict from tooBig into its closures.
        checkBreadth();
        for (const auto& [name, def] : symbols) timelines[name] = build(def);
    }

    // Symbols whose instances would make more than kMaxClips clips; their child symbols are made empty.
    std::set<std::string> tooBig;

    // The clips create(symbol) makes when called `depth` deep, as create() and the makers would make them
    // over every keyframe, saturated just past the cap. `memo` holds one count per symbol and depth.
    uint64_t clipsMade(const std::string& symbol, int depth,
                       std::map<std::string, std::vector<uint64_t>>& memo) {
        const auto it = symbols.find(symbol);
        if (it == symbols.end() || depth >= kMaxNesting) return 1;  // the empty clip that stands in
        // Both references survive the recursion below: map nodes stay where they are, and the
        // vector gets its full size once, before a slot is taken from it.
        auto& counts = memo[symbol];
        if (counts.empty()) counts.assign(kMaxNesting, 0);
        uint64_t& slot = counts[static_cast<size_t>(depth)];
        // Zero means not counted yet, as a real count is at least 1. A symbol that contains itself
        // does not wait for its own slot, since each level asks for the next depth until the cap.
        if (slot != 0) return slot;
        uint64_t total = 1;
        for (const LayerDef& layer : it->second.layers)
            for (const KeyframeDef& kf : layer.keyframes)
                for (const ItemDef& item : kf.items) {
                    // The break leaves only the innermost loop, but later keyframes stop at their
                    // first item in the same way. For a symbol that places itself twice, depth 31
                    // gives 1 + 1 + 1 = 3, depth 30 gives 1 + 3 + 3 = 7, and so on until the cap
                    // is passed.
                    if (total > kMaxClips) break;
                    total += item.kind == ItemDef::Kind::Symbol ? clipsMade(item.symbol, depth + 1, memo) : 1;
                }
        // Cut to one past the cap, which is enough to tell "too many" and keeps sums further up
        // small: a total is at most 20000 + 20001 before it is cut.
        slot = std::min(total, kMaxClips + 1);
        return slot;
    }

    // Each symbol is counted as the outermost one, at depth 0, because create() can be asked for
    // it by name. The memo is shared, so nested symbols are not counted again at a depth already
    // seen.
    void checkBreadth() {
        std::map<std::string, std::vector<uint64_t>> memo;
        for (const auto& [name, def] : symbols) {
            if (clipsMade(name, 0, memo) <= kMaxClips) continue;
            tooBig.insert(name);
            problem("[Library] " + def.file + ": '" + name + "' would make more than " +
                    std::to_string(kMaxClips) +
                    " clips (does it place itself, or too many others?); its child symbols are left empty");
        }
    }

    // One file's symbols and problems, in the order they were met; no state of the library is touched.
    struct ParsedFile {
        struct Entry {
            std::vector<std::string> problems;
            std::optional<SymbolDef> def;
        };
        std::string file;
        std::vector<Entry> entries;
    };

    static ParsedFile parseFile(const fs::path& path) {
        ParsedFile out;
        out.file = path.filename().string();
        const std::string& file = out.file;
        // A failure of the whole file travels as an entry with one line and no symbol, so takeIn()
        // needs no separate case for it.
        const auto fail = [&out](std::string line) { out.entries.push_back({{std::move(line)}, std::nullopt}); };
        const auto text = readFile(path);
        if (!text) {
            fail("[Library] cannot read " + file);
            return out;
        }
        json doc;
        // An exception that left a pool thread would end the program, so parse failures become
        // entries here. parse_error derives from json::exception and has to be caught first.
        try {
            doc = json::parse(*text);
        } catch (const json::parse_error& e) {
            // e.what() gives the line and column; the byte offset helps editors without line numbers.
            fail("[Library] bad JSON in " + file + " at byte " + std::to_string(e.byte) + ": " + e.what() +
                 "; file skipped");
            return out;
        } catch (const json::exception& e) {
            // A number past what a double holds is reported as out of range, not as a syntax error.
            fail("[Library] bad JSON in " + file + ": " + e.what() + "; file skipped");
            return out;
        }
        // find() on a document that is not an object returns end(), so it may come before the
        // is_object() test.
        const auto list = doc.find("symbols");
        if (!doc.is_object() || list == doc.end() || !list->is_array()) {
            fail("[Library] " + file + " has no \"symbols\": [...]; file skipped");
            return out;
        }
        for (const json& sj : *list) {
            ParsedFile::Entry entry;
            // The entry is added even when no symbol comes back, because its problems still have
            // to be logged.
            entry.def = readSymbol(file, sj, &entry.problems);
            out.entries.push_back(std::move(entry));
        }
        return out;
    }

    // Runs on the loading thread, file by file in name order, so a repeated symbol keeps the
    // definition from the earlier file, or the earlier place in the same file.
    void takeIn(ParsedFile& parsed) {
        for (auto& entry : parsed.entries) {
            for (const auto& line : entry.problems) problem(line);
            if (!entry.def) continue;
            auto& def = entry.def;
            if (symbols.count(def->name)) {
                problem("[Library] " + parsed.file + ": symbol '" + def->name + "' is also in " +
                        symbols[def->name].file + "; the first one is kept");
                continue;
            }
            // A copy, so that the key does not depend on def, which is moved from in the same
            // call.
            const std::string name = def->name;
            symbols.emplace(name, std::move(*def));
        }
    }

    // Returns a closure with its own copies of what it needs, so it does not refer to the
    // definition later. What can be checked now, such as a missing picture or an unknown symbol,
    // is noted at load and not when the item first appears.
    std::function<DisplayObjectPtr()> maker(const SymbolDef& owner, const ItemDef& item) {
        const std::string name = item.name;
        switch (item.kind) {
            case ItemDef::Kind::Picture: {
                const PictureInfo& info = picture(item.picture);
                // The library owns the token and the closure holds it weakly, so a timeline that
                // outlives the library does not keep the token alive. Pictures made after that get
                // a null token.
                auto& token = pictureTokens[item.picture];
                if (!token) token = std::make_shared<const int>(0);
                return [id = item.picture, info, ox = item.originX, oy = item.originY, name,
                        use = std::weak_ptr<const int>(token)]() -> DisplayObjectPtr {
                    auto p = DisplayObject::create<Picture>(id, info.width, info.height, ox, oy);
                    p->setName(name);
                    p->setUseToken(use.lock());
                    return p;
                };
            }
            case ItemDef::Kind::Rect:
                return [rect = item.rect, argb = item.argb, name]() -> DisplayObjectPtr {
                    auto s = DisplayObject::create<Shape>(rect, argb);
                    s->setName(name);
                    return s;
                };
            case ItemDef::Kind::Text:
                return [w = item.boxWidth, h = item.boxHeight, text = item.text, format = item.format,
                        name]() -> DisplayObjectPtr {
                    auto t = DisplayObject::create<TextField>(w, h);
                    t->setFormat(format);
                    t->setText(text);
                    t->setName(name);
                    return t;
                };
            case ItemDef::Kind::Symbol:
                // Only noted: the closure is made all the same, and when it runs create() returns
                // null and an empty clip takes the place.
                if (!symbols.count(item.symbol)) {
                    problem("[Library] " + owner.file + ": '" + owner.name + "' places unknown symbol '" +
                            item.symbol + "'");
                }
                // The library owns the timeline that owns this closure, so a strong pointer would
                // close a ring and the library would never be freed. `cut` depends on the symbol
                // that places the item, not on the one that is placed.
                return [weak = weak_from_this(), symbol = item.symbol, name,
                        cut = tooBig.count(owner.name) != 0]() -> DisplayObjectPtr {
                    ClipPtr clip;
                    if (const auto lib = weak.lock(); lib && !cut) clip = lib->create(symbol);
                    // The tree stays whole: a child that cannot be made is an empty clip under its name.
                    if (!clip) clip = DisplayObject::create<Clip>();
                    clip->setName(name);
                    return clip;
                };
        }
        return {};
    }

    // Makes one placement per item and keyframe, so an item that stands on three keyframes gives
    // three placements. Their spans on a layer do not overlap, because readSymbol() has trimmed
    // the durations.
    std::shared_ptr<const Timeline> build(const SymbolDef& def) {
        auto tl = std::make_shared<Timeline>();
        tl->totalFrames = def.frames;
        tl->labels = def.labels;
        for (size_t li = 0; li < def.layers.size(); ++li) {
            const auto& kfs = def.layers[li].keyframes;
            for (size_t k = 0; k < kfs.size(); ++k) {
                const KeyframeDef& kf = kfs[k];
                const KeyframeDef* next = k + 1 < kfs.size() ? &kfs[k + 1] : nullptr;
                for (const ItemDef& item : kf.items) {
                    Placement p;
                    p.layer = static_cast<int>(li);
                    p.startFrame = kf.start;
                    p.endFrame = kf.end();
                    p.instanceName = item.name;
                    p.make = maker(def, item);
                    // Equal ends mean that the item stands still for its span. tween() changes
                    // `to` only when it succeeds, so a tween with a problem leaves a still item.
                    p.from = p.to = item.transform;
                    p.filters = item.filters;
                    if (kf.tween) tween(def, def.layers[li].name, kf, next, item, p);
                    tl->placements.push_back(std::move(p));
                }
            }
        }
        return tl;
    }

    // A motion tween reaches the next keyframe's values on that keyframe's first frame, so the span's own
    // last frame stands one step short of them.
    void tween(const SymbolDef& def, const std::string& layer, const KeyframeDef& kf, const KeyframeDef* next,
               const ItemDef& item, Placement& p) const {
        const std::string at = "[Library] " + def.file + ": '" + def.name + "' layer '" + layer + "' frame " +
                               std::to_string(kf.start) + ": ";
        if (!next) {
            problem(at + "a tween needs a next keyframe");
            return;
        }
        if (item.name.empty()) {
            problem(at + "a tweened item needs an instance name");
            return;
        }
        // Items are paired by instance name within the same layer; if several on the next keyframe
        // share the name, the first one is the target.
        const auto target = std::find_if(next->items.begin(), next->items.end(),
                                         [&](const ItemDef& i) { return i.name == item.name; });
        if (target == next->items.end()) {
            problem(at + "no '" + item.name + "' on the next keyframe to tween to");
            return;
        }
        // For a keyframe on frames 1 to 10 with the next at 11, t is 9 / 10: x going from 0 to 100
        // ends the span at 90, and frame 11 shows 100. With duration 5, t is 4 / 10. The divisor
        // is at least 1, because keyframes with equal starts have been dropped.
        const double t =
            static_cast<double>(kf.end() - kf.start) / static_cast<double>(next->start - kf.start);
        // Turning goes the short way round, as the editor does: from 170 to -170 is 20 degrees, not 340.
        PlacedTransform goal = target->transform;
        // From 170 to -170 the difference is -340, whose remainder by 360 is 20, so the goal
        // becomes 190 and lerp() climbs from 170. One tween can therefore turn by 180 degrees at
        // most.
        goal.rotation =
            item.transform.rotation + std::remainder(goal.rotation - item.transform.rotation, 360.0);
        p.to = lerp(item.transform, goal, t);
        p.tweened = true;
    }

    // Returns null for an unknown symbol or one nested too deep. The closures from maker() put an
    // empty clip in its place; a direct caller gets the null.
    ClipPtr create(const std::string& symbol) const {
        const auto it = timelines.find(symbol);
        if (it == timelines.end()) {
            problem("[Library] no symbol '" + symbol + "'");
            return nullptr;
        }
        // The count grows when making a clip runs the makers of its child symbols before this call
        // returns. Depths 0 to 31 are allowed. clipsMade() uses the same bound, so the two have to
        // change together.
        if (depth >= kMaxNesting) {
            problem("[Library] '" + symbol + "' is nested more than " + std::to_string(kMaxNesting) +
                    " deep (does it contain itself?)");
            return nullptr;
        }
        ++depth;
        // Lowers the count on each way out, also when a factory throws; otherwise later calls
        // would seem nested too deep.
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{depth};

        // at() finds the entry, because load() builds timelines from exactly these symbols.
        const SymbolDef& def = symbols.at(symbol);
        // A symbol without a class is looked up under its own name, so a factory can be registered
        // for it directly. A factory that is not found is noted only when the content named a
        // class.
        const std::string cls = def.className.empty() ? def.name : def.className;
        ClipPtr clip;
        if (const auto* factory = classes.find(cls)) {
            clip = (*factory)(it->second, symbol);
            if (!clip) problem("[Library] class '" + cls + "' made nothing for '" + symbol + "'");
        } else if (!def.className.empty()) {
            problem("[Library] no class '" + cls + "' registered for '" + symbol +
                    "'; a plain clip plays it");
        }
        // Reached without a factory and also when a factory returned null, so a known symbol
        // within the depth limit still plays as a plain clip.
        if (!clip) clip = DisplayObject::create<Clip>(it->second);
        // A clip that reports a class name of its own keeps it; one that still says "Clip" takes
        // the name that was looked up.
        if (clip->className() == "Clip") clip->setClassName(cls);
        return clip;
    }
};

Library::Library() : impl_(std::make_shared<Impl>()) {}
Library::~Library() = default;
// A move hands over the pointer and leaves Impl where it is, so the weak pointers inside the
// makers stay good. The library moved from has no Impl, and its other methods must not be called
// until it is assigned again.
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;

// Loading does not fail as a whole over bad content; issues() tells what was wrong. Factories can
// be registered afterwards, as create() looks them up on each call.
Library Library::fromDirectory(const fs::path& directory) {
    Library lib;
    lib.impl_->root = directory;
    lib.impl_->load();
    return lib;
}

ClassRegistry& Library::classes() { return impl_->classes; }
ClipPtr Library::create(const std::string& symbol) const { return impl_->create(symbol); }
bool Library::has(const std::string& symbol) const { return impl_->symbols.count(symbol) != 0; }

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, def] : impl_->symbols) out.push_back(name);
    return out;
}

// The pointer leads into the library's own map and is good only as long as that library state
// lives.
const SymbolDef* Library::symbol(const std::string& name) const {
    const auto it = impl_->symbols.find(name);
    return it == impl_->symbols.end() ? nullptr : &it->second;
}

// Shared, so a caller may keep the timeline longer than the library; its child symbols are then
// made as empty clips.
std::shared_ptr<const Timeline> Library::timeline(const std::string& symbol) const {
    const auto it = impl_->timelines.find(symbol);
    return it == impl_->timelines.end() ? nullptr : it->second;
}

// The first call for an id that the manifest does not list reads the SVG from disk.
PictureInfo Library::picture(const std::string& pictureId) const { return impl_->picture(pictureId); }
fs::path Library::picturePath(const std::string& pictureId) const { return impl_->picturePath(pictureId); }
// A copy, so the caller's list does not change when a later create() or picture() notes another
// problem.
std::vector<std::string> Library::issues() const { return impl_->issues; }

}  // namespace stage
