#include "com/corvane/extension/corvane.h"

#include <stdexcept>

#include "com/corvane/utils/answer.h"
#include "platform/kit_extension.h"
#include "stage/log.h"

namespace com::corvane::extension {
namespace {

struct Holder {
    platform::NativeExtensions* bridge = nullptr;
    std::unique_ptr<Corvane> wrapper;
};

Holder& holder() {
    static Holder h;
    return h;
}

}  // namespace

void Corvane::useBridge(platform::NativeExtensions* bridge) { holder().bridge = bridge; }

Corvane& Corvane::service() {
    Holder& h = holder();
    if (!h.wrapper) {
        auto context = h.bridge ? h.bridge->createContext(EXT_CONTEXT_ID, "") : nullptr;
        if (!context) throw std::runtime_error("The native extension context could not be created");
        h.wrapper = std::make_unique<Corvane>(Token{}, std::move(context));
    }
    return *h.wrapper;
}

bool Corvane::exists() { return holder().wrapper != nullptr; }

void Corvane::reset() { holder() = Holder{}; }

Corvane::Corvane(Token, std::shared_ptr<platform::ExtensionContext> context) : context_(std::move(context)) {
    context_->setStatusHandler(
        [this](const std::string& code, const std::string& level) { onStatus(code, level); });
}

std::optional<std::string> Corvane::uniqueId(const std::string& type) {
    if (!context_) return std::nullopt;
    return context_->call("deviceUniqueId", {type});
}

void Corvane::onStatus(const std::string& code, const std::string& level) {
    // A message the wrapper cannot make sense of is dropped; the native side never waits for an answer.
    try {
        if (code == "extension:error") {
            stage::Event e(ERROR_EVENT);
            e.data = level;
            events_.dispatchEvent(e);
        } else if (code == PackageManagerEvent::PACKAGE_REMOVED) {
            std::string error;
            const auto message = parseAnswer(level, error);
            if (!message) return;
            const auto& name = field(*message, "packageName");
            if (!name.is_string()) return;
            stage::Event e(PackageManagerEvent::PACKAGE_REMOVED);
            e.data = name.get<std::string>();
            events_.dispatchEvent(e);
        }
    } catch (const std::exception& ex) {
        stage::log(std::string("[Corvane] status message dropped: ") + ex.what());
    }
}

}  // namespace com::corvane::extension
