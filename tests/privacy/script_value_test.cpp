// Value conversion to a property's type, as a table.
#include "com/privacy/script_value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace com::privacy {
namespace {

TEST(ScriptValue, ConvertsToEachPropertyType) {
    struct Case {
        ScriptValue v;
        std::string text;
        double number;  // NaN compares as NaN
        int32_t whole;
        bool boolean;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"12", "12", 12, 12, true},
        {" 12 ", " 12 ", 12, 12, true},
        {"0x1F", "0x1F", 31, 31, true},
        {"-20", "-20", -20, -20, true},
        {"7.9", "7.9", 7.9, 7, true},
        {"-7.9", "-7.9", -7.9, -7, true},
        {"1e3", "1e3", 1000, 1000, true},
        {"", "", 0, 0, false},
        {"false", "false", nan, 0, true},
        {"0", "0", 0, 0, true},
        {"abc", "abc", nan, 0, true},
        {"#FF9715", "#FF9715", nan, 0, true},
        {"inf", "inf", nan, 0, true},
        {"4294967297", "4294967297", 4294967297.0, 1, true},
        {ScriptValue(18.0), "18", 18, 18, true},
        {ScriptValue(0.5), "0.5", 0.5, 0, true},
        {ScriptValue(nan), "NaN", nan, 0, false},
        {ScriptValue(true), "true", 1, 1, true},
        {ScriptValue(false), "false", 0, 0, false},
        {ScriptValue(), "null", 0, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toText(), c.text) << c.text;
        if (std::isnan(c.number)) {
            EXPECT_TRUE(std::isnan(c.v.toNumber())) << c.text;
        } else {
            EXPECT_EQ(c.v.toNumber(), c.number) << c.text;
        }
        EXPECT_EQ(c.v.toInt(), c.whole) << c.text;
        EXPECT_EQ(c.v.toBool(), c.boolean) << c.text;
    }
    EXPECT_EQ(ScriptValue("-1").toUint(), 4294967295u);  // unsigned wraps at 32 bits
    EXPECT_EQ(ScriptValue("0xFF0000").toUint(), 0xFF0000u);
}

TEST(ScriptValue, NumbersPrintInTheirShortestForm) {
    EXPECT_EQ(formatScriptNumber(1), "1");
    EXPECT_EQ(formatScriptNumber(0.59), "0.59");
    EXPECT_EQ(formatScriptNumber(-0.0), "0");
    EXPECT_EQ(formatScriptNumber(1e21), "1e+21");
    EXPECT_EQ(formatScriptNumber(INFINITY), "Infinity");
}

}  // namespace
}  // namespace com::privacy
