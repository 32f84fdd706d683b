// The age gates and the parents' task, played by presses on their keys, with a seeded random and the year
// fixed at kYear.
#include "com/privacy/elements/age_gates.h"

#include "privacy/privacy_fixture.h"
#include "stage/text/text_field.h"

namespace privacy_test {
namespace {

using namespace com::privacy;

class AgeGates : public PopupFixture {
  protected:
    AgeGates() { make(); }
    void show(const std::string& elements) { ctrl->parse(" popup_group:{ p:{ " + elements + " } }"); }
    stage::Point centreOf(const std::string& element, const std::string& part) {
        auto c = std::dynamic_pointer_cast<stage::Container>(ctrl->element(element));
        const auto b = c->find(part)->stageBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    std::string keyText(const std::string& element, int k) {
        auto c = std::dynamic_pointer_cast<stage::Container>(ctrl->element(element));
        return std::dynamic_pointer_cast<stage::TextField>(c->find("mc.b" + std::to_string(k) + ".txt"))
            ->text();
    }
    std::string y(int offset) { return std::to_string(kYear + offset); }
};

TEST_F(AgeGates, TheWheelStartsAtTheAdultYearAndStepsByItsArrows) {
    show("scroll_a:{ } scroll_b:{ x:'400' } scroll_c:{ x:'-400', ageAdult:'0' }");
    auto a = el<CorScroll>("scroll_a");
    EXPECT_EQ(a->shownLines(), y(-18) + "\n---\n" + y(-17) + "\n");
    EXPECT_EQ(a->userAge(), 18);
    EXPECT_FALSE(a->yearMoved());
    pressElement("scroll_a", "mc.btnUp");  // the first step up takes the top line's year
    EXPECT_EQ(a->yearUser(), kYear - 18);
    EXPECT_EQ(a->userAge(), 18);
    EXPECT_TRUE(a->yearMoved());
    EXPECT_EQ(a->shownLines(), y(-19) + "\n" + y(-18) + "\n" + y(-17) + "\n");
    pressElement("scroll_a", "mc.btnUp");
    EXPECT_EQ(a->userAge(), 19);

    pressElement("scroll_b", "mc.btnDown");  // the first step down centres the lower line's year
    EXPECT_EQ(el<CorScroll>("scroll_b")->userAge(), 17);

    auto c =
        el<CorScroll>("scroll_c");  // the wheel never passes this year, and its lower line is empty there
    EXPECT_EQ(c->shownLines(), y(0) + "\n---\n\n");
    pressElement("scroll_c", "mc.btnDown");
    EXPECT_EQ(c->yearUser(), kYear);
    EXPECT_EQ(c->shownLines(), y(-1) + "\n" + y(0) + "\n\n");
    // The script reads what the wheel reports.
    EXPECT_TRUE(ctrl->parseCmdList("int_age=scroll_a.userAge;bol_m=scroll_c.yearMoved;"));
    EXPECT_EQ(ctrl->getVal("int_age").toText(), "19");
    EXPECT_EQ(ctrl->getVal("bol_m").toText(), "true");
}

TEST_F(AgeGates, AHeldArrowStepsAtThePressAndOnEveryEighthFrame) {
    show("scroll_a:{ }");
    auto a = el<CorScroll>("scroll_a");
    game.press(centreOf("scroll_a", "mc.btnDown"));  // the press and its frame
    for (int i = 0; i < 15; ++i) game.frame();       // 16 frames held in all
    game.release(centreOf("scroll_a", "mc.btnDown"));
    EXPECT_EQ(a->userAge(), 15);  // three steps: 17, 16, 15
    for (int i = 0; i < 20; ++i) game.frame();
    EXPECT_EQ(a->userAge(), 15);  // released: the wheel rests
}

TEST_F(AgeGates, DraggingTheWheelUpGoesToEarlierYears) {
    show("scroll_a:{ }");
    auto a = el<CorScroll>("scroll_a");
    const auto b = a->stageBounds();
    const stage::Point start{b.x + b.w / 2, b.y + b.h / 2};
    game.press(start);
    game.move({start.x, start.y - 22});  // first step up: the top line's year, 18
    game.move({start.x, start.y - 44});
    game.move({start.x, start.y - 66});
    EXPECT_EQ(a->userAge(), 20);
    game.move({start.x, start.y + 10});  // a long move is one year a frame, not one a 21 pixels
    EXPECT_EQ(a->userAge(), 19);
    game.move({start.x, start.y + 32});
    game.move({start.x, start.y + 54});
    EXPECT_EQ(a->userAge(), 17);
    game.release({start.x, start.y + 54});
}

// With a mouse the year wheel turns by the mouse wheel too: a year a notch, away from the player to earlier
// years as a drag upwards, parts of a notch (a touchpad) summed; never past this year; not while dragged.
TEST_F(AgeGates, TheMouseWheelTurnsTheYearWheelAYearANotch) {
    show("scroll_a:{ } scroll_b:{ x:'400' }");
    auto a = el<CorScroll>("scroll_a");
    const auto b = a->stageBounds();
    const stage::Point over{b.x + b.w / 2, b.y + b.h / 2};
    game.wheel(over, 1);  // the first step up takes the top line's year, 18
    EXPECT_TRUE(a->yearMoved());
    EXPECT_EQ(a->userAge(), 18);
    game.wheel(over, 3);
    EXPECT_EQ(a->userAge(), 21);
    game.wheel(over, 0.6);
    EXPECT_EQ(a->userAge(), 21);
    game.wheel(over, 0.6);
    EXPECT_EQ(a->userAge(), 22);
    game.wheel(over, -2);
    EXPECT_EQ(a->userAge(), 20);
    game.wheel(over, -100);
    EXPECT_EQ(a->yearUser(), kYear);
    EXPECT_FALSE(el<CorScroll>("scroll_b")->yearMoved()) << "only the wheel under the mouse turns";
    // While a finger drags it, the drag alone turns it.
    game.press(over);
    game.wheel(over, 5);
    game.release(over);
    EXPECT_EQ(a->yearUser(), kYear);
}

TEST_F(AgeGates, TheDigitPadTakesTwoDigits) {
    show("agebtns9_a:{ }");
    auto pad = el<CorAge9Btn>("agebtns9_a");
    EXPECT_EQ(pad->userAge(), 0);
    EXPECT_EQ(keyText("agebtns9_a", 7), "7");
    for (int k : {1, 2, 3}) pressElement("agebtns9_a", "mc.b" + std::to_string(k));
    EXPECT_EQ(pad->display(), "12");
    EXPECT_EQ(pad->userAge(), 12);
    EXPECT_TRUE(pad->correctValue());
    EXPECT_EQ(pad->displayColour(), 0xCBCBCBu);
    pressElement("agebtns9_a", "mc.bb");
    pressElement("agebtns9_a", "mc.bb");
    EXPECT_EQ(pad->display(), "");
    EXPECT_EQ(pad->userAge(), 0);
    EXPECT_FALSE(pad->correctValue());
    pressElement("agebtns9_a", "mc.bb");  // nothing to take back
    pressElement("agebtns9_a", "mc.b0");
    EXPECT_EQ(pad->displayColour(), 0xFF0000u);  // "0" is no age
    EXPECT_FALSE(pad->correctValue());
    pressElement("agebtns9_a", "mc.b5");
    EXPECT_EQ(pad->display(), "05");
    EXPECT_EQ(pad->userAge(), 5);
    EXPECT_TRUE(pad->correctValue());
    EXPECT_TRUE(ctrl->parseCmdList("int_age=agebtns9_a.userAge;int_ok=agebtns9_a.correctValue;"));
    EXPECT_EQ(ctrl->getVal("int_age").toText(), "5");
    EXPECT_EQ(ctrl->getVal("int_ok").toText(), "1");
}

TEST_F(AgeGates, TheAgeButtonPadTakesOneKeyPerAge) {
    show("agebtns20_a:{ }");
    auto pad = el<CorAge20Btn>("agebtns20_a");
    EXPECT_EQ(CorAge20Btn::keyLabel(0), "19");
    EXPECT_EQ(CorAge20Btn::keyLabel(1), "18+");
    EXPECT_EQ(CorAge20Btn::keyLabel(19), "0");
    EXPECT_EQ(keyText("agebtns20_a", 1), "18+");
    EXPECT_EQ(keyText("agebtns20_a", 12), "7");
    pressElement("agebtns20_a", "mc.b12");
    EXPECT_EQ(pad->userAge(), 7);
    pressElement("agebtns20_a", "mc.b1");  // replaces what was entered
    EXPECT_EQ(pad->display(), "18+");
    EXPECT_EQ(pad->userAge(), 18);
    EXPECT_TRUE(pad->correctValue());
    pressElement("agebtns20_a", "mc.b19");
    EXPECT_EQ(pad->display(), "0");
    EXPECT_EQ(pad->displayColour(), 0xFF0000u);
    EXPECT_FALSE(pad->correctValue());
    pressElement("agebtns20_a", "mc.bb");
    EXPECT_EQ(pad->display(), "");
    EXPECT_EQ(pad->userAge(), 0);
}

TEST_F(AgeGates, TheParentsTaskCountsWrongAnswers) {
    show("prtask_a:{ }");
    auto task = el<CorParentsTask>("prtask_a");
    EXPECT_EQ(task->state(), -1);
    const auto wrongKey = [&] {
        for (int k = 0; k < 6; ++k) {
            if (keyText("prtask_a", k) != std::to_string(task->result())) return k;
        }
        return -1;
    };
    auto wrong = std::dynamic_pointer_cast<stage::Container>(ctrl->element("prtask_a"))->find("mc.txt_wrong");
    EXPECT_FALSE(wrong->visible());
    const int first = task->result();
    pressElement("prtask_a", "mc.b" + std::to_string(wrongKey()));
    EXPECT_EQ(task->state(), 2);
    EXPECT_TRUE(wrong->visible());
    EXPECT_EQ(task->errorK(), 1);
    (void)first;  // a new task was made; it may ask the same product
    pressElement("prtask_a", "mc.b" + std::to_string(wrongKey()));
    EXPECT_EQ(task->state(), 3);
    pressElement("prtask_a", "mc.b" + std::to_string(task->rightKey()));
    EXPECT_EQ(task->state(), 1);  // no lock after an outcome
    EXPECT_TRUE(ctrl->parseCmdList("int_s=prtask_a.state;"));
    EXPECT_EQ(ctrl->getVal("int_s").toText(), "1");
}

// The mark a wrong answer leaves is no round red button: the privacy screens close by such a button, and a
// parent would press the mark to get away. Above, below and beside its middle the task's panel shows.
TEST_F(AgeGates, AWrongAnswersMarkDoesNotLookLikeACloseButton) {
    show("prtask_a:{ x:'-400', y:'-125' }");
    auto task = el<CorParentsTask>("prtask_a");
    const int right = task->rightKey();
    pressElement("prtask_a", "mc.b" + std::to_string((right + 1) % 6));
    auto mark = std::dynamic_pointer_cast<stage::Container>(ctrl->element("prtask_a"))->find("mc.txt_wrong");
    ASSERT_TRUE(mark->visible());
    const stage::Pixmap shot = game.capture();
    ASSERT_FALSE(shot.empty());
    const stage::Rect box = mark->stageBounds();
    ASSERT_LE(box.right(), 1280);
    const auto pixel = [&](double x, double y) {
        return shot.at(static_cast<int>(x * shot.width / 1280.0), static_cast<int>(y * shot.height / 768.0));
    };
    const uint32_t panel = pixel(box.x - 12, box.y + box.h / 2);
    const double cx = box.x + box.w / 2, cy = box.y + box.h / 2, r = box.w * 0.33;
    for (const stage::Point p : {stage::Point{cx, cy - r}, {cx, cy + r}, {cx - r, cy}, {cx + r, cy}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(pixel(p.x, p.y), panel);
    }
}

TEST_F(AgeGates, TheScriptReadsBackTheCountsItSets) {
    show("prtask_a:{ } agebtns9_a:{ }");
    struct Case {
        const char* set;
        const char* read;
        const char* want;
    };
    const Case cases[] = {
        {"prtask_a.state=2;", "prtask_a.state", "2"},
        {"prtask_a.errorMax=5;", "prtask_a.errorMax", "5"},
        {"prtask_a.errorK=1;", "prtask_a.errorK", "1"},
        {"prtask_a.result=42;", "prtask_a.result", "42"},
        {"agebtns9_a.correctValue=1;", "agebtns9_a.correctValue", "1"},
        {"agebtns9_a.yearUser=16;", "agebtns9_a.userAge", "16"},  // one age, under either name
        {"agebtns9_a.yearUser=17;", "agebtns9_a.yearUser", "17"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ctrl->parseCmdList(c.set)) << c.set;
        EXPECT_TRUE(ctrl->parseCmdList(std::string("int_v=") + c.read + ";")) << c.read;
        EXPECT_EQ(ctrl->getVal("int_v").toText(), c.want) << c.set;
    }
}

TEST_F(AgeGates, TheParentsTaskAsksAProductOrAMissingTerm) {
    show("prtask_a:{ } prtask_b:{ y:'300', version:'2' }");
    auto task = el<CorParentsTask>("prtask_a");
    auto c = std::dynamic_pointer_cast<stage::Container>(ctrl->element("prtask_a"));
    auto taskField = [&](const char* name) {
        return std::dynamic_pointer_cast<stage::TextField>(c->find(name));
    };
    for (int i = 0; i < 100; ++i) {
        task->makeTask();
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(taskField("mc.txt_task")->text().c_str(), "%d x %d = ", &a, &b), 2);
        EXPECT_EQ(a * b, task->result());
        EXPECT_TRUE(a >= 1 && a <= 9 && b >= 1 && b <= 9);
        EXPECT_GE(task->rightKey(), 0);
        EXPECT_EQ(taskField("mc.txt_X")->text(), "");
        EXPECT_DOUBLE_EQ(taskField("mc.txt_task")->y(), taskField("mc.txt_X")->y() - 35);
    }
    auto v2 = el<CorParentsTask>("prtask_b");
    auto c2 = std::dynamic_pointer_cast<stage::Container>(ctrl->element("prtask_b"));
    for (int i = 0; i < 200; ++i) {
        v2->makeTask();
        int l = 0, d = 0;
        const auto text = std::dynamic_pointer_cast<stage::TextField>(c2->find("mc.txt_task"))->text();
        ASSERT_EQ(std::sscanf(text.c_str(), "%d - X = %d", &l, &d), 2) << text;
        EXPECT_TRUE(v2->result() >= 11 && v2->result() <= 60) << text;
        EXPECT_TRUE(d >= 0 && d <= 38) << text;
        EXPECT_EQ(l - v2->result(), d);
        EXPECT_GE(v2->rightKey(), 0);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<stage::TextField>(c2->find("mc.txt_X"))->text(), "X=?");
    // The answer of a version 2 task is the missing term.
    pressElement("prtask_b", "mc.b" + std::to_string(v2->rightKey()));
    EXPECT_EQ(v2->state(), 1);
}

}  // namespace
}  // namespace privacy_test
