// The popup-script interpreter CtrlEU behind the library frame's interface.
#include "com/privacy/privacy_policy.h"

#if __has_include("com/privacy/ctrl_eu.h")
#include "com/privacy/ctrl_eu.h"
// Set only when the interpreter's header is present; the #ifdef below then picks between the real
// adapter and a factory that returns null.
#define GAME_HAS_CTRL_EU 1
#endif

namespace com::privacy {

#ifdef GAME_HAS_CTRL_EU
namespace {

ScriptValue toScript(const GlobalValue& v) {
    // One overload per alternative, so std::visit finds an exact match and a bool or int is not
    // converted into another kind on the way; monostate becomes the unset value.
    struct {
        ScriptValue operator()(std::monostate) const { return {}; }
        ScriptValue operator()(int x) const { return ScriptValue(x); }
        ScriptValue operator()(double x) const { return ScriptValue(x); }
        ScriptValue operator()(const std::string& x) const { return ScriptValue(x); }
        ScriptValue operator()(bool x) const { return ScriptValue(x); }
    } visit;
    return std::visit(visit, v);
}

// Unset is tested first, so an `int_` name without a value stays empty instead of turning into a
// number. Script numbers are held as doubles, so the name's prefix decides whether the caller gets
// the int or the double alternative: 17 under `int_age` comes back as int 17, under `num_age` as
// 17.0.
GlobalValue fromScript(const std::string& name, const ScriptValue& v) {
    if (v.isUnset()) return {};
    if (name.rfind("int_", 0) == 0) return static_cast<int>(v.toInt());
    if (v.isNumber()) return v.number();
    if (v.isBool()) return v.boolean();
    return v.text();
}

class CtrlEUInterpreter final : public PopupInterpreter {
  public:
    CtrlEUInterpreter(const PrivacyEnvironment& env, PrivacyPolicy& library) {
        PrivacyContext context;
        context.library = env.library;
        context.storage = env.storage;
        context.http = env.http;
        context.consentHost = env.consentHost;
        // Without a device the function stays empty and the stretch uses the stage's own size. The
        // raw pointer is captured, so the device must outlive the interpreter clip.
        if (env.device) {
            const platform::Device* device = env.device;
            context.screenSize = [device] { return device->screenSize(); };
        }
        ctrl_ = CtrlEU::make(std::move(context));
        std::weak_ptr<PrivacyPolicy> weak = library.selfAs<PrivacyPolicy>();
        ctrl_->hooks.popupSize = [weak] {
            auto l = weak.lock();
            return l ? l->popupSize : 1.0;
        };
        // The hook is stored inside the clip it refers to; a shared pointer here would be a cycle
        // that keeps the clip alive forever.
        std::weak_ptr<CtrlEU> ctrl = ctrl_;
        ctrl_->hooks.showPrivacy = [weak, ctrl] {
            auto l = weak.lock();
            auto c = ctrl.lock();
            if (l) l->show(c.get());
        };
    }
    // A newer interpreter may have become INS() meanwhile, and that one must stay registered.
    ~CtrlEUInterpreter() override {
        if (CtrlEU::INS() == ctrl_) CtrlEU::resetINS();
    }
    stage::DisplayObjectPtr clip() override { return ctrl_; }
    void setAspectStageWH(double aspect) override { ctrl_->setAspectStageWH(aspect); }
    // The success flag is dropped: after a refused script the built-in one runs, so the caller
    // still sees the popups end through the closed hook.
    void parse(const std::string& script) override { ctrl_->parse(script); }
    std::string defaultSettingsData() const override { return ctrl_->defaultSettingsData(); }
    stage::DisplayObjectPtr btnMainPrivacy() override { return ctrl_->btnMainPrivacy(); }
    stage::DisplayObjectPtr btnMainConsent() override { return ctrl_->btnMainConsent(); }
    void makeCallbackToServer(bool check) override { ctrl_->makeCallbackToServer(check); }
    GlobalValue getVal(const std::string& name) const override {
        return fromScript(name, ctrl_->getVal(name));
    }
    // The name's prefix fixes the stored type: 17.9 written to `int_age` is kept as 17, an empty
    // value unsets, and a name without a known prefix is ignored.
    void setVal(const std::string& name, const GlobalValue& value) override {
        ctrl_->setVal(name, toScript(value));
    }
    void setAllFormsClosed(std::function<void()> closed) override {
        ctrl_->hooks.allFormsClosed = std::move(closed);
    }
    bool popupShown() const override { return ctrl_->popupUp(); }
    bool parseCmdList(const std::string& commands) override { return ctrl_->parseCmdList(commands); }
    // Replaces all four hooks together, so a member left empty clears the one set before.
    void setSettingsHooks(SettingsHooks hooks) override {
        ctrl_->hooks.openConsentForm = std::move(hooks.openConsentForm);
        ctrl_->hooks.reloadStorageRights = std::move(hooks.reloadStorageRights);
        ctrl_->hooks.rightsSummary = std::move(hooks.rightsSummary);
        ctrl_->hooks.trace = std::move(hooks.trace);
    }
    void reloadRights() override { ctrl_->reloadRights(); }
    void showSettings() override { ctrl_->showSettings(); }
    std::string storeName() const override { return CtrlEU::kStoreName; }

  private:
    std::shared_ptr<CtrlEU> ctrl_;
};

}  // namespace

std::unique_ptr<PopupInterpreter> makeCtrlEUInterpreter(const PrivacyEnvironment& environment,
                                                        PrivacyPolicy& library) {
    return std::make_unique<CtrlEUInterpreter>(environment, library);
}

#else

// This build has no popup interpreter: the library runs without popups.
std::unique_ptr<PopupInterpreter> makeCtrlEUInterpreter(const PrivacyEnvironment&, PrivacyPolicy&) {
    // Callers must check for null before using the result.
    return nullptr;
}

#endif

}  // namespace com::privacy
