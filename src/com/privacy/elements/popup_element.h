// What the interpreter asks of the things it puts in a popup.
#pragma once

#include <string>

namespace com::privacy {

class IPopupElement {
  public:
    virtual ~IPopupElement() = default;
    // Stops the element's listeners and drops its art; called when its popup is removed.
    virtual void dispose() = 0;
};

class IPopupEnterFramable : public IPopupElement {
  public:
    // The command list the interpreter runs on every frame while the popup is up.
    virtual void setOnEf(std::string commands) = 0;
    virtual const std::string& onEf() const = 0;
};

}  // namespace com::privacy
