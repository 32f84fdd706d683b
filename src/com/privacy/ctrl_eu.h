// The popup-script interpreter: the clip that shows our consent server's privacy popups (age gates, the
// parents' task, consent choices) from the script text the server sends, keeps the typed global values that
// the script and the gate share, and sends them back in the consent callback.
//
//   com::privacy::PrivacyContext ctx{&library, storage, http, settings.consentHost};
//   auto ctrl = com::privacy::CtrlEU::make(ctx);          // loads store "corEU"; becomes CtrlEU::INS()
//   ctrl->hooks.allFormsClosed = [] { /* the gate's end of the popups */ };
//   ctrl->hooks.showPrivacy = [] { /* show the privacy text viewer above everything */ };
//   root->addChild(ctrl);
//   ctrl->setScale(768 / 768.0); ctrl->setPosition(640, 384); ctrl->setAspectStageWH(1280.0 / 768);
//   ctrl->parse(scriptText);                               // runs the head, shows the first popup
//
// The script: a head of name:'value' pairs (`onStart` runs commands, other names set properties such as
// "btnMainConsent.scaleX"), then "popup_group" and one brace block of named popups, each a brace block of
// named elements whose prefix ("pic_", "txt_", "btn_", "scroll_", ...) picks their kind. See
// script_text.h for the readers and commands.h for the command language.
//
// What the server sends is outside input, so the interpreter guards itself: a script over kMaxScriptBytes is
// refused, nesting deeper than kMaxNesting is cut with a debug line, a goto raised while a popup is being
// built waits until the build is done, properties are a closed list per element kind, and paths reach only an
// element's own art.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/privacy/script_value.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/storage.h"
#include "stage/clip.h"
#include "stage/content/library.h"

namespace com::privacy {

class CorPopup;

// What the interpreter needs from the device and the game, handed in by its owner. Everything may be left
// empty in tests: no library gives plain clips, no storage keeps the values in memory, no http sends no
// callback.
struct PrivacyContext {
    const stage::Library* library = nullptr;
    platform::Storage* storage = nullptr;
    platform::Http* http = nullptr;
    // The consent server, "https://host" with no trailing slash; the callback goes to <host>/consent.php.
    std::string consentHost;
    // The device's full-screen size in pixels, for the stretch; none: the stage's own 1280 by 768.
    std::function<platform::ScreenSize()> screenSize;
    // The device clock's year (age gates); none: the system clock.
    std::function<int()> currentYear;
    // Uniform in [0, 1) (the parents' task); none: a generator of our own.
    std::function<double()> random;
};

// What the library frame around the interpreter plugs in. Each may be empty.
struct CtrlEUHooks {
    // The extra vertical scale of the popups, read at every parse; none: 1.
    std::function<double()> popupSize;
    // Called when the popups end ("goto=game"), after the values were saved.
    std::function<void()> allFormsClosed;
    // Shows the privacy text viewer above everything ("goto=privacy" and the privacy button).
    std::function<void()> showPrivacy;
    // The settings re-entry with `int_fundingchoice` 1: show the ad network's consent form (status 3). The
    // owner subscribes reloadRights() to the form's completion once and calls it on every completion.
    std::function<void()> openConsentForm;
    // Reloads the kit's installed-games storage rights, when that storage exists (reloadRights step 1).
    std::function<void()> reloadStorageRights;
    // The lines of the consent summary that reloadRights writes between its header and footer: the rights,
    // the gate's flags and tags. None: only the global values are summarised.
    std::function<std::vector<std::string>()> rightsSummary;
    // Where the summary lines go (the gate's log_trace); none: the interpreter's own debug lines.
    std::function<void(const std::string&)> trace;
};

class CtrlEU : public stage::Clip {
  public:
    // The local store of the global values and its two keys.
    static constexpr const char* kStoreName = "corEU";
    static constexpr const char* kStoreLevelKey = "level";
    static constexpr const char* kStoreScriptKey = "defaultSettingsData";
    // The script held before anything was loaded or saved.
    static constexpr const char* kFallbackScript =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; str_country=null; "
        "int_agree=null; int_coppa=0; int_parental_check=0; goto=game;'";

    // Caps on what a script may ask for; over a cap is a logged failure, never an allocation.
    static constexpr size_t kMaxScriptBytes = 256 * 1024;
    static constexpr int kMaxNesting = 64;    // brackets, braces, nested command lists and conditions
    static constexpr double kMaxSide = 4096;  // any width, height or text size a script sets
    static constexpr int kMaxElements = 512;  // elements in one popup
    static constexpr int kMaxGlobals = 1024;  // distinct global values

    // Builds the interpreter (loads the store when loadPrev), the two main buttons and the cover, and makes
    // it INS(). The previous interpreter, if any, stops being INS().
    static std::shared_ptr<CtrlEU> make(PrivacyContext context, bool loadPrev = true);
    // The interpreter made last; null before the first.
    static std::shared_ptr<CtrlEU> INS();
    // Tests only: forgets INS().
    static void resetINS();

    CtrlEU(PrivacyContext context, bool loadPrev);  // use make()
    ~CtrlEU() override;
    void init() override;
    std::string className() const override { return "com.privacy.CtrlEU"; }

    CtrlEUHooks hooks;

    // --- the script ---------------------------------------------------------------------------------------
    // Reads and runs one popup script: saves it when `int_agree` is unset, runs the head, stretches the
    // popup container, and shows the first popup of the group unless `int_agree` is then set. A script over
    // kMaxScriptBytes is refused (false, logged) and the built-in script runs in its place, which ends the
    // popups.
    bool parse(const std::string& text);
    // "game": the popups end (toGame); "privacy": the privacy viewer opens above them; anything else: that
    // popup is shown. Raised while a popup is being built, it waits until the build is done.
    void gotoPopup(const std::string& target);
    // Shows the named popup of the script's group (nothing before the first parse).
    void makePopup(const std::string& name);
    // The popups end: `int_callback` becomes 1 when unset, the values are saved, hooks.allFormsClosed runs,
    // the popup and the cover go.
    void toGame();

    // The saved popup script (store key "defaultSettingsData"; the fallback script until one is saved).
    const std::string& defaultSettingsData() const { return defaultSettingsData_; }
    // Design stage width / height (1280 / 768), set by the owner; the stretch reads it.
    double aspectStageWH() const { return aspectStageWH_; }
    void setAspectStageWH(double v) { aspectStageWH_ = v; }

    // --- commands and global values ----------------------------------------------------------------------
    // Runs a command list. False when a command in it could not be carried out (it was logged, and the rest
    // of the list was dropped).
    bool parseCmdList(const std::string& text);
    // Runs one command.
    bool parseCmd(const std::string& text);
    // The typed read and write of a global value; the prefix ("int_", "num_", "str_", "bol_") fixes the type,
    // any other name is never stored and reads unset. Writing unset or "null" unsets. Does not save.
    ScriptValue getVal(const std::string& name) const;
    void setVal(const std::string& name, const ScriptValue& value);
    // Puts the global values into the store "corEU" (key "level").
    void save();
    const std::map<std::string, ScriptValue>& dicVal() const { return dicVal_; }

    // The consent callback: GET <consentHost>/consent.php?<every value but int_from_menu>, names and values
    // percent-encoded. With checkCallBackVar, only when `int_callback` holds 1. Its answer sets
    // `int_callback` to 0 and saves; a failure changes nothing.
    void makeCallbackToServer(bool checkCallBackVar = true);
    // Callbacks sent and not answered yet.
    int callbacksInFlight() const { return callbacksInFlight_; }

    // The consent button's press: `int_from_menu` := 1, then the ad network's consent form
    // (hooks.openConsentForm) when `int_fundingchoice` is 1, else the popup "popup_parents_flag".
    void showSettings();
    // After the consent form reopened from the consent button completed: reload the kit's storage rights and
    // write the consent summary.
    void reloadRights();

    // --- what the frame around the interpreter places ----------------------------------------------------
    // The privacy button (pointer down: hooks.showPrivacy) and the consent button (pointer down:
    // showSettings; hidden with horizontal scale 0 until a script shows it).
    const stage::ClipPtr& btnMainPrivacy() const { return btnMainPrivacy_; }
    const stage::ClipPtr& btnMainConsent() const { return btnMainConsent_; }
    // The popup container (element "this") and the cover behind it.
    const std::shared_ptr<CorPopup>& curPopUp() const { return curPopUp_; }
    const stage::ClipPtr& cover() const { return cover_; }

    // --- state, for the gate, the elements and tests -----------------------------------------------------
    bool parsed() const { return parsed_; }
    // A popup is up: the cover shows and the per-frame pass runs.
    bool popupUp() const { return perFrame_; }
    // The element of the popup on show by its full name ("this": the container); null when none.
    std::shared_ptr<stage::DisplayObject> element(const std::string& name) const;
    // Popup names of the script's group, in order.
    std::vector<std::string> popupNames() const;
    const PrivacyContext& context() const { return context_; }
    double random();
    int currentYear() const;

    // Writes "[CtrlEU] <line>" to the debug output.
    static void debug(const std::string& line);

  private:
    struct Impl;
    void onEnterFrame(stage::Event& e);
    void onPrivacyDown(stage::Event& e);
    void onConsentDown(stage::Event& e);
    void loadStore();
    bool setHeadProperty(const std::string& path, const ScriptValue& value);
    void makeElement(const std::string& name, const std::string& body);
    bool assign(const std::string& command);
    std::optional<ScriptValue> readValue(std::string_view token) const;
    std::optional<bool> condition(std::string_view text) const;
    void storeValues();
    void stretch();
    void removePopup();
    void runDeferredGotos();

    PrivacyContext context_;
    bool loadPrev_;
    std::unique_ptr<Impl> impl_;
    std::map<std::string, ScriptValue> dicVal_;
    std::string defaultSettingsData_ = kFallbackScript;
    double aspectStageWH_ = 1;
    bool parsed_ = false;
    bool perFrame_ = false;
    int callbacksInFlight_ = 0;
    stage::ClipPtr btnMainPrivacy_;
    stage::ClipPtr btnMainConsent_;
    stage::ClipPtr cover_;
    std::shared_ptr<CorPopup> curPopUp_;
};

}  // namespace com::privacy
