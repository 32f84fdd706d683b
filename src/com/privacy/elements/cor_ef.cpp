/*
 * Gives script elements their press handling, command lists and basic properties. init() starts
 * listening for pointer downs; each one sets clicked and passes the onPress list to the
 * interpreter, until dispose() ends this. Names that the property methods do not know go on to the
 * shared display properties.
 */
#include "com/privacy/elements/cor_ef.h"

#include <cmath>

#include "com/privacy/ctrl_eu.h"

namespace com::privacy {

CorEf::CorEf() { stop(); }

void CorEf::init() { on(stage::events::MOUSE_DOWN, selfAs<CorEf>(), &CorEf::onDown); }

void CorEf::dispose() {
    disposed_ = true;
    off(stage::events::MOUSE_DOWN, this, &CorEf::onDown);
}

void CorEf::onDown(stage::Event& e) {
    if (disposed_) return;
    pressed(e);
}

void CorEf::pressed(stage::Event&) {
    // Set before the commands run, so a condition in the list already reads clicked as true.
    clicked_ = true;
    if (onPress_.empty()) return;
    // A copy: the list may switch the popup and so dispose this element while it runs.
    const std::string commands = onPress_;
    if (auto ctrl = CtrlEU::INS()) ctrl->parseCmdList(commands);
}

PropResult CorEf::setProperty(const std::string& name, const ScriptValue& value) {
    if (name == "clicked") {
        clicked_ = value.toBool();
        return PropResult::Ok;
    }
    if (name == "onPress") {
        onPress_ = value.isUnset() ? std::string() : value.toText();
        return PropResult::Ok;
    }
    if (name == "onEf") {
        onEf_ = value.isUnset() ? std::string() : value.toText();
        return PropResult::Ok;
    }
    if (name == "onStart") {
        auto ctrl = CtrlEU::INS();
        if (!ctrl || value.isUnset()) return PropResult::Ok;
        // The list runs now and is not stored, so setting it again runs it again; a list the
        // interpreter does not accept makes the property refused.
        return ctrl->parseCmdList(value.toText()) ? PropResult::Ok : PropResult::Refused;
    }
    return setDisplayProperty(*this, name, value);
}

std::optional<ScriptValue> CorEf::getProperty(const std::string& name) const {
    if (name == "clicked") return ScriptValue(clicked_);
    if (name == "onEf") return ScriptValue(onEf_);
    return getDisplayProperty(*this, name);
}

Tint tintOf(uint32_t rgb) {
    // A channel of 128 gives 50.2, which rounds to 50 and becomes 0.5.
    const auto channel = [](uint32_t c) { return std::round(c * 100.0 / 255.0) / 100.0; };
    return {channel((rgb >> 16) & 0xFF), channel((rgb >> 8) & 0xFF), channel(rgb & 0xFF)};
}

uint32_t pictureColour(const std::string& text) {
    const std::string spelled = !text.empty() && text[0] == '#' ? "0x" + text.substr(1) : text;
    return ScriptValue(spelled).toUint();
}

}  // namespace com::privacy
