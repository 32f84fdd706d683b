// A value of the popup script: unset, a number, a boolean or a text. Commands read tokens into these, the
// global values hold them, and element properties convert them to their own types.
//
// The conversions are the script's own and are kept on purpose, since the server's scripts are written for
// them: every text but the empty one is true (so "false" and "0" are true), a text that spells no number is
// not-a-number, and a whole number is cut towards zero with not-a-number giving 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace com::privacy {

class ScriptValue {
  public:
    ScriptValue() = default;  // unset
    ScriptValue(std::nullptr_t) {}
    ScriptValue(double v) : v_(v) {}
    ScriptValue(int v) : v_(static_cast<double>(v)) {}
    ScriptValue(bool v) : v_(v) {}
    ScriptValue(std::string v) : v_(std::move(v)) {}
    ScriptValue(const char* v) : v_(std::string(v)) {}

    bool isUnset() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // The raw alternatives (nullptr / NaN / false / "" when the value is of another kind).
    double number() const { return isNumber() ? std::get<double>(v_) : 0.0; }
    bool boolean() const { return isBool() && std::get<bool>(v_); }
    const std::string& text() const;

    // Conversions to a property's or a global's type.
    // Text form: numbers in their shortest decimal form ("18", "0.5"), "true"/"false", unset "null".
    std::string toText() const;
    // Number: texts as decimal or "0x" hexadecimal (white space around ignored, "" gives 0, else NaN);
    // booleans 1 or 0; unset gives `unsetAs` (0 for a global value, NaN for the token null).
    double toNumber(double unsetAs = 0.0) const;
    // Whole number: toNumber cut towards zero and wrapped to 32 bits as the script language does; NaN,
    // infinities and unset give 0.
    int32_t toInt() const;
    // Unsigned: the whole number wrapped at 32 bits.
    uint32_t toUint() const;
    // Boolean: texts true unless empty; numbers true unless 0 or NaN; unset false.
    bool toBool() const;

    bool operator==(const ScriptValue&) const = default;

  private:
    std::variant<std::monostate, double, bool, std::string> v_;
};

// The number a text spells (decimal, exponent form, "0x" hexadecimal), white space around ignored; the empty
// text gives 0, anything else NaN.
double parseScriptNumber(const std::string& text);
// Shortest decimal form of a number that reads back the same ("18", "0.59", "NaN", "Infinity").
std::string formatScriptNumber(double v);

}  // namespace com::privacy
