// What the popup script may set and read on the objects it reaches, by name.
//
// The script comes from a server, so what it reaches is a closed list: each element kind names its own
// properties, every display object adds the general ones (position, scale, rotation, alpha, visibility,
// width and height), and a dotted path passes only through the parts of an element's own art that the kind
// names (its art clip `mc`, a button's `bg` and `txt`, ...) and, inside an art clip, through its named child
// clips. Parents, the stage, the root, filters and masks are out of reach.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "com/privacy/script_value.h"
#include "stage/display_object.h"

namespace com::privacy {

enum class PropType { Text, Number, Int, Uint, Bool };

enum class PropResult {
    Ok,
    Unknown,  // not a property of this kind (or write-only when read)
    Refused,  // a property of this kind, but the value was refused (over a cap, not a number, ...)
};

// Implemented by the interpreter and every element kind.
class ScriptObject {
  public:
    virtual ~ScriptObject() = default;
    virtual PropResult setProperty(const std::string& name, const ScriptValue& value) = 0;
    virtual std::optional<ScriptValue> getProperty(const std::string& name) const = 0;
    // A named part of this object's own art that a path may go through; null when the kind names none.
    virtual stage::DisplayObjectPtr pathChild(const std::string& name) const = 0;
};

// The general properties of any display object: x, y, scaleX, scaleY, rotation, alpha, visible, width,
// height. Sizes over the cap and values that are not finite numbers are refused.
PropResult setDisplayProperty(stage::DisplayObject& obj, const std::string& name, const ScriptValue& value);
std::optional<ScriptValue> getDisplayProperty(const stage::DisplayObject& obj, const std::string& name);

// Checks of a size or scale a script sets (the cap on every side is the interpreter's kMaxSide).
bool acceptableSide(double v);
bool acceptableScale(double v);

// "width" or "height" on a kind that sizes its own box (a picture, a text) instead of scaling: refused
// unless acceptable, else `resize` gets the side set and nullopt for the other. Nullopt for other names.
using Resize = std::function<void(std::optional<double> width, std::optional<double> height)>;
std::optional<PropResult> setOwnSide(const std::string& name, const ScriptValue& value, const Resize& resize);

// A property that is a plain int member of an element kind, set and read as it is.
template <class Kind>
struct IntMember {
    const char* name;
    int Kind::*member;
};

// Sets the member `name` names; nullopt when none of `members` is called so.
template <class Kind, size_t N>
std::optional<PropResult> setIntMember(Kind& obj, const IntMember<Kind> (&members)[N],
                                       const std::string& name, const ScriptValue& value) {
    for (const auto& m : members) {
        if (name != m.name) continue;
        obj.*m.member = value.toInt();
        return PropResult::Ok;
    }
    return std::nullopt;
}

template <class Kind, size_t N>
std::optional<ScriptValue> getIntMember(const Kind& obj, const IntMember<Kind> (&members)[N],
                                        const std::string& name) {
    for (const auto& m : members)
        if (name == m.name) return ScriptValue(obj.*m.member);
    return std::nullopt;
}

// Sets or reads a property by a dotted path from an object. Every object the path goes through, and the one
// that holds the last name, must be a clip; `frameS` and `frameP` as the last name of a path of two or more
// names show a frame (stopped or playing on) of the clip before it, by number or label. Returns false when
// the path or the value cannot be used (the caller writes the debug line).
bool setPath(stage::DisplayObject& obj, const std::string& path, const ScriptValue& value);
std::optional<ScriptValue> getPath(const stage::DisplayObject& obj, const std::string& path);

}  // namespace com::privacy
