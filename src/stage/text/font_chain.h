// The fonts a text is drawn with, in the order they are asked for each character.
//
// No single font holds every script the game shows, and SDL_ttf does not fall back on its own, so a text is
// cut into runs, each drawn with the first font of the chain that has its characters (see text_runs.h). The
// chain is the family the format names, then Noto Sans for Arabic, Devanagari, Thai and CJK (one face of the
// CJK collection: it holds ideographs, kana and Hangul), then last resorts. Fonts are looked up in a few
// known folders when the chain is made; a missing one is logged once and skipped, and text still draws with
// the rest. TTF_Font handles are opened on first use per (font, pixel size) and kept until the chain goes.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _TTF_Font;  // SDL_ttf's font, kept opaque so this header needs no SDL

namespace stage {

// Which regional face of the CJK collection draws Han characters (their shapes differ by region).
enum class CjkRegion { Japanese, SimplifiedChinese, TraditionalChinese, Korean };

// The region for a language tag as the device reports it ("ko", "zh-Hant", "zh_TW"); Japanese for the rest.
CjkRegion cjkRegionForLanguage(std::string_view lang);

class FontChain {
  public:
    struct Face {
        std::string name;  // the file's name without its extension, e.g. "NotoSansThai-Regular"
        std::string path;
        long index = 0;         // face in a collection file
        bool fakeBold = false;  // no bold file: the regular one with SDL_ttf's bold style
    };

    static std::vector<std::string> defaultFolders();

    explicit FontChain(std::string family = "NotoSans", CjkRegion cjk = CjkRegion::Japanese,
                       std::vector<std::string> folders = defaultFolders());
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // One chain per (family, region) for the whole game, made on first use: fonts are a process resource and
    // opening them once keeps text cheap.
    static std::shared_ptr<FontChain> shared(const std::string& family = "NotoSans",
                                             CjkRegion cjk = CjkRegion::Japanese);

    size_t size(bool bold) const { return faces(bold).size(); }
    const Face& face(size_t i, bool bold) const { return faces(bold).at(i); }

    // The font at a pixel size, opened on first use; nullptr when the file cannot be opened (logged once).
    // Use it at once: a later call may close the sizes opened before it when many are open.
    _TTF_Font* font(size_t i, bool bold, int px);
    size_t openFontCount() const { return open_.size(); }
    bool hasGlyph(size_t i, bool bold, char32_t cp);
    // The first font of the chain with the character, if any has it.
    std::optional<size_t> firstWithGlyph(char32_t cp, bool bold);
    // Code points of the text that no font of the (regular) chain has, each once, in order of appearance.
    std::vector<char32_t> missingGlyphs(std::string_view utf8);

  private:
    const std::vector<Face>& faces(bool bold) const { return bold ? bold_ : regular_; }

    std::vector<Face> regular_, bold_;
    struct FontCloser {
        void operator()(_TTF_Font* f) const;
    };
    std::map<std::tuple<bool, size_t, int>, std::unique_ptr<_TTF_Font, FontCloser>> open_;
    std::map<std::tuple<bool, size_t, int>, bool> failed_;
    bool ttfReady_ = false;
};

// Code points of the text that no font of the game's shared chain has: what a translation could not show.
std::vector<char32_t> missingGlyphs(std::string_view utf8);

}  // namespace stage
