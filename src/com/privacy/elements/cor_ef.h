// The control element ("ctrl_" in a script) and the base of every element kind: a clip with the command
// lists `onStart` (run when it is set), `onPress` (run on every pointer down on the element) and `onEf` (run
// on every frame), and `clicked`, false until the first pointer down. On its own it has no art, so nothing
// can touch it: it serves for its command lists.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "com/privacy/elements/popup_element.h"
#include "com/privacy/script_object.h"
#include "stage/clip.h"

namespace com::privacy {

class CorEf : public stage::Clip, public IPopupEnterFramable, public ScriptObject {
  public:
    CorEf();
    void init() override;
    std::string className() const override { return "com.privacy.CorEf"; }

    void dispose() override;
    void setOnEf(std::string commands) override { onEf_ = std::move(commands); }
    const std::string& onEf() const override { return onEf_; }

    bool clicked() const { return clicked_; }
    const std::string& onPress() const { return onPress_; }
    void setOnPress(std::string commands) { onPress_ = std::move(commands); }

    PropResult setProperty(const std::string& name, const ScriptValue& value) override;
    std::optional<ScriptValue> getProperty(const std::string& name) const override;
    stage::DisplayObjectPtr pathChild(const std::string& name) const override { return nullptr; }

  protected:
    // A pointer down reached the element (from itself or from a part inside it).
    virtual void pressed(stage::Event& e);
    bool disposed() const { return disposed_; }

  private:
    void onDown(stage::Event& e);

    bool clicked_ = false;
    bool disposed_ = false;
    std::string onPress_;
    std::string onEf_;
};

// Properties of a picture or vector: its tint, as red, green and blue multipliers.
struct Tint {
    double red = 1, green = 1, blue = 1;
    bool operator==(const Tint&) const = default;
};
// The tint of a colour 0xRRGGBB: each channel c becomes round(c * 100 / 255) / 100.
Tint tintOf(uint32_t rgb);
// A colour as a script writes it for a picture: "#RRGGBB" is read as "0xRRGGBB", anything else as a number
// (not a number gives 0, black).
uint32_t pictureColour(const std::string& text);

}  // namespace com::privacy
