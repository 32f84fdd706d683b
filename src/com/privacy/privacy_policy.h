// The front of the privacy library: the start-up gate sets its settings and calls init(), and from then on
// it runs the popup script (the server's, the saved one, or the offline default when the server cannot be
// reached in time), gives the rest of the game typed access to the consent values, and is the privacy text
// viewer (downloaded, cleaned, cached in "privacyPolicyHalvora/privacypolicy.ptx", shown in a scrolling
// panel: the text follows a finger dragged over it, the thumb a pointer pressed on the scroll bar, and the
// mouse wheel scrolls it a few lines a notch).
//
//   PrivacyPolicy::setup(environment);                // once per run, before the first INS()
//   auto& p = *PrivacyPolicy::INS();                  // builds it: cached text shown, fresh text asked for
//   p.allFormsClosedFun = [] { ... };                 // the gate's end of the popups
//   p.init(root, 1280, 768);                          // popups downloaded, or the saved script re-run
//
// What a server sends is only taken as an answer when it came with a 2xx status; anything else (an error
// page, a captive portal, a reset, an oversized body) is a transport failure, so a good cache or a stored
// consent is never replaced by an error page.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "stage/clip.h"
#include "stage/text/text_field.h"

namespace platform {
class Device;
class Http;
class Lifecycle;
class Storage;
struct HttpResult;
}  // namespace platform

namespace stage {
class Library;
class Stage;
}  // namespace stage

namespace com::privacy {

// A consent value as the library hands it out: unset, a whole number, a number, a text or a boolean.
using GlobalValue = std::variant<std::monostate, int, double, std::string, bool>;

// What the library needs of the device and the settings.
struct PrivacyEnvironment {
    platform::Http* http = nullptr;
    platform::Storage* storage = nullptr;
    const platform::Device* device = nullptr;
    stage::Library* library = nullptr;
    // The frame ticks the waits count.
    stage::Stage* stage = nullptr;
    // The consent server, without a trailing slash ("https://consent.example.com").
    std::string consentHost;
    // The installed application's identifier, sent with every request.
    std::string applicationId;
};

// What the settings re-entry (the consent button) needs from the gate's side: the ad network's consent form
// and the kit's storage rights.
struct SettingsHooks {
    // Shows the ad network's consent form (status 3); the owner calls reloadRights() on every completion.
    std::function<void()> openConsentForm;
    std::function<void()> reloadStorageRights;
    std::function<std::vector<std::string>()> rightsSummary;
    std::function<void(const std::string&)> trace;
};

// What the library frame asks of the popup-script interpreter.
class PopupInterpreter {
  public:
    virtual ~PopupInterpreter() = default;
    // The interpreter's clip, put on top of the root.
    virtual stage::DisplayObjectPtr clip() = 0;
    virtual void setAspectStageWH(double aspect) = 0;
    virtual void parse(const std::string& script) = 0;
    // The saved popup script (a built-in fallback before anything was saved).
    virtual std::string defaultSettingsData() const = 0;
    virtual stage::DisplayObjectPtr btnMainPrivacy() = 0;
    virtual stage::DisplayObjectPtr btnMainConsent() = 0;
    virtual void makeCallbackToServer(bool checkCallBackVar) = 0;
    virtual GlobalValue getVal(const std::string& name) const = 0;
    virtual void setVal(const std::string& name, const GlobalValue& value) = 0;
    // Called when a popup script ends the popups.
    virtual void setAllFormsClosed(std::function<void()> closed) = 0;
    // Whether a popup is on show (the cover is up).
    virtual bool popupShown() const = 0;
    // Runs a command list as a popup's button would (tests and the settings re-entry).
    virtual bool parseCmdList(const std::string& commands) = 0;
    virtual void setSettingsHooks(SettingsHooks hooks) = 0;
    // After the consent form reopened from the consent button completed.
    virtual void reloadRights() = 0;
    // The consent button's press: the settings re-entry.
    virtual void showSettings() = 0;
    // The local store the interpreter keeps the consent values in ("corEU").
    virtual std::string storeName() const { return "corEU"; }
};

// Makes the interpreter at init(); the game wires the real one, tests may wire their own.
class PrivacyPolicy;
using InterpreterFactory =
    std::function<std::unique_ptr<PopupInterpreter>(const PrivacyEnvironment&, PrivacyPolicy& library)>;
// The game's interpreter (CtrlEU) behind that interface; none when this build has no interpreter.
std::unique_ptr<PopupInterpreter> makeCtrlEUInterpreter(const PrivacyEnvironment& environment,
                                                        PrivacyPolicy& library);

// The OS code and the application id sent with every request.
class PlatformPrivacy {
  public:
    PlatformPrivacy(const platform::Device* device, const std::string& applicationId);
    // "AND", "IOS", "WIN", "MAC" or "LNX".
    std::string platformOS;
    std::string applicationID = "none";

    // The three-letter code of a device's OS name ("android" -> "AND").
    static std::string osCodeOf(const std::string& deviceOs);
};

class PrivacyPolicy : public stage::Clip {
  public:
    static constexpr int POPUP_REQUST_DELAY = 150;
    static constexpr size_t MIN_TEXT_LEN = 3000;
    static constexpr int CALL_TRY_EVERY_SEC = 240;
    static constexpr int CALL_TRY_MAX = 5;
    static constexpr const char* TXT_PLEASE_CONNECT = "Please connect to Internet to read our Privacy Rules";
    // The notice in another language than English: the game's no-connection line.
    static constexpr const char* kNoticeTextId = "IDS_TR_NETWORK_CONNECTION_FAILED";
    // The notice as the player reads it now: TXT_PLEASE_CONNECT in English, else the table's line.
    static std::string noticeText();
    static constexpr const char* LINK_COLOR = "#FF9715";
    static constexpr const char* DIRECTORY = "privacyPolicyHalvora";
    static constexpr const char* CACHE_FILE = "privacypolicy.ptx";
    // Bodies larger than this are no answer (a popup script is a few kilobytes, a privacy page some tens).
    static constexpr size_t MAX_BODY_BYTES = 512 * 1024;

    // The device and settings of this run; call before the first INS().
    static void setup(PrivacyEnvironment environment);
    static void setInterpreterFactory(InterpreterFactory factory);
    // The library; built on the first call.
    static std::shared_ptr<PrivacyPolicy> INS();
    static bool exists();
    // For tests: forgets the library (and its environment), so the next INS() builds a new one.
    static void reset();

    struct Token {
      private:
        friend class PrivacyPolicy;
        Token() = default;
    };
    PrivacyPolicy(Token, std::shared_ptr<const stage::Timeline> art);
    ~PrivacyPolicy() override;
    std::string className() const override { return "PrivacyPolicy"; }

    // Settings the host sets before init().
    double popupSize = 1;
    std::function<void()> allFormsClosedFun;
    std::function<void()> severStringLoaded;
    bool btnConfigMagnetCorner = false;
    double btnConfigSize = 1;
    double btnConfigBorder = 5;
    // The settings re-entry's ties to the consent form and the kit (the gate sets them).
    SettingsHooks settingsHooks;

    // Builds the interpreter on `root` and runs the saved script (agreement stored) or downloads one.
    void init(const std::shared_ptr<stage::Container>& root, double stageWidth, double stageHeight);
    bool initialised() const { return interpreter_ != nullptr; }

    // Typed access to the consent values (none before init; writes before init are dropped; not saved).
    GlobalValue getGlobalValue(const std::string& name) const;
    void setGlobalValue(const std::string& name, const GlobalValue& value);
    // A whole-number value, or none when unset (numbers are cut towards zero, booleans give 1 or 0).
    std::optional<int> intValue(const std::string& name) const;
    // A value as text, or none when unset.
    std::optional<std::string> textValue(const std::string& name) const;

    void makeCallbackToServer(bool checkCallBackVar = true);
    stage::DisplayObjectPtr btnMainPrivacy() const;
    stage::DisplayObjectPtr btnMainConsent() const;

    // The viewer, on top of everything on `over`'s stage.
    void show(stage::DisplayObject* over);
    void hide();
    bool shown() const { return shownOn_ != nullptr; }

    // Writes the consent store to disk (after every save, and when the app goes to the background).
    void flushConsentStore();

    // What tests look at.
    const std::optional<std::string>& takenScript() const { return takenScript_; }
    int waitCount() const { return waitCount_; }
    bool downloading() const { return downloadId_ != 0; }
    int privacyRetries() const { return retries_; }
    const std::string& privacyHtml() const { return html_; }
    const std::vector<stage::TextFieldPtr>& textLines() const { return lines_; }
    double textY() const { return textY_; }
    double textHeight() const { return textHeight_; }
    double topLimit() const { return topLimit_; }
    double bottomLimit() const { return bottomLimit_; }
    double thumbY() const;
    PopupInterpreter* interpreter() const { return interpreter_.get(); }
    const PlatformPrivacy& platform() const { return platform_; }

    void init() override;

  private:
    void onFrame(stage::Event& e);
    void onDeactivate(stage::Event& e);
    void onViewerDown(stage::Event& e);
    void onStageUp(stage::Event& e);
    void onViewerFrame(stage::Event& e);
    void onViewerWheel(stage::Event& e);
    // The text to `y`, held between its limits, and the thumb with it.
    void scrollTo(double y);
    // The text to where the thumb at `thumbY` (the viewer's space) says.
    void thumbTo(double thumbY);

    void startScriptDownload();
    void onScriptAnswer(const platform::HttpResult& result);
    void scriptFailed(const std::string& why);
    void takeScript(const std::string& script);
    void runSavedScript();
    void loadDefaultGlobVar();
    std::string offlineDefaultScript() const;
    void cancelScriptDownload();

    void requestPrivacyText();
    void onPrivacyAnswer(const platform::HttpResult& result);
    void putText(const std::optional<std::string>& text, bool clean);
    void layoutLines(const std::vector<std::string>& lines, double size);
    std::vector<std::string> noticeLines() const;
    void moveText(double y);
    void loadCachedText();
    void writeCache() const;

    std::string requestQuery(bool privacyPage) const;

    PlatformPrivacy platform_;
    std::unique_ptr<PopupInterpreter> interpreter_;
    std::weak_ptr<stage::Container> root_;

    // The popup-script download and its wait.
    std::optional<std::string> takenScript_;
    int waitCount_ = 0;
    bool waiting_ = false;
    int formsClosed_ = 0;      // how often the popups ended
    bool failureDue_ = false;  // the script request cannot be sent: it fails at the next tick
    uint64_t downloadId_ = 0;
    uint64_t privacyId_ = 0;

    // The viewer.
    stage::ContainerPtr text_;  // `txt`: the lines of the privacy text
    stage::DisplayObjectPtr thumb_;
    stage::DisplayObjectPtr closeButton_;
    std::vector<stage::TextFieldPtr> lines_;
    std::string html_;
    bool showingText_ = false;  // a real text (not the please-connect line) is in the viewer
    double textX_ = 0;
    double textY_ = 0;
    double textWidth_ = 900;
    double textHeight_ = 100;
    stage::TextFormat format_;
    double topLimit_ = 0;
    double bottomLimit_ = 0;
    double windowTop_ = -350;
    double windowBottom_ = 350;
    bool pressed_ = false;
    bool onTrack_ = false;  // the press began on the scroll bar: the thumb follows the pointer
    double lastPointerY_ = 0;
    int countdown_ = CALL_TRY_EVERY_SEC;
    int retries_ = 0;
    bool retryLoopRunning_ = true;
    stage::Stage* shownOn_ = nullptr;
};

// A global value's text form, as the callback and the debug lines write it ("null" when unset).
std::string globalValueText(const GlobalValue& value);

}  // namespace com::privacy
