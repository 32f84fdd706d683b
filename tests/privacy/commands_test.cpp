// The command language and the global values, through the interpreter itself.
#include <cmath>

#include "com/privacy/elements/cor_text.h"
#include "privacy/privacy_fixture.h"

namespace privacy_test {
namespace {

using com::privacy::CtrlEU;
using com::privacy::ScriptValue;

// Every test starts with the controller that make() builds in the constructor. Tests drive it
// through parseCmdList() and look at results through text(), a typed read turned into text. An
// unset value therefore shows up as "null", not as an empty string.
class Commands : public PopupFixture {
  protected:
    Commands() { make(); }
    std::string text(const std::string& name) { return ctrl->getVal(name).toText(); }
};

// Each row runs one list and then looks at both globals, which shows how far the list got. In
// "if(1==1)[int_a=1;]int_b=2;" the block takes the "i" as its end, so "nt_b=2;" is left. That name
// has no type prefix, so nothing is stored and int_b stays unset.
TEST_F(Commands, ListsRunOnlyPiecesThatEndAsTheLanguageSays) {
    struct Case {
        const char* why;
        std::string list;
        std::string a, b;  // int_a and int_b afterwards ("null": unset)
    };
    const Case cases[] = {
        {"two assignments with semicolons", "int_a=1;int_b=2;", "1", "2"},
        {"without the final semicolon only the first", "int_a=1;int_b=2", "1", "null"},
        {"a lone assignment without semicolon runs nothing", "int_a=1", "null", "null"},
        {"text after the last piece is dropped", "int_a=1; int_b=2", "1", "null"},
        {"an empty command between two does nothing", "int_a=1;;int_b=2;", "1", "2"},
        {"a block without a condition runs its first assignment only", "[int_a=1;int_b=2;];", "1", "null"},
        {"a lone bracket block runs", "[int_a=3]", "3", "null"},
        {"a condition holding runs its whole block", "if(1==1)[int_a=1;int_b=2;];", "1", "2"},
        {"a condition failing runs nothing", "if(1==2)[int_a=1;int_b=2;];", "null", "null"},
        {"a block followed directly by a command eats its first character", "if(1==1)[int_a=1;]int_b=2;", "1",
         "null"},
        {"\"if\" inside a name makes a condition without parentheses", "[goto=popup_gift;int_a=1;];", "null",
         "null"},
        {"the order of the parts does not matter", "[int_a=5;]if(2>1);", "5", "null"},
        {"conditions nest", "if(1==1)[if(2==2)[int_a=7;];];", "7", "null"},
        {"a negative number is a name, so unset", "int_a=-5;", "null", "null"},
        {"a target's part before the dot that names no element", "foo.int_a=4;", "4", "null"},
    };
    for (const auto& c : cases) {
        // Both globals are unset again before each row; otherwise a list that runs nothing would
        // show the values of the row before it.
        ctrl->setVal("int_a", ScriptValue());
        ctrl->setVal("int_b", ScriptValue());
        // The returned bool is left alone here, since these rows are about which pieces ran and
        // not about whether the list was accepted.
        ctrl->parseCmdList(c.list);
        EXPECT_EQ(text("int_a"), c.a) << c.why;
        EXPECT_EQ(text("int_b"), c.b) << c.why;
    }
}

// The prefix of the target decides the result, so one token can give different values: 12abc reads
// as 0 under int_ and as NaN under num_. A fraction is cut and not rounded, so 17.9 gives 17.
TEST_F(Commands, ValuesAreReadAndStoredByTheirPrefix) {
    struct Case {
        std::string assignment;
        std::string name;
        std::string expected;  // text form of the typed read
    };
    // Texts and numbers part ways under bol_: the number 0 is false, while the texts "0" and
    // "false" are both true. Copying an unset global keeps it unset and does not turn it into 0.
    const Case cases[] = {
        {"int_x=17.9;", "int_x", "17"},
        {"int_x=0x10;", "int_x", "16"},
        {"int_x=true;", "int_x", "1"},
        {"int_x=12abc;", "int_x", "0"},
        {"num_x=1e3;", "num_x", "1000"},
        {"num_x=.5;", "num_x", "0.5"},
        {"num_x=12abc;", "num_x", "NaN"},
        {"str_x=str_hello;", "str_x", "hello"},
        {"str_x=str_hello world;", "str_x", "hello"},
        {"str_x=true;", "str_x", "true"},
        {"str_x=18.0;", "str_x", "18"},
        {"str_x=cmd_goto=game;", "str_x", "goto=game;"},
        {"bol_x=str_false;", "bol_x", "true"},
        {"bol_x=0;", "bol_x", "false"},
        {"bol_x=str_0;", "bol_x", "true"},
        {"str_x=null;", "str_x", "null"},
        {"str_x=str_null;", "str_x", "null"},
        {"int_x=int_never_set;", "int_x", "null"},
        {"foo=1;", "foo", "null"},
    };
    for (const auto& c : cases) {
        // Several rows share a name, so it is cleared first. For "foo" this call stores nothing
        // either, as the check after the loop relies on.
        ctrl->setVal(c.name, ScriptValue());
        ctrl->parseCmdList(c.assignment);
        EXPECT_EQ(text(c.name), c.expected) << c.assignment;
    }
    EXPECT_FALSE(ctrl->dicVal().contains("foo"));  // an untyped name is never stored
}

// A condition cannot return its result to the test, so each one guards an assignment to int_r, and
// int_r tells whether it held.
TEST_F(Commands, ConditionsCompareTextsOrNumbers) {
    ctrl->setVal("int_age", 18);
    ctrl->setVal("str_c", "DE");
    ctrl->setVal("bol_t", true);
    struct Case {
        std::string condition;
        bool holds;
    };
    // An unset value equals null but fails both >= and <, so negating an order test does not cover
    // the unset case. A global text needs the g. path: "g.str_c" reads DE, while a bare "str_c" is
    // the text "c". Words after a complete comparison are ignored.
    const Case cases[] = {
        {"int_age==18", true},      {"int_age==18.0", true},   {"int_age!=18", false},
        {"int_age>=18", true},      {"int_age>18", false},     {"int_age<=17", false},
        {"int_age<19", true},       {"int_unset==null", true}, {"int_unset!=null", false},
        {"int_unset>=16", false},   {"int_unset<16", false},   {"g.str_c==str_DE", true},
        {"str_c==str_c", true},  // a str_ token is a literal: "c" == "c"
        {"str_c==str_DE", false},   {"bol_t==true", true},     {"bol_t>0", true},
        {"str_c>1", false},         {"int_age => 18", false},  {"int_age", false},
        {"18>=int_age junk", true}, {" int_age >= 16 ", true},
    };
    for (const auto& c : cases) {
        // Unset first, because a failing condition leaves int_r as it was and would otherwise pass
        // on the 1 of an earlier row.
        ctrl->setVal("int_r", ScriptValue());
        ctrl->parseCmdList("if(" + c.condition + ")[int_r=1;];");
        EXPECT_EQ(text("int_r") == "1", c.holds) << c.condition;
    }
    // No parenthesised group: false.
    ctrl->parseCmdList("if int_age==18 [int_r=2;];");
    // The last row above leaves int_r at 1, so the test is for the absence of 2 and not for an
    // unset value.
    EXPECT_NE(text("int_r"), "2");
}

// These names are handled by the interpreter itself and do not go through the prefix rules:
// btnMainConsent scales the consent button, and tr writes a value to the log.
TEST_F(Commands, FixedCommands) {
    ctrl->parseCmdList("btnMainConsent=1;");
    EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 1);
    ctrl->parseCmdList("btnMainConsent=0.5;");
    EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0.5);
    // dicVal() shows the raw number and text() the typed read, so the same entry gives 0.5 here
    // and 0 on the next line. Code that needs the exact scale has to take the raw entry.
    EXPECT_EQ(ctrl->dicVal().at("int_btn_consent").number(), 0.5);  // kept uncut ...
    EXPECT_EQ(text("int_btn_consent"), "0");                        // ... and cut by a typed read
    // The path form names no element in a command: a global without a prefix, so nothing changes.
    ctrl->parseCmdList("btnMainConsent.scaleX=0;");
    // Still 0.5: the part before the dot is dropped, leaving "scaleX", which has no type prefix
    // and is not stored.
    EXPECT_EQ(ctrl->btnMainConsent()->scaleX(), 0.5);

    ctrl->setVal("int_age", 12);
    ctrl->parseCmdList("tr=int_age;");
    // The log line starts with a tab and gives the name as well as the value, so a test can search
    // for the exact pair.
    EXPECT_TRUE(logged("\tint_age = 12"));
}

TEST_F(Commands, GlobalValuesLiveInTheStoreAcrossRuns) {
    // save=1 stands last so that the five assignments before it are already in place when the
    // values are written.
    ctrl->parseCmdList("int_age=12;str_country=str_DE;bol_kid=true;num_w=0.25;int_agree=null;save=1;");
    ctrl->parseCmdList("btnMainConsent=0.5;");  // after a save, changes reach the store too
    // A second controller on the same device storage plays the next run of the game; what it knows
    // comes from the store.
    auto next = make();
    EXPECT_EQ(next->getVal("int_age").toText(), "12");
    EXPECT_EQ(next->getVal("str_country").toText(), "DE");
    EXPECT_EQ(next->getVal("bol_kid").toText(), "true");
    EXPECT_EQ(next->getVal("num_w").toText(), "0.25");
    // Assigning null keeps the name with an unset value, so the value has to survive the store as
    // unset and not come back as 0.
    EXPECT_TRUE(next->getVal("int_agree").isUnset());
    EXPECT_TRUE(next->dicVal().contains("int_agree"));  // a name is never removed
    EXPECT_EQ(next->dicVal().at("int_btn_consent").number(), 0.5);

    auto fresh = make(false);  // without loadPrev nothing is read
    EXPECT_TRUE(fresh->dicVal().empty());
}

// Both keys hold values of the wrong kind: a plain text for the levels and a number for the
// script. Loading has to drop them and go on, leaving no globals and the built-in fallback script.
TEST_F(Commands, ABrokenStoreStartsWithoutValues) {
    auto store = game.device().platform.storage->store(CtrlEU::kStoreName);
    store->set(CtrlEU::kStoreLevelKey, "not a list");
    store->set(CtrlEU::kStoreScriptKey, 42);
    auto next = make();
    EXPECT_TRUE(next->dicVal().empty());
    EXPECT_EQ(next->defaultSettingsData(), CtrlEU::kFallbackScript);
}

// Script text can be long and deeply nested, so the interpreter limits both its recursion and the
// number of globals it keeps.
TEST_F(Commands, NestingAndCountsAreCapped) {
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "if(1==1)[";
    deep += "int_deep=1;";
    for (int i = 0; i < 200; ++i) deep += "];";
    // With 200 levels against a limit of 64, the whole list reports failure, and the assignment in
    // the innermost block is not reached.
    EXPECT_FALSE(ctrl->parseCmdList(deep));
    EXPECT_TRUE(ctrl->getVal("int_deep").isUnset());
    EXPECT_TRUE(logged("nested deeper than 64"));

    // Brackets nested far deeper than the stack could recurse: one pass, no crash.
    const std::string wall = std::string(200000, '[') + "int_w=1;" + std::string(200000, ']') + ";";
    // No result is checked: the test passes this point if the call returns at all.
    ctrl->parseCmdList(wall);

    // Ten more distinct names than the limit are offered. The check is for at most the limit,
    // since what counts is that the map stops growing.
    for (int i = 0; i < CtrlEU::kMaxGlobals + 10; ++i) ctrl->setVal("int_v" + std::to_string(i), i);
    EXPECT_LE(ctrl->dicVal().size(), static_cast<size_t>(CtrlEU::kMaxGlobals));
}

}  // namespace
}  // namespace privacy_test
