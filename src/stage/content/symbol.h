// The content library's symbols as they are written in assets/library/*.json, after parsing and before they
// become timelines. The loader, the content check and tools read these; the game only sees clips.
//
// A symbol has numbered frames from 1 and layers, bottom to top. Each layer is a row of keyframes; a keyframe
// holds from its start frame for its duration and places items. Each item of a keyframe becomes one
// Placement of the symbol's Timeline, so an item on a new keyframe is a new instance.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stage/clip.h"
#include "stage/display_object.h"
#include "stage/text/text_format.h"

namespace stage {

struct ItemDef {
    enum class Kind { Picture, Text, Rect, Symbol };
    Kind kind = Kind::Picture;
    std::string name;  // instance name, may be empty
    PlacedTransform transform;
    std::vector<Filter> filters;

    // Picture: the id under assets/pictures (no ".svg") and its registration point in the picture's pixels.
    std::string picture;
    double originX = 0, originY = 0;
    // Symbol: the child symbol's name.
    std::string symbol;
    // Text: the box, the text and its format.
    double boxWidth = 0, boxHeight = 0;
    std::string text;
    TextFormat format;
    // Rect: the rectangle in the item's space and its colour (0xAARRGGBB; alpha 0 for invisible hit areas).
    Rect rect;
    uint32_t argb = 0;
};

struct KeyframeDef {
    int start = 1;
    int duration = 1;  // frames [start, start + duration - 1]
    bool tween = false;
    std::vector<ItemDef> items;
    int end() const { return start + duration - 1; }
};

struct LayerDef {
    std::string name;
    std::vector<KeyframeDef> keyframes;  // sorted by start, not overlapping
};

struct SymbolDef {
    std::string name;
    std::string className;  // empty: a plain Clip
    std::string file;       // where it was read, for messages
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<LayerDef> layers;  // bottom to top
};

}  // namespace stage
