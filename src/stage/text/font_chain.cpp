#include "stage/text/font_chain.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "stage/log.h"
#include "stage/text/utf8.h"

namespace stage {
namespace {

// Glyph coverage does not depend on size, so coverage questions use one small size.
constexpr int kProbePx = 16;
constexpr size_t kMaxOpenFonts = 64;

struct Wanted {
    std::string regular, bold;  // file names without extension; bold empty when there is no bold file
    bool isCjk = false;
    // A last resort the game's own fonts do not need: taken when the machine has it, and not missed when it
    // has not (a character no font has is reported where it is drawn).
    bool extra = false;
};

std::optional<std::string> findFile(const std::vector<std::string>& folders, const std::string& stem) {
    namespace fs = std::filesystem;
    for (const auto& folder : folders) {
        for (const char* ext : {".ttf", ".otf", ".ttc"}) {
            const fs::path p = fs::path(folder) / (stem + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
    }
    return std::nullopt;
}

const char* regionSuffix(CjkRegion r) {
    switch (r) {
        case CjkRegion::SimplifiedChinese:
            return " SC";
        case CjkRegion::TraditionalChinese:
            return " TC";
        case CjkRegion::Korean:
            return " KR";
        case CjkRegion::Japanese:
            break;
    }
    return " JP";
}

// Faces in the collection are named "Noto Sans CJK JP", "... KR", ...; their order is not relied on.
long cjkFaceIndex(const std::string& path, CjkRegion region) {
    const std::string want = std::string("Noto Sans CJK") + regionSuffix(region);
    for (long i = 0; i < 16; ++i) {
        TTF_Font* f = TTF_OpenFontIndex(path.c_str(), kProbePx, i);
        if (!f) break;
        const char* fam = TTF_FontFaceFamilyName(f);
        const bool match = fam && want == fam;
        TTF_CloseFont(f);
        if (match) return i;
    }
    log("[FontChain] no face '" + want + "' in " + path + ", using the first");
    return 0;
}

}  // namespace

CjkRegion cjkRegionForLanguage(std::string_view lang) {
    std::string l;
    for (char c : lang)
        l.push_back(c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const auto startsWith = [&](std::string_view p) {
        return l.compare(0, p.size(), p) == 0 && (l.size() == p.size() || l[p.size()] == '-');
    };
    if (startsWith("ko")) return CjkRegion::Korean;
    if (startsWith("zh")) {
        for (const char* t : {"-hant", "-tw", "-hk", "-mo"})
            if (l.find(t) != std::string::npos) return CjkRegion::TraditionalChinese;
        return CjkRegion::SimplifiedChinese;
    }
    return CjkRegion::Japanese;
}

void FontChain::FontCloser::operator()(_TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
}

std::vector<std::string> FontChain::defaultFolders() {
    return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
            "/usr/share/fonts/truetype/droid", "/usr/share/fonts/truetype/dejavu"};
}

FontChain::FontChain(std::string family, CjkRegion cjk, std::vector<std::string> folders) {
    // TTF_Init counts its callers; this chain holds one count until it goes.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log(std::string("[FontChain] TTF_Init failed: ") + TTF_GetError());
    std::vector<Wanted> wanted;
    // The editor writes family names with spaces ("Noto Sans"); files are named without them.
    std::erase(family, ' ');
    if (family.empty()) family = "NotoSans";
    if (family != "NotoSans") {
        if (findFile(folders, family + "-Regular") || findFile(folders, family)) {
            wanted.push_back(
                {findFile(folders, family + "-Regular") ? family + "-Regular" : family, family + "-Bold"});
        } else {
            log("[FontChain] font family '" + family + "' not found, using NotoSans");
        }
    }
    const std::vector<Wanted> base = {{"NotoSans-Regular", "NotoSans-Bold"},
                                      {"NotoSansArabic-Regular", "NotoSansArabic-Bold"},
                                      {"NotoSansDevanagari-Regular", "NotoSansDevanagari-Bold"},
                                      {"NotoSansThai-Regular", "NotoSansThai-Bold"},
                                      {"NotoSansCJK-Regular", "NotoSansCJK-Bold", true},
                                      {"DroidSansFallbackFull", "", false, true},
                                      {"DejaVuSans", "DejaVuSans-Bold", false, true}};
    for (const auto& b : base)
        if (wanted.empty() || wanted.front().regular != b.regular) wanted.push_back(b);

    for (const auto& w : wanted) {
        const auto reg = findFile(folders, w.regular);
        if (!reg) {
            if (!w.extra) log("[FontChain] font " + w.regular + " not found, skipped");
            continue;
        }
        const long index = w.isCjk && ttfReady_ ? cjkFaceIndex(*reg, cjk) : 0;
        regular_.push_back({w.regular, *reg, index, false});
        const auto bold = w.bold.empty() ? std::nullopt : findFile(folders, w.bold);
        if (bold) {
            bold_.push_back({w.bold, *bold, w.isCjk && ttfReady_ ? cjkFaceIndex(*bold, cjk) : 0, false});
        } else {
            bold_.push_back({w.regular, *reg, index, true});
        }
    }
    if (regular_.empty()) log("[FontChain] no fonts found; texts will be measured empty");
}

FontChain::~FontChain() {
    open_.clear();  // fonts close before SDL_ttf lets go
    if (ttfReady_) TTF_Quit();
}

std::shared_ptr<FontChain> FontChain::shared(const std::string& family, CjkRegion cjk) {
    static std::map<std::pair<std::string, CjkRegion>, std::shared_ptr<FontChain>> chains;
    auto& c = chains[{family, cjk}];
    if (!c) c = std::make_shared<FontChain>(family, cjk);
    return c;
}

_TTF_Font* FontChain::font(size_t i, bool bold, int px) {
    if (i >= size(bold) || px <= 0 || !ttfReady_) return nullptr;
    const auto key = std::make_tuple(bold, i, px);
    if (auto it = open_.find(key); it != open_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;
    const Face& f = face(i, bold);
    TTF_Font* raw = TTF_OpenFontIndex(f.path.c_str(), px, f.index);
    if (!raw) {
        // Logged once per file, not per size.
        if (std::none_of(failed_.begin(), failed_.end(), [&](const auto& e) {
                return std::get<0>(e.first) == bold && std::get<1>(e.first) == i;
            }))
            log("[FontChain] cannot open " + f.path + ": " + TTF_GetError());
        failed_[key] = true;
        return nullptr;
    }
    if (f.fakeBold) TTF_SetFontStyle(raw, TTF_STYLE_BOLD);
    // Each size holds its own glyph cache; a scale that keeps changing must not keep them all. Callers use a
    // font right away and ask again later, so dropping the sizes in use now and then is safe.
    if (open_.size() >= kMaxOpenFonts)
        std::erase_if(open_, [](const auto& e) { return std::get<2>(e.first) != kProbePx; });
    return open_.emplace(key, std::unique_ptr<_TTF_Font, FontCloser>(raw)).first->second.get();
}

bool FontChain::hasGlyph(size_t i, bool bold, char32_t cp) {
    TTF_Font* f = font(i, bold, kProbePx);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)) != 0;
}

std::optional<size_t> FontChain::firstWithGlyph(char32_t cp, bool bold) {
    for (size_t i = 0; i < size(bold); ++i)
        if (hasGlyph(i, bold, cp)) return i;
    return std::nullopt;
}

std::vector<char32_t> FontChain::missingGlyphs(std::string_view utf8) {
    std::vector<char32_t> out;
    std::set<char32_t> seen;
    for (char32_t c : decodeUtf8(utf8).text) {
        // Line breaks and format controls are never drawn, so no font needs them.
        if (c == U'\n' || c == U'\r' || c == U'\t' || c == 0x200C || c == 0x200D) continue;
        if (!seen.insert(c).second) continue;
        if (!firstWithGlyph(c, false)) out.push_back(c);
    }
    return out;
}

std::vector<char32_t> missingGlyphs(std::string_view utf8) {
    return FontChain::shared()->missingGlyphs(utf8);
}

}  // namespace stage
