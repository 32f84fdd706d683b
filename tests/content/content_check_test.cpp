// The content check: the real assets load cleanly and hold together. Run it after every edit of
// assets/library or assets/pictures; a failure names the symbol, the frame and what is wrong.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/recipes.h"
#include "shell/dialogs.h"
#include "shell/game_services.h"
#include "stage/content/demo_scene.h"
#include "stage/content/library.h"
#include "support/headless_game.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// Frames that C++ behaviour asks for by label, and children it reaches by path. When a behaviour starts to
// name a frame or a child, it goes here, so an edit of the content cannot silently break it.
struct Named {
    const char* symbol;
    // A frame label when the row stands in kFramesUsed, but a dotted child path when it stands in
    // kChildrenUsed.
    const char* what;
};
// Matched against the labels of the symbol's timeline, so no instance is made and the playhead
// plays no part.
const std::vector<Named> kFramesUsed = {
    {"props.bowl", "empty"},      {"props.bowl", "filled"},   {"Mainclass", "startpage"},
    {"Mainclass", "endpage"},     {"Mainclass", "gamepage"},  {"Mainclass", "levelup"},
    {"Mainclass", "levelselect"}, {"Mainclass", "gamepage1"}, {"Mainclass", "levelup1"},
    {"Mainclass", "gamepage2"},   {"Mainclass", "levelup2"},  {"Mainclass", "gamepage3"},
    {"Mainclass", "levelup3"},    {"Mainclass", "gamepage4"}, {"Mainclass", "levelup4"},
    {"Mainclass", "gamepage5"},   {"Mainclass", "levelup5"},  {"Mainclass", "gamepage6"},
    {"Mainclass", "levelup6"},
};

// Frames that behaviour shows by number: the symbol must have at least this many.
struct FrameCount {
    const char* symbol;
    // A minimum, not an exact count: a symbol that gains frames still passes, one that drops below
    // fails.
    int frames;
};
const std::vector<FrameCount> kFrameCountsUsed = {
    {"Mainclass", 135},        {"shell.bar_content", 2},    {"shell.music_toggle", 2},
    {"shell.sound_toggle", 2}, {"shell.hints_recipe0", 11}, {"shell.hints_recipe1", 11},
    {"shell.hints", 11},       {"shell.hints_recipe5", 11}, {"shell.hints_recipe6", 11},
    {"shell.ins", 2},
};

// Children reached by path on a given frame (a label, or a frame number written as text).
struct NamedAt {
    std::string symbol;
    // The first character decides the reading: "1" is taken as a frame number, "startpage" as a
    // label. A label that begins with a digit would be read as a number.
    std::string frame;
    // Dots step down through nested children: "bar_content.loadbar.bar" is bar inside loadbar
    // inside bar_content.
    std::string path;
};
// Built by code because most rows follow a pattern. The fixed rows name single children; the loops
// below add one row for each pairing of a symbol, a frame and a child.
std::vector<NamedAt> childrenUsedAtFrames() {
    std::vector<NamedAt> used = {
        {"Mainclass", "1", "bar_content"},
        {"Mainclass", "1", "bar_content.Loader_txt"},
        {"Mainclass", "1", "bar_content.loadbar.bar"},
        {"Mainclass", "1", "bar_content.loading"},
        {"Mainclass", "1", "bar_content.wait"},
        {"shell.bar_content", "2", "loading"},
        {"shell.bar_content", "2", "wait"},
        {"Mainclass", "startpage", "play_btn"},
        {"Mainclass", "startpage", "rateus_btn"},
        {"Mainclass", "endpage", "replay_btn"},
        {"Mainclass", "levelselect", "mute_mc"},
        {"Mainclass", "gamepage", "ins_mc"},
        {"_353252323_607", "1", "hand_mc"},
    };
    for (int k = 1; k <= 7; ++k) used.push_back({"Mainclass", "levelselect", "play_btn" + std::to_string(k)});
    // The first page carries no number, so the seven pages run from gamepage to gamepage6.
    const std::vector<std::string> pages = {"gamepage",  "gamepage1", "gamepage2", "gamepage3",
                                            "gamepage4", "gamepage5", "gamepage6"};
    for (const auto& page : pages) {
        for (const char* child : {"cont_mc", "mmore_btn", "dis_screen", "mute_mc1", "sound_mc"}) {
            used.push_back({"Mainclass", page, child});
        }
    }
    // Ten frames with sixteen children each give 160 rows, s1 to s16. levelselect is among them
    // although it is not one of the pages above.
    for (const auto& frame : {"startpage", "endpage", "levelselect", "gamepage", "gamepage1", "gamepage2",
                              "gamepage3", "gamepage4", "gamepage5", "gamepage6"}) {
        for (int n = 1; n <= 16; ++n)
            used.push_back({"Mainclass", frame, "screen_mc.mc.s" + std::to_string(n)});
    }
    for (const auto& frame : {"startpage", "endpage"}) {
        for (const char* child : {"mute_mc1", "sound_mc"}) used.push_back({"Mainclass", frame, child});
    }
    // Five overlays, eleven frames and three paths give 165 rows. The eleven matches the counts in
    // kFrameCountsUsed, so a change to the number of hint frames has to be made in both places.
    for (const char* overlay : {"shell.hints_recipe0", "shell.hints_recipe1", "shell.hints",
                                "shell.hints_recipe5", "shell.hints_recipe6"}) {
        for (int f = 1; f <= 11; ++f) {
            for (const char* child : {"dis", "pl", "dis.pl"})
                used.push_back({overlay, std::to_string(f), child});
        }
    }
    for (const char* label :
         {"base_button_back_2578", "copiebase_button_back2_331", "copiebase_button_back4_605",
          "copiebase_button_back82copy_3270", "copiebase_button_back5_606", "copiebase_button_back8copy_3271",
          "copiebase_button_back6_897", "copiebase_button_back72_1464", "copiebase_button_back83copy_3396",
          "copiebase_button_back84_1915", "copiebase_button_back84copy_3397", "_353252323_607",
          "hnmnmnnjhcopy_731"}) {
        used.push_back({label, "1", "txt"});
    }
    return used;
}
// Looked up on a newly made instance whose playhead is not moved. A child that appears only on a
// later frame belongs in childrenUsedAtFrames instead.
const std::vector<Named> kChildrenUsed = {
    {"demo.scene", "egg"},
    {"demo.scene", "bowl"},
    {"demo.scene", "bowl.bowlhit"},
    {"demo.scene", "flour"},
    {"demo.scene", "counter"},
    {"LeaveUi", "resume_ui"},
    {"LeaveUi", "resume_ui.resume"},
    {"LeaveUi", "resume_ui.leaveui_yes"},
    {"LeaveUi", "leave_ui"},
    {"LeaveUi", "leave_ui.exit"},
    {"LeaveUi", "leave_ui.leaveui_yes"},
    {"LeaveUi", "leave_ui.leaveui_no"},
    {"NNetworkDialogMc", "closeBtn"},
    {"NNetworkDialogMc", "okBtn"},
    {"NNetworkDialogMc", "okBtn.ok_label"},
    {"NNetworkDialogMc", "text_label"},
};

// Loads the library and binds the classes once for the whole suite, and every test then reads that
// same library. The steps of the set-up depend on each other: the context is made from the library
// and the device, and the game's factories are registered with the context.
class ContentCheck : public ::testing::Test {
  protected:
    // Every class the game binds to symbols is registered, so a symbol naming a class nobody wrote fails
    // here.
    static void SetUpTestSuite() {
        library = std::make_unique<Library>(Library::fromDirectory(GAME_ASSETS_DIR));
        registerDemo(library->classes());
        // The game's classes get the device from a context; a headless one serves.
        device = std::make_unique<testing_support::HeadlessGame>();
        // Takes the platform, stage and loop from the headless game but the library from this
        // fixture, so the classes registered below work with the content under test.
        context = std::make_unique<steps::Context>(device->device().platform, *library,
                                                   device->loop().stage(), device->loop());
        shell::registerGameClasses(library->classes(), *context);
        game::registerRecipes(library->classes(), *context);
    }
    // Runs in the reverse order of the set-up: the context was made from the other two, so it goes
    // before them. Resetting here also fixes the order, instead of leaving it to the destruction
    // of statics at exit.
    static void TearDownTestSuite() {
        context.reset();
        device.reset();
        library.reset();
    }
    // Static because GoogleTest makes a new fixture object for every test, while these must last
    // from the first test to the last.
    static std::unique_ptr<Library> library;
    static std::unique_ptr<testing_support::HeadlessGame> device;
    static std::unique_ptr<steps::Context> context;
};
std::unique_ptr<Library> ContentCheck::library;
std::unique_ptr<testing_support::HeadlessGame> ContentCheck::device;
std::unique_ptr<steps::Context> ContentCheck::context;

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ContentCheck, LoadsWithoutIssues) {
    // A library that found nothing would have no issues to report either, so an empty one must
    // fail by itself.
    EXPECT_FALSE(library->symbolNames().empty());
    for (const auto& issue : library->issues()) ADD_FAILURE() << issue;
}

TEST_F(ContentCheck, EverySymbolMakesAnInstance) {
    for (const auto& name : library->symbolNames()) EXPECT_TRUE(library->create(name)) << name;
    // Read again after the loop, so that an issue recorded while an instance was being made is
    // reported too.
    for (const auto& issue : library->issues()) ADD_FAILURE() << issue;
}

// Walks the definitions instead of instances, so an item on a late keyframe is checked as well as
// one that shows on the first frame.
TEST_F(ContentCheck, ChildrenAndPicturesResolve) {
    for (const auto& name : library->symbolNames()) {
        const SymbolDef& def = *library->symbol(name);
        for (const auto& layer : def.layers) {
            for (const auto& kf : layer.keyframes) {
                for (const auto& item : kf.items) {
                    // The place for the failure message; the frame given is the one where the
                    // keyframe starts, even if it spans several.
                    const std::string at =
                        name + " layer '" + layer.name + "' frame " + std::to_string(kf.start);
                    if (item.kind == ItemDef::Kind::Symbol) {
                        EXPECT_TRUE(library->has(item.symbol)) << at << ": no symbol '" << item.symbol << "'";
                    }
                    if (item.kind == ItemDef::Kind::Picture) {
                        EXPECT_TRUE(library->picture(item.picture).found)
                            << at << ": picture '" << item.picture << "'";
                    }
                }
            }
        }
    }
}

// Every SVG is one the game's rasteriser reads: sized on its root, self-contained, and drawing something.
TEST_F(ContentCheck, PicturesRasterise) {
    const fs::path dir = fs::path(GAME_ASSETS_DIR) / "pictures";
    // Counts the SVGs met, so a tree without any fails at the end instead of passing with nothing
    // checked.
    int seen = 0;
    // Pictures may sit in folders (pictures/shell/...), so the whole tree is read.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // The walk also yields folders and other file types. The comparison is case-sensitive, so
        // only a lower-case .svg is taken.
        if (entry.path().extension() != ".svg") continue;
        ++seen;
        const std::string file = fs::relative(entry.path(), dir).string();
        const std::string text = readAll(entry.path());
        EXPECT_TRUE(svgSize(text)) << file << " has no size on its root";
        // The rasteriser draws shapes and gradients only; these would vanish or reach outside the file.
        for (const char* unsupported : {"<text", "<image", "<filter", "<mask", "<use", "href=", "url(http"}) {
            // A plain text search, so a match inside an XML comment counts too. A gradient
            // reference such as url(#id) passes, while url(http is refused; href= also catches
            // xlink:href=.
            EXPECT_EQ(text.find(unsupported), std::string::npos) << file << " uses " << unsupported;
        }
        SDL_Surface* raw = IMG_Load(entry.path().string().c_str());
        ASSERT_NE(raw, nullptr) << file << ": " << IMG_GetError();
        // Converting to ARGB8888 puts alpha in the top byte of each pixel whatever format the
        // loader returned. The result is a new surface, so the loaded one can be freed before the
        // check that may end the test.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(argb, nullptr);
        bool drawn = false;
        for (int y = 0; y < argb->h && !drawn; ++y) {
            // The pitch is a row's length in bytes and can exceed four times the width, so the row
            // is found by byte offset before the cast to pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<ptrdiff_t>(y) * argb->pitch);
            // Any alpha above zero counts as drawn: 0x01000000 shifts down to 1, while 0x00FFFFFF
            // shifts down to 0 and is fully transparent. Both loops stop at the first such pixel.
            for (int x = 0; x < argb->w && !drawn; ++x) drawn = (row[x] >> 24) > 0;
        }
        EXPECT_TRUE(drawn) << file << " draws nothing";
        SDL_FreeSurface(argb);
    }
    EXPECT_GT(seen, 0);
}

TEST_F(ContentCheck, FramesAndInstanceNames) {
    for (const auto& name : library->symbolNames()) {
        const SymbolDef& def = *library->symbol(name);
        for (const auto& [label, frame] : def.labels) {
            // Frames count from 1: in a symbol of two frames, labels at 1 and 2 pass, and 0 or 3
            // fails.
            EXPECT_TRUE(frame >= 1 && frame <= def.frames) << name << " label '" << label << "' at " << frame;
        }
        for (const auto& layer : def.layers) {
            for (const auto& kf : layer.keyframes) {
                // The end is the last frame the keyframe covers, so in a symbol of ten frames 5-10
                // fits and 5-11 does not.
                EXPECT_TRUE(kf.start >= 1 && kf.end() <= def.frames)
                    << name << " layer '" << layer.name << "' keyframe " << kf.start << "-" << kf.end();
            }
        }
        // Props and steps find children by name, so a name means one child on any frame.
        for (int frame = 1; frame <= def.frames; ++frame) {
            // One set for all the layers of a frame, so a name shared by two layers is caught. It
            // starts empty on each frame, because a name may come back on another one.
            std::set<std::string> names;
            for (const auto& layer : def.layers) {
                for (const auto& kf : layer.keyframes) {
                    if (frame < kf.start || frame > kf.end()) continue;
                    for (const auto& item : kf.items) {
                        // Unnamed items cannot be looked up by name, so any number of them may
                        // share a frame.
                        if (item.name.empty()) continue;
                        // insert reports false in second when the name is already in the set,
                        // which is the duplicate.
                        EXPECT_TRUE(names.insert(item.name).second)
                            << name << " frame " << frame << ": two children named '" << item.name << "'";
                    }
                }
            }
        }
    }
}

// Goes through the four tables above in turn. A missing symbol ends the test, since the next line
// would use a null pointer; a missing label or child is only recorded, so one run can list
// several.
TEST_F(ContentCheck, WhatBehaviourNamesExists) {
    for (const auto& used : kFramesUsed) {
        const auto tl = library->timeline(used.symbol);
        ASSERT_TRUE(tl) << used.symbol;
        EXPECT_TRUE(tl->labels.count(used.what)) << used.symbol << " has no frame '" << used.what << "'";
    }
    for (const auto& used : kChildrenUsed) {
        const auto clip = library->create(used.symbol);
        ASSERT_TRUE(clip) << used.symbol;
        EXPECT_TRUE(clip->find(used.what)) << used.symbol << " has no child '" << used.what << "'";
    }
    for (const auto& used : kFrameCountsUsed) {
        const auto tl = library->timeline(used.symbol);
        ASSERT_TRUE(tl) << used.symbol;
        EXPECT_GE(tl->totalFrames, used.frames) << used.symbol;
    }
    for (const auto& used : childrenUsedAtFrames()) {
        // A new instance for every row, so the frame an earlier row moved to cannot affect this
        // one.
        const auto clip = library->create(used.symbol);
        ASSERT_TRUE(clip) << used.symbol;
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold.
        const bool number = !used.frame.empty() && std::isdigit(static_cast<unsigned char>(used.frame[0]));
        if (number) {
            clip->gotoAndStop(std::stoi(used.frame));
        } else {
            // Asserted before moving, so a missing label is reported as such and not as a missing
            // child on some other frame.
            ASSERT_TRUE(clip->hasLabel(used.frame)) << used.symbol << " has no frame '" << used.frame << "'";
            clip->gotoAndStop(used.frame);
        }
        EXPECT_TRUE(clip->find(used.path))
            << used.symbol << " frame " << used.frame << " has no child '" << used.path << "'";
    }
}

}  // namespace
}  // namespace stage
