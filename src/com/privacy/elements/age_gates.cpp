/*
 * Asks a person's age or sets a small sum for an adult, on art from the library, and turns pointer
 * input into values that a script reads back through getProperty. The scroller and the pads make
 * their art when they first reach the stage, while the parents' task makes it in init(). After
 * that, input handlers change a small state (a centre year, entered digits, a task's result) and a
 * redraw writes the text fields from it. The current year and the random numbers come from the
 * interpreter, with fixed values when there is none.
 */
#include "com/privacy/elements/age_gates.h"

#include <cmath>

#include "com/privacy/ctrl_eu.h"
#include "stage/stage.h"

namespace com::privacy {
namespace {

// Gives the number after the "b", so "b12" is 12. Names such as "bb" or "txt_wrong" give -1, which
// lets onDown() pass over children that are not answer keys.
int keyIndex(const std::string& name) {
    if (name.size() < 2 || name[0] != 'b') return -1;
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// A null field is skipped, so callers can hand over the result of field() unchecked when the art
// lacks that text.
void setFieldText(const std::shared_ptr<stage::TextField>& f, const std::string& text) {
    if (f) f->setText(text);
}

// The format is read, changed in its colour alone and set back, so the rest of the field's
// formatting stays.
void setFieldColour(const std::shared_ptr<stage::TextField>& f, uint32_t colour) {
    if (!f) return;
    auto fmt = f->format();
    fmt.color = colour;
    f->setFormat(fmt);
}

// Without an interpreter each draw is 0, which makes the first kind of parents' task "1 x 1 = ".
double draw(CtrlEU* ctrl) { return ctrl ? ctrl->random() : 0.0; }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The art

void CorArtClipElement::buildArt(const char* symbol) {
    // A repeated call keeps the clip already there.
    if (mc_) return;
    auto ctrl = CtrlEU::INS();
    const stage::Library* library = ctrl ? ctrl->context().library : nullptr;
    if (library && library->has(symbol)) mc_ = library->create(symbol);
    // With an empty clip in its place mc_ is never null after this, so the building code can look
    // up children without checking mc_ first.
    if (!mc_) {
        CtrlEU::debug(std::string("no art ") + symbol);
        mc_ = stage::DisplayObject::create<stage::Clip>();
    }
    mc_->setName("mc");
    mc_->stop();
    addChild(mc_);
}

// mc_ is null once this has run, and field() then finds nothing. A subclass that takes listeners
// off its art has to do so before calling this.
void CorArtClipElement::dispose() {
    if (mc_) removeChild(mc_);
    mc_.reset();
    CorEf::dispose();
}

void CorArtClipElement::buildWhenPlaced() {
    on(stage::events::ADDED_TO_STAGE, selfAs<CorArtClipElement>(), &CorArtClipElement::onAdded);
}

// An element can be added to the stage more than once. built_ is set before placed() runs, so a
// further event, even one during the build, cannot wire the art a second time.
void CorArtClipElement::onAdded(stage::Event&) {
    if (built_ || disposed()) return;
    built_ = true;
    placed();
}

int CorArtClipElement::currentYear() {
    auto ctrl = CtrlEU::INS();
    return ctrl ? ctrl->currentYear() : 2026;
}

stage::DisplayObjectPtr CorArtClipElement::pathChild(const std::string& name) const {
    return name == "mc" ? mc_ : nullptr;
}

// A child that exists but is not a text field counts as missing too.
std::shared_ptr<stage::TextField> CorArtClipElement::field(const std::string& path) const {
    return mc_ ? std::dynamic_pointer_cast<stage::TextField>(mc_->find(path)) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Year scroller

void CorScroll::init() {
    CorEf::init();
    buildWhenPlaced();
}

void CorScroll::placed() {
    buildArt("McScroll");
    auto self = selfAs<CorScroll>();
    on(stage::events::ENTER_FRAME, self, &CorScroll::onFrame);
    on(stage::events::MOUSE_DOWN, self, &CorScroll::onDownSelf);
    on(stage::events::MOUSE_WHEEL, self, &CorScroll::onWheel);
    stage_ = stage();
    // The release is heard on the stage because the pointer may have left the element by then;
    // otherwise a drag or a held arrow would go on. The stage is remembered so that dispose() can
    // take this listener off again.
    if (stage_) stage_->on(stage::events::MOUSE_UP, self, &CorScroll::onUpStage);
    if (auto up = mc_->child("btnUp")) up->on(stage::events::MOUSE_DOWN, self, &CorScroll::onDownUp);
    if (auto down = mc_->child("btnDown")) down->on(stage::events::MOUSE_DOWN, self, &CorScroll::onDownDown);
    year_ = currentYear();
    // In 2026 with an adult age of 18 the wheel starts on 2008, so userAge() gives 18 before
    // anyone has touched it.
    centre_ = year_ - ageAdult_;
    draw(true);
}

void CorScroll::dispose() {
    off(stage::events::ENTER_FRAME, this, &CorScroll::onFrame);
    off(stage::events::MOUSE_DOWN, this, &CorScroll::onDownSelf);
    off(stage::events::MOUSE_WHEEL, this, &CorScroll::onWheel);
    if (stage_) stage_->off(stage::events::MOUSE_UP, this, &CorScroll::onUpStage);
    stage_ = nullptr;
    CorArtClipElement::dispose();
}

// For a centre of 2008 the first form reads 2008, ---, 2009 and the later form 2007, 2008, 2009,
// so the chosen year moves from the top line to the middle. The bottom line is blank when the
// centre is the current year, which keeps future years off the wheel.
void CorScroll::draw(bool firstForm) {
    const std::string lower = centre_ + 1 > year_ ? std::string() : std::to_string(centre_ + 1);
    if (firstForm) {
        lines_ = std::to_string(centre_) + "\n---\n" + lower + "\n";
    } else {
        lines_ = std::to_string(centre_ - 1) + "\n" + std::to_string(centre_) + "\n" + lower + "\n";
    }
    setFieldText(field("txt"), lines_);
}

// From a fresh 2008 a step of -1 only changes the form and leaves the centre on 2008; the next one
// goes to 2007. A first step of +1 goes to 2009 at once. Holding the centre at the current year
// keeps steps from giving an age below 0.
void CorScroll::step(int s) {
    if (!yearMoved_ && s == -1) s = 0;  // the first upward step takes the year on the first form's top line
    yearMoved_ = true;
    centre_ += s;
    if (centre_ > year_) centre_ = year_;
    draw(false);
}

// Until the art is built this answers with the adult age, while yearUser() answers -1.
int CorScroll::userAge() const { return built_ ? year_ - centre_ : ageAdult_; }

// Before the build only the age is stored, and placed() works out the centre from it. Afterwards a
// new age moves the wheel back to its starting year.
void CorScroll::setAgeAdult(int age) {
    ageAdult_ = age;
    if (!built_) return;
    centre_ = year_ - ageAdult_;
    draw(true);
}

void CorScroll::onDownUp(stage::Event&) {
    if (disposed()) return;
    acc_ = 0;
    mode_ = Mode::UpHeld;
    step(-1);
}

void CorScroll::onDownDown(stage::Event&) {
    if (disposed()) return;
    acc_ = 0;
    mode_ = Mode::DownHeld;
    step(+1);
}

void CorScroll::onDownSelf(stage::Event& e) {
    // A press on an arrow also bubbles up to here. The arrow's handler has set its mode by then,
    // so the same press does not start a drag as well.
    if (disposed() || mode_ != Mode::Idle) return;
    mode_ = Mode::Drag;
    acc_ = 0;
    anchor_ = e.stageY;
}

void CorScroll::onUpStage(stage::Event&) { mode_ = Mode::Idle; }

void CorScroll::onWheel(stage::Event& e) {
    e.stopPropagation();
    if (disposed() || mode_ != Mode::Idle) return;
    // Whole notches only, each a step: a turn of 0.6 then 0.6 is one year; a part turned the other way
    // before is forgotten.
    if (wheelTurn_ * e.delta < 0) wheelTurn_ = 0;
    wheelTurn_ += e.delta;
    // A delta of 2.5 makes two steps and leaves 0.5 for the next event.
    while (wheelTurn_ >= 1) {
        wheelTurn_ -= 1;
        step(-1);
    }
    while (wheelTurn_ <= -1) {
        wheelTurn_ += 1;
        step(+1);
    }
}

void CorScroll::onFrame(stage::Event&) {
    if (disposed() || mode_ == Mode::Idle) return;
    const double y = stage_ ? stage_->pointer().y : anchor_;
    // The anchor stays put between steps, so the offset is added again on each frame. A pointer
    // resting 5 above it gives 5, 10, 15, 20, 25, and the fifth frame passes 21 and steps. The
    // anchor then moves to the pointer, which has to travel on for another step.
    if (mode_ == Mode::Drag) acc_ += anchor_ - y;
    // The limit must be exceeded, not just met: seven frames give 21 and the eighth gives 24, so a
    // held arrow steps once at the press and then every eight frames.
    if (mode_ == Mode::UpHeld) acc_ += kHeldSpeed;
    if (mode_ == Mode::DownHeld) acc_ -= kHeldSpeed;
    if (acc_ > kStepDistance) {
        acc_ = 0;
        anchor_ = y;
        step(-1);
    } else if (acc_ < -kStepDistance) {
        acc_ = 0;
        anchor_ = y;
        step(+1);
    }
}

PropResult CorScroll::setProperty(const std::string& name, const ScriptValue& value) {
    if (name == "yearMoved") {
        // Setting this to false makes the next upward step count as the first one again.
        yearMoved_ = value.toBool();
        return PropResult::Ok;
    }
    if (name == "yearUser") {
        // Accepted without effect before the build, since placed() sets the centre itself.
        if (!built_) return PropResult::Ok;
        centre_ = std::min(value.toInt(), year_);
        draw(!yearMoved_);
        return PropResult::Ok;
    }
    if (name == "ageAdult") {
        const int v = value.toInt();
        if (v < 0 || v > 150) return PropResult::Refused;
        setAgeAdult(v);
        return PropResult::Ok;
    }
    return CorEf::setProperty(name, value);
}

std::optional<ScriptValue> CorScroll::getProperty(const std::string& name) const {
    if (name == "userAge") return ScriptValue(userAge());
    if (name == "yearMoved") return ScriptValue(yearMoved_);
    if (name == "yearUser") return ScriptValue(yearUser());
    return CorEf::getProperty(name);
}

// ---------------------------------------------------------------------------------------------------------
// Age pads

void CorAgePad::init() {
    CorEf::init();
    buildWhenPlaced();
}

void CorAgePad::placed() {
    buildArt(symbol());
    // When the keys are not ready refresh() is skipped, and userAge_ keeps its earlier value, at
    // first -1; a refresh with no digits would make it 0.
    if (!setupKeys()) return;
    year_ = currentYear();
    refresh();
}

void CorAgePad::dispose() {
    if (mc_) {
        // The keys are reached through mc_, so this has to come before the base class drops it.
        for (const auto& key : mc_->children()) key->removeAllListeners(this);
    }
    CorArtClipElement::dispose();
}

// The listener is stored on a key that the pad's own art holds, so a strong pointer here would
// keep the pad alive through itself. The press functions capture a plain this, and the lock before
// each call is what makes that pointer valid.
void CorAgePad::listenKey(const stage::DisplayObjectPtr& key, std::function<void(const std::string&)> press) {
    std::weak_ptr<CorAgePad> weak = selfAs<CorAgePad>();
    const std::string name = key->name();
    key->setMouseChildren(false);  // the key itself takes the finger, not its label
    key->setButtonMode(true);
    key->addListener(stage::events::MOUSE_DOWN, std::weak_ptr<const void>(weak.lock()), "key",
                     [weak, name, press](stage::Event&) {
                         if (auto pad = weak.lock(); pad && !pad->disposed()) press(name);
                     });
}

void CorAgePad::wireBackKey(std::function<void()> takeBack) {
    auto bb = mc_->child("bb");
    if (!bb) return;
    label(bb, "\u2190");
    listenKey(bb, [this, takeBack](const std::string&) {
        // With nothing entered the key does nothing; the digit pad's pop_back() relies on this, as
        // it must not run on an empty string.
        if (digits_.empty()) return;
        takeBack();
        refresh();
    });
}

void CorAgePad::label(const stage::DisplayObjectPtr& key, const std::string& text) const {
    if (auto c = std::dynamic_pointer_cast<stage::Container>(key)) {
        setFieldText(std::dynamic_pointer_cast<stage::TextField>(c->child("txt")), text);
    }
}

// Works everything out again from digits_, so it has to follow each change to them. "07" gives 7
// and is accepted, "0" and "00" turn red, and an empty entry stays grey with correctValue_ at 0.
// correctValue_ tells only that the age is from 1 to 99; the adult age has no part in it.
void CorAgePad::refresh() {
    userAge_ = 0;
    for (char c : digits_) userAge_ = userAge_ * 10 + (c - '0');
    auto display = field("txt_age");
    setFieldText(display, displayText());
    setFieldColour(display, 0xCBCBCB);
    correctValue_ = 0;
    if (digits_.empty()) return;
    if (userAge_ < 1 || userAge_ > 99) {
        setFieldColour(display, 0xFF0000);
        return;
    }
    correctValue_ = 1;
}

std::string CorAgePad::display() const {
    auto f = field("txt_age");
    return f ? f->text() : std::string();
}

uint32_t CorAgePad::displayColour() const {
    auto f = field("txt_age");
    return f ? f->format().color : 0;
}

// The pad's properties that are its members as they are ("userAge" reads the same member as "yearUser").
const IntMember<CorAgePad> CorAgePad::kIntMembers[] = {
    {"correctValue", &CorAgePad::correctValue_},
    {"yearUser", &CorAgePad::userAge_},
};

PropResult CorAgePad::setProperty(const std::string& name, const ScriptValue& value) {
    // Values written here do not touch digits_, so they last until the next refresh().
    if (const auto wrote = setIntMember(*this, kIntMembers, name, value)) return *wrote;
    if (name == "ageAdult") {
        ageAdult_ = value.toInt();
        if (built_ && mc_ && field("txt_age")) refresh();
        return PropResult::Ok;
    }
    return CorEf::setProperty(name, value);
}

std::optional<ScriptValue> CorAgePad::getProperty(const std::string& name) const {
    if (name == "userAge") return ScriptValue(userAge_);
    if (auto v = getIntMember(*this, kIntMembers, name)) return v;
    return CorEf::getProperty(name);
}

bool CorAge9Btn::setupKeys() {
    for (int n = 9; n >= 0; --n) {
        auto key = mc_->child("b" + std::to_string(n));
        if (!key) return false;  // the keys below a missing one stay unwired, and there is no backspace
        label(key, std::to_string(n));
        listenKey(key, [this](const std::string& name) {
            // A third digit is ignored until one is taken back.
            if (digits_.size() >= 2) return;
            digits_ += name.substr(1, 1);
            refresh();
        });
    }
    wireBackKey([this] { digits_.pop_back(); });
    return true;
}

std::string CorAge20Btn::keyLabel(int n) {
    const int age = 19 - n;
    return age == 18 ? "18+" : std::to_string(age);
}

bool CorAge20Btn::setupKeys() {
    for (int n = 19; n >= 0; --n) {
        auto key = mc_->child("b" + std::to_string(n));
        // Unlike on the digit pad, a missing key is passed over and the others still work.
        if (!key) continue;
        const std::string text = keyLabel(n);
        label(key, text);
        listenKey(key, [this, text](const std::string&) {
            // A key replaces the whole entry instead of adding to it. Cutting "18+" to "18" leaves
            // digits only, which refresh() needs; displayText() puts the plus back.
            digits_ = text.substr(0, 2);
            refresh();
        });
    }
    wireBackKey([this] { digits_.clear(); });
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Parents' task

void CorParentsTask::init() {
    CorEf::init();
    buildArt("McParentsTask");
    if (auto wrong = mc_->child("txt_wrong")) wrong->setVisible(false);
    // One listener on the art serves all six keys, and onDown() finds out which was pressed.
    mc_->on(stage::events::MOUSE_DOWN, selfAs<CorParentsTask>(), &CorParentsTask::onDown);
    for (int k = 0; k < 6; ++k) {
        if (auto key = std::dynamic_pointer_cast<stage::Container>(mc_->child("b" + std::to_string(k)))) {
            key->setMouseChildren(false);
            key->setButtonMode(true);
        }
    }
    makeTask();
}

void CorParentsTask::dispose() {
    if (mc_) mc_->off(stage::events::MOUSE_DOWN, this, &CorParentsTask::onDown);
    CorArtClipElement::dispose();
}

void CorParentsTask::makeTask() {
    if (!mc_) return;
    auto ctrl = CtrlEU::INS();
    CtrlEU* c = ctrl.get();
    auto task = field("txt_task");
    auto x = field("txt_X");
    int decoyBase = 0, decoySpan = 100;
    if (version_ == 2) {
        // With two draws of 0.5, X is 36 and L is 55, so the task reads "55 - X = 19" and the
        // answer is 36. For draws from 0 to just under 1, X runs from 11 to 60 and L stays below
        // 99.
        const int X = static_cast<int>(11 + 50 * draw(c));
        const int L = static_cast<int>(X + 39 * draw(c));
        result_ = X;
        setFieldText(task, std::to_string(L) + " - X = " + std::to_string(L - X));
        setFieldText(x, "X=?");
        // The height is taken from txt_X and not from the task's own place, so repeated tasks do
        // not drift.
        if (task && x) task->setY(x->y() - 70);
        decoyBase = 11;
        decoySpan = 89;
    } else {
        const int a = static_cast<int>(1 + 9 * draw(c));
        const int b = static_cast<int>(1 + 9 * draw(c));
        result_ = a * b;
        setFieldText(task, std::to_string(a) + " x " + std::to_string(b) + " = ");
        setFieldText(x, "");
        if (task && x) task->setY(x->y() - 35);
    }
    // All six keys get decoys first, and then one drawn key is overwritten with the answer; the
    // other order could wipe the answer out. A decoy may equal the answer by chance, and such a
    // key is accepted as well.
    for (int k = 5; k >= 0; --k) {
        auto f = field("b" + std::to_string(k) + ".txt");
        setFieldText(f, std::to_string(decoyBase + static_cast<int>(decoySpan * draw(c))));
        if (f) f->setMouseEnabled(false);
    }
    setFieldText(field("b" + std::to_string(static_cast<int>(6 * draw(c))) + ".txt"),
                 std::to_string(result_));
}

int CorParentsTask::keyNumber(int key) const {
    auto f = field("b" + std::to_string(key) + ".txt");
    if (!f) return -1;
    return ScriptValue(f->text()).toInt();
}

int CorParentsTask::rightKey() const {
    for (int k = 0; k < 6; ++k) {
        // The field is checked separately because keyNumber() gives -1 for a missing one, and a
        // script can set the result to -1.
        if (field("b" + std::to_string(k) + ".txt") && keyNumber(k) == result_) return k;
    }
    return -1;
}

// State 1 is a right answer, 2 a wrong one with tries left, 3 the last wrong one. With errorMax_
// at 2, the first mistake shows the warning and sets a new task, and the second ends in state 3
// with the task unchanged. A key without a label field counts as no answer.
void CorParentsTask::answer(int key) {
    if (!field("b" + std::to_string(key) + ".txt")) return;
    if (keyNumber(key) == result_) {
        state_ = 1;
        return;
    }
    ++errorK_;
    if (errorK_ < errorMax_) {
        state_ = 2;
        if (auto wrong = mc_->child("txt_wrong")) wrong->setVisible(true);
        makeTask();
    } else {
        state_ = 3;
    }
}

void CorParentsTask::onDown(stage::Event& e) {
    if (disposed() || !mc_) return;
    // The key under the finger: the art's child that holds the target.
    auto* target = dynamic_cast<stage::DisplayObject*>(e.target);
    while (target && target->parent() != mc_.get()) target = target->parent();
    // A press on the art's background climbs past mc_ to the top and ends as null here.
    if (!target) return;
    const int k = keyIndex(target->name());
    if (k < 0 || k > 5) return;
    answer(k);
}

const IntMember<CorParentsTask> CorParentsTask::kIntMembers[] = {
    {"state", &CorParentsTask::state_},
    {"errorMax", &CorParentsTask::errorMax_},
    {"errorK", &CorParentsTask::errorK_},
    {"result", &CorParentsTask::result_},
};

PropResult CorParentsTask::setProperty(const std::string& name, const ScriptValue& value) {
    if (const auto wrote = setIntMember(*this, kIntMembers, name, value)) return *wrote;
    if (name == "version") {
        const int v = value.toInt();
        if (v != 1 && v != 2) return PropResult::Refused;
        version_ = v;
        // The new kind of task appears at once, while the count of mistakes and the state carry
        // over.
        makeTask();
        return PropResult::Ok;
    }
    return CorEf::setProperty(name, value);
}

std::optional<ScriptValue> CorParentsTask::getProperty(const std::string& name) const {
    if (auto v = getIntMember(*this, kIntMembers, name)) return v;
    return CorEf::getProperty(name);
}

}  // namespace com::privacy
