// The content library: every symbol of assets/library/*.json, loaded once, each turned into one shared
// Timeline, and the factory of their instances.
// The file format, for the people who draw, is described in assets/README.md.
//
//   Library lib = Library::fromDirectory(GAME_ASSETS_DIR);
//   registerDemo(lib.classes());
//   ClipPtr scene = lib.create("demo.scene");   // a DemoScene; a plain Clip when no class is bound
//
// The app makes one library and passes it to whoever makes clips; there is no global library. Instances made
// by a timeline (child symbols) keep only a weak link to it: once the library is gone they make empty clips.
//
// Bad content never stops the game: a file that is not valid JSON is skipped (logged with its position), a
// symbol or item that cannot be read is skipped, a missing picture gets a zero size, an unknown child symbol
// an empty clip. Every such line is also kept in issues(), which the content check requires to be empty.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/content/class_registry.h"
#include "stage/content/svg_size.h"
#include "stage/content/symbol.h"

namespace stage {

struct PictureInfo {
    double width = 0;
    double height = 0;
    bool found = false;  // the SVG exists and its root gives a size
};

class Library {
  public:
    // `directory` holds library/ (the *.json files) and pictures/ (the SVGs), as assets/ does.
    static Library fromDirectory(const std::filesystem::path& directory);
    Library();
    ~Library();
    Library(Library&&) noexcept;
    Library& operator=(Library&&) noexcept;

    // Classes bound to symbols; register before creating.
    ClassRegistry& classes();

    // A new instance of the symbol: the class its "class" (or, without one, its name) is registered under,
    // else a plain Clip whose className() is that class or name. Unknown symbol: logged, nullptr.
    ClipPtr create(const std::string& symbol) const;

    bool has(const std::string& symbol) const;
    std::vector<std::string> symbolNames() const;  // sorted
    const SymbolDef* symbol(const std::string& name) const;
    std::shared_ptr<const Timeline> timeline(const std::string& symbol) const;

    // A picture's size from its SVG root (read once and cached).
    PictureInfo picture(const std::string& pictureId) const;
    std::filesystem::path picturePath(const std::string& pictureId) const;

    // Every problem met while loading (and while making instances), as logged.
    std::vector<std::string> issues() const;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace stage
