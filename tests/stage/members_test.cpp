/*
 * Exercises the table through which an object's fields and operations are reached by name. Step
 * registers three fields and two operations in its constructor, and the tests use them both
 * through the clip's own helpers and through members() directly. Reads and writes act on the real
 * variables, and an unknown name gives a default answer and one log line.
 */
#include <gtest/gtest.h>

#include "stage/clip.h"
#include "stage_fixture.h"

using namespace stage;
using stage_test::LogCapture;

namespace {

// A step exposing what props reach by name.
class Step : public Clip {
  public:
    int cupcount = 2;
    bool MMvar = false;
    double level = 0.5;
    std::string said;

    Step() {
        setClassName("kessa.level8");
        // The table keeps pointers into this object, and the operations below capture this, so a
        // Step has to stay at its address while its members are in use.
        members().exposeInt("cupcount", &cupcount);
        members().exposeBool("MMvar", &MMvar);
        members().exposeDouble("level", &level);
        members().exposeOp("tweenfun", [this] { said += "tween;"; });
        members().exposeOp1("say", [this](const Value& v) {
            // An argument that is not a string is ignored.
            if (const auto* s = std::get_if<std::string>(&v)) said += *s + ";";
        });
    }
};

}  // namespace

TEST(Members, OpsRunWithAndWithoutArgumentsAndCanBeTakenAsValues) {
    auto step = std::make_shared<Step>();
    EXPECT_TRUE(step->call("tweenfun"));
    EXPECT_TRUE(step->call("say", std::string("hi")));
    // Taking an operation as a value does not run it; said changes again only at later().
    const auto later = step->op("tweenfun");
    ASSERT_TRUE(later);
    EXPECT_EQ(step->said, "tween;hi;");
    later();
    EXPECT_EQ(step->said, "tween;hi;tween;");
    EXPECT_TRUE(step->members().hasOp("say"));
    EXPECT_FALSE(step->members().hasOp("cupcount"));
    // Names come back sorted with capitals first, not in the order of registration, and cover
    // fields and operations alike.
    EXPECT_EQ(step->members().names(),
              (std::vector<std::string>{"MMvar", "cupcount", "level", "say", "tweenfun"}));
}

TEST(Members, FieldsAreReadAndWrittenThroughTheOwnersVariables) {
    auto step = std::make_shared<Step>();
    const auto& m = step->members();
    EXPECT_EQ(step->getInt("cupcount"), 2);
    EXPECT_TRUE(step->setInt("cupcount", 5));
    EXPECT_EQ(step->cupcount, 5);
    EXPECT_TRUE(step->setBool("MMvar", true));
    EXPECT_TRUE(step->MMvar);
    // The first argument is the class name used in log messages, so any text will do for a name
    // that exists.
    EXPECT_TRUE(m.setDouble("S", "level", 0.75));
    EXPECT_DOUBLE_EQ(step->level, 0.75);
    // Untyped reads and writes across numeric kinds convert.
    EXPECT_DOUBLE_EQ(m.getDouble("S", "cupcount"), 5.0);
    EXPECT_TRUE(m.getBool("S", "cupcount"));
    EXPECT_TRUE(m.setDouble("S", "cupcount", 3.9));
    // Writing a double into an int cuts off the fraction, so 3.9 becomes 3 and not 4.
    EXPECT_EQ(step->cupcount, 3);
    EXPECT_EQ(m.getInt("S", "MMvar"), 1);
}

TEST(Members, AnUnknownNameIsLoggedAndAnsweredWithADefault) {
    struct Case {
        const char* name;
        std::function<bool(Step&)> use;  // true when the answer is the safe default
    };
    // A field called as an operation, or an operation read as a field, counts as unknown; said
    // staying empty shows that nothing ran.
    const std::vector<Case> cases = {
        {"call", [](Step& s) { return !s.call("nope"); }},
        {"call a field as an op", [](Step& s) { return !s.call("cupcount") && s.said.empty(); }},
        {"op", [](Step& s) { return !s.op("nope"); }},
        {"getInt", [](Step& s) { return s.getInt("nope") == 0; }},
        {"getBool", [](Step& s) { return !s.getBool("nope"); }},
        {"getDouble", [](Step& s) { return s.members().getDouble(s.className(), "nope") == 0.0; }},
        {"setInt", [](Step& s) { return !s.setInt("nope", 3) && s.cupcount == 2; }},
        {"setBool", [](Step& s) { return !s.setBool("nope", true); }},
        {"read an op as a field", [](Step& s) { return s.getInt("tweenfun") == 0 && s.said.empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the step, so a message logged during construction would also break the
        // count of one.
        LogCapture logs;
        Step step;
        EXPECT_TRUE(c.use(step));
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(logs.lines[0].rfind("[members] kessa.level8: no member '", 0), 0u) << logs.lines[0];
    }
}
