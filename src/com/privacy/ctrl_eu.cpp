/*
 * Interprets the popup scripts. parse() applies a script's head at once and keeps its popups as a
 * table of named texts; makePopup() turns one of them into elements under curPopUp_, whose
 * properties and commands may ask for another popup through gotoPopup(). Two counters in impl_
 * keep this in order: building makes such requests wait for onEnterFrame(), and generation tells a
 * running frame pass that its popup is gone. toGame() ends the popups and saves. A popup can be
 * made only after a parse.
 */
#include "com/privacy/ctrl_eu.h"

#include <chrono>
#include <cmath>
#include <random>

#include "base/log.h"
#include "com/privacy/ctrl_eu_impl.h"
#include "com/privacy/elements/age_gates.h"
#include "com/privacy/elements/cor_popup.h"
#include "com/privacy/elements/cor_text.h"
#include "com/privacy/script_text.h"
#include "stage/picture.h"
#include "stage/stage.h"

namespace com::privacy {
namespace {

// Held weakly, so this static does not keep the interpreter alive; INS() gives null once its last
// owner lets go.
std::weak_ptr<CtrlEU>& current() {
    static std::weak_ptr<CtrlEU> ins;
    return ins;
}

// How many gotos may wait for one frame; further ones are dropped until the queue is emptied.
constexpr size_t kMaxDeferredGotos = 16;

// A clip of the library, or a plain one with a box of that size when the library lacks it (tests without
// content).
stage::ClipPtr artOrPlain(const stage::Library* library, const char* symbol, stage::Rect fallback) {
    if (library && library->has(symbol)) {
        // create() may still give null for a listed symbol; the plain clip below covers that too.
        if (auto c = library->create(symbol)) return c;
    }
    auto c = stage::DisplayObject::create<stage::Clip>();
    c->addChild(stage::DisplayObject::create<stage::Shape>(fallback, 0x80000000u));
    return c;
}

// The element kind a name's prefix (the part before its first underscore) selects; null for none.
stage::DisplayObjectPtr makeByPrefix(const std::string& prefix) {
    using stage::DisplayObject;
    // The whole prefix has to match: "btn_ok" makes a CorButton, while "button_ok" makes nothing
    // and makeElement() skips it.
    if (prefix == "ctrl") return DisplayObject::create<CorEf>();
    if (prefix == "pic") return DisplayObject::create<CorPicture>();
    if (prefix == "vec") return DisplayObject::create<CorVector>();
    if (prefix == "txt") return DisplayObject::create<CorText>();
    if (prefix == "btn") return DisplayObject::create<CorButton>();
    if (prefix == "scroll") return DisplayObject::create<CorScroll>();
    if (prefix == "prtask") return DisplayObject::create<CorParentsTask>();
    if (prefix == "agebtns9") return DisplayObject::create<CorAge9Btn>();
    if (prefix == "agebtns20") return DisplayObject::create<CorAge20Btn>();
    return nullptr;
}

}  // namespace

std::shared_ptr<CtrlEU> CtrlEU::make(PrivacyContext context, bool loadPrev) {
    return stage::DisplayObject::create<CtrlEU>(std::move(context), loadPrev);
}

std::shared_ptr<CtrlEU> CtrlEU::INS() { return current().lock(); }

void CtrlEU::resetINS() { current().reset(); }

void CtrlEU::debug(const std::string& line) { base::log("[CtrlEU] " + line); }

CtrlEU::CtrlEU(PrivacyContext context, bool loadPrev)
    : context_(std::move(context)), loadPrev_(loadPrev), impl_(std::make_unique<Impl>()) {
    stop();
    std::random_device seed;
    // This generator is used only when the context brings no random source of its own.
    impl_->rng.seed(seed());
}

// Defaulted here, where Impl is a complete type, because unique_ptr needs the full type to delete
// it.
CtrlEU::~CtrlEU() = default;

void CtrlEU::init() {
    auto self = selfAs<CtrlEU>();
    current() = self;
    // Loaded before any parse, since parse() decides by the stored int_agree whether to keep the
    // script and open its first popup.
    if (loadPrev_) loadStore();

    btnMainPrivacy_ = artOrPlain(context_.library, "BtnMainPrivacy", {-40, -40, 80, 80});
    btnMainPrivacy_->setName("btnMainPrivacy");
    btnMainPrivacy_->setButtonMode(true);
    btnMainPrivacy_->on(stage::events::MOUSE_DOWN, self, &CtrlEU::onPrivacyDown);
    btnMainConsent_ = artOrPlain(context_.library, "BtnMainConsent", {-40, -40, 80, 80});
    btnMainConsent_->setName("btnMainConsent");
    btnMainConsent_->setButtonMode(true);
    btnMainConsent_->on(stage::events::MOUSE_DOWN, self, &CtrlEU::onConsentDown);
    // Zero width hides the button until something scales it up; BtnConfig likewise takes a scale
    // above 0 as shown.
    btnMainConsent_->setScaleX(0);

    // Only made here: makePopup() puts it up and toGame() takes it down.
    cover_ = artOrPlain(context_.library, "McBgCover", {-2000, -2000, 4000, 4000});
    cover_->setName("cover");
    curPopUp_ = stage::DisplayObject::create<CorPopup>();
    curPopUp_->setName("curPopUp");
    addChild(curPopUp_);
    // The popup's container stands in the element table as "this", so scripts can name it;
    // removePopup() keeps this entry.
    impl_->elements.emplace_back("this", curPopUp_);
    on(stage::events::ENTER_FRAME, self, &CtrlEU::onEnterFrame);
}

double CtrlEU::random() {
    if (context_.random) return context_.random();
    return platform::uniformUnit(impl_->rng);
}

int CtrlEU::currentYear() const {
    if (context_.currentYear) return context_.currentYear();
    // The system clock counts in UTC, so the year changes at midnight UTC and not at local
    // midnight.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

// ---------------------------------------------------------------------------------------------------------
// Parse

bool CtrlEU::parse(const std::string& text) {
    if (text.size() > kMaxScriptBytes) {
        // Refused whole: the built-in script runs instead, which ends the popups, so the game goes on.
        debug("a popup script of " + std::to_string(text.size()) + " bytes is over the cap of " +
              std::to_string(kMaxScriptBytes) + ": the built-in script runs instead");
        // The built-in script has to stay within kMaxScriptBytes, or this call would repeat itself
        // without end.
        parse(kFallbackScript);
        return false;
    }
    // Once int_agree has a value, a new script no longer replaces the stored one.
    if (getVal("int_agree").isUnset()) {
        defaultSettingsData_ = text;
        if (auto store = impl_->store(context_)) store->set(kStoreScriptKey, text);
    }
    parsed_ = true;

    const size_t groupAt = text.find("popup_group");
    const std::string_view all(text);
    // Without a "popup_group" groupAt is npos, and substr() then takes the whole text as the head.
    const std::string_view head = all.substr(0, groupAt);
    for (const auto& [key, value] : readPairs(head)) {
        // Commands run at their turn among the pairs, so head properties that readPairs() gives
        // after onStart are not yet applied when they run.
        if (key == "onStart") {
            parseCmdList(value);
        } else if (!setHeadProperty(key, ScriptValue(value))) {
            debug("mainParse: no parameter in element: " + key);
        }
    }
    stretch();
    if (groupAt == std::string::npos) return true;

    const auto group = readBlocks(all.substr(groupAt), kMaxNesting);
    // Two levels are read: the first gives the group itself, the second the popups inside its
    // body. An empty group clears the table.
    impl_->popups = group.empty() ? std::vector<NamedText>{} : readBlocks(group.front().second, kMaxNesting);
    // After an agreement the table is still filled, because showSettings() opens a popup from it
    // later, but none opens by itself.
    if (!getVal("int_agree").isUnset()) return true;
    if (!impl_->popups.empty()) makePopup(impl_->popups.front().first);
    return true;
}

bool CtrlEU::setHeadProperty(const std::string& path, const ScriptValue& value) {
    // The head reaches the interpreter's own display properties and, by a path, its two main buttons.
    const size_t dot = path.find('.');
    // A key without a dot is a property of the interpreter. With one, "btnMainConsent.x" is split
    // into the button and the path "x" within it.
    if (dot == std::string::npos) return setDisplayProperty(*this, path, value) == PropResult::Ok;
    const std::string first = path.substr(0, dot);
    const stage::ClipPtr* button = first == "btnMainConsent"   ? &btnMainConsent_
                                   : first == "btnMainPrivacy" ? &btnMainPrivacy_
                                                               : nullptr;
    if (!button) return false;
    return setPath(**button, path.substr(dot + 1), value);
}

void CtrlEU::stretch() {
    if (!onStage()) return;
    double popupSize = hooks.popupSize ? hooks.popupSize() : 1.0;
    if (!std::isfinite(popupSize) || popupSize <= 0) popupSize = 1.0;
    platform::ScreenSize screen{static_cast<int>(stage::Stage::kWidth),
                                static_cast<int>(stage::Stage::kHeight)};
    // Without a screen size from the context, the stage's own size stands in.
    if (context_.screenSize) screen = context_.screenSize();
    if (screen.width <= 0 || screen.height <= 0) return;
    const double sy = curPopUp_->scaleY() * popupSize;
    // Width is corrected by the ratio of the two aspects. If aspectStageWH_ is 1.5 and the screen
    // 2000 by 1000, sx is 1.5 / 2 = 0.75 of sy. The cast to double keeps the division from losing
    // its fraction.
    const double sx = sy * (aspectStageWH_ / (double(screen.width) / screen.height));
    // Each parse multiplies the stretch again; a run that parses over and over stops growing at the cap.
    if (!acceptableScale(sx) || !acceptableScale(sy)) {
        debug("the popup stretch would pass its cap; it stays as it is");
        return;
    }
    curPopUp_->setScaleY(sy);
    curPopUp_->setScaleX(sx);
    curPopUp_->setX(curPopUp_->x() * sx);
}

// ---------------------------------------------------------------------------------------------------------
// Popups

void CtrlEU::makePopup(const std::string& name) {
    if (!parsed_) return;
    if (impl_->building > 0) {
        gotoPopup(name);  // waits for the build in progress
        return;
    }
    // Adding again brings to the front, so the order matters: the interpreter above its siblings,
    // then the cover, then the popup over the cover.
    if (auto* p = parent()) p->addChild(self());
    addChild(cover_);
    addChild(curPopUp_);
    perFrame_ = true;
    removePopup();

    const NamedText* popup = nullptr;
    for (const auto& p : impl_->popups) {
        if (p.first == name) {
            popup = &p;
            break;
        }
    }
    if (!popup) {
        debug("findBody >> no key in arr: " + name);
        return;
    }
    const std::string body = popup->second;  // the table may be replaced by a parse an element runs
    // While this is above 0, a goto raised by an element's properties is queued, so the loop below
    // finishes with the popup it started.
    ++impl_->building;
    for (const auto& [elementName, elementBody] : readBlocks(body, kMaxNesting)) {
        makeElement(elementName, elementBody);
    }
    --impl_->building;
}

void CtrlEU::makeElement(const std::string& name, const std::string& body) {
    const size_t us = name.find('_');
    // A name without an underscore is no element and is passed over.
    if (us == std::string::npos) return;
    auto element = makeByPrefix(name.substr(0, us));
    if (!element) {
        debug("no element kind for " + name);
        return;
    }
    // The table also holds "this", hence > and not >=: with a cap of 2, sizes 1 and 2 still let an
    // element in and size 3 does not.
    if (impl_->elements.size() > static_cast<size_t>(kMaxElements)) {
        debug("a popup of more than " + std::to_string(kMaxElements) + " elements: " + name +
              " is not built");
        return;
    }
    element->setName(name);
    curPopUp_->addChild(element);  // on the stage before its properties: the age gates build their art now
    // Entered before its properties are set, so a command among them can already find the element
    // by name.
    impl_->putElement(name, element);
    for (const auto& [key, value] : readPairs(body)) {
        if (!setPath(*element, key, ScriptValue(value)))
            debug("no parameter in element: " + name + " " + key);
    }
}

void CtrlEU::removePopup() {
    // Any change here stops the pass onEnterFrame() may be running over the old elements.
    ++impl_->generation;
    // Moved out first, so a dispose() that reaches the element table does not disturb this loop.
    auto elements = std::move(impl_->elements);
    impl_->elements.clear();
    for (auto& [name, element] : elements) {
        if (name == "this") {
            impl_->elements.emplace_back(name, element);
            continue;
        }
        if (auto* e = dynamic_cast<IPopupElement*>(element.get())) e->dispose();
    }
    curPopUp_->dispose();
}

void CtrlEU::gotoPopup(const std::string& target) {
    if (impl_->building > 0) {
        // A goto raised while a popup is built waits for the next frame, so a popup that jumps to itself is
        // rebuilt once a frame instead of recursing.
        if (impl_->deferredGotos.size() < kMaxDeferredGotos) impl_->deferredGotos.push_back(target);
        debug("goto during a build waits for the next frame: " + target);
        return;
    }
    // "game" and "privacy" are reserved targets; a popup with either name cannot be reached by a
    // goto.
    if (target == "game") {
        toGame();
    } else if (target == "privacy") {
        if (hooks.showPrivacy) hooks.showPrivacy();
    } else {
        makePopup(target);
    }
}

void CtrlEU::toGame() {
    // Only an unset value becomes 1. The 0 written after a server's answer stays, so the callback
    // is not asked for twice.
    if (getVal("int_callback").isUnset()) setVal("int_callback", 1);
    // Saved before the hook, so whatever the hook starts finds the final values already stored.
    save();
    if (hooks.allFormsClosed) hooks.allFormsClosed();
    perFrame_ = false;
    removePopup();
    // A script that goes to the game from its head never put the cover up.
    if (cover_ && cover_->parent() == this) removeChild(cover_);
}

void CtrlEU::onEnterFrame(stage::Event&) {
    if (!impl_->deferredGotos.empty()) {
        // Taken out before they run: a goto raised while these run lands in the emptied queue and
        // waits for the next frame.
        const auto gotos = std::move(impl_->deferredGotos);
        impl_->deferredGotos.clear();
        // The targets run in the order they were asked for, so when several name popups the last
        // one built stays on show.
        for (const auto& target : gotos) gotoPopup(target);
    }
    // Off after toGame(), but checked only now, so waiting gotos still run and may turn it on
    // again through makePopup().
    if (!perFrame_) return;
    // The hooks of the popup on show, from a snapshot: a hook may switch the popup and dispose its own
    // element; the snapshot keeps both alive until it returns, and the pass stops at the switch (the new
    // popup's hooks start on the next frame).
    auto& pass = impl_->pass;
    pass.clear();
    for (const auto& [name, element] : impl_->elements) {
        // Elements without per-frame commands are left out of the pass.
        if (auto* e = dynamic_cast<IPopupEnterFramable*>(element.get()); e && !e->onEf().empty()) {
            pass.emplace_back(element, e->onEf());
        }
    }
    const uint64_t generation = impl_->generation;
    for (const auto& [element, commands] : pass) {
        if (impl_->generation != generation || !perFrame_) break;
        parseCmdList(commands);
    }
    // Lets go of the elements at once; otherwise disposed ones would stay alive until the next
    // pass.
    pass.clear();
}

// Searches the popup on show; "this" gives its container, and an unknown name gives null.
std::shared_ptr<stage::DisplayObject> CtrlEU::element(const std::string& name) const {
    for (const auto& [n, e] : impl_->elements) {
        if (n == name) return e;
    }
    return nullptr;
}

std::vector<std::string> CtrlEU::popupNames() const {
    std::vector<std::string> names;
    for (const auto& p : impl_->popups) names.push_back(p.first);
    return names;
}

void CtrlEU::onPrivacyDown(stage::Event&) {
    if (hooks.showPrivacy) hooks.showPrivacy();
}

void CtrlEU::onConsentDown(stage::Event&) { showSettings(); }

void CtrlEU::Impl::putElement(const std::string& name, stage::DisplayObjectPtr element) {
    for (auto& [n, e] : elements) {
        if (n == name) {
            // A repeated name takes over the entry in place, so lookups find the newest element
            // and the order of the per-frame commands stays the same.
            e = std::move(element);
            return;
        }
    }
    elements.emplace_back(name, std::move(element));
}

}  // namespace com::privacy
