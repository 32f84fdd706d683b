// Every bowl prop, played segment by segment on a small stand-in step: each call, rest and sound must come at
// its frame. The expectations below are written out from the game's list of bowls, on their own, so a slip in
// the bowls' data or in how a table is built shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "props/bowl_props.h"
#include "stage/content/library.h"
#include "stage/runtime.h"
#include "stage/stage.h"
#include "support/headless_game.h"

namespace props {
namespace {

using stage::DisplayObject;

// calls: "41 T, 91 tweenfun1, 145 myvar, 145 T" (T tweenfun, M mixCallFun; "36 T~" calls without stopping);
// rests: stop frames without a call; sounds: "5 powder2, 46 powder2".
struct Expected {
    const char* symbol;
    const char* calls;
    const char* rests;
    const char* sounds;
    bool bowlhit = true;
};

const std::vector<Expected> kBowls = {
    {"nhmjhmkh_991", "41 T, 81 T, 91 tweenfun1, 105 T, 145 myvar, 145 T, 146 M, 196 T", "111 123 133",
     "5 powder2, 46 powder2, 84 powder, 94 powder2, 109 powder, 114 powder, 128 powder, 139 powder"},
    {"kmnkukj_1061", "30 T, 31 M, 61 T, 81 T, 101 T, 120 T, 121 M, 181 T", "",
     "5 powder2, 65 oilPouring, 84 oilPouring, 105 oilPouring"},
    {"jnhjkuhi_1101", "40 T, 41 M, 101 T", "", "5 powder2"},
    {"mnmjk_1155", "30 T, 50 T, 70 T, 90 T, 91 M, 151 T", "",
     "5 powder2, 32 oilPouring, 54 oilPouring, 73 oilPouring"},
    {"kjl_1188", "30 T, 31 M, 81 T", "", "4 powder2, 37 powder, 48 powder, 56 powder, 66 powder"},
    {"dvdfg_1951", "21 T, 41 T, 61 T, 81 T, 100 T, 101 M, 151 T", "",
     "6 powder2, 27 powder2, 46 oilPouring, 65 oilPouring, 85 Milk"},
    {"cfvcgv_2009", "10 T", "", "3 oilPouring"},
    {"sfdcxf_2020", "16 T, 25 T, 26 M, 51 T", "", "7 btpress, 19 btpress"},
    {"xvfd_2657", "21 T, 41 T, 61 T, 62 M, 101 T", "", "5 powder2, 23 oilPouring, 45 oilPouring"},
    {"bghn_2738", "21 T, 41 T, 51 T, 61 tweenfun1, 91 T, 121 T, 122 M, 161 T", "72 84",
     "6 powder2, 26 powder2, 46 powder2, 70 powder2, 99 objectPut"},
    {"bgvhb_2806", "11 T, 21 T, 41 T, 61 T, 80 T, 81 M, 121 T", "",
     "4 Milk, 13 Milk, 27 oilPouring, 45 oilPouring, 66 powder2"},
    {"vcfv_2908", "21 T, 41 T, 71 T, 91 T, 111 T, 130 T, 140 T, 141 M, 181 T", "52 64",
     "6 powder2, 29 objectPut, 50 powder2, 78 oilPouring, 96 Milk, 117 Milk, 134 oilPouring"},
    {"hngnhjgy_2992", "20 T", "", "6 oilPouring"},
    {"setyhcopy_3050", "30 T", "", ""},
    {"cfv_4036", "43 T, 85 T, 130 T", "2 44 86", "4 egg, 46 egg, 88 egg"},
    {"zxsdBNVNV_4057", "55 T, 85 T, 115 T, 145 T, 146 M, 185 T, 286 T", "118 124 133 141",
     "15 powder2, 66 powder2, 90 powder2, 121 powder, 129 powder, 139 powder"},
    {"swr_4086", "20 T, 60 T, 120 T, 149 T, 179 T, 209 T, 239 T, 240 M, 289 T, 390 T", "",
     "12 objectPut, 14 objectPut, 16 objectPut, 26 oilPouring, 73 oilPouring, 124 oilPouring, 153 "
     "oilPouring, "
     "186 oilPouring, 214 oilPouring"},
    {"swcvb_4121", "6 T, 7 M, 32 T", "", ""},
    {"ggh_4195", "10 T, 12 M, 36 T", "", "4 oilPouring"},
    {"fdfgg_4212", "7 T, 14 T, 39 T, 41 M, 64 T", "", "3 powder2, 9 powder2, 17 oilPouring"},
    {"zdxggg_4617", "10 T, 35 T, 37 M, 61 T", "", "5 powder2, 18 oilPouring"},
    {"cxv_4805", "10 T, 36 T, 37 M, 76 T", "", "4 powder2, 18 oilPouring"},
    {"hjk_4642", "20 T, 50 T, 51 M, 76 T", "", "5 oilPouring, 29 oilPouring"},
    {"szfgj_4658", "40 T, 55 T, 70 T, 72 M, 111 T, 141 T, 170 T, 172 M, 239 T, 339 T", "",
     "10 oilPouring, 118 oilPouring, 148 oilPouring"},
    {"zxdfg_4779", "2 T, 31 T, 61 T, 90 T, 91 M, 125 T", "", "13 oilPouring, 39 oilPouring, 69 powder2"},
    {"czf_4814", "2 T, 41 T, 100 T, 139 T, 142 T, 181 T, 220 T", "193 210", "10 oilPouring, 149 oilPouring"},
    {"cxdr_4835", "40 T, 80 T, 120 T, 161 twenff, 171 T, 211 twenff, 251 T, 291 twenff, 305 T",
     "2 123 162 172 212 252 292 307 345", "6 powder2, 47 powder2, 86 powder2, 296 powder2"},
    {"zase_4893", "55 T, 95 T, 135 T, 160 T, 185 T, 187 M, 225 T, 326 T", "",
     "14 oilPouring, 68 oilPouring, 108 oilPouring, 148 oilPouring, 174 oilPouring"},
    {"hghng_3606", "20 T, 30 T, 50 T, 70 T, 90 T, 110 T, 150 T", "",
     "19 objectPut, 22 oilPouring, 42 powder2, 54 Milk, 77 objectPut, 94 powder2"},
    {"hghngcopy_3718", "20 T, 41 T, 61 T, 101 T", "", "19 objectPut, 27 powder2"},
    {"hghbg_3748", "5 T, 20 T, 25 T, 36 T~, 54 T, 65 T", "38", "10 oilPouring, 30 powder2, 45 oilPouring"},
    {"hhrhrcopy20_2887", "20 T", "", "", false},
    {"hhrhrcopy21_2898", "20 T", "", "", false},
    {"xawsdsdszdx_376", "40 T", "", "", false},
    {"xwsdsAdsdsdxcopy_378", "45 T", "", "", false},
    {"sadc54sdcsdccopy_430", "2 T", "60", "", false},
};

// Plain children the steps reach inside some bowls.
const std::multimap<std::string, std::string> kChildren = {
    {"bghn_2738", "item4"},   {"vcfv_2908", "item4"},        {"cfv_4036", "egg1"},
    {"setyhcopy_3050", "c3"}, {"hhrhrcopy21_2898", "cone2"}, {"cxdr_4835", "bt"},
};

struct Event {
    int frame;
    std::string what;  // a member called or set, or "sound <id>"
    bool operator==(const Event&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.frame << " " << e.what; }

std::vector<std::pair<int, std::string>> pairs(const std::string& text) {
    std::vector<std::pair<int, std::string>> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        std::stringstream one(item);
        int frame = 0;
        std::string word;
        one >> frame >> word;
        out.emplace_back(frame, word);
    }
    return out;
}

// What the stand-in step should see, in order: per frame the sounds, then the flag, then the call.
std::vector<Event> expectedEvents(const Expected& e) {
    std::map<int, std::vector<std::string>> at;
    for (const auto& [f, id] : pairs(e.sounds)) at[f].push_back("sound " + id);
    for (auto [f, word] : pairs(e.calls)) {
        if (word.back() == '~') word.pop_back();
        at[f].push_back(word == "T" ? "tweenfun" : word == "M" ? "mixCallFun" : word);
    }
    std::vector<Event> out;
    for (const auto& [f, list] : at) {
        for (const auto& w : list) out.push_back({f, w});
    }
    return out;
}

std::vector<int> expectedStops(const Expected& e) {
    std::set<int> stops;
    for (const auto& [f, word] : pairs(e.calls)) {
        if (word.back() != '~' && word != "myvar") stops.insert(f);
    }
    std::stringstream in(e.rests);
    for (int f = 0; in >> f;) stops.insert(f);
    return {stops.begin(), stops.end()};
}

// A root answering playSound, and the step the prop stands on, exposing the members bowls call. Like the
// real steps, its tweenfun holds the bowl where it is.
struct StandIn {
    StandIn() {
        stage = DisplayObject::create<stage::Stage>();
        root = DisplayObject::create<stage::Clip>();
        root->members().exposeOp1("playSound", [this](const stage::Value& v) {
            log.push_back({frame(), "sound " + std::get<std::string>(v)});
        });
        step = DisplayObject::create<stage::Clip>();
        for (const char* op : {"tweenfun", "mixCallFun", "tweenfun1", "twenff"}) {
            step->members().exposeOp(op, [this, op] {
                if (myvar && !myvarSeen) log.push_back({frame(), "myvar"});
                myvarSeen = myvar;
                log.push_back({frame(), op});
                if (std::string(op) == "tweenfun") prop->stop();
            });
        }
        step->members().exposeBool("myvar", &myvar);
        stage->addChild(root);
        root->addChild(step);
    }
    int frame() const { return prop ? prop->currentFrame() : 0; }
    void tick() {
        now += 1000.0 / 30;
        stage->tick(now);
    }
    std::shared_ptr<stage::Stage> stage;
    stage::ClipPtr root, step, prop;
    std::vector<Event> log;
    bool myvar = false, myvarSeen = false;
    double now = 0;
};

// The real content with the bowls bound to their classes, loaded once for every case.
const stage::Library& library() {
    static const stage::Library lib = [] {
        auto l = stage::Library::fromDirectory(GAME_ASSETS_DIR);
        registerBowlProps(l.classes());
        return l;
    }();
    return lib;
}

TEST(BowlPropsTable, EverySegmentCallsRestsAndSoundsAtItsFrames) {
    for (const auto& e : kBowls) {
        SCOPED_TRACE(e.symbol);
        // The stand-in's tweenfun holds the bowl, so hghbg_3748 shows it still plays on to 38 after 36.
        StandIn s;
        s.prop = library().create(e.symbol);
        ASSERT_TRUE(s.prop);
        ASSERT_TRUE(std::dynamic_pointer_cast<Prop>(s.prop)) << "bound to its frame table";
        s.step->addChild(s.prop);
        stage::runActionPoint();
        for (int i = 0; i < 3; ++i) s.tick();
        EXPECT_EQ(s.prop->currentFrame(), 1) << "a new bowl rests empty";
        const std::vector<int> stops = expectedStops(e);
        EXPECT_GE(s.prop->totalFrames(), stops.back());
        EXPECT_EQ(s.prop->child("bowlhit") != nullptr, e.bowlhit);
        for (auto [it, end] = kChildren.equal_range(e.symbol); it != end; ++it)
            EXPECT_TRUE(s.prop->child(it->second)) << it->second;

        // From each stop the step plays the bowl on, except from a mixCallFun frame, where hold-to-mix steps
        // it one frame at a time.
        std::vector<int> reached;
        for (size_t seg = 0; seg < stops.size(); ++seg) {
            const bool mixing = !s.log.empty() && s.log.back().what == "mixCallFun";
            if (mixing) {
                for (int guard = 0; guard < 500 && s.prop->currentFrame() < stops[seg]; ++guard)
                    s.prop->nextFrame();
            } else {
                s.prop->play();
                for (int guard = 0; guard < 500 && s.prop->isPlaying(); ++guard) s.tick();
            }
            reached.push_back(s.prop->currentFrame());
            if (reached.back() != stops[seg]) break;
        }
        EXPECT_EQ(reached, stops);
        EXPECT_EQ(s.log, expectedEvents(e));
    }
}

// The other ways a step moves a bowl: showing a frame directly, stepping a range, playing from a frame.
TEST(BowlPropsTable, TheOtherWaysAStepMovesABowl) {
    using Move = std::function<void(stage::Clip&, StandIn&)>;
    auto steps = [](int n) -> Move {
        return [n](stage::Clip& p, StandIn&) {
            for (int i = 0; i < n; ++i) p.nextFrame();
        };
    };
    auto goStop = [](int f) -> Move { return [f](stage::Clip& p, StandIn&) { p.gotoAndStop(f); }; };
    auto goPlay = [](int f) -> Move { return [f](stage::Clip& p, StandIn&) { p.gotoAndPlay(f); }; };
    const Move playTwice = [](stage::Clip& p, StandIn& s) {
        p.play();
        for (int i = 0; i < 10; ++i) s.tick();
        p.play();  // a shake that comes while the bowl still plays its segment
    };
    struct Case {
        const char* what;
        const char* symbol;
        int restsOn;  // shown first; what that runs is not part of the case
        std::vector<Move> moves;
        int endsOn;
        std::vector<Event> log;
    };
    const std::vector<Case> cases = {
        {"a stir range stepped into its end and then shown there calls once",
         "zxsdBNVNV_4057",
         185,
         {steps(101), goStop(286)},
         286,
         {{286, "tweenfun"}}},
        {"a bowl whose step opens mixing itself is shown the next frame and mixed to its end",
         "hghng_3606",
         110,
         {goStop(111), steps(39)},
         150,
         {{150, "tweenfun"}}},
        {"a use stop frame shown directly runs its call", "hghbg_3748", 2, {goStop(5)}, 5, {{5, "tweenfun"}}},
        {"shown on a frame that does not stop, the step then plays it to the next stop",
         "czf_4814",
         139,
         {goStop(141), [](stage::Clip& p, StandIn&) { p.play(); }},
         142,
         {{142, "tweenfun"}}},
        {"a cone cup played from frame 2 is filled by its one stop",
         "xwsdsAdsdsdxcopy_378",
         1,
         {goPlay(2)},
         45,
         {{45, "tweenfun"}}},
        {"the roll cake stops at once on frame 2, then is rolled a frame a move to 60",
         "sadc54sdcsdccopy_430",
         1,
         {goPlay(2), steps(58)},
         60,
         {{2, "tweenfun"}}},
        {"a second play while the bowl plays its segment changes nothing",
         "cfv_4036",
         2,
         {playTwice},
         43,
         {{4, "sound egg"}, {43, "tweenfun"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn s;
        s.prop = library().create(c.symbol);
        ASSERT_TRUE(s.prop);
        s.step->addChild(s.prop);
        stage::runActionPoint();
        s.prop->gotoAndStop(c.restsOn);
        s.log.clear();
        for (const auto& m : c.moves) m(*s.prop, s);
        for (int guard = 0; guard < 500 && s.prop->isPlaying(); ++guard) s.tick();
        EXPECT_EQ(s.prop->currentFrame(), c.endsOn);
        EXPECT_EQ(s.log, c.log);
    }
}

}  // namespace
}  // namespace props
