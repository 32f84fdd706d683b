// The age gates and the parents' task: elements that ask for an age or check that an adult is there. They
// only show and report; the script reads what they report (userAge, correctValue, state, ...) in its
// conditions and decides where to go, so the age limits live in the script the server sends.
//
// Each holds its art clip as `mc` (reachable by a path, for `mc.frameS` and the like):
//   year scroller   "scroll_"     McScroll: `txt` (three lines), `btnUp`, `btnDown`
//   digit age pad   "agebtns9_"   McAge9: digit keys `b0`..`b9`, backspace `bb`, display `txt_age`
//   age-button pad  "agebtns20_"  McAge20: age keys `b0`..`b19` (any may be missing), clear `bb`, `txt_age`
//   parents' task   "prtask_"     McParentsTask: `txt_task`, `txt_X`, `txt_wrong`, answer keys `b0`..`b5`
// Every key holds a text field `txt` for its label.
#pragma once

#include <functional>
#include <string>

#include "com/privacy/elements/cor_ef.h"
#include "stage/text/text_field.h"

namespace com::privacy {

// What the age gates share: their art clip, made from the library when they are placed on the stage (or, for
// the parents' task, when made).
class CorArtClipElement : public CorEf {
  public:
    void dispose() override;
    stage::DisplayObjectPtr pathChild(const std::string& name) const override;
    const stage::ClipPtr& mc() const { return mc_; }

  protected:
    // Makes and adds the art (an empty clip when the library lacks the symbol).
    void buildArt(const char* symbol);
    std::shared_ptr<stage::TextField> field(const std::string& path) const;
    // For the kinds that build when placed (the scroller, the pads), called from init(): placed() runs on the
    // first ADDED_TO_STAGE that finds the element not disposed, and built_ is true from then on.
    void buildWhenPlaced();
    virtual void placed() {}
    // The year by the interpreter's clock (2026 without an interpreter).
    static int currentYear();

    stage::ClipPtr mc_;
    bool built_ = false;

  private:
    void onAdded(stage::Event& e);
};

class CorScroll : public CorArtClipElement {
  public:
    static constexpr int kStepDistance = 21;  // pointer travel that moves the wheel one year
    static constexpr int kHeldSpeed = 3;      // travel a held arrow adds each frame

    void init() override;
    std::string className() const override { return "com.privacy.CorScroll"; }
    void dispose() override;
    PropResult setProperty(const std::string& name, const ScriptValue& value) override;
    std::optional<ScriptValue> getProperty(const std::string& name) const override;

    int userAge() const;
    bool yearMoved() const { return yearMoved_; }
    int yearUser() const { return built_ ? centre_ : -1; }
    // One step of the wheel by +1 (a later year) or -1.
    void step(int s);
    const std::string& shownLines() const { return lines_; }

  private:
    enum class Mode { Idle, Drag, UpHeld, DownHeld };
    void placed() override;
    void onFrame(stage::Event& e);
    void onDownSelf(stage::Event& e);
    void onUpStage(stage::Event& e);
    void onDownUp(stage::Event& e);
    void onDownDown(stage::Event& e);
    // The mouse wheel turns the year wheel a year a notch: away from the player to earlier years, as a drag
    // upwards does.
    void onWheel(stage::Event& e);
    void draw(bool firstForm);
    void setAgeAdult(int age);

    int year_ = 0;
    int centre_ = 0;
    int ageAdult_ = 18;
    bool yearMoved_ = false;
    Mode mode_ = Mode::Idle;
    double acc_ = 0;
    double anchor_ = 0;
    double wheelTurn_ = 0;  // part of a notch not yet stepped (a touchpad turns the wheel by parts)
    std::string lines_;
    stage::Stage* stage_ = nullptr;
};

// What both age pads share: the entered digits, their display and their checks.
class CorAgePad : public CorArtClipElement {
  public:
    void init() override;
    void dispose() override;
    PropResult setProperty(const std::string& name, const ScriptValue& value) override;
    std::optional<ScriptValue> getProperty(const std::string& name) const override;

    int userAge() const { return userAge_; }
    bool correctValue() const { return correctValue_ != 0; }
    const std::string& entered() const { return digits_; }
    std::string display() const;
    uint32_t displayColour() const;

  protected:
    // Builds the art and wires its keys; returns whether the pad is ready (refresh then runs).
    virtual bool setupKeys() = 0;
    virtual const char* symbol() const = 0;
    virtual std::string displayText() const { return digits_; }
    void label(const stage::DisplayObjectPtr& key, const std::string& text) const;
    void refresh();
    // Runs `press` with the key's name on every pointer down on it, while the pad lives.
    void listenKey(const stage::DisplayObjectPtr& key, std::function<void(const std::string&)> press);
    // Labels the key `bb`, when the art has one, and makes it take back what `takeBack` removes.
    void wireBackKey(std::function<void()> takeBack);
    std::string digits_;

  private:
    void placed() override;

    static const IntMember<CorAgePad> kIntMembers[2];

    int userAge_ = -1;
    int correctValue_ = 0;
    int ageAdult_ = 18;
    int year_ = 0;
};

class CorAge9Btn : public CorAgePad {
  public:
    std::string className() const override { return "com.privacy.CorAge9Btn"; }

  protected:
    bool setupKeys() override;
    const char* symbol() const override { return "McAge9"; }
};

class CorAge20Btn : public CorAgePad {
  public:
    std::string className() const override { return "com.privacy.CorAge20Btn"; }
    // The label of key bN: 19 - N, "18+" for 18.
    static std::string keyLabel(int n);

  protected:
    bool setupKeys() override;
    const char* symbol() const override { return "McAge20"; }
    std::string displayText() const override { return digits_ == "18" ? "18+" : digits_; }
};

class CorParentsTask : public CorArtClipElement {
  public:
    void init() override;
    std::string className() const override { return "com.privacy.CorParentsTask"; }
    void dispose() override;
    PropResult setProperty(const std::string& name, const ScriptValue& value) override;
    std::optional<ScriptValue> getProperty(const std::string& name) const override;

    int state() const { return state_; }
    int result() const { return result_; }
    int errorK() const { return errorK_; }
    int version() const { return version_; }
    // The key whose label shows the answer (the first from b0), or -1.
    int rightKey() const;
    // Answers as a press on key bN would.
    void answer(int key);
    void makeTask();

  private:
    void onDown(stage::Event& e);
    int keyNumber(int key) const;

    static const IntMember<CorParentsTask> kIntMembers[4];

    int state_ = -1;
    int errorMax_ = 2;
    int errorK_ = 0;
    int result_ = 0;
    int version_ = 1;
};

}  // namespace com::privacy
