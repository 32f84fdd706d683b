#include "com/privacy/script_object.h"

#include <cmath>
#include <vector>

#include "stage/clip.h"

namespace com::privacy {
namespace {

constexpr double kMaxSideUnits =
    4096;  // the interpreter's kMaxSide; kept here so that stage code needs no interpreter
constexpr double kMaxScale = 64;
constexpr double kMaxPosition = 100000;

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t b = 0;
    while (true) {
        const size_t d = path.find('.', b);
        names.push_back(path.substr(b, d == std::string::npos ? std::string::npos : d - b));
        if (d == std::string::npos) break;
        b = d + 1;
    }
    return names;
}

// The named part a path may enter from `obj`: what a script object's kind names, or a named child clip of
// a plain art clip.
stage::DisplayObjectPtr enter(const stage::DisplayObject& obj, const std::string& name) {
    if (auto* so = dynamic_cast<const ScriptObject*>(&obj)) return so->pathChild(name);
    if (obj.kind() != stage::DisplayObject::Kind::Clip) return nullptr;
    auto* clip = static_cast<const stage::Clip*>(&obj);
    auto child = clip->child(name);
    if (child && dynamic_cast<ScriptObject*>(child.get())) return nullptr;  // an element is never art
    return child;
}

bool isClip(const stage::DisplayObject& obj) { return dynamic_cast<const stage::Clip*>(&obj) != nullptr; }

PropResult setOn(stage::DisplayObject& obj, const std::string& name, const ScriptValue& value) {
    if (auto* so = dynamic_cast<ScriptObject*>(&obj)) return so->setProperty(name, value);
    return setDisplayProperty(obj, name, value);
}

std::optional<ScriptValue> getOn(const stage::DisplayObject& obj, const std::string& name) {
    if (auto* so = dynamic_cast<const ScriptObject*>(&obj)) return so->getProperty(name);
    return getDisplayProperty(obj, name);
}

bool showFrame(stage::Clip& clip, const ScriptValue& value, bool play) {
    const double n = value.toNumber(NAN);
    if (std::isfinite(n)) {
        const int frame = static_cast<int>(std::trunc(n));
        if (frame < 1 || frame > clip.totalFrames()) return false;
        play ? clip.gotoAndPlay(frame) : clip.gotoAndStop(frame);
        return true;
    }
    const std::string label = value.toText();
    if (!clip.hasLabel(label)) return false;
    play ? clip.gotoAndPlay(label) : clip.gotoAndStop(label);
    return true;
}

}  // namespace

bool acceptableSide(double v) { return std::isfinite(v) && v >= 0 && v <= kMaxSideUnits; }
bool acceptableScale(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxScale; }

std::optional<PropResult> setOwnSide(const std::string& name, const ScriptValue& value,
                                     const Resize& resize) {
    if (name != "width" && name != "height") return std::nullopt;
    const double v = value.toNumber(0.0);
    if (!acceptableSide(v)) return PropResult::Refused;
    name == "width" ? resize(v, std::nullopt) : resize(std::nullopt, v);
    return PropResult::Ok;
}

PropResult setDisplayProperty(stage::DisplayObject& obj, const std::string& name, const ScriptValue& value) {
    if (name == "visible") {
        obj.setVisible(value.toBool());
        return PropResult::Ok;
    }
    const bool known = name == "x" || name == "y" || name == "scaleX" || name == "scaleY" ||
                       name == "rotation" || name == "alpha" || name == "width" || name == "height";
    if (!known) return PropResult::Unknown;
    const double v = value.toNumber(0.0);
    if (!std::isfinite(v)) return PropResult::Refused;
    if (name == "x" || name == "y") {
        if (std::fabs(v) > kMaxPosition) return PropResult::Refused;
        name == "x" ? obj.setX(v) : obj.setY(v);
    } else if (name == "scaleX" || name == "scaleY") {
        if (!acceptableScale(v)) return PropResult::Refused;
        name == "scaleX" ? obj.setScaleX(v) : obj.setScaleY(v);
    } else if (name == "rotation") {
        obj.setRotation(v);
    } else if (name == "alpha") {
        obj.setAlpha(v);
    } else {
        // A size on a display object scales it to that size, as the editor's player does; nothing to scale
        // when it has no size yet.
        if (!acceptableSide(v)) return PropResult::Refused;
        const bool w = name == "width";
        const double now = w ? obj.width() : obj.height();
        const double scale = w ? obj.scaleX() : obj.scaleY();
        if (now > 0 && scale != 0) {
            const double s = scale * v / now;
            if (!acceptableScale(s)) return PropResult::Refused;
            w ? obj.setScaleX(s) : obj.setScaleY(s);
        }
    }
    return PropResult::Ok;
}

std::optional<ScriptValue> getDisplayProperty(const stage::DisplayObject& obj, const std::string& name) {
    if (name == "x") return ScriptValue(obj.x());
    if (name == "y") return ScriptValue(obj.y());
    if (name == "scaleX") return ScriptValue(obj.scaleX());
    if (name == "scaleY") return ScriptValue(obj.scaleY());
    if (name == "rotation") return ScriptValue(obj.rotation());
    if (name == "alpha") return ScriptValue(obj.alpha());
    if (name == "visible") return ScriptValue(obj.visible());
    if (name == "width") return ScriptValue(obj.width());
    if (name == "height") return ScriptValue(obj.height());
    return std::nullopt;
}

bool setPath(stage::DisplayObject& obj, const std::string& path, const ScriptValue& value) {
    const auto names = splitPath(path);
    if (names.size() == 1) return setOn(obj, names[0], value) == PropResult::Ok;
    stage::DisplayObjectPtr holder = obj.self();
    if (!isClip(*holder)) return false;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        holder = enter(*holder, names[i]);
        if (!holder || !isClip(*holder)) return false;
    }
    const std::string& last = names.back();
    if (last == "frameS" || last == "frameP") {
        return showFrame(static_cast<stage::Clip&>(*holder), value, last == "frameP");
    }
    return setOn(*holder, last, value) == PropResult::Ok;
}

std::optional<ScriptValue> getPath(const stage::DisplayObject& obj, const std::string& path) {
    const auto names = splitPath(path);
    const stage::DisplayObject* holder = &obj;
    stage::DisplayObjectPtr keep;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        keep = enter(*holder, names[i]);
        if (!keep) return std::nullopt;
        holder = keep.get();
    }
    return getOn(*holder, names.back());
}

}  // namespace com::privacy
