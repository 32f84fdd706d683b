// The one object of a class in a run, for the services that are made once and then reached from anywhere
// (the start-up gate and the steps of its consent chain, the kit's app group). The class derives from
// OneOf<itself>, makes the object in its own init() with a Token (which only it can build, so nothing else
// constructs one), and lets tests forget it through held() so that the next init() starts a new run.
#pragma once

#include <memory>
#include <stdexcept>

namespace base {

template <class Self>
class OneOf {
  public:
    // Only Self can build a token, so only Self's init() makes the object.
    class Token {
        friend Self;
        Token() = default;
    };

    // Whether init() has run (so callers that may come first can ask without catching).
    static bool exists() { return held() != nullptr; }
    // The object; throws std::logic_error("Call init method first") before init().
    static std::shared_ptr<Self> instance() {
        if (!held()) throw std::logic_error("Call init method first");
        return held();
    }

  protected:
    // Empty before init() and after a test's reset.
    static std::shared_ptr<Self>& held() {
        static std::shared_ptr<Self> one;
        return one;
    }
};

}  // namespace base
