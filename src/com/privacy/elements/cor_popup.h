// The popup container: the clip that holds the elements of the popup on show. The script reaches it as the
// element "this" (position, scale, alpha, ...).
#pragma once

#include "com/privacy/elements/popup_element.h"
#include "com/privacy/script_object.h"
#include "stage/clip.h"

namespace com::privacy {

class CorPopup : public stage::Clip, public IPopupElement, public ScriptObject {
  public:
    CorPopup() { stop(); }
    std::string className() const override { return "com.privacy.CorPopup"; }
    // Removes all its children, last first.
    void dispose() override {
        while (numChildren() > 0) removeChild(childAt(numChildren() - 1));
    }
    PropResult setProperty(const std::string& name, const ScriptValue& value) override {
        return setDisplayProperty(*this, name, value);
    }
    std::optional<ScriptValue> getProperty(const std::string& name) const override {
        return getDisplayProperty(*this, name);
    }
    stage::DisplayObjectPtr pathChild(const std::string&) const override { return nullptr; }
};

}  // namespace com::privacy
