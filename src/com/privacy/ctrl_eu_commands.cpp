// The command language of the popup script and the global values it reads and writes.
//
//   int_age=17.9;                   a typed global value (int_, num_, str_, bol_; any other name is ignored)
//   txt_title.text=str_Hello;       a property of an element of the popup on show ("this": the container)
//   if(int_age>=16)[goto=game;];    a condition (one comparison) and the command list it runs
//   save=1; goto=popup_name; tr=int_age; btnMainConsent=1;     the fixed commands
//
// Kept as the server's scripts expect: a lone command without ";" runs nothing, "if" anywhere in a command
// makes it a condition, a token beginning with "-" is a name (so a negative number cannot be written), and a
// value from a "str_" literal cannot hold a space.
#include <cmath>

#include "com/privacy/ctrl_eu.h"
#include "com/privacy/ctrl_eu_impl.h"
#include "com/privacy/script_object.h"
#include "com/privacy/script_text.h"

namespace com::privacy {
namespace {

// The prefix that types a global value ("int_", ...), or empty.
std::string_view typePrefix(std::string_view name) {
    for (std::string_view p : {"int_", "num_", "str_", "bol_"}) {
        if (name.substr(0, 4) == p) return p;
    }
    return {};
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Keeps the nesting of command lists within the cap, on the way in and out.
class DepthGuard {
  public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool tooDeep() const { return depth_ > CtrlEU::kMaxNesting; }

  private:
    int& depth_;
};

}  // namespace

bool CtrlEU::parseCmdList(const std::string& text) {
    DepthGuard guard(impl_->depth);
    if (guard.tooDeep()) {
        debug("command lists nested deeper than " + std::to_string(kMaxNesting) + ": not run");
        return false;
    }
    const auto split = splitCommandList(text);
    if (split.pieces.empty()) return true;
    if (split.pieces.size() == 1) return parseCmd(text);
    // Copies: a command may parse a new script or switch the popup while the list runs.
    std::vector<std::string> pieces(split.pieces.begin(), split.pieces.end());
    for (const auto& piece : pieces) {
        if (!parseCmdList(piece)) return false;
    }
    return true;
}

bool CtrlEU::parseCmd(const std::string& command) {
    if (command.empty()) return true;
    const std::string_view cmd(command);
    const size_t open = cmd.find('[');
    const size_t close = open == std::string_view::npos ? open : findClosing(cmd, open, '[', ']');
    if (close == std::string_view::npos || close == open + 1) return assign(command);
    const std::string block(cmd.substr(open + 1, close - open - 1));
    if (cmd.find("if") != std::string_view::npos) {
        const size_t p = cmd.find('(');
        const size_t q = p == std::string_view::npos ? p : findClosing(cmd, p, '(', ')');
        if (q == std::string_view::npos) return true;  // no parenthesised group: false, nothing runs
        const auto holds = condition(cmd.substr(p + 1, q - p - 1));
        if (!holds) return false;
        return *holds ? parseCmdList(block) : true;
    }
    return assign(block);  // a block without a condition: its first assignment only
}

bool CtrlEU::assign(const std::string& command) {
    const std::string_view cmd(command);
    const size_t eq = cmd.find('=');
    if (eq == std::string_view::npos) return true;
    const std::string target(tokenBefore(cmd, eq));
    std::string_view valueToken = tokenAfter(cmd, eq + 1);
    if (valueToken.empty()) valueToken = cmd;

    if (target == "save") {
        save();
        return true;
    }
    if (target == "goto") {
        gotoPopup(std::string(valueToken));
        return true;
    }
    if (target == "tr") {
        const auto v = readValue(valueToken);
        debug("\t" + std::string(valueToken) + " = " + (v ? v->toText() : std::string("(cannot be read)")));
        return true;
    }
    if (target == "btnMainConsent") {
        const auto v = readValue(valueToken);
        const double scale = v ? v->toNumber(0.0) : NAN;
        if (!acceptableScale(scale)) {
            debug("command: btnMainConsent cannot take " + std::string(valueToken));
            return false;
        }
        btnMainConsent_->setScaleX(scale);
        // Kept as the scale itself; typed reads cut it to a whole number.
        if (dicVal_.contains("int_btn_consent") || dicVal_.size() < static_cast<size_t>(kMaxGlobals)) {
            dicVal_["int_btn_consent"] = ScriptValue(scale);
            storeValues();
        }
        return true;
    }

    const auto value = readValue(valueToken);
    if (!value) {
        debug("command: cannot read " + std::string(valueToken) + " in " + command);
        return false;
    }
    const size_t dot = target.find('.');
    if (dot != std::string::npos) {
        if (auto el = element(target.substr(0, dot))) {
            if (!setPath(*el, target.substr(dot + 1), *value)) {
                debug("command: cannot set " + target + " in " + command);
                return false;
            }
            return true;
        }
        setVal(target.substr(dot + 1), *value);
        return true;
    }
    setVal(target, *value);
    return true;
}

std::optional<ScriptValue> CtrlEU::readValue(std::string_view token) const {
    if (token == "true") return ScriptValue(true);
    if (token == "false") return ScriptValue(false);
    if (!token.empty() && ((token[0] >= '0' && token[0] <= '9') || token[0] == '.')) {
        return ScriptValue(parseScriptNumber(std::string(token)));
    }
    if (startsWith(token, "str_")) return ScriptValue(std::string(token.substr(4)));
    if (startsWith(token, "cmd_")) return ScriptValue(std::string(token.substr(4)) + ";");
    const size_t dot = token.find('.');
    if (dot != std::string_view::npos) {
        if (auto el = element(std::string(token.substr(0, dot))))
            return getPath(*el, std::string(token.substr(dot + 1)));
        return getVal(std::string(token.substr(dot + 1)));
    }
    return getVal(std::string(token));
}

std::optional<bool> CtrlEU::condition(std::string_view text) const {
    static constexpr std::string_view kOps[] = {"==", "!=", ">=", "<=", ">", "<"};
    for (std::string_view op : kOps) {
        const size_t at = text.find(op);
        if (at == std::string_view::npos) continue;
        const auto left = readValue(tokenBefore(text, at));
        const auto right = readValue(tokenAfter(text, at + op.size()));
        if (!left || !right) {
            debug("condition: cannot read an operand of " + std::string(text));
            return std::nullopt;
        }
        if (op == "==") return left->toText() == right->toText();
        if (op == "!=") return left->toText() != right->toText();
        // An unset operand counts as the text "null", which is no number: every such comparison is false.
        const double l = left->isUnset() ? NAN : left->toNumber();
        const double r = right->isUnset() ? NAN : right->toNumber();
        if (op == ">=") return l >= r;
        if (op == "<=") return l <= r;
        if (op == ">") return l > r;
        return l < r;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Global values

ScriptValue CtrlEU::getVal(const std::string& name) const {
    const auto it = dicVal_.find(name);
    if (it == dicVal_.end() || it->second.isUnset()) return {};
    const ScriptValue& v = it->second;
    const std::string_view prefix = typePrefix(name);
    if (prefix == "int_") return ScriptValue(static_cast<double>(v.toInt()));
    if (prefix == "num_") return ScriptValue(v.toNumber());
    if (prefix == "str_") return ScriptValue(v.toText());
    if (prefix == "bol_") return ScriptValue(v.toBool());
    return v;
}

void CtrlEU::setVal(const std::string& name, const ScriptValue& value) {
    const std::string_view prefix = typePrefix(name);
    if (prefix.empty()) return;  // an untyped name is never stored
    if (!dicVal_.contains(name) && dicVal_.size() >= static_cast<size_t>(kMaxGlobals)) {
        debug("more than " + std::to_string(kMaxGlobals) + " global values: " + name + " is not kept");
        return;
    }
    ScriptValue stored;
    if (!value.isUnset() && value.toText() != "null") {
        if (prefix == "int_") stored = ScriptValue(static_cast<double>(value.toInt()));
        if (prefix == "num_") stored = ScriptValue(value.toNumber());
        if (prefix == "str_") stored = ScriptValue(value.toText());
        if (prefix == "bol_") stored = ScriptValue(value.toBool());
    }
    auto& slot = dicVal_[name];
    if (slot == stored && !(slot.isNumber() && std::isnan(slot.number()))) return;
    slot = std::move(stored);
    storeValues();
}

void CtrlEU::storeValues() {
    if (!impl_->storeLive) return;
    auto store = impl_->store(context_);
    if (!store) return;
    // The store is flat, so the dictionary goes in as a list of [name, value] pairs.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, v] : dicVal_) {
        nlohmann::json value;
        if (v.isNumber()) value = std::isfinite(v.number()) ? nlohmann::json(v.number()) : nlohmann::json();
        if (v.isBool()) value = v.boolean();
        if (v.isText()) value = v.text();
        list.push_back(nlohmann::json::array({name, value}));
    }
    store->set(kStoreLevelKey, std::move(list));
}

void CtrlEU::save() {
    impl_->storeLive = true;
    storeValues();
    // Written at once: the consent the player just gave must survive the app being closed the next second.
    if (auto store = impl_->store(context_)) store->flush();
}

void CtrlEU::loadStore() {
    auto store = impl_->store(context_);
    if (!store) return;
    const auto level = store->get(kStoreLevelKey);
    if (level.is_array()) {
        impl_->storeLive = true;
        dicVal_.clear();
        for (const auto& entry : level) {
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) continue;
            const std::string name = entry[0].get<std::string>();
            const auto& v = entry[1];
            if (typePrefix(name).empty() || dicVal_.size() >= static_cast<size_t>(kMaxGlobals)) continue;
            ScriptValue value;
            if (v.is_number()) value = ScriptValue(v.get<double>());
            if (v.is_boolean()) value = ScriptValue(v.get<bool>());
            if (v.is_string()) value = ScriptValue(v.get<std::string>());
            dicVal_[name] = value;
        }
    } else if (!level.is_null()) {
        debug("the stored global values are not a list; starting without them");
    }
    const auto script = store->get(kStoreScriptKey);
    if (script.is_string() && !script.get<std::string>().empty() &&
        script.get<std::string>().size() <= kMaxScriptBytes) {
        defaultSettingsData_ = script.get<std::string>();
    }
}

}  // namespace com::privacy
