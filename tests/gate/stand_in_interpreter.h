// A small popup interpreter of the tests' own, for as long as the build has no real one: it keeps the
// consent values in the store "corEU", runs a script head's `onStart` assignments and "goto=game", shows a
// "popup" (one clip on its cover) when the script has a group, and sends the consent callback.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "com/privacy/privacy_policy.h"
#include "platform/http.h"
#include "platform/storage.h"
#include "stage/clip.h"
#include "stage/picture.h"

namespace gate_test {

using com::privacy::GlobalValue;

// Scripts come in through parse, which runs the head's commands one by one against a map of named
// values and may put a popup on the clip. "goto=game" is the way out: it saves the values, takes
// the popup down and then calls the handler given to setAllFormsClosed, so that handler has to be
// set before the script runs. The values outlive the object through the store, which the
// constructor reads back. Callbacks to the server send the same values as a query, and a good
// answer clears the flag that asked for them.
class StandInInterpreter final : public com::privacy::PopupInterpreter {
  public:
    explicit StandInInterpreter(const com::privacy::PrivacyEnvironment& env) : env_(env) {
        clip_ = stage::DisplayObject::create<stage::Clip>();
        cover_ = stage::DisplayObject::create<stage::Clip>();
        privacy_ = stage::DisplayObject::create<stage::Clip>();
        consent_ = stage::DisplayObject::create<stage::Clip>();
        consent_->setScaleX(0);
        // Without storage store_ stays null: the values then live in memory only and save() does
        // nothing.
        if (env_.storage) store_ = env_.storage->store("corEU");
        if (store_) {
            // The values as a list of [name, value] pairs (the store is flat).
            const auto level = store_->get("level");
            // Entries that are not a pair starting with a text are skipped one by one, so one odd
            // entry does not lose the others.
            if (level.is_array())
                for (const auto& e : level)
                    if (e.is_array() && e.size() == 2 && e[0].is_string())
                        values_[e[0].get<std::string>()] = fromJson(e[1]);
            const auto saved = store_->get("defaultSettingsData");
            // An empty saved text is passed over, which keeps the built-in script in saved_.
            if (saved.is_string() && !saved.get<std::string>().empty()) saved_ = saved.get<std::string>();
        }
    }

    stage::DisplayObjectPtr clip() override { return clip_; }
    void setAspectStageWH(double) override {}
    void parse(const std::string& script) override {
        // Until int_agree has a value, each parsed script replaces the saved one. After that a
        // script still runs, but the saved one stays.
        if (!isSet("int_agree")) {
            saved_ = script;
            if (store_) store_->set("defaultSettingsData", script);
        }
        // The 9 is the length of "onStart:'", so the commands run from just behind that quote to
        // the next one. An onStart that comes after "popup_group" is not the head's and is left
        // alone.
        const auto start = script.find("onStart:'");
        const auto group = script.find("popup_group");
        if (start != std::string::npos && (group == std::string::npos || start < group)) {
            const auto end = script.find('\'', start + 9);
            if (end != std::string::npos) parseCmdList(script.substr(start + 9, end - start - 9));
        }
        if (script.find("btnMainConsent.scaleX:'1'") != std::string::npos) consent_->setScaleX(1);
        // Asked only after the head's commands have run, so a head that sets int_agree itself
        // keeps the popup away.
        if (group != std::string::npos && !isSet("int_agree")) showPopup("first");
    }
    std::string defaultSettingsData() const override { return saved_; }
    stage::DisplayObjectPtr btnMainPrivacy() override { return privacy_; }
    stage::DisplayObjectPtr btnMainConsent() override { return consent_; }
    void makeCallbackToServer(bool check) override {
        // An unset flag reads as -1, so a checked call goes out only when int_callback is exactly
        // 1; an unchecked call goes out regardless.
        if (check && intOf("int_callback") != 1) return;
        std::string query;
        for (const auto& [k, v] : values_) {
            // Only tells that the settings were opened from the menu, so it stays out of the
            // query. The others follow in the map's order, sorted by name.
            if (k == "int_from_menu") continue;
            query += (query.empty() ? "" : "&") + k + "=" + com::privacy::globalValueText(v);
        }
        if (!env_.http) return;
        // A good answer sets int_callback to 0 and saves it, so later checked calls stay quiet
        // until it is 1 again. A failed one changes nothing, and the next checked call tries
        // again.
        env_.http->get(env_.consentHost + "/consent.php" + (query.empty() ? "" : "?" + query),
                       [this](const platform::HttpResult& r) {
                           if (!r.ok) return;
                           values_["int_callback"] = 0;
                           save();
                       });
    }
    GlobalValue getVal(const std::string& name) const override {
        const auto it = values_.find(name);
        // An unknown name and a name set to "null" both read as the empty value, and isSet treats
        // them alike.
        return it == values_.end() ? GlobalValue{} : it->second;
    }
    void setVal(const std::string& name, const GlobalValue& value) override {
        // Names without one of these four prefixes are dropped silently.
        if (name.rfind("int_", 0) == 0 || name.rfind("str_", 0) == 0 || name.rfind("num_", 0) == 0 ||
            name.rfind("bol_", 0) == 0)
            values_[name] = value;
    }
    void setAllFormsClosed(std::function<void()> closed) override { closed_ = std::move(closed); }
    bool popupShown() const override { return popupUp_; }
    bool parseCmdList(const std::string& commands) override {
        size_t from = 0;
        while (from < commands.size()) {
            const auto semi = commands.find(';', from);
            // A command counts only once its semicolon is there: "int_a=1; int_b=2" runs the first
            // and ignores the rest.
            if (semi == std::string::npos) break;
            runOne(trim(commands.substr(from, semi - from)));
            from = semi + 1;
        }
        return true;
    }
    void setSettingsHooks(com::privacy::SettingsHooks hooks) override { hooks_ = std::move(hooks); }
    void reloadRights() override { ++rightsReloads; }

    // The consent button's press.
    void showSettings() override {
        values_["int_from_menu"] = 1;
        // With int_fundingchoice at 1 the form belongs to the host's hook and no popup is shown
        // here, even if the hook is empty.
        if (intOf("int_fundingchoice") == 1) {
            if (hooks_.openConsentForm) hooks_.openConsentForm();
        } else {
            showPopup("popup_parents_flag");
        }
    }
    const std::string& popupName() const { return popup_; }
    int rightsReloads = 0;

  private:
    static std::string trim(std::string s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.erase(0, 1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.pop_back();
        return s;
    }
    static GlobalValue fromJson(const nlohmann::json& v) {
        // Integers must be tested before numbers, since is_number() holds for both. A stored 1
        // read as a double would make intOf() return -1.
        if (v.is_number_integer()) return v.get<int>();
        if (v.is_number()) return v.get<double>();
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_string()) return v.get<std::string>();
        return {};
    }
    bool isSet(const std::string& name) const {
        return !std::holds_alternative<std::monostate>(getVal(name));
    }
    int intOf(const std::string& name) const {
        const auto v = getVal(name);
        // No conversion takes place: a double or a text holding 1 also gives -1.
        if (const int* i = std::get_if<int>(&v)) return *i;
        return -1;
    }
    void runOne(const std::string& cmd) {
        const auto eq = cmd.find('=');
        if (eq == std::string::npos) return;
        const std::string name = trim(cmd.substr(0, eq)), value = trim(cmd.substr(eq + 1));
        if (name == "goto") {
            if (value == "game")
                toGame();
            else
                showPopup(value);
            return;
        }
        if (name == "save") {
            save();
            return;
        }
        if (value == "null") {
            // A known name keeps its entry but loses its value; an unknown one goes through setVal
            // and its prefix check.
            if (values_.count(name))
                values_[name] = GlobalValue{};
            else
                setVal(name, GlobalValue{});
        } else if (value.rfind("str_", 0) == 0) {
            // The prefix marks the value as a text and is cut off: "str_abc" is stored as "abc".
            setVal(name, value.substr(4));
        } else if (name.rfind("int_", 0) == 0) {
            // Cuts towards zero, so "1.9" gives 1 and "-1.9" gives -1. The value must start with a
            // number, or std::stod throws.
            setVal(name, static_cast<int>(std::trunc(std::stod(value))));
        } else {
            setVal(name, value);
        }
    }
    void showPopup(const std::string& name) {
        popup_ = name;
        popupUp_ = true;
        // Clearing first lets a second popup replace the one before instead of piling up on it.
        cover_->removeChildren();
        cover_->addChild(
            stage::DisplayObject::create<stage::Shape>(stage::Rect{-300, -200, 600, 400}, 0xFFFFFFFF));
        clip_->addChild(cover_);
    }
    void toGame() {
        // Only a missing flag becomes 1. A script that wrote int_callback=0 keeps its 0, and the
        // checked callback then sends nothing.
        if (!isSet("int_callback")) values_["int_callback"] = 1;
        save();
        popupUp_ = false;
        popup_.clear();
        cover_->removeFromParent();
        // Comes last, so the handler already finds the values saved and popupShown() false.
        if (closed_) closed_();
    }
    void save() {
        if (!store_) return;
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [k, v] : values_) {
            // Stays null for an empty value, which fromJson turns back into an empty one.
            nlohmann::json j;
            if (const int* i = std::get_if<int>(&v))
                j = *i;
            else if (const double* d = std::get_if<double>(&v))
                j = *d;
            else if (const bool* b = std::get_if<bool>(&v))
                j = *b;
            else if (const std::string* s = std::get_if<std::string>(&v))
                j = *s;
            list.push_back(nlohmann::json::array({k, j}));
        }
        store_->set("level", std::move(list));
        store_->flush();
    }

    com::privacy::PrivacyEnvironment env_;
    std::shared_ptr<platform::Store> store_;
    std::map<std::string, GlobalValue> values_;
    // Run as a script, this leaves the consent button at scale 0 and goes straight to the game
    // without asking for a callback.
    std::string saved_ = "btnMainConsent.scaleX:'0', onStart:' int_callback=0; goto=game;'";
    stage::ClipPtr clip_, cover_, privacy_, consent_;
    std::function<void()> closed_;
    com::privacy::SettingsHooks hooks_;
    bool popupUp_ = false;
    std::string popup_;
};

}  // namespace gate_test
